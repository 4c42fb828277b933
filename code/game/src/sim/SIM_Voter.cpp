#include "SIM_Voter.h"

#include "GRandom.h"
#include "GSettings.h"
#include "SIM_ElectionManager.h"
#include "SIM_Fundraising.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Perceptions.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_VoterType.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <memory>

bool SIM_Voter::BCountingVotes = false;

namespace {

// Where voting is the law, every voter turns out.
const char kCompulsoryVoting[] = "COMPULSORY_VOTING";
// Educated, better-off voters are less moved by campaigning (an option).
const char kEducationVoteLink[] = "EDUCATION_VOTE_LINK";
// The half turn of an income shape, to the digits the shapes were made with.
constexpr double kPi = 3.141592654;
// Most voters lean further left the poorer they are.
constexpr float kIncomeLeaningChance = 0.9f;
constexpr float kIncomeLeaning = 0.25f;
// Turnout: the voter's own habit, how strongly it feels, and the pull of
// the party it leans to.
constexpr float kTurnoutHabit = 0.4f;
constexpr float kTurnoutFeeling = 0.4f;
constexpr float kTurnoutPartyPull = 0.2f;
// Abstainers who belong to a party are split by a nudged approval.
constexpr float kOppositionMemberCeiling = 0.49f;
constexpr float kPlayerMemberFloor = 0.51f;
// The top-two search starts below any strength.
constexpr float kNoStrength = -999.0f;

SIM_CampaignInfluence gInfluence;
// The pulls a pass over the electorate holds, or null. Each thread has its
// own: a pass on the worker never lends its pulls to a screen asking about a
// voter on the main thread.
thread_local const SIM_CampaignPulls* gHeldPulls = nullptr;

// The campaign's pulls on approval this turn: the perceptions, the funds
// and the cabinet.
SIM_CampaignTerms GatherCampaignTerms() {
  SIM_CampaignTerms terms;
  terms.perceptions = SIM_GetPerceptions()->GetImpact();
  terms.funds = SIM_GetFundraising()->GetRelativeSpendEffect();
  terms.ministers = SIM_GetElections()->GetMinisterEffect();
  return terms;
}

// The terms with what weakens them read now; pulls of nothing read nothing
// more.
SIM_CampaignPulls PullsOf(const SIM_CampaignTerms& terms) {
  SIM_CampaignPulls pulls;
  pulls.terms = terms;
  if (terms.perceptions == 0.0f && terms.funds == 0.0f && terms.ministers == 0.0f) return pulls;
  pulls.educationLink = GetSettings()->GetBool(kEducationVoteLink);
  if (pulls.educationLink) {
    // Without an "Education" statistic the country reads as unschooled.
    const SIM_SimValue* education =
        SIM_GetSimValueManager()->GetCachedValue(SIM_SimValueManager::EDUCATION);
    pulls.schooling = education ? education->GetValue() : 0.0f;
  }
  return pulls;
}

}  // namespace

SIM_CampaignInfluence& SIM_Voter::CampaignInfluence() { return gInfluence; }

SIM_CampaignPulls SIM_Voter::CampaignPullsNow() { return PullsOf(GatherCampaignTerms()); }

// With the campaign off no voter reads the pulls, and none are gathered.
SIM_Voter::HeldCampaignPulls::HeldCampaignPulls() {
  if (!Rules().campaignOn) return;
  pulls_ = CampaignPullsNow();
  outer_ = gHeldPulls;
  gHeldPulls = &pulls_;
  holding_ = true;
}

SIM_Voter::HeldCampaignPulls::~HeldCampaignPulls() {
  if (holding_) gHeldPulls = outer_;
}

SIM_Voter::SIM_Voter() {
  SetName("Voter");
  SetType(NEURON_VOTER);
  SetOwnInputRules();
}

SIM_Voter::~SIM_Voter() = default;

// Worked in double: where two bands cross (0.25, 0.75) their shapes come out
// exactly equal, so the tie goes to the middle band as it should; in single
// precision the poor band would win the first by a rounding.
float SIM_Voter::GetSineMembership(double low, double high, float x) {
  const double v = x;
  if (v < low || v > high) return 0.0f;
  return static_cast<float>(std::sin((v - low) / (high - low) * kPi));
}

