#include "MenusScreens.h"

#include "GUI_Host.h"
#include "GUI_LoadingScreen.h"
#include "GUI_RendererLockCheck.h"
#include "SIM_MenusPresenter.h"

namespace {

// What the game rules ask of the front end, answered by its screens; the
// rest stays silent until its screen is built.
class MenusPresenter : public SIM_MenusPresenter {
 public:
  // Every job's starter, on the main thread, after the switch to the
  // loading screen and before the worker starts.
  void InitialiseLoadingScreen(ScreenFunction end, ScreenFunction click) override {
    GUI_GetLoadingScreen()->Initialise(end, click);
  }
  // The turn's check unlocks achievements on the worker, so the callers
  // hold the renderer lock on every thread.
  void ShowAchievementUnlocked(SIM_Achievement* /*achievement*/) override {
    GUI_ExpectRendererLock(__FILE__, __LINE__);
  }
};

MenusPresenter gPresenter;

GUI_GameModeBase* LoadingScreenMode() { return GUI_GetLoadingScreen(); }

}  // namespace

void RegisterMenusScreens(GUI_Host* host) {
  host->RegisterMode(SIM_Presenter::GAMEMODE_LOADING, &LoadingScreenMode);
  SIM_SetMenusPresenter(&gPresenter);
}

void ReleaseMenusScreens() { SIM_SetMenusPresenter(nullptr); }
