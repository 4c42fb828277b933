#include "SIM_Fundraising.h"

#include "GRandom.h"
#include "SIM_CampaignPresenter.h"
#include "SIM_ElectionManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Names.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// The share of their incomes the party's members give, right after an
// election and just before the next.
const SIM_Tuning kMemberMin("FUNDRAISE_MEMBER_MIN");
const SIM_Tuning kMemberMax("FUNDRAISE_MEMBER_MAX");
// A donation of a donor of full generosity.
const SIM_Tuning kBaseDonation("DONOR_BASE_DONATION");
// A donor less happy than this may leave, with this chance a turn.
const SIM_Tuning kQuitLimit("DONOR_QUIT_LIMIT");
const SIM_Tuning kQuitChance("DONOR_QUIT_CHANCE");
// An empty slot waits more turns than this, then fills with this chance a
// turn.
const SIM_Tuning kMinVacancy("DONOR_MIN_VACANCY");
const SIM_Tuning kNewChance("DONOR_NEW_CHANCE");
// The funds' pull on approval at a ratio of 1.
const SIM_Tuning kFundsImpact("CAMPAIGN_FUNDS_TOTAL_IMPACT");
// How strongly a donor's groups' mood moves the donor.
const SIM_Tuning kSympathyInput("ELECT_DONOR_SYMPATHY_INPUT");

// The events that announce a donor's going and coming.
const char kLoseDonorEvent[] = "LoseDonor";
const char kGainDonorEvent[] = "GainNewDonor";

// NaN reads as the low bound.
float Clamp(float v, float low, float high) {
  if (!(v >= low)) return low;
  return v > high ? high : v;
}

// A group that was never found counts as indifferent.
float GroupValue(const SIM_VoterType* group) { return group ? group->GetValue() : 0.0f; }

// The announcement of a donor's coming or going, with the donor's picture,
// when the content has the event.
void Announce(const char* name, const std::string& portrait) {
  SIM_Event* event = SIM_GetEventManager()->GetEvent(name);
  if (event == nullptr) return;
  event->SetTexture(portrait);
  event->Trigger();
}

}  // namespace

// --- A donor -------------------------------------------------------------------

void SIM_Donor::Initialise() {
  generosity_ = GRandom::TrueRandReal(kGenerosityMin, kGenerosityMax);
  PickSympathies();
  gender_ = GRandom::IsChance(kMaleChance) ? GENDER_MALE : GENDER_FEMALE;
  name_ = SIM_GetNames()->GetRandomFullName(gender_ == GENDER_FEMALE);
  ChoosePortrait();
  CalculateHappiness();
}

void SIM_Donor::CalculateHappiness() {
  const float k = kSympathyInput.Get();
  const float s1 = GroupValue(GetSympathyGroup1());
  const float s2 = GroupValue(GetSympathyGroup2());
  happiness_ = Clamp((k * s1 + k * s2 + 1.0f) * 0.5f, 0.0f, 1.0f);
}

void SIM_Donor::ChoosePortrait() {
  portrait_ = SIM_GetCampaignPresenter()->GetNewDonorPortrait(gender_);
}

// --- The funds -------------------------------------------------------------------

SIM_Fundraising::SIM_Fundraising() { RefreshMemberRates(); }
SIM_Fundraising::~SIM_Fundraising() = default;

float SIM_Fundraising::GetQuitLimit() { return kQuitLimit.Get(); }

void SIM_Fundraising::RefreshMemberRates() const {
  memberRateMin_ = kMemberMin.Get();
  memberRateMax_ = kMemberMax.Get();
  memberRatesRevision_ = SIM_GetSimConfig()->Revision();
}

float SIM_Fundraising::GetMemberRateMin() const {
  if (memberRatesRevision_ != SIM_GetSimConfig()->Revision()) RefreshMemberRates();
  return memberRateMin_;
}