// --- Life in the pool ----------------------------------------------------------

void SIM_Voter::OnConstruction() {
  party_ = nullptr;
  lastVote_ = VOTE_ABSTAIN;
  oppositionSympathy_ = 0.0f;
  playerSympathy_ = 0.0f;
  radicalisation_ = 0.0f;
  approval_ = 0.0f;
  incomeNeuron_ = std::make_unique<SIM_Neuron>();
  incomeNeuron_->SetName("Voter_income_");
  incomeNeuron_->SetType(NEURON_VOTER_INCOME);
  groups_.clear();
  groupsStale_ = false;
  joinCount_ = 0;
  looseGroups_.clear();
  organisations_.clear();
  organisationBits_ = 0;
  organisationPlaces_.clear();
  slots_.clear();
  links_.clear();
  seenInputs_ = 0;
  seenIncomeInputs_ = 0;
  slotsInOrder_ = true;
  listedBits_ = 0;
  weightedBits_ = 0;
  bitsKnown_ = false;
  pendingCount_ = 0;
  pendingOverflow_.clear();
  // The links of a past life went with its game.
  while (!GetInputs().empty()) RemoveInput(GetInputs().back());
  // A voter of a past game starts from nothing, so a seeded game replays
  // the same whichever voters of the pool it is given.
  SetValue(0.0f);
  SetBaseValue(0.0f);
  for (int32_t i = 0; i < kHistorySize; ++i) {
    SetHistory(i, 0.0f);
    SetActiveHistory(i, false);
  }
}

void SIM_Voter::OnDestruction() {
  incomeNeuron_.reset();
  // The release of a whole game empties the simulation's lists itself.
  if (!IsReleasingAll()) SIM_GetSimulation()->RemoveNeuron(this);
  pendingCount_ = 0;
  pendingOverflow_.clear();
}

void SIM_Voter::Initialise() {
  const SIM_MissionOptions* options = SIM_GetMissionOptions();
  militancy_ = GRandom::TrueRandomUnitFloat();
  // A new country has had no ballot: the focus group shows no chance until
  // the first, not the one this pooled voter had in a game played before.
  // A load keeps it (the file does not hold it, and the autosave reads the
  // game back every turn).
  voteChance_ = 0.0f;
  const float lowest = Clamp01(1.0f - options->GetApathy());
  innateVoteChance_ = GRandom::RandReal(lowest, 1.0f);
  incomePosition_ = GRandom::TrueRandomUnitFloat();
  CacheInnateIncomes();
  innateSocialism_ = GRandom::TrueRandomUnitFloat();
  if (GRandom::IsChance(kIncomeLeaningChance))
    innateSocialism_ += (1.0f - incomePosition_) * kIncomeLeaning;
  innateSocialism_ += options->GetSocialism() * 0.5f - 0.25f;
  innateSocialism_ = Clamp01(innateSocialism_);
  innateLiberalism_ =
      Clamp01(GRandom::TrueRandomUnitFloat() + options->GetLiberalism() * 0.5f - 0.25f);
  SIM_GetSimulation()->AddNeuron(this);
  income_ = 0.0f;
  const SIM_Names* names = SIM_GetNames();
  if (GRandom::IsChance(0.5f)) {
    gender_ = 0;
    forenameIndex_ = names->GetFemaleNameIndex();
  } else {
    gender_ = 1;
    forenameIndex_ = names->GetMaleNameIndex();
  }
  surnameIndex_ = names->GetSurnameIndex();
}

void SIM_Voter::CacheInnateIncomes() {
  innatePoorIncome_ = GetSineMembership(kPoorLow, kPoorHigh, incomePosition_);
  innateMiddleIncome_ = GetSineMembership(kMiddleLow, kMiddleHigh, incomePosition_);
  innateWealthyIncome_ = GetSineMembership(kWealthyLow, kWealthyHigh, incomePosition_);
}

// --- The value -----------------------------------------------------------------

