// The grudges: decaying pushes on a neuron left by scripts, ministers,
// pledges, speeches and spin.
#pragma once

class SIM_GrudgeManager {
 public:
  // New game and load: deletes every grudge.
  void Initialise();
  // The same as Initialise, when the simulation is released.
  void ClearGrudges();
  // Decays every grudge and deletes those that have faded.
  void NextTurn();
};

// The single SIM_GrudgeManager, created on first use.
SIM_GrudgeManager* SIM_GetGrudgeManager();
