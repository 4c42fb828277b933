// content_textures [install folder] [output file]
// Lists the texture names the content asks for, sorted, one per line with
// its kind before it and a tab between ("picture\tmission_x.jpg"): to
// the output file when one is given (written only when its text changes,
// so a build that depends on it does not run again for nothing), else to
// the standard output. The install folder (default: the working folder)
// holds "data". Exits with 1 when the folder cannot be entered or the file
// cannot be written.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ContentTextures.h"

int main(int argc, char** argv) {
  // A relative output file is named from the folder the tool started in.
  std::string output = argc > 2 ? argv[2] : "";
  char started[4096];
  if (!output.empty() && output[0] != '/' && getcwd(started, sizeof(started)) != nullptr)
    output = std::string(started) + "/" + output;
  if (argc > 1 && chdir(argv[1]) != 0) {
    std::fprintf(stderr, "content_textures: cannot enter %s\n", argv[1]);
    return 1;
  }
  std::string text;
  for (const contenttextures::ContentPicture& picture : contenttextures::ListContentPictures())
    text += std::string(contenttextures::KindWord(picture.kind)) + "\t" + picture.name + "\n";
  if (output.empty()) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  std::ifstream old(output, std::ios::binary);
  std::ostringstream before;
  before << old.rdbuf();
  if (old && before.str() == text) return 0;
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    std::fprintf(stderr, "content_textures: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
