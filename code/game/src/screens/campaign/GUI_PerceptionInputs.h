// What drives one perception of the leader: its description, its history and
// the effects that push it. The dialog hides while the player follows one of
// its rows to a details window and comes back with the campaign dialog.
#pragma once

class GUI_PerceptionInputs {
 public:
  // The open dialog goes, remembered for Recover; nothing when none is open.
  static void Hide();
  // Reopens a hidden dialog; the campaign dialog's per-frame hook calls it.
  static void Recover();
};
