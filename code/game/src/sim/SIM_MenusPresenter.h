// What the game rules ask of the front-end screens: the loading screen in
// front of every job, the start screen of a new game and the achievement
// pop-up. It does nothing until the menus area installs its own.
#pragma once

#include <cstdint>

class SIM_Achievement;

class SIM_MenusPresenter {
 public:
  // A screen's function called with a button's user value (0 from the
  // loading screen).
  using ScreenFunction = void (*)(uintptr_t);

  virtual ~SIM_MenusPresenter() = default;

  // Prepares the loading screen for a job: the end function runs on the
  // main thread right after the job's completion callback (may be null),
  // the click function once the player clicks the finished screen.
  virtual void InitialiseLoadingScreen(ScreenFunction /*end*/, ScreenFunction /*click*/) {}
  // The start screen of a new game, with the mission's briefing.
  virtual void OpenStartScreen() {}
  // The pop-up that announces an achievement just unlocked; the caller holds
  // the renderer lock.
  virtual void ShowAchievementUnlocked(SIM_Achievement* /*achievement*/) {}
};

// The installed presenter of the menus, or one that does nothing.
SIM_MenusPresenter* SIM_GetMenusPresenter();
// Installs it (not owned); null restores the silent one.
void SIM_SetMenusPresenter(SIM_MenusPresenter* presenter);
