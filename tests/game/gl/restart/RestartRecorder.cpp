// A small program for the restart test. Started plainly it starts the
// shell as main does, asks for a restart into the main menu and lets a
// frame carry it out. Started again by that restart (with arguments), it only
// writes its command line, one argument a line, to the file named by
// VELMORANT_RESTART_RECORD.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "APP_Game.h"
#include "APP_Main.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    const char* record = std::getenv("VELMORANT_RESTART_RECORD");
    if (!record) return 2;
    std::string text;
    for (int i = 0; i < argc; ++i) text += std::string(argv[i]) + "\n";
    // Written beside and renamed, so the test never reads half of it.
    const std::string partial = std::string(record) + ".part";
    FILE* file = std::fopen(partial.c_str(), "w");
    if (!file) return 3;
    std::fputs(text.c_str(), file);
    std::fclose(file);
    return std::rename(partial.c_str(), record) == 0 ? 0 : 4;
  }
  const char* arguments[] = {argv[0]};
  if (APP_Start(1, arguments) != 0) return APP_Finish(1);
  GetGame()->ScheduleRestart(GUI_Host::RESTART_MAINMENU);
  // One frame carries the restart out. It runs here rather than in the
  // loop, which draws only while the window has the focus, and other
  // windows on the test display may hold it.
  GetGame()->GameProc();
  APP_Run();
  return APP_Finish(0);
}
