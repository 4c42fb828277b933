#include "MenusScreens.h"

#include "GUI_AchievementUnlocked.h"
#include "GUI_Achievements.h"
#include "GUI_CompassDialog.h"
#include "GUI_CompassProgress.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_FrontEndModes.h"
#include "GUI_Host.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MainMenu.h"
#include "GUI_MissionBrowser.h"
#include "GUI_RendererLockCheck.h"
#include "GUI_SplashScreen.h"
#include "GUI_StartScreen.h"
#include "SIM_MenusPresenter.h"
#include "SIM_Presenter.h"

namespace {

// What the game rules ask of the front end, answered by its screens.
class MenusPresenter : public SIM_MenusPresenter {
 public:
  // Every job's starter, on the main thread, after the switch to the
  // loading screen and before the worker starts.
  void InitialiseLoadingScreen(ScreenFunction end, ScreenFunction click) override {
    GUI_GetLoadingScreen()->Initialise(end, click);
  }
  // The new game's end, at the loading screen's hand-over: the briefing
  // waits over the main screen until the player's click shows it.
  void OpenStartScreen() override { GUI_StartScreen::Create(); }
  // The turn's check unlocks achievements on the worker, so the callers
  // hold the renderer lock on every thread.
  void ShowAchievementUnlocked(SIM_Achievement* achievement) override {
    GUI_ExpectRendererLock(__FILE__, __LINE__);
    GUI_AchievementUnlocked::Create(achievement);
  }
};

MenusPresenter gPresenter;

// The browser is only ever opened as its mode, and its cross always
// returns to the main menu.
void OpenMissionBrowser(int32_t /*origin*/) { GUI_MissionBrowser::Create(); }
// The customise dialog is only ever opened as its mode's window.
void OpenCustomiseDialog(int32_t /*origin*/) { GUI_CustomiseDialog::Create(); }

// The achievements mode opens its window without a transition.
void OpenAchievementsScreen(int32_t /*origin*/) { GUI_Achievements::CreateScreen(); }
// The compass mode's window: its Quit returns to the main menu.
void OpenCompassScreen(int32_t origin) {
  GUI_CompassDialog::Create(origin == GUI_HostedWindow::kOriginGameMode
                                ? GUI_CompassDialog::ORIGIN_GAMEMODE
                                : GUI_CompassDialog::ORIGIN_DIALOG);
}

// The control panel's achievements button.
GUI_WindowBase* OpenAchievements(uintptr_t /*value*/, int32_t /*tab*/, GUI_WindowBase* /*parent*/) {
  GUI_Achievements::Create();
  return GUI_Achievements::PTheWindow;
}

// The polls window's compass tab: the track as the parent's child, laid
// out by the parent.
GUI_WindowBase* OpenCompassTrack(uintptr_t /*value*/, int32_t /*tab*/, GUI_WindowBase* parent) {
  auto* track = new GUI_CompassProgress();
  if (parent) parent->AddChild(track);
  track->Initialise();
  return track;
}

// The shell keeps accessors to the modes' common base.
template <class Mode, Mode* (*Accessor)()>
GUI_GameModeBase* ModeOf() {
  return Accessor();
}

}  // namespace

// The load-game mode (7) is registered by the saved games' screens.
void RegisterMenusScreens(GUI_Host* host) {
  SIM_SetMenusPresenter(&gPresenter);
  host->RegisterMode(SIM_Presenter::GAMEMODE_LOADING,
                     ModeOf<GUI_LoadingScreen, GUI_GetLoadingScreen>);
  host->RegisterMode(SIM_Presenter::GAMEMODE_MAINMENU, ModeOf<GUI_MainMenu, GUI_GetMainMenu>);
  host->RegisterMode(SIM_Presenter::GAMEMODE_SPLASH, ModeOf<GUI_SplashScreen, GUI_GetSplashScreen>);
  host->RegisterMode(SIM_Presenter::GAMEMODE_ACHIEVEMENTS,
                     ModeOf<GUI_AchievementScreen, GUI_GetAchievementsScreen>);
  host->RegisterMode(SIM_Presenter::GAMEMODE_OPTIONS, ModeOf<GUI_Options, GUI_GetOptions>);
  host->RegisterMode(SIM_Presenter::GAMEMODE_CHOOSEMISSION,
                     ModeOf<GUI_ChooseMission, GUI_GetChooseMission>);
  host->RegisterMode(SIM_Presenter::GAMEMODE_CUSTOMISEMISSION,
                     ModeOf<GUI_CustomiseMission, GUI_GetCustomiseMission>);
  GUI_SetHostedWindow(SIM_Presenter::GAMEMODE_CUSTOMISEMISSION, OpenCustomiseDialog,
                      GUI_CustomiseDialog::Close);
  host->RegisterMode(SIM_Presenter::GAMEMODE_MODS, ModeOf<GUI_Mods, GUI_GetMods>);
  host->RegisterMode(SIM_Presenter::GAMEMODE_COMPASS, ModeOf<GUI_Compass, GUI_GetCompass>);
  GUI_SetHostedWindow(SIM_Presenter::GAMEMODE_CHOOSEMISSION, OpenMissionBrowser,
                      GUI_MissionBrowser::Close);
  GUI_SetHostedWindow(SIM_Presenter::GAMEMODE_ACHIEVEMENTS, OpenAchievementsScreen,
                      GUI_Achievements::CloseScreen);
  GUI_SetHostedWindow(SIM_Presenter::GAMEMODE_COMPASS, OpenCompassScreen, GUI_CompassDialog::Close);
  GUI_Host::SetOpener(GUI_Host::OPENER_ACHIEVEMENTS, OpenAchievements);
  GUI_Host::SetOpener(GUI_Host::OPENER_COMPASS, OpenCompassTrack);
  GUI_Host::SetQuitToMainMenu(GUI_AchievementUnlocked::QuitToMainMenu);
}

void ReleaseMenusScreens() {
  GUI_Host::SetQuitToMainMenu(nullptr);
  GUI_Host::SetOpener(GUI_Host::OPENER_ACHIEVEMENTS, nullptr);
  GUI_Host::SetOpener(GUI_Host::OPENER_COMPASS, nullptr);
  GUI_ReleaseMainMenu();
  SIM_SetMenusPresenter(nullptr);
}
