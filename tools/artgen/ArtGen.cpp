// artgen <data folder> [content texture list]
// The data folder holds (or links to) minister_colors.ini, whose varieties
// say how many portrait layers of each part to make.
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
  made_.insert(relative);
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

void Output::Fail(const std::string& why) {
  std::fprintf(stderr, "artgen: %s\n", why.c_str());
  ++failed_;
}

// The list of what the last run made, in the data folder.
const char kMadeList[] = ".artgen-made";

void Output::RemoveStale() {
  namespace fs = std::filesystem;
  const fs::path list = fs::path(folder_) / kMadeList;
  std::error_code error;
  {
    std::ifstream before(list);
    for (std::string relative; std::getline(before, relative);) {
      if (relative.empty() || made_.count(relative) != 0 ||
          relative.find("..") != std::string::npos || relative[0] == '/')
        continue;
      const fs::path stale = fs::path(folder_) / relative;
      if (fs::is_regular_file(fs::symlink_status(stale, error))) fs::remove(stale, error);
    }
  }
  std::ofstream after(list, std::ios::trunc);
  for (const std::string& relative : made_) after << relative << "\n";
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
  // The list's lines are "kind<tab>name"; a line without a kind is an icon.
  std::vector<artgen::NamedPicture> contentPictures;
  if (argc > 2) {
    std::ifstream list(argv[2]);
    for (std::string line; std::getline(list, line);) {
      const size_t tab = line.find('\t');
      if (tab == std::string::npos) {
        if (!line.empty()) contentPictures.push_back({"icon", line});
      } else if (tab + 1 < line.size()) {
        contentPictures.push_back({line.substr(0, tab), line.substr(tab + 1)});
      }
    }
  }
  artgen::Output out(argv[1]);
  artgen::MakePictures(&out, contentPictures);
  artgen::MakePortraits(&out, out.Folder() + "/minister_colors.ini");
  artgen::MakeSounds(&out);
  artgen::MakeMusic(&out);
  artgen::MakeFinanceArt(&out);
  artgen::MakeFundraisingArt(&out);
  artgen::MakeVoterArt(&out);
  artgen::MakeThreatArt(&out);
  artgen::MakePollsArt(&out);
  artgen::MakeAdvisorArt(&out);
  artgen::MakeCompassArt(&out, contentPictures);
  artgen::MakeCampaignArt(&out);
  artgen::MakeEventArt(&out);
  artgen::MakePerceptionArt(&out);
  artgen::MakeSpeechSounds(&out);
  artgen::MakeSpeechArt(&out, contentPictures);
  artgen::MakeCabinetArt(&out);
  out.RemoveStale();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("artgen: %d files written in %.1f s\n", out.Written(), seconds);
  return out.Failed() == 0 ? 0 : 1;
}
