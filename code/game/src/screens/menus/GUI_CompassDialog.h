// The political compass: every election the player has won, in any game,
// as a marker on the grid of economic left and right against social
// conservatism and liberalism, with a button that clears them.
#pragma once

#include <cstdint>

#include "GUI_WindowBase.h"

struct SIM_CompassEntry;

// One stored result on the grid.
class GUI_CompassEntry : public GUI_WindowBase {
 public:
  explicit GUI_CompassEntry(SIM_CompassEntry* entry);
  ~GUI_CompassEntry() override;
};

class GUI_CompassDialog : public GUI_WindowBase {
 public:
  // Where it was opened from: over another screen (Quit closes only the
  // dialog) or as the compass game mode (Quit returns to the main menu).
  enum ORIGIN : int32_t { ORIGIN_DIALOG = 0, ORIGIN_GAMEMODE = 1 };

  static GUI_CompassDialog* PTheWindow;

  static void Create(ORIGIN origin);
  static void Close();

  explicit GUI_CompassDialog(ORIGIN origin);
  ~GUI_CompassDialog() override;

  ORIGIN Origin;
};