SIM_NeuralEffect* SIM_Voter::GetLinkFrom(const SIM_VoterType* group) const {
  const int32_t slot = SlotOf(group);
  if (slot >= 0) return links_[static_cast<size_t>(slot)].link;
  // A group the manager does not hold: its link is found the long way.
  return group ? GetInputFromHost(group) : nullptr;
}

SIM_NeuralEffect* SIM_Voter::GetIncomeLinkFrom(const SIM_VoterType* group) const {
  const int32_t slot = SlotOf(group);
  if (slot >= 0) return links_[static_cast<size_t>(slot)].incomeLink;
  if (group == nullptr || incomeNeuron_ == nullptr) return nullptr;
  return incomeNeuron_->GetInputFromHost(const_cast<SIM_VoterType*>(group)->GetIncome());
}

float SIM_Voter::GetMembership(const SIM_VoterType* group) const {
  if (group == nullptr) return 0.0f;
  const int32_t slot = SlotOf(group);
  if (slot >= 0) return Membership(slots_[static_cast<size_t>(slot)]);
  const SIM_NeuralEffect* link = GetInputFromHost(group);
  if (link == nullptr) return 0.0f;
  if (group->IsDerived()) return link->GetMultiplier();
  return Clamp01(link->GetMultiplier() + group->GetFrequency()->GetValue());
}

bool SIM_Voter::IsInGroup(const SIM_VoterType* group) const {
  const int32_t slot = SlotOf(group);
  if (slot >= 0) return slots_[static_cast<size_t>(slot)].listed;
  if (group == nullptr) return false;
  for (const LooseGroup& loose : looseGroups_)
    if (loose.group == group) return true;
  return false;
}

// A voter hears each group it belongs to with the weight of its membership,
// whatever strength the link itself carries.
float SIM_Voter::CalculateValue() {
  CheckSlots();
  if (GetCombineMode() != COMBINE_SUM || !SlotsInOrder()) return SIM_Neuron::CalculateValue();
  // Laid out, the links' outputs lie in the order of the voter's inputs,
  // which is the order of its slots: the k-th link is read at the k-th
  // place, where the input there is that link.
  const float* outputs = SIM_GetNeuralFactory()->InputOutputs(*this);
  const std::vector<SIM_NeuralEffect*>& inputs = GetInputs();
  size_t place = 0;
  float value = 0.0f;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const GroupSlot& slot = slots_[i];
    if (!slot.linked) continue;
    const size_t at = place++;
    if (!slot.listed) continue;
    const SIM_NeuralEffect* link = links_[i].link;
    const float output = outputs != nullptr && at < inputs.size() && inputs[at] == link
                             ? outputs[at]
                             : link->GetEffect();
    if (slot.derived) {
      value += output;
    } else if (slot.strength != 0.0f) {
      value += output / slot.strength * Membership(slot);
    }
  }
  return FinishValue(value);
}

bool SIM_Voter::IsApplicable(SIM_NeuralEffect* effect) {
  const SIM_Neuron* host = effect->GetHost();
  if (host == nullptr || host->GetType() != NEURON_VOTERTYPE) return true;
  // A voter hears only the groups it belongs to.
  const SIM_VoterType* group = SIM_VoterType::FromNeuron(host);
  return group != nullptr && IsInGroup(group);
}

float SIM_Voter::GetEffect(SIM_NeuralEffect* effect) {
  const SIM_VoterType* group = SIM_VoterType::FromNeuron(effect->GetHost());
  if (group == nullptr || group->IsDerived()) return effect->GetEffect();
  // A link of no strength carries nothing (and divides by nothing).
  const float multiplier = effect->GetMultiplier();
  if (multiplier == 0.0f) return 0.0f;
  return effect->GetEffect() / multiplier * GetMembership(group);
}

// --- Approval and the vote -----------------------------------------------------

void SIM_Voter::CalculateApproval() { approval_ = ApprovalNow(BCountingVotes); }

float SIM_Voter::ApplyCampaignTerms(float a, const SIM_CampaignTerms& terms) const {
  return WeighCampaignTerms(a, PullsOf(terms), BCountingVotes);
}

