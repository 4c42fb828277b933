// The opinion poll: once a turn every voter says whether it would vote for
// the player; the poll keeps the share, twenty turns of it and its peak.
#pragma once

#include <cstdint>

class SIM_PollsManager {
 public:
  // Turns of vote share kept.
  static constexpr int32_t kHistorySize = 20;
  // How far the made-up past of a new game strays from the first poll.
  static constexpr float kInitialNoise = 0.02f;

  // The share of voters intending to vote for the player; 0 with none.
  void CalculateVoteRate();
  // New game: the first poll and a made-up past around it.
  void Initialise();
  // The quarter's poll.
  void NextTurn();

  float GetVoteShare() const { return voteShare_; }
  void SetVoteShare(float share) { voteShare_ = share; }
  float GetPeak() const { return peak_; }
  void SetPeak(float peak) { peak_ = peak; }
  // The share index turns ago (0 the newest); 0 outside the history.
  float GetHistory(int32_t index) const;
  void SetHistory(int32_t index, float share);

 private:
  float history_[kHistorySize] = {};
  float voteShare_ = 0.0f;
  float peak_ = 0.0f;
};

// The single SIM_PollsManager, created on first use.
SIM_PollsManager* SIM_GetPollsManager();
