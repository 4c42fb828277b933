// artgen <data folder> [content texture list]
// Makes the game's own pictures and sounds into the data folder, from one
// fixed seed: the same bytes on every run, and a file whose bytes have not
// changed is left alone. Exits with 1 when a file cannot be made.
#include "ArtGen.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace artgen {

std::mt19937 Random(const std::string& name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : name) hash = (hash ^ uint8_t(c)) * 16777619u;
  return std::mt19937(kSeed ^ hash);
}

double Uniform(std::mt19937* random, double low, double high) {
  return low + (high - low) * (double((*random)()) / 4294967296.0);
}

bool Output::Save(const std::string& relative, const std::string& bytes) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(folder_) / relative;
  if (bytes.empty()) {
    std::fprintf(stderr, "artgen: nothing made for %s\n", relative.c_str());
    ++failed_;
    return false;
  }
  {
    std::ifstream old(path, std::ios::binary);
    if (old) {
      std::ostringstream before;
      before << old.rdbuf();
      if (before.str() == bytes) return true;
    }
  }
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  // A link here would write into what it points to: replace it instead.
  if (fs::is_symlink(fs::symlink_status(path, error))) fs::remove(path, error);
  const fs::path temporary = path.string() + ".part";
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  file.close();
  if (!file || (fs::rename(temporary, path, error), error)) {
    std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
    fs::remove(temporary, error);
    ++failed_;
    return false;
  }
  ++written_;
  return true;
}

bool RunProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

std::vector<float> ReadFloatWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream all;
  all << file.rdbuf();
  const std::string bytes = all.str();
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t size;
    std::memcpy(&size, &bytes[at + 4], 4);
    if (bytes.compare(at, 4, "data") == 0) {
      const size_t count = std::min<size_t>(size, bytes.size() - at - 8) / 4;
      std::vector<float> samples(count);
      std::memcpy(samples.data(), &bytes[at + 8], count * 4);
      return samples;
    }
    at += 8 + size + (size & 1);
  }
  return {};
}

}  // namespace artgen

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: artgen <data folder> [content texture list]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> contentTextures;
  if (argc > 2) {
    std::ifstream list(argv[2]);
    for (std::string line; std::getline(list, line);)
      if (!line.empty()) contentTextures.push_back(line);
  }
  artgen::Output out(argv[1]);
  artgen::MakePictures(&out, contentTextures);
  artgen::MakeSounds(&out);
  artgen::MakeMusic(&out);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("artgen: %d files written in %.1f s\n", out.Written(), seconds);
  return out.Failed() == 0 ? 0 : 1;
}
