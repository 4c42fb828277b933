// Every minister of a game, and the cabinet as a whole.
#pragma once

class SIM_MinisterManager {
 public:
  // New game: the starting pool and the first cabinet.
  void Initialise();
  // Before a saved game is read: deletes every minister.
  void PreLoad();
  // The cabinet's quarter: resignations, churn, a full pool.
  void NextTurn();
  // Deletes every minister.
  void Release();
};

// The single SIM_MinisterManager, created on first use.
SIM_MinisterManager* SIM_GetMinisters();
