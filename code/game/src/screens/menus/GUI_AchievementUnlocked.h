// The pop-up that greets an achievement unlocked during play. Several may
// stand at once; the list below holds them, oldest first. The election
// night's way back to the main menu waits for the last of them to close:
// it sets BQuitToMain instead of leaving while the list is not empty, and
// the pop-up that closes last does the rest.
#pragma once

#include "GUI_Dialog.h"

#include <vector>

class GUI_AchievementUnlocked : public GUI_Dialog {
 public:
  // The open pop-ups, in the order they were made.
  static std::vector<GUI_AchievementUnlocked*> ActiveWindows;
  // Set when the player left the election night for the main menu while a
  // pop-up was open; cleared once the game has been let go.
  static bool BQuitToMain;
};
