// The reader of saved games.
#pragma once

class SIM_LoadGame {
 public:
  // Reads the save "autosave" back on the calling thread, replacing the
  // current game. False, with the current game left as it was, when the
  // save cannot be opened.
  static bool AutoLoad();
};
