// The program BM_StartToFirstFrame times: the shell's start-up as main runs
// it (folders, options, the window, the 3D engine, the first mode), one pass
// of the main loop with its frame, and the way out.
#include "APP_Game.h"
#include "APP_Main.h"

int main(int, char** argv) {
  const char* arguments[] = {argv[0]};
  if (APP_Start(1, arguments) != 0) return APP_Finish(1);
  mainLoop();
  if (BActive) GetGame()->ReleaseResources();
  return APP_Finish(0);
}
