#include "MenusScreens.h"

#include "GUI_Host.h"
#include "GUI_MainMenu.h"
#include "GUI_RendererLockCheck.h"
#include "SIM_MenusPresenter.h"
#include "SIM_Presenter.h"

namespace {

// Until the area's screens are built it answers as the silent presenter
// does, after checking the promises its callers make.
class MenusPresenter : public SIM_MenusPresenter {
 public:
  // The turn's check unlocks achievements on the worker, so the callers
  // hold the renderer lock on every thread.
  void ShowAchievementUnlocked(SIM_Achievement* /*achievement*/) override {
    GUI_ExpectRendererLock(__FILE__, __LINE__);
  }
};

MenusPresenter gPresenter;

GUI_GameModeBase* MainMenuAccessor() { return GUI_GetMainMenu(); }

}  // namespace

void RegisterMenusScreens(GUI_Host* host) {
  SIM_SetMenusPresenter(&gPresenter);
  host->RegisterMode(SIM_Presenter::GAMEMODE_MAINMENU, MainMenuAccessor);
}

void ReleaseMenusScreens() {
  GUI_ReleaseMainMenu();
  SIM_SetMenusPresenter(nullptr);
}
