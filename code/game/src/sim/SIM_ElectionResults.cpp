#include "SIM_ElectionResults.h"

#include "SIM_Achievements.h"
#include "SIM_ElectionManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"

#include <vector>

namespace {

// A share of nothing is nothing.
float Share(int32_t part, int32_t whole) {
  if (whole <= 0) return 0.0f;
  return static_cast<float>(part) / static_cast<float>(whole);
}

// Achievements are unlocked once: only those that exist and are locked.
void Unlock(const char* name) {
  SIM_Achievement* achievement = SIM_GetAchievements()->GetByName(name);
  if (achievement != nullptr && !achievement->IsUnlocked()) achievement->Trigger();
}

}  // namespace

void SIM_ElectionResults::Reset() {
  SIM_Voter::CampaignInfluence() = SIM_CampaignInfluence();
  playerVotes_ = 0;
  oppositionVotes_ = 0;
  abstentions_ = 0;
  abstainersForPlayer_ = 0;
  abstainersForOpposition_ = 0;
  cursor_ = 0;
  result_ = RESULT_NONE;
  state_ = STATE_COUNTING;
}

void SIM_ElectionResults::CountToProgress(float progress) {
  // The screen's share of the count's time, clamped (a share that is no
  // number counts nothing).
  if (!(progress >= 0.0f)) progress = 0.0f;
  if (progress > 1.0f) progress = 1.0f;
  SIM_Voter::BCountingVotes = true;
  const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
  const int32_t target = static_cast<int32_t>(static_cast<float>(voters.size()) * progress);
  const int32_t counted = playerVotes_ + oppositionVotes_ + abstentions_;
  // The pulls stand still while the count runs: only the end of the count
  // (the win's new cabinet, the funds cleared) moves them, after the last
  // vote.
  const SIM_Voter::HeldCampaignPulls pulls;
  for (int32_t n = counted; n < target; ++n) {
    if (cursor_ >= voters.size()) continue;
    SIM_Voter* voter = voters[cursor_];
    voter->CastVote();
    switch (voter->GetLastVote()) {
      case SIM_Voter::VOTE_PLAYER:
        ++playerVotes_;
        break;
      case SIM_Voter::VOTE_OPPOSITION:
        ++oppositionVotes_;
        break;
      default:
        ++abstentions_;
        if (voter->GetEffectiveApproval() >= 0.5f) {
          ++abstainersForPlayer_;
        } else {
          ++abstainersForOpposition_;
        }
        break;
    }
    if (++cursor_ >= voters.size()) Finish();
  }
  // An electorate of nobody is counted at once, or the screen would wait
  // for a last voter who never comes.
  if (voters.empty() && state_ == STATE_COUNTING) Finish();
  // The voters count the campaign's influence only while a count runs.
  if (state_ != STATE_COUNTING) SIM_Voter::BCountingVotes = false;
}

void SIM_ElectionResults::Finish() {
  state_ = STATE_COUNTED;
  if (playerVotes_ > oppositionVotes_) {
    result_ = RESULT_WON;
    SIM_GetElections()->OnElectionWin();
  } else {
    result_ = RESULT_LOST;
  }
  SIM_Voter::BCountingVotes = false;
}

float SIM_ElectionResults::GetPlayerTurnout() const {
  return Share(playerVotes_, playerVotes_ + abstainersForPlayer_);
}

float SIM_ElectionResults::GetOppositionTurnout() const {
  return Share(oppositionVotes_, oppositionVotes_ + abstainersForOpposition_);
}

void SIM_ElectionResults::CheckElectionAchievements() {
  if (result_ == RESULT_WON) {
    Unlock("electoralsuccess");
    const float share = Share(playerVotes_, playerVotes_ + oppositionVotes_);
    if (share >= kLandslideShare) Unlock("landslide");
    const int32_t electorate = static_cast<int32_t>(SIM_GetVoterManager()->GetVoters().size());
    if (Share(playerVotes_, electorate) > 0.5f) Unlock("legitimateruler");
    if (share <= kDivisiveShare) Unlock("divisiveruler");
  }
  SIM_GetAchievements()->Check();
}

const SIM_CampaignInfluence& SIM_ElectionResults::GetInfluence() const {
  return SIM_Voter::CampaignInfluence();
}

SIM_ElectionResults* SIM_GetElectionResults() {
  static SIM_ElectionResults instance;
  return &instance;
}
