// The campaign dialog's speeches tab: soundbytes chosen for a speech.
#pragma once

#include "GUI_WindowBase.h"

class GUI_ElectSpeechesTab : public GUI_WindowBase {
 public:
  GUI_ElectSpeechesTab();
  ~GUI_ElectSpeechesTab() override;

  // Builds the panel's content from the game.
  void Initialise();
};
