// The pop-up that greets an achievement unlocked during play. Several may
// stand at once; the list below holds them, oldest first. The election
// night's way back to the main menu waits for the last of them to close:
// it sets BQuitToMain instead of leaving while the list is not empty, and
// the pop-up that closes last does the rest.
#pragma once

#include "GUI_Dialog.h"

#include <cstdint>
#include <vector>

class SIM_Achievement;

class GUI_AchievementUnlocked : public GUI_Dialog {
 public:
  // Made by the simulation as it unlocks, on the worker during a turn or on
  // the main thread, under the renderer lock.
  static void Create(SIM_Achievement* achievement);
  // The close button; the value is the pop-up itself.
  static void Close(uintptr_t value);

  // The open pop-ups, in the order they were made.
  static std::vector<GUI_AchievementUnlocked*> ActiveWindows;
  // Set when the player left the election night for the main menu while a
  // pop-up was open; cleared once the game has been let go.
  static bool BQuitToMain;
};
