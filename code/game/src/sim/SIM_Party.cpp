#include "SIM_Party.h"

#include "GRandom.h"
#include "SIM_Neuron.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// A member this happy with the government (or this unhappy, for the
// opposition) campaigns for its party...
const SIM_Tuning kActivistHappiness("VOTER_ACTIVIST_HAPPINESS_THRESHHOLD");
// ...if it is keen enough to vote at all.
const SIM_Tuning kActivistInnateMinimum("VOTER_ACTIVIST_INNATE_MIN");
// Each activist's share of the party's strength, over the voters who lean
// to the party.
const SIM_Tuning kActivistMultiplier("PARTY_ACTIVIST_MULTIPLIER_EFFECT");

// How much of a voter's keenness for a party is its readiness to act (its
// militancy) rather than its sympathy alone.
const SIM_Tuning kReadinessFromMilitancy("PARTY_READINESS_FROM_MILITANCY");
// A party's core, as a share of the electorate, whatever the mood...
const SIM_Tuning kRollLeast("PARTY_ROLL_LEAST");
// ...and the members it takes in besides for each voter who leans its way.
const SIM_Tuning kRollShare("PARTY_ROLL_SHARE");
// A member stays while fewer than this many times the roll are keener.
const SIM_Tuning kRollKeep("PARTY_ROLL_KEEP");
// Every member renews its membership once in this many turns, in a turn of
// its own; one that lets it lapse is out for that turn.
const SIM_Tuning kRenewalTurns("PARTY_RENEWAL_TURNS");

// The member lets its membership lapse this turn: its place in the
// electorate spreads the renewals over the turns.
// A period that is no number, or under a turn, lapses nobody.
bool Lapses(int32_t place, int32_t turn) {
  const float every = kRenewalTurns.Get();
  if (!(every >= 1.0f) || !(every <= 1e6f)) return false;
  return (place + turn) % static_cast<int32_t>(std::lround(every)) == 0;
}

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

// A voter leans to the player's party on the ballot's rule (an even opinion
// or better) and to the opposition below it.
bool SIM_Party::LeansHere(const SIM_Voter* voter) const {
  return opposition_ ? voter->GetApproval() < 0.5f : voter->GetApproval() >= 0.5f;
}

// The party's roll: its keenest voters, a core of a share of the electorate
// and one besides for each so many who lean its way; a member stays
// while it is among the keenest of a somewhat larger roll, so the roll
// breathes between the two as moods move, and while it renews its
// membership: in one turn of every few a member lets it lapse, and may come
// back the turn after if it is still among the keenest. Keenness is the
// voter's sympathy for the party weighed by its readiness to act; ties go
// to the voter who approves more of the party's side, then to the earlier
// voter, so the same game always makes the same roll.
void SIM_Party::FormRoll(const std::vector<SIM_Voter*>& voters, int32_t turn) {
  struct Candidate {
    float keenness;
    float side;
    int32_t place;
    SIM_Voter* voter;
  };
  const float readiness = Clamp01(kReadinessFromMilitancy.Get());
  std::vector<Candidate> candidates;
  candidates.reserve(voters.size());
  int32_t leaning = 0;
  for (size_t i = 0; i < voters.size(); ++i) {
    SIM_Voter* voter = voters[i];
    if (LeansHere(voter)) ++leaning;
    if (voter->GetParty() != nullptr && voter->GetParty() != this) continue;
    const float sympathy =
        opposition_ ? voter->GetOppositionSympathy() : voter->GetPlayerSympathy();
    const float keenness = sympathy * (1.0f - readiness + readiness * voter->GetMilitancy());
    const float side = opposition_ ? 1.0f - voter->GetApproval() : voter->GetApproval();
    candidates.push_back({keenness, side, static_cast<int32_t>(i), voter});
  }
  // Shares that are no number take nobody in, and a band that is no number
  // (or under the roll, or past ten rolls) keeps only the roll.
  const float electorate = static_cast<float>(voters.size());
  const int32_t least = static_cast<int32_t>(std::lround(Clamp01(kRollLeast.Get()) * electorate));
  const int32_t roll =
      least +
      static_cast<int32_t>(std::lround(Clamp01(kRollShare.Get()) * static_cast<float>(leaning)));
  const float band = kRollKeep.Get();
  const int32_t keep = band >= 1.0f && band <= 10.0f
                           ? static_cast<int32_t>(std::lround(band * static_cast<float>(roll)))
                           : roll;
  const size_t ranked = std::min(candidates.size(), static_cast<size_t>(std::max(keep, 0)));
  auto keener = [](const Candidate& a, const Candidate& b) {
    if (a.keenness != b.keenness) return a.keenness > b.keenness;
    if (a.side != b.side) return a.side > b.side;
    return a.place < b.place;
  };
  // A whole order (no two candidates share a place, and no keenness or side
  // is NaN), so the ranks come out the same however they are sorted. Only
  // the kept band's are read in order: below it members only leave, and the
  // joining reads past the roll only while the core is short, which it
  // never is there (each rank within the roll is a member, a lapse or a
  // newcomer, and the roll holds the core). Ordering the band alone spares
  // sorting the whole electorate every turn.
  const size_t ordered = std::max(ranked, std::min(candidates.size(), static_cast<size_t>(roll)));
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(ordered),
                    candidates.end(), keener);
  // Those no longer keen enough, or letting their membership lapse, leave;
  // the keenest of the rest come in, and further down the ranks while the
  // party is short of its core for another cause than the lapses (so the
  // roll of a ruined government's faithful still moves). A voter that
  // lapses joins nothing in the same turn.
  std::vector<bool> lapsed(candidates.size(), false);
  int32_t members = 0;
  int32_t lapses = 0;
  for (size_t rank = 0; rank < candidates.size(); ++rank) {
    SIM_Voter* voter = candidates[rank].voter;
    if (voter->GetParty() != this) continue;
    lapsed[rank] = Lapses(candidates[rank].place, turn);
    if (lapsed[rank]) ++lapses;
    if (rank >= ranked || lapsed[rank]) {
      RemoveVoter(voter);
      voter->SetParty(nullptr);
    } else {
      ++members;
    }
  }
  for (size_t rank = 0; rank < candidates.size(); ++rank) {
    if (rank >= static_cast<size_t>(roll) && members + lapses >= least) break;
    SIM_Voter* voter = candidates[rank].voter;
    if (voter->GetParty() == this || lapsed[rank]) continue;
    voter->SetParty(this);
    AddVoter(voter);
    ++members;
  }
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
  // The activists' doors are shared among the voters who lean the party's
  // way: a party's pull is the same for a landslide's side as for the few.
  int32_t leaning = 0;
  for (const SIM_Voter* voter : SIM_GetVoterManager()->GetVoters())
    if (LeansHere(voter)) ++leaning;
  strength_ = leaning > 0 ? Clamp01(static_cast<float>(activists_) * kActivistMultiplier.Get() /
                                    static_cast<float>(leaning))
                          : 0.0f;
}

float SIM_Party::GetTurnoutPull() const { return SIM_Voter::TurnoutPull(strength_); }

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
