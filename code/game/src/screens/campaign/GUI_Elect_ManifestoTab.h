// The campaign dialog's manifesto tab. Today only its mark: new pledges
// wait to be seen. The manifesto raises it whenever it offers pledges (the
// campaign presenter hears it), and until the player has seen them the
// next-turn button sends the player here in the turn before an election.
#pragma once

class GUI_Elect_ManifestoTab {
 public:
  // Set when pledges are offered and not yet seen. The turn's job sets it
  // on the worker; the main thread reads it once the job is handed back.
  static bool BPendingView;
};