float SIM_Voter::ApprovalNow(bool count) const {
  float a = (GetValue() + 1.0f) * 0.5f;
  if (Rules().campaignOn) {
    a = gHeldPulls ? WeighCampaignTerms(a, *gHeldPulls, count)
                   : WeighCampaignTerms(a, CampaignPullsNow(), count);
  }
  return Clamp01(a);
}

float SIM_Voter::WeighCampaignTerms(float a, const SIM_CampaignPulls& pulls, bool count) const {
  float p = pulls.terms.perceptions;
  float f = pulls.terms.funds;
  float m = pulls.terms.ministers;
  if (p == 0.0f && f == 0.0f && m == 0.0f) return a;
  if (pulls.educationLink) {
    const float income = incomeNeuron_ ? incomeNeuron_->GetValue() : 0.0f;
    const float weight = Clamp01(1.0f - (income * 0.5f + 0.5f) * pulls.schooling);
    p *= weight;
    f *= weight;
    m *= weight;
  }
  a = p + f + m + a;
  if (count) {
    // Each counter counts the voters whose side that pull alone decided.
    SIM_CampaignInfluence& counters = CampaignInfluence();
    if (a >= 0.5f) {
      const float d = a - 0.5f;
      if (p >= d) ++counters.perceptionsFor;
      if (f >= d) ++counters.fundsFor;
      if (m >= d) ++counters.ministersFor;
    } else {
      const float d = 0.5f - a;
      if (-p >= d) ++counters.perceptionsAgainst;
      if (-f >= d) ++counters.fundsAgainst;
      if (-m >= d) ++counters.ministersAgainst;
    }
  }
  return a;
}

void SIM_Voter::CalculateVoteChance() { voteChance_ = VoteChanceNow(); }

float SIM_Voter::VoteChanceNow() const {
  if (party_ != nullptr || SIM_GetMissionOptions()->IsOptionActive(kCompulsoryVoting)) return 1.0f;
  const float feeling = std::fabs(approval_ - 0.5f) * 2.0f;
  const SIM_PartyManager* parties = SIM_GetPartyManager();
  const SIM_Party* leaning =
      approval_ >= 0.5f ? parties->GetPlayerParty() : parties->GetOpposition();
  const float strength = leaning ? leaning->GetStrength() : 0.0f;
  return Clamp01(kTurnoutHabit * innateVoteChance_ + kTurnoutFeeling * feeling +
                 TurnoutPull(strength));
}

// Where voting is compulsory everyone turns out already: a party's pull adds
// nothing.
float SIM_Voter::TurnoutPull(float strength) {
  if (SIM_GetMissionOptions()->IsOptionActive(kCompulsoryVoting)) return 0.0f;
  return kTurnoutPartyPull * strength;
}

void SIM_Voter::CastVote() {
  CalculateVoteChance();
  if (!GRandom::IsChance(voteChance_)) {
    lastVote_ = VOTE_ABSTAIN;
    return;
  }
  CalculateApproval();
  lastVote_ = SideFor(approval_);
}

// The turnout is judged on the approval the voter last had, as CastVote
// judges it, before the approval is worked out afresh.
SIM_Voter::VOTE SIM_Voter::LookAtVote(float roll) const {
  if (!(roll < VoteChanceNow())) return VOTE_ABSTAIN;
  return SideFor(ApprovalNow(false));
}

SIM_Voter::VOTE SIM_Voter::SideFor(float approval) const {
  if (party_ != nullptr) return party_->IsOpposition() ? VOTE_OPPOSITION : VOTE_PLAYER;
  return approval >= 0.5f ? VOTE_PLAYER : VOTE_OPPOSITION;
}

// The polls ask for more than an even opinion; the ballot counts one.
bool SIM_Voter::WillVoteForPlayer() const {
  if (party_ != nullptr) return !party_->IsOpposition();
  return approval_ > 0.5f;
}

float SIM_Voter::GetEffectiveApproval() const {
  if (party_ == nullptr) return approval_;
  if (party_->IsOpposition()) return std::min(approval_, kOppositionMemberCeiling);
  return std::max(approval_, kPlayerMemberFloor);
}

