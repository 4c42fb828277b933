// The campaign dialog's parties tab: the player's party in the top half, the
// opposition in the bottom half, each a GUI_Party panel built when the tab
// is. It reads the party manager's two parties and lives as long as the
// campaign dialog.
#pragma once

#include "GUI_WindowBase.h"

class GUI_Party;

class GUI_Elect_PartysTab : public GUI_WindowBase {
 public:
  GUI_Elect_PartysTab();
  ~GUI_Elect_PartysTab() override;

  // Builds the two party panels; a game without both parties is reported
  // ("pplayer", "popp") and its missing panel is not built.
  void Initialise();
  void Draw() override;
  void Resize() override;

  GUI_Party* PPlayer = nullptr;      // a child
  GUI_Party* POpposition = nullptr;  // a child
};
