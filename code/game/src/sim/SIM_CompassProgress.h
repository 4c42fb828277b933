// The government's path on the political compass through the game being
// played: where it stood at the start and after every turn.
#pragma once

class SIM_CompassProgress {
 public:
  // A new game starts with no path.
  void Clear();
  // Records where the government stands at the current turn.
  void NextTurn();
};

// The single SIM_CompassProgress, created on first use.
SIM_CompassProgress* SIM_GetCompassProgress();
