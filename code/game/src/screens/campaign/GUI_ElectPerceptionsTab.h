// The campaign dialog's perceptions tab: how the voters see the leader.
#pragma once

#include "GUI_WindowBase.h"

class GUI_ElectPerceptionsTab : public GUI_WindowBase {
 public:
  GUI_ElectPerceptionsTab();
  ~GUI_ElectPerceptionsTab() override;

  // Builds the panel's content from the game.
  void Initialise();
};
