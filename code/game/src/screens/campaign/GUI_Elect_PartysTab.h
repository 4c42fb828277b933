// The campaign dialog's parties tab: the player's party and the opposition.
#pragma once

#include "GUI_WindowBase.h"

class GUI_Elect_PartysTab : public GUI_WindowBase {
 public:
  GUI_Elect_PartysTab();
  ~GUI_Elect_PartysTab() override;

  // Builds the panel's content from the game.
  void Initialise();
};
