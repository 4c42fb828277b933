// The achievements window: the player's achievements as a scrolling grid
// of tiles over the national flag, with the overall progress. Opened from
// the main screen's control panel and as the achievements game mode.
#pragma once

#include <cstdint>

#include "GUI_WindowBase.h"

class SIM_Achievement;

// One achievement's tile.
class GUI_Achievement : public GUI_WindowBase {
 public:
  explicit GUI_Achievement(SIM_Achievement* achievement);
  ~GUI_Achievement() override;

  SIM_Achievement* PAchievement = nullptr;
};

class GUI_Achievements : public GUI_WindowBase {
 public:
  static GUI_Achievements* PTheWindow;

  // From the control panel: behind a transition (leaving the achievements
  // mode for the main menu first when it is the current one).
  static void Create();
  // The achievements mode's own window, opened and closed with the mode.
  static void CreateScreen();
  static void CloseScreen();
  // The close button.
  static void Close(uintptr_t value);

  GUI_Achievements();
  ~GUI_Achievements() override;
};
