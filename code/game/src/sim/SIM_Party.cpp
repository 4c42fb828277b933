#include "SIM_Party.h"

#include "GRandom.h"
#include "SIM_Neuron.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "Utils.h"

#include <algorithm>

namespace {

// A member this happy with the government (or this unhappy, for the
// opposition) campaigns for its party...
const SIM_Tuning kActivistHappiness("VOTER_ACTIVIST_HAPPINESS_THRESHHOLD");
// ...if it is keen enough to vote at all.
const SIM_Tuning kActivistInnateMinimum("VOTER_ACTIVIST_INNATE_MIN");
// Each activist's share of the party's strength, over the electorate.
const SIM_Tuning kActivistMultiplier("PARTY_ACTIVIST_MULTIPLIER_EFFECT");

// The made-up past strays up to a tenth either way.
constexpr float kPastLow = 0.9f;
constexpr float kPastHigh = 1.1f;

float ElectorateSize() { return static_cast<float>(SIM_GetVoterManager()->GetVotersToCreate()); }

}  // namespace

SIM_Party::SIM_Party() : share_(new SIM_Neuron()) {}

SIM_Party::~SIM_Party() = default;

void SIM_Party::AddVoter(SIM_Voter* voter) { members_.push_back(voter); }

void SIM_Party::RemoveVoter(SIM_Voter* voter) {
  members_.erase(std::remove(members_.begin(), members_.end(), voter), members_.end());
}

void SIM_Party::CalculateActivists() {
  const float happiness = kActivistHappiness.Get();
  const float innateMinimum = kActivistInnateMinimum.Get();
  int32_t activists = 0;
  for (const SIM_Voter* voter : members_) {
    if (!(voter->GetInnateVoteChance() > innateMinimum)) continue;
    const float approval = voter->GetApproval();
    if (opposition_ ? approval <= 1.0f - happiness : approval >= happiness) ++activists;
  }
  activists_ = activists;
  strength_ =
      Clamp01(static_cast<float>(activists_) * kActivistMultiplier.Get() / ElectorateSize());
}

void SIM_Party::NextTurn() {
  const int32_t members = GetMemberCount();
  share_->SetBaseValue(static_cast<float>(members) / ElectorateSize());
  if (members < membersLastTurn_) {
    status_ = STATUS_SHRINKING;
  } else if (members > membersLastTurn_) {
    status_ = STATUS_GROWING;
  } else {
    status_ = STATUS_STABLE;
  }
  membersLastTurn_ = members;
  CalculateActivists();
}

void SIM_Party::UpdateHistory() {
  for (int32_t k = kHistoryTurns - 1; k > 0; --k) {
    history_[k] = history_[k - 1];
    history_[kHistoryTurns + k] = history_[kHistoryTurns + k - 1];
  }
  history_[0] = GetMemberCount();
  history_[kHistoryTurns] = activists_;
}

// The draws alternate, members then activists, turn by turn.
void SIM_Party::BackprojectHistory() {
  const int32_t members = GetMemberCount();
  history_[0] = members;
  history_[kHistoryTurns] = activists_;
  for (int32_t k = 1; k < kHistoryTurns; ++k) {
    history_[k] =
        static_cast<int32_t>(GRandom::RandReal(kPastLow, kPastHigh) * static_cast<float>(members));
    history_[kHistoryTurns + k] = static_cast<int32_t>(GRandom::RandReal(kPastLow, kPastHigh) *
                                                       static_cast<float>(activists_));
  }
}

int32_t SIM_Party::GetHistory(int32_t index) const {
  if (index < 0 || index >= kHistorySize) return 0;
  return history_[index];
}

void SIM_Party::SetHistory(int32_t index, int32_t value) {
  if (index >= 0 && index < kHistorySize) history_[index] = value;
}
