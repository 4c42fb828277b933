// The opinion poll: the share of voters who would vote for the player.
#pragma once

class SIM_PollsManager {
 public:
  // New game: the first poll and its history.
  void Initialise();
  // The quarter's poll.
  void NextTurn();
};

// The single SIM_PollsManager, created on first use.
SIM_PollsManager* SIM_GetPollsManager();
