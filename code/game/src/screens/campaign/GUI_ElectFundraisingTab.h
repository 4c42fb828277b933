// The campaign dialog's fundraising tab: the funds and the donors.
#pragma once

#include "GUI_WindowBase.h"

class GUI_ElectFundraisingTab : public GUI_WindowBase {
 public:
  GUI_ElectFundraisingTab();
  ~GUI_ElectFundraisingTab() override;

  // Builds the panel's content from the game.
  void Initialise();
};
