// The player's party and the opposition.
#pragma once

class SIM_PartyManager {
 public:
  // Makes the two parties.
  void Initialise();
  // Every party's turn.
  void NextTurn();
  // Deletes both parties.
  void Release();
};

// The single SIM_PartyManager, created on first use.
SIM_PartyManager* SIM_GetPartyManager();