float SIM_Fundraising::GetMemberRateMax() const {
  if (memberRatesRevision_ != SIM_GetSimConfig()->Revision()) RefreshMemberRates();
  return memberRateMax_;
}

void SIM_Fundraising::Clear() {
  ClearFunds();
  std::fill(std::begin(playerHistory_), std::end(playerHistory_), 0.0f);
  std::fill(std::begin(opponentHistory_), std::end(opponentHistory_), 0.0f);
  std::fill(std::begin(vacancyTimers_), std::end(vacancyTimers_), 0);
  for (std::unique_ptr<SIM_Donor>& donor : donors_) donor.reset();
  relativeSpendRead_ = false;
}

void SIM_Fundraising::Initialise() {
  Clear();
  for (std::unique_ptr<SIM_Donor>& donor : donors_) donor = CreateDonor();
}

void SIM_Fundraising::NextTurn() {
  const SIM_PartyManager* parties = SIM_GetPartyManager();
  const SIM_Party* player = parties->GetPlayerParty();
  TalmericAssert(player != nullptr, __FILE__, __LINE__, "pplayer");
  if (player) playerFunds_ += RaiseFromMembers(player);
  const SIM_Party* opposition = parties->GetOpposition();
  TalmericAssert(opposition != nullptr, __FILE__, __LINE__, "popponent");
  if (opposition) opponentFunds_ += RaiseFromMembers(opposition);
  RaiseFromDonors();
  for (int32_t i = kHistorySize - 1; i > 0; --i) {
    playerHistory_[i] = playerHistory_[i - 1];
    opponentHistory_[i] = opponentHistory_[i - 1];
  }
  playerHistory_[0] = playerFunds_;
  opponentHistory_[0] = opponentFunds_;
  UpdateDonors();
  CalculateRelativeSpend();
}

float SIM_Fundraising::RaiseFromMembers(const SIM_Party* party) const {
  if (party == nullptr) return 0.0f;
  const float progress = SIM_GetElections()->GetProgress();
  const float low = GetMemberRateMin();
  const float high = GetMemberRateMax();
  // With the election due the rate is the maximum itself, not the minimum
  // plus a rounded difference.
  const float rate = progress >= 1.0f ? high : low + (high - low) * progress;
  // Summed in the electorate's order, not the order the members joined in:
  // a game read back from its save lists them that way, and a float sum
  // taken in another order can end in another last bit.
  float incomes = 0.0f;
  for (const SIM_Voter* voter : SIM_GetVoterManager()->GetVoters())
    if (voter->GetParty() == party) incomes += voter->GetIncome();
  return rate * incomes;
}

void SIM_Fundraising::RaiseFromDonors() {
  const float base = kBaseDonation.Get();
  for (const std::unique_ptr<SIM_Donor>& donor : donors_) {
    if (donor == nullptr) continue;
    const float gift = donor->GetGenerosity() * base;
    playerFunds_ += gift;
    playerDonations_ += gift;
  }
  const float opposition = base * kOppositionDonations;
  opponentFunds_ += opposition;
  opponentDonations_ += opposition;
}

void SIM_Fundraising::UpdateDonors() {
  const float limit = kQuitLimit.Get();
  bool oneLeft = false;
  for (int32_t slot = 0; slot < kDonorSlots; ++slot) {
    std::unique_ptr<SIM_Donor>& donor = donors_[slot];
    if (donor != nullptr) {
      donor->NextTurn();
      if (oneLeft || !(limit > donor->GetHappiness())) continue;
      if (!GRandom::IsChance(kQuitChance.Get())) continue;
      const std::string portrait = donor->GetPortrait();
      donor.reset();
      vacancyTimers_[slot] = 0;
      oneLeft = true;
      Announce(kLoseDonorEvent, portrait);
      continue;
    }
    ++vacancyTimers_[slot];
    if (!(static_cast<float>(vacancyTimers_[slot]) > kMinVacancy.Get())) continue;
    if (!GRandom::IsChance(kNewChance.Get())) continue;
    donor = CreateDonor();
    Announce(kGainDonorEvent, donor->GetPortrait());
  }
}

