// The campaign dialog's manifesto tab: the pledges made and offered. Its
// mark says new pledges wait to be seen: the manifesto raises it whenever it
// offers pledges (the campaign presenter hears it), and until the player has
// seen them the next-turn button sends the player here in the turn before an
// election.
#pragma once

#include "GUI_WindowBase.h"

class GUI_Elect_ManifestoTab : public GUI_WindowBase {
 public:
  // Set when pledges are offered and not yet seen. The turn's job sets it
  // on the worker; the main thread reads it once the job is handed back.
  static bool BPendingView;

  GUI_Elect_ManifestoTab();
  ~GUI_Elect_ManifestoTab() override;

  // Builds the panel's content from the game.
  void Initialise();
};