// --- Names and groups for the screens ------------------------------------------

std::string SIM_Voter::GetFullName() const {
  const SIM_Names* names = SIM_GetNames();
  const std::string forename =
      gender_ == 0 ? names->GetFemaleName(forenameIndex_) : names->GetMaleName(forenameIndex_);
  return forename + " " + names->GetSurname(surnameIndex_);
}

SIM_VoterType* SIM_Voter::GetStrongestGroup() const {
  std::vector<SIM_VoterType*> candidates;
  float best = 0.0f;
  for (SIM_VoterType* group : GetGroups()) {
    if (group->IsAll()) continue;
    const float strength = GetMembership(group);
    if (strength > best) {
      best = strength;
      candidates.clear();
      candidates.push_back(group);
    } else if (strength == best) {
      candidates.push_back(group);
    }
  }
  TalmericAssert(!candidates.empty(), __FILE__, __LINE__, "!candidates.empty()");
  if (candidates.empty()) return nullptr;
  // Screens call this: the interface's table keeps the simulation's intact.
  return candidates[static_cast<size_t>(
      GRandom::UIRandomChoice(static_cast<int32_t>(candidates.size())))];
}

void SIM_Voter::GetTopTwoGroups(SIM_VoterType** first, SIM_VoterType** second) const {
  SIM_VoterType* top = nullptr;
  float best = kNoStrength;
  for (SIM_VoterType* group : GetGroups()) {
    if (group->IsAll()) continue;
    const float strength = GetMembership(group);
    if (strength > best) {
      best = strength;
      top = group;
    }
  }
  if (top == nullptr) return;
  if (first) *first = top;
  SIM_VoterType* next = nullptr;
  best = kNoStrength;
  for (SIM_VoterType* group : GetGroups()) {
    if (group->IsAll() || group == top) continue;
    const float strength = GetMembership(group);
    if (strength > best) {
      best = strength;
      next = group;
    }
  }
  if (next != nullptr && second) *second = next;
}

// --- What a change would do to the voter ---------------------------------------

float SIM_Voter::CalcEffectOfNeuron(SIM_Neuron* neuron) {
  float sum = 0.0f;
  for (SIM_NeuralEffect* effect : neuron->GetOutputs()) {
    const SIM_VoterType* target = SIM_VoterType::FromNeuron(effect->GetTarget());
    if (target != nullptr && IsInGroup(target)) sum += GetEffect(effect);
  }
  return sum;
}

float SIM_Voter::CalcPotentialPolicyEffect(SIM_Neuron* policy) {
  float sum = 0.0f;
  for (SIM_NeuralEffect* effect : policy->GetOutputs()) {
    const SIM_VoterType* target = SIM_VoterType::FromNeuron(effect->GetTarget());
    if (target == nullptr || !IsInGroup(target)) continue;
    const float predicted = effect->PredictEffectFromInput(0.5f);
    if (target->IsDerived()) {
      sum += predicted;
      continue;
    }
    // An effect of no strength moves nobody (and divides by nothing).
    const float multiplier = effect->GetMultiplier();
    if (multiplier != 0.0f) sum += GetMembership(target) * predicted / multiplier;
  }
  return sum;
}

float SIM_Voter::CalcPotentialChangeEffect(SIM_Neuron* neuron, float value) {
  float predictedTotal = 0.0f;
  float currentTotal = 0.0f;
  for (SIM_NeuralEffect* effect : neuron->GetOutputs()) {
    const SIM_VoterType* target = SIM_VoterType::FromNeuron(effect->GetTarget());
    if (target == nullptr || !IsInGroup(target)) continue;
    const float strength = GetMembership(target);
    const float predicted = effect->PredictEffectFromInput(value);
    const float current = effect->GetEffect();
    if (target->IsDerived()) {
      predictedTotal += predicted * strength;
      currentTotal += current * strength;
      continue;
    }
    const float multiplier = effect->GetMultiplier();
    if (multiplier == 0.0f) continue;
    predictedTotal += strength * predicted / multiplier;
    currentTotal += strength * current / multiplier;
  }
  return predictedTotal - currentTotal;
}
