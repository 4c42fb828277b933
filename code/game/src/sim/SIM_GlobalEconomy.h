// The world economy's cycle, which drives the "_globaleconomy_" global neuron.
#pragma once

class SIM_GlobalEconomy {
 public:
  // New game: the cycle's position, length and intensity.
  void Initialise();
  // Moves the cycle on by one quarter.
  void NextTurn();
  // Fills the past of a new game as if the cycle had always run.
  void BackProjectHistory();
};

// The single SIM_GlobalEconomy, created on first use.
SIM_GlobalEconomy* SIM_GetGlobalEconomy();
