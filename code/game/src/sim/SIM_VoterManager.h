// The voter groups and the voters of a game, and their turn.
#pragma once

class SIM_Neuron;

class SIM_VoterManager {
 public:
  // New game: groups, voters and memberships.
  void Initialise();
  // Before a saved game is read: the groups again, without voters.
  void PreLoad();
  // After a saved game is read: the voters' and groups' own completion.
  void PostLoad();
  // The voters' part of one pre-run round of a new game.
  void PreSimulatedNextTurn();
  // Every voter's turn, then every group's.
  void NextTurn();
  // New game: fills the groups' histories.
  void BackprojectHistory();
  // New game: settles the voters' incomes.
  void PreCalculateIncome();
  // New game: forms the parties' memberships.
  void PreJoinParties();
  // Deletes the groups and forgets the voters (the pool owns them).
  void Release();

  // The share of voters in favour of what the neuron does to their groups;
  // 0.5 with no voters.
  float GetPopularity(SIM_Neuron* neuron);
  // The same for an inactive policy as if it were in force.
  float GetEstimatedPopularity(SIM_Neuron* neuron);
};

// The single SIM_VoterManager, created on first use.
SIM_VoterManager* SIM_GetVoterManager();
