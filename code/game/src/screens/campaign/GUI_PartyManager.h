// The parties dialog: the player's party above the opposition, each a
// GUI_Party panel, in an 800 x 710 dialog that is not modal. It is what the
// control panel's parties button opens in a game without the campaign; with
// the campaign the button opens the campaign dialog on its parties tab
// instead.
//
// Reads the party manager's two parties when it opens and shows them as
// they were then; the game flow closes it before the parties go. At most one
// is open; its cross, Escape and the next Create close it.
#pragma once

#include <cstdint>

#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"

class GUI_Party;

class GUI_PartyManager : public GUI_Dialog, public GUI_SingleInstance<GUI_PartyManager> {
 public:
  static constexpr int32_t kWidth = 800;
  // The title's margin is taller than a dialog's usual one.
  static constexpr float kTopMargin = 74.0f;
  // Each party's panel is this high, the player's first.
  static constexpr int32_t kPanelHeight = 310;
  static constexpr int32_t kHeight =
      static_cast<int32_t>(kTopMargin) + 2 * kPanelHeight + static_cast<int32_t>(kBottomMargin);
  static constexpr const char* kTitleKey = "PARTY_MANAGER_TITLE";
  static constexpr const char* kElementName = "PARTIES";
  static constexpr const char* kTutorial = "Parties";

  // The parties button: with the campaign on, the campaign dialog at its
  // parties tab (through its entry); otherwise this dialog, replacing an
  // open one, with no transition.
  static void Create();

  GUI_PartyManager();
  ~GUI_PartyManager() override;

  void Draw() override;
  void Resize() override;

  GUI_Party* PPlayer = nullptr;      // a child
  GUI_Party* POpposition = nullptr;  // a child
};
