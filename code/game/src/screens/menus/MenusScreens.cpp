#include "MenusScreens.h"

#include "GUI_RendererLockCheck.h"
#include "SIM_MenusPresenter.h"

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

}  // namespace

// No mode of the area is built yet.
void RegisterMenusScreens(GUI_Host* /*host*/) { SIM_SetMenusPresenter(&gPresenter); }

void ReleaseMenusScreens() { SIM_SetMenusPresenter(nullptr); }
