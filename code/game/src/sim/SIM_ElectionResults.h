// The count of an election, voter by voter. The election-night screen
// moves the count on a little every frame, so the result builds up before
// the player's eyes, and reads the running totals, the turnouts and the
// outcome.
#pragma once

#include <cstddef>
#include <cstdint>

struct SIM_CampaignInfluence;

class SIM_ElectionResults {
 public:
  enum RESULT : int32_t { RESULT_NONE = 0, RESULT_WON = 1, RESULT_LOST = 2 };
  enum STATE : int32_t { STATE_IDLE = 0, STATE_COUNTING = 1, STATE_COUNTED = 2 };
  // The animated count lasts this many milliseconds.
  static constexpr float kCountDuration = 8000.0f;
  // A landslide takes this share of the votes cast; a share at most this
  // divides the country.
  static constexpr float kLandslideShare = 0.9f;
  static constexpr float kDivisiveShare = 0.55f;

  virtual ~SIM_ElectionResults() = default;

  // A fresh count from the first voter.
  void Reset();
  // Counts until this share (0..1) of all voters has voted; a share below
  // the one reached counts nothing. The count ends with the last voter: a
  // win needs more votes than the opposition's, so a tie is a defeat.
  void CountToProgress(float progress);
  // Votes for the side among the voters who leaned to it; 0 when none did.
  float GetPlayerTurnout() const;
  float GetOppositionTurnout() const;
  // The achievements of the result, when the player leaves the screen.
  void CheckElectionAchievements();

  // Voters whose side of an even opinion one campaign pull alone decided,
  // raised by the voters while the count runs.
  const SIM_CampaignInfluence& GetInfluence() const;

  int32_t GetPlayerVotes() const { return playerVotes_; }
  int32_t GetOppositionVotes() const { return oppositionVotes_; }
  int32_t GetAbstentions() const { return abstentions_; }
  int32_t GetAbstainersForPlayer() const { return abstainersForPlayer_; }
  int32_t GetAbstainersForOpposition() const { return abstainersForOpposition_; }
  RESULT GetResult() const { return result_; }
  STATE GetState() const { return state_; }
  void SetState(STATE state) { state_ = state; }

 private:
  // The last voter is counted: the outcome.
  void Finish();

  int32_t playerVotes_ = 0;
  int32_t oppositionVotes_ = 0;
  int32_t abstentions_ = 0;
  int32_t abstainersForPlayer_ = 0;
  int32_t abstainersForOpposition_ = 0;
  // The next voter to count, by its place in the voter manager's list.
  size_t cursor_ = 0;
  RESULT result_ = RESULT_NONE;
  STATE state_ = STATE_IDLE;
};

// The single SIM_ElectionResults, created on first use.
SIM_ElectionResults* SIM_GetElectionResults();
