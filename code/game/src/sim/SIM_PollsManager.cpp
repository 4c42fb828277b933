#include "SIM_PollsManager.h"

#include "GRandom.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"

#include <algorithm>

void SIM_PollsManager::CalculateVoteRate() {
  const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
  // Nobody to ask gives nobody in favour.
  if (voters.empty()) {
    voteShare_ = 0.0f;
    return;
  }
  int32_t inFavour = 0;
  for (const SIM_Voter* voter : voters)
    if (voter->WillVoteForPlayer()) ++inFavour;
  voteShare_ = static_cast<float>(inFavour) / static_cast<float>(voters.size());
}

// The first graph looks like a real series: twenty made-up polls around
// the first one, drawn from the simulation's table.
void SIM_PollsManager::Initialise() {
  peak_ = 0.0f;
  CalculateVoteRate();
  for (float& entry : history_) {
    entry = voteShare_ + GRandom::RandReal(-kInitialNoise, kInitialNoise);
    peak_ = std::max(peak_, entry);
  }
}

void SIM_PollsManager::NextTurn() {
  CalculateVoteRate();
  for (int32_t k = kHistorySize - 1; k > 0; --k) history_[k] = history_[k - 1];
  history_[0] = voteShare_;
  if (voteShare_ > peak_) peak_ = voteShare_;
}

float SIM_PollsManager::GetHistory(int32_t index) const {
  if (index < 0 || index >= kHistorySize) return 0.0f;
  return history_[index];
}

void SIM_PollsManager::SetHistory(int32_t index, float share) {
  if (index >= 0 && index < kHistorySize) history_[index] = share;
}

SIM_PollsManager* SIM_GetPollsManager() {
  static SIM_PollsManager instance;
  return &instance;
}
