// The program's entry point. For now it only sets up the folders the game
// runs in: the install folder becomes the working directory, and the per-user
// folder gets its "debug" folder with a fresh "debug.txt".
#include <cstdio>
#include <string>

#include "GDebugEngine.h"
#include "GSettings.h"
#include "PlatformUtils.h"

int main() {
  // Every "data/..." path is read relative to the executable's folder.
  std::string install = PlatformUtils::GetResourceDirectory();
  if (install.empty()) {
    std::fprintf(stderr, "velmorant3: could not find the install folder\n");
    return 1;
  }
  std::string userFolder = GetSettings()->UserFolder();
  if (userFolder.empty()) {
    std::fprintf(stderr, "velmorant3: neither XDG_DATA_HOME nor HOME is set\n");
    return 1;
  }
  EnsureDirectoryExists(userFolder.c_str());
  GetDebug()->Initialise(userFolder);
  GetDebug()->Debug("Install folder: %s", install.c_str());
  GetDebug()->Debug("User folder: %s", userFolder.c_str());
  return 0;
}
