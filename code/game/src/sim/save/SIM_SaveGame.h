// The writer of saved games.
#pragma once

class SIM_SaveGame {
 public:
  // Name of the save the end of every turn writes when the player asks for
  // it.
  static constexpr const char* kAutoSaveName = "autosave";

  // Writes the current game as the save "autosave", on the calling thread.
  // True only when the whole file was written.
  static bool AutoSave();
};