std::unique_ptr<SIM_Donor> SIM_Fundraising::CreateDonor() {
  std::unique_ptr<SIM_Donor> best;
  for (int32_t i = 0; i < kDonorCandidates; ++i) {
    auto candidate = std::make_unique<SIM_Donor>();
    candidate->Initialise();
    if (best == nullptr || candidate->GetHappiness() > best->GetHappiness())
      best = std::move(candidate);
  }
  TalmericAssert(best != nullptr, __FILE__, __LINE__, "pbest");
  return best;
}

// One side with money against none at all is the full pull either way; a
// ratio to nothing is never taken, so no NaN reaches the voters.
void SIM_Fundraising::CalculateRelativeSpend() {
  const float a = playerFunds_;
  const float b = opponentFunds_;
  float r = 0.0f;
  if (a == b || !(a == a) || !(b == b)) {
    r = 0.0f;
  } else if (!(b > 0.0f) && a > 0.0f) {
    r = 1.0f;
  } else if (!(a > 0.0f) && b > 0.0f) {
    r = -1.0f;
  } else if (a > b) {
    r = (a - b) / b;
  } else {
    r = -((b - a) / a);
  }
  relativeSpendEffect_ = Clamp(r, -1.0f, 1.0f) * kFundsImpact.Get();
}

void SIM_Fundraising::ClearFunds() {
  playerFunds_ = opponentFunds_ = 0.0f;
  playerDonations_ = opponentDonations_ = 0.0f;
}

// A file without the pull has it worked out from the funds read.
void SIM_Fundraising::PostLoad() {
  if (!relativeSpendRead_) CalculateRelativeSpend();
  relativeSpendRead_ = false;
}

void SIM_Fundraising::SpendPlayerFunds(float amount) {
  playerFunds_ = std::max(0.0f, playerFunds_ - amount);
  if (!(playerFunds_ == playerFunds_)) playerFunds_ = 0.0f;
}

int32_t SIM_Fundraising::CountSympatheticMinisters(const SIM_VoterType* group) const {
  int32_t n = 0;
  for (const std::unique_ptr<SIM_Donor>& donor : donors_)
    if (donor != nullptr && group != nullptr && donor->Sympathises(group)) ++n;
  return n;
}

float SIM_Fundraising::GetPlayerHistory(int32_t index) const {
  return index >= 0 && index < kHistorySize ? playerHistory_[index] : 0.0f;
}

void SIM_Fundraising::SetPlayerHistory(int32_t index, float value) {
  if (index >= 0 && index < kHistorySize) playerHistory_[index] = value;
}

float SIM_Fundraising::GetOpponentHistory(int32_t index) const {
  return index >= 0 && index < kHistorySize ? opponentHistory_[index] : 0.0f;
}

void SIM_Fundraising::SetOpponentHistory(int32_t index, float value) {
  if (index >= 0 && index < kHistorySize) opponentHistory_[index] = value;
}

SIM_Donor* SIM_Fundraising::GetDonor(int32_t slot) const {
  return slot >= 0 && slot < kDonorSlots ? donors_[slot].get() : nullptr;
}

void SIM_Fundraising::SetDonor(int32_t slot, std::unique_ptr<SIM_Donor> donor) {
  if (slot >= 0 && slot < kDonorSlots) donors_[slot] = std::move(donor);
}

int32_t SIM_Fundraising::GetVacancyTimer(int32_t slot) const {
  return slot >= 0 && slot < kDonorSlots ? vacancyTimers_[slot] : 0;
}

void SIM_Fundraising::SetVacancyTimer(int32_t slot, int32_t turns) {
  if (slot >= 0 && slot < kDonorSlots) vacancyTimers_[slot] = turns;
}

SIM_Fundraising* SIM_GetFundraising() {
  static SIM_Fundraising instance;
  return &instance;
}
