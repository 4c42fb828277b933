// The controller of one game. So far it holds the turn counter, which the
// simulation and the game rules read.
#pragma once

#include <cstdint>

class SIM_Gameplay {
 public:
  // 0 after a new game, one more for every turn played; a load sets it.
  int32_t GetCurrentTurn() const { return currentTurn_; }
  void SetCurrentTurn(int32_t turn) { currentTurn_ = turn; }

 private:
  int32_t currentTurn_ = 0;
};

// The single SIM_Gameplay, created on first use.
SIM_Gameplay* SIM_GetGameplay();
