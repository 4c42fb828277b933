// Every minister of a game, and the cabinet as a whole.
#pragma once

class SIM_MinisterManager {
 public:
  // New game: the starting pool and the first cabinet.
  void Initialise();
  // Before a saved game is read: deletes every minister.
  void PreLoad();
  // After a saved game is read: the cabinet completed.
  void PostLoad();
  // The cabinet's quarter: resignations, churn, a full pool.
  void NextTurn();
  // Deletes every minister.
  void Release();
  // The cabinet's reward for an election won.
  void ElectionWin();

  // The political capital the ministers in post yield this turn, summed in
  // cabinet order; 0 while no minister is in post.
  float GetCabinetPoliticalCapital() const;
};

// The single SIM_MinisterManager, created on first use.
SIM_MinisterManager* SIM_GetMinisters();
