// Where the government stood on the political compass at every election
// the player won, kept across games.
#pragma once

class SIM_CompassManager {
 public:
  virtual ~SIM_CompassManager() = default;

  // Records the current game's position (after an election won).
  void AddNewEntry();
};

// The single SIM_CompassManager, created on first use.
SIM_CompassManager* SIM_GetCompass();
