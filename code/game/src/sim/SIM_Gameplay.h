// The controller of one game. So far it holds the turn counter, which the
// simulation and the game rules read.
#pragma once

#include <cstdint>

class SIM_Gameplay {
 public:
  // The campaign content (manifesto and pledges, speeches, fundraising and
  // donors, the perceptions' pull on approval, spin) is on while its mod is
  // enabled, under either of its two names.
  static bool IsCampaignOn();

  // 0 after a new game, one more for every turn played; a load sets it.
  int32_t GetCurrentTurn() const { return currentTurn_; }
  void SetCurrentTurn(int32_t turn) { currentTurn_ = turn; }

 private:
  int32_t currentTurn_ = 0;
};

// The single SIM_Gameplay, created on first use.
SIM_Gameplay* SIM_GetGameplay();
