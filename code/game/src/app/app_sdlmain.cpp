// The program's entry point. For now it only sets up the folders the game
// runs in: the install folder becomes the working directory, and the per-user
// folder gets its "debug" folder with a fresh "debug.txt".
#include "GDebugEngine.h"
#include "GSettings.h"
#include "PlatformUtils.h"
#include "SIM_Simulation.h"

#include <cstdio>
#include <string>

namespace {

// The one way out once the logs are open: whatever the game holds is let go
// here, in its own order, before any singleton dies at the end of the
// process (those die in the order they were first used, which is no order
// at all).
int ShutDown(int status) {
  SIM_GetSimulation()->Release();
  GetDebug()->Shutdown();
  return status;
}

}  // namespace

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
  return ShutDown(0);
}
