// The mods' scan: 5 mods on disk and 50 archives of 20 members each (half in
// the install folder, half in the user's mods folder), every one enabled,
// scanned as the mods screen's refresh does.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "APP_ModSupport.h"
#include "BenchWorlds.h"
#include "GEngine.h"
#include "PlatformCore.h"

namespace {

// Times repeated mod refreshes over a throwaway tree of small mods. MakeMods fills the tree under
// a temporary root, writing loose files through WriteText and packing staged folders with the zip
// command. The benchmark then makes the install folder the working folder and points the settings
// at the user folder before it asks for the mod support. Only the refresh is timed.
constexpr int kDiskMods = 5;
constexpr int kArchives = 50;
constexpr int kMembers = 20;

class BenchModSettings : public APP_ModSettings {
 public:
  std::string UserFolder() const override { return user; }
  std::string user;
};

// The path needs a slash: everything before the last one is made as the folder.
bool WriteText(const std::string& path, const std::string& text) {
  MakeFolderPath(path.substr(0, path.rfind('/')).c_str(), nullptr);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closing comes first so that the file is closed even after a short write; buffered bytes can
  // still fail here.
  return std::fclose(file) == 0 && written;
}

// The path is mods/disk0 for a loose mod, but content, a folder inside the archive, for a zipped
// one.
std::string Description(const std::string& name, const std::string& path) {
  return "[config]\nname = " + name + "\npath = " + path + "\n\n";
}

// The install and user folders with every mod; false when one cannot be made.
bool MakeMods(const std::string& root) {
  for (int i = 0; i < kDiskMods; ++i) {
    const std::string name = "disk" + std::to_string(i);
    if (!WriteText(root + "/install/data/mods/" + name + ".txt",
                   Description(name, "mods/" + name)) ||
        !WriteText(root + "/install/mods/" + name + "/data/bitmaps/a.png", "png"))
      return false;
  }
  for (int i = 0; i < kArchives; ++i) {
    const std::string name = "zip" + std::to_string(i);
    const std::string staging = root + "/staging/" + name;
    if (!WriteText(staging + "/data/mods/" + name + ".txt", Description(name, "content")))
      return false;
    // Starts at 1 because the description is already one member: 1 + 19 tables = 20.
    for (int m = 1; m < kMembers; ++m) {
      if (!WriteText(staging + "/content/data/simulation/table" + std::to_string(m) + ".csv", "x"))
        return false;
    }
    const std::string folder = i % 2 == 0 ? root + "/install/data/mods" : root + "/user/mods";
    MakeFolderPath(folder.c_str(), nullptr);
    // Zipping from inside the staging folder keeps member names relative, such as
    // data/mods/zip0.txt; -D leaves out folder entries, which would raise the member count.
    const std::string command =
        "cd '" + staging + "' && zip -q -r -D '" + folder + "/" + name + ".zip' .";
    if (std::system(command.c_str()) != 0) return false;
  }
  return true;
}

void BM_ModScan(benchmark::State& state) {
  benchworld::ReleaseAll();
  char pattern[] = "/tmp/velmorant-modbench-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string root = made;
  char previous[4096];
  if (getcwd(previous, sizeof(previous)) == nullptr || !MakeMods(root) ||
      chdir((root + "/install").c_str()) != 0) {
    state.SkipWithError("the mods could not be made");
    return;
  }
  BenchModSettings settings;
  settings.user = root + "/user";
  SetSettings(&settings);
  APP_ModSupport* mods = APP_GetModSupport();
  for (auto _ : state) mods->Refresh();
  state.counters["mods"] = static_cast<double>(mods->ModFolders.size());
  APP_ReleaseModSupport();
  GEngine::GetEngine()->Release();
  // The settings object lives on this stack frame, so the pointer is cleared before it goes.
  SetSettings(nullptr);
  if (chdir(previous) != 0) state.SkipWithError("the working folder is gone");
  std::system(("rm -rf '" + root + "'").c_str());
}
BENCHMARK(BM_ModScan)->Unit(benchmark::kMillisecond);

}  // namespace
