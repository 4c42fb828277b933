// The campaign's manifesto: the pledges offered to the player and those
// made for the coming election.
#pragma once

class SIM_ManifestoManager {
 public:
  virtual ~SIM_ManifestoManager() = default;

  // A new game: no pledge offered or made.
  void Initialise();
  // The quarter's pledges judged and new ones offered.
  void NextTurn();
};

// The single SIM_ManifestoManager, created on first use.
SIM_ManifestoManager* SIM_GetManifesto();
