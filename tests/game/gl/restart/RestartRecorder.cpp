// A small program for the restart tests. Started plainly it starts the
// shell as main does, asks for a restart into the main menu and lets a
// frame carry it out. With VELMORANT_RESTART_THROUGH set to "mods-changed"
// or "mods-unchanged" it asks nothing itself: the player enters the mods
// screen, a mod is switched (or not) and Escape leaves, then the frame
// runs and, when no restart came of it, the program ends after it. Started
// again by a restart (with arguments), it only writes its command line, one
// argument a line, to the file named by VELMORANT_RESTART_RECORD. With
// "language-<name>" the player enters the options screen and picks that
// row of the language list; VELMORANT_RESTART_INSTALL names the install
// folder (where its translations folder is).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "APP_Game.h"
#include "APP_Main.h"
#include "GUI_FrontEndModes.h"
#include "GUI_LanguageList.h"
#include "SIM_Presenter.h"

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
  const char* install = std::getenv("VELMORANT_RESTART_INSTALL");
  if (install) GetGame()->InstallFolder = install;
  const char* arguments[] = {argv[0]};
  if (APP_Start(1, arguments) != 0) return APP_Finish(1);
  const char* through = std::getenv("VELMORANT_RESTART_THROUGH");
  if (through == nullptr) {
    GetGame()->ScheduleRestart(GUI_Host::RESTART_MAINMENU);
  } else if (std::string(through).rfind("language-", 0) == 0) {
    GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_OPTIONS);
    GUI_LanguageList* list = GUI_LanguageList::PTheWindow;
    if (!list) return APP_Finish(5);
    const std::string row = std::string(through).substr(std::string("language-").size());
    const auto& rows = list->KnownNames;
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) return APP_Finish(6);
    // What the row's click does: its text into the box, then the callback.
    list->SetText(row);
    GUI_LanguageList::LanguageSelected(0);
  } else {
    const bool changed = std::string(through) == "mods-changed";
    GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_MODS);
    // What the mods dialog's switch does.
    GUI_GetMods()->ModsChanged = changed;
    GetGame()->HandleKey(GUI_FrontEndMode::kEscapeScancode);
    if (!changed) GetGame()->RequestQuit();
  }
  // One frame carries the restart out. It runs here rather than in the
  // loop, which draws only while the window has the focus, and other
  // windows on the test display may hold it.
  GetGame()->GameProc();
  APP_Run();
  return APP_Finish(0);
}
