#include "SIM_Minister.h"

#include "GRandom.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "SIM_Changelog.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_GameState.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Perceptions.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterType.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The range a new minister's experience is drawn from.
const SIM_Tuning kStartExperienceMin("MINISTER_START_EXPERIENCE_MIN");
const SIM_Tuning kStartExperienceMax("MINISTER_START_EXPERIENCE_MAX");
// The range a new minister's loyalty is drawn from.
const SIM_Tuning kDefaultLoyaltyMin("MINISTER_DEFAULT_LOYALTY_MIN");
const SIM_Tuning kDefaultLoyaltyMax("MINISTER_DEFAULT_LOYALTY_MAX");
// The range of the volatility that scales every loyalty change of a turn.
const SIM_Tuning kVolatilityMin("MINISTER_VOLATILITY_MIN");
const SIM_Tuning kVolatilityMax("MINISTER_VOLATILITY_MAX");
// Experience gained each turn in office.
const SIM_Tuning kExperienceRate("MINISTER_EXPERIENCE_RATE");
// Weight of each sympathy group's mood in the minister's contentment.
const SIM_Tuning kSympathyInput("MINISTER_SYMPATHY_INPUT");
// The lift each sympathy group gets while the minister is in office.
const SIM_Tuning kVoterBoost("MINISTER_VOTER_BOOST");
// Contentment above which loyalty grows, from no experience to full.
const SIM_Tuning kGainThresholdMin("MINISTER_LOYALTY_GAIN_THRESHHOLD_MIN");
const SIM_Tuning kGainThresholdMax("MINISTER_LOYALTY_GAIN_THRESHHOLD_MAX");
// Contentment below which loyalty drops fast, from no experience to full.
const SIM_Tuning kDropThresholdMin("MINISTER_LOYALTY_DROP_THRESHHOLD_MIN");
const SIM_Tuning kDropThresholdMax("MINISTER_LOYALTY_DROP_THRESHHOLD_MAX");
// Loyalty gained by a content minister, lost fast by a discontented one,
// and drained from every other minister at a steady rate, per turn.
const SIM_Tuning kLoyaltyGainRate("MINISTER_LOYALTY_GAINRATE");
const SIM_Tuning kLoyaltyDropRate("MINISTER_LOYALTY_DROP_RATE");
const SIM_Tuning kSteadyDrain("MINISTER_INEVITABLE_DISLOYALTY_OVER_TIME");
// Loyalty below which a minister may resign (with this chance each turn);
// also the loyalty at which a minister brings in no political capital.
const SIM_Tuning kResignThreshold("MINISTER_RESIGN_THRESHHOLD");
const SIM_Tuning kResignChance("MINISTER_RESIGN_CHANCE");
// Loyalty below which the player is warned.
const SIM_Tuning kLowLoyalty("MINISTER_LOW_LOYALTY");
// Political capital per point of loyalty above the resignation threshold,
// and the price of firing as a multiple of the minister's capital.
const SIM_Tuning kCapitalPerMinister("POLITICAL_CAPITAL_PER_MINISTER");
const SIM_Tuning kFireCostMultiplier("COST_FIRE_MINISTER_MULTIPLIER");
// A fired minister's first group takes this grudge, fading by the decay;
// every minister still in office takes the loyalty change.
const SIM_Tuning kFiredGrudgeValue("MINISTER_FIRED_GRUDGE_VALUE");
const SIM_Tuning kFiredGrudgeDecay("MINISTER_FIRED_GRUDGE_DECAY");
const SIM_Tuning kFiredLoyaltyChange("MINISTER_FIRED_LOYALTY_CHANGE");
// The same when a minister resigns.
const SIM_Tuning kResignsGrudgeValue("MINISTER_RESIGNS_GRUDGE_VALUE");
const SIM_Tuning kResignsGrudgeDecay("MINISTER_RESIGNS_GRUDGE_DECAY");
const SIM_Tuning kResignsLoyaltyChange("MINISTER_RESIGNS_LOYALTY_CHANGE");

// The player's option that makes a new government's capital flow faster.
const char kHoneymoonOption[] = "OPTIONS_HONEYMOON";
// The honeymoon runs from this factor at the start to 1 after a term and to
// the low end after two.
constexpr float kHoneymoonSpan = 0.2f;
constexpr float kHoneymoonLow = 0.9f;
// A minister never brings in less capital than this.
constexpr float kLeastCapital = 1.0f;

// The texts of a departure.
const char kFiredGrudgeName[] = "MINISTER_FIRED_GRUDGE_NAME";
const char kResignsGrudgeName[] = "MINISTER_RESIGNS_GRUDGE_NAME";
const char kResignsTitle[] = "MINISTER_RESIGNS_GUINAME";
const char kResignsUnhappy[] = "MINISTER_RESIGNS_DESCRIPTION";
const char kResignsHappy[] = "MINISTER_RESIGNS_HAPPY";

// NaN reads as the low bound.
float Clamp(float v, float low, float high) {
  if (!(v >= low)) return low;
  return v > high ? high : v;
}

// A mood or figure that is not a number counts as nothing.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

bool UnhappyGroup(const SIM_VoterType* group) {
  return group != nullptr && group->GetValue() < SIM_Minister::kUnhappySupportersBelow;
}

}  // namespace

SIM_Minister::SIM_Minister() {
  SetType(NEURON_MINISTER);
  SetMin(0.0f);
  SetMax(1.0f);
  SetBaseValue(kBaseContentment);
  SetCombineMode(COMBINE_SUM);
  // Until the network first calculates it, a new minister is neither
  // content nor discontented.
  SetValue(kBaseContentment);
  SIM_GetSimulation()->AddNeuronInPassOrder(this);
}

SIM_Minister::~SIM_Minister() = default;

// --- Creation --------------------------------------------------------------------

void SIM_Minister::Initialise() {
  gender_ = GRandom::IsChance(kMaleChance) ? GENDER_MALE : GENDER_FEMALE;
  skin_ = GRandom::IsChance(kDarkSkinChance) ? 0 : 1;
  ChooseName();
  experience_ = GRandom::RandReal(kStartExperienceMin.Get(), kStartExperienceMax.Get());
  loyalty_ = GRandom::RandReal(kDefaultLoyaltyMin.Get(), kDefaultLoyaltyMax.Get());
  volatility_ = GRandom::RandReal(kVolatilityMin.Get(), kVolatilityMax.Get());
  campaignValue_ = Clamp((GRandom::RandUnitFloat() - 0.5f) * 2.0f + 0.5f, -1.0f, 1.0f);
  RandomiseSuitabilities();
  ChooseTopSuitabilities();
  PickSympathies();
  AddVoterInputs();
  portrait_.Initialise(this);
}

// A names file shorter than the game's ministers would keep the draw going
// for ever: after enough draws the last name drawn takes the first number
// that makes it free.
void SIM_Minister::ChooseName() {
  const SIM_MinisterManager* ministers = SIM_GetMinisters();
  const bool female = gender_ == GENDER_FEMALE;
  std::string drawn;
  for (int32_t draw = 0; draw < kMaxNameDraws; ++draw) {
    drawn = SIM_GetNames()->GetRandomFullName(female);
    if (!ministers->IsNameTaken(drawn, this)) {
      fullName_ = drawn;
      return;
    }
  }
  SIM_GetMinisters()->ReportNamesRanOut();
  for (int32_t number = 2;; ++number) {
    const std::string numbered = drawn + " " + std::to_string(number);
    if (!ministers->IsNameTaken(numbered, this)) {
      fullName_ = numbered;
      return;
    }
  }
}

void SIM_Minister::RandomiseSuitabilities() {
  suitabilities_.clear();
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups())
    suitabilities_.push_back({group.get(), GRandom::TrueRandomUnitFloat()});
}

// With fewer ministries than posts wanted, the rest stay empty.
void SIM_Minister::ChooseTopSuitabilities() {
  std::stable_sort(suitabilities_.begin(), suitabilities_.end(),
                   [](const SIM_PolicyGroupSuitability& a, const SIM_PolicyGroupSuitability& b) {
                     return a.suitability > b.suitability;
                   });
  for (int32_t rank = 0; rank < kTopSuitabilities; ++rank) {
    const size_t index = static_cast<size_t>(rank);
    topSuitabilities_[rank] = index < suitabilities_.size() ? suitabilities_[index].group : nullptr;
  }
}

SIM_PolicyGroup* SIM_Minister::GetTopSuitability(int32_t rank) const {
  if (rank < 0 || rank >= kTopSuitabilities) return nullptr;
  return topSuitabilities_[rank];
}

float SIM_Minister::GetSuitability(const SIM_PolicyGroup* group) const {
  for (const SIM_PolicyGroupSuitability& entry : suitabilities_)
    if (entry.group == group) return entry.suitability;
  // Asked every turn in office: reported once for each ministry.
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), group) ==
      reportedMissing_.end()) {
    reportedMissing_.push_back(group);
    TalmericError("Suitability not found", __FILE__, __LINE__);
  }
  return 0.0f;
}

void SIM_Minister::CalculateEffectiveness() {
  if (currentJob_ == nullptr) return;
  const float fit = Finite(experience_) * Finite(GetSuitability(currentJob_));
  effectiveness_ = Clamp01(fit * 0.8f + 0.2f);
  effectMultiplier_ = fit * 0.4f + 0.8f;
}

// --- Office ----------------------------------------------------------------------

void SIM_Minister::SetCurrentJob(SIM_PolicyGroup* group) {
  if (group == nullptr) {
    currentJob_ = nullptr;
    RemoveVoterInfluences();
    return;
  }
  currentJob_ = group;
  status_ = STATUS_IN_OFFICE;
  AddVoterInfluences();
  CalculateEffectiveness();
}

void SIM_Minister::Reshuffle() {
  if (currentJob_ != nullptr) currentJob_->SetMinister(nullptr);
  currentJob_ = nullptr;
  RemoveVoterInfluences();
  status_ = STATUS_AVAILABLE;
}

void SIM_Minister::Fire() {
  if (currentJob_ != nullptr) currentJob_->SetMinister(nullptr);
  currentJob_ = nullptr;
  RemoveVoterInfluences();
  status_ = STATUS_FIRED;
  // A warning about this minister would now be about nobody in office.
  SIM_GetIssueManager()->PruneInvalidWarnings();
  SIM_GetScript()->RunScript(kFireScript);
  RunCampaignScript(kCampaignFireScript);
  LeaveGrudge(kFiredGrudgeName, kFiredGrudgeValue.Get(), kFiredGrudgeDecay.Get());
  ShockCabinet(kFiredLoyaltyChange.Get());
  SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::MINISTER_FIRED, fullName_, nullptr);
  SIM_GetMinisters()->EnsureSufficientMinisters();
}

void SIM_Minister::Resign() {
  // The resignation's item in the quarterly report keeps its own texts, so
  // a later resignation (or a saved game) does not rewrite this one. A
  // content without the event goes ahead without the item.
  SIM_Event* event = SIM_GetEventManager()->GetEvent(kResignationEvent);
  if (event == nullptr) {
    SIM_GetMinisters()->ReportMissingResignationEvent();
  } else {
    event->SetGUIName(GetResignationGUIName());
    event->SetDescription(GetResignationDescription());
    SIM_Issue* issue = event->Trigger();
    issue->dynamicName = event->GetGUIName();
    issue->dynamicDescription = event->GetDescription();
  }

  TalmericAssert(currentJob_ != nullptr, __FILE__, __LINE__, "PCurrentJob");
  if (currentJob_ != nullptr) currentJob_->SetMinister(nullptr);
  currentJob_ = nullptr;
  RemoveVoterInfluences();
  status_ = STATUS_GONE;
  LeaveGrudge(kResignsGrudgeName, kResignsGrudgeValue.Get(), kResignsGrudgeDecay.Get());
  ShockCabinet(kResignsLoyaltyChange.Get());
  SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::MINISTER_RESIGNED, fullName_, nullptr);
  SIM_GetMinisters()->EnsureSufficientMinisters();
  RunCampaignScript(kCampaignResignScript);
}

// A person whose first group was never found leaves no grudge.
void SIM_Minister::LeaveGrudge(const char* nameKey, float value, float decay) const {
  const SIM_VoterType* group = GetSympathyGroup1();
  if (group == nullptr) return;
  std::string text = GTranslation::GetString(nameKey);
  GTranslation::ReplaceToken(&text, "<NAME>", fullName_.c_str());
  SIM_GetGrudgeManager()->SCR_CreateGrudge(text, text, group->GetName(), value, decay);
}

void SIM_Minister::ShockCabinet(float change) {
  for (const auto& minister : SIM_GetMinisters()->GetMinisters())
    if (minister->GetCurrentJob() != nullptr) minister->AdjustLoyalty(change);
}

void SIM_Minister::RunCampaignScript(const char* relative) {
  // The script may have moved the strength perception; script or not, the
  // voters see it at once.
  SIM_GetPerceptions()->RunCampaignScript(relative, SIM_Perceptions::PERCEPT_STRENGTH);
}

// --- The turn --------------------------------------------------------------------

void SIM_Minister::NextTurn() {
  if (currentJob_ == nullptr) return;
  ProcessExperience();
  ProcessLoyalty();
  CalculateEffectiveness();
  ConsiderResignation();
}

void SIM_Minister::ProcessExperience() {
  experience_ = Clamp01(experience_ + kExperienceRate.Get());
}

// Content at exactly the gain threshold is not content enough: the steady
// drain applies.
void SIM_Minister::ProcessLoyalty() {
  const float contentment = GetValue();
  const float experience = experience_;
  const float volatility = volatility_;
  const float gainMin = kGainThresholdMin.Get();
  const float gainThreshold = gainMin + (kGainThresholdMax.Get() - gainMin) * experience;
  if (contentment > gainThreshold) {
    loyalty_ += volatility * kLoyaltyGainRate.Get();
  } else {
    const float difficulty = SIM_GetMissionOptions()->GetDifficulty();
    loyalty_ -= (0.5f * difficulty + 0.75f) * kSteadyDrain.Get() * volatility;
    const float dropMin = kDropThresholdMin.Get();
    const float dropThreshold = dropMin + (kDropThresholdMax.Get() - dropMin) * experience;
    if (contentment < dropThreshold) loyalty_ -= volatility * kLoyaltyDropRate.Get();
  }
  loyalty_ = Clamp01(loyalty_);
}

// An offer to resign ends the turn's test, whether or not the manager takes
// it: no warning comes with it.
void SIM_Minister::ConsiderResignation() {
  if (loyalty_ < kResignThreshold.Get() && GRandom::IsChance(kResignChance.Get())) {
    SIM_GetMinisters()->PotentiallyResign(this);
    return;
  }
  const int64_t turn = SIM_GameState::GetCurrentTurn();
  if (loyalty_ < kLowLoyalty.Get() && turn - lastWarningTurn_ > kTurnsBetweenWarnings) {
    SIM_GetIssueManager()->AddIssue(this, ISSUE_MINISTER_LOYALTY);
    lastWarningTurn_ = static_cast<int32_t>(turn);
  }
}

void SIM_Minister::AdjustLoyalty(float amount) { loyalty_ = Clamp01(loyalty_ + amount); }

// --- Questions -------------------------------------------------------------------

bool SIM_Minister::AreSupportersUnhappy() const {
  return UnhappyGroup(GetSympathyGroup1()) || UnhappyGroup(GetSympathyGroup2());
}

bool SIM_Minister::IsMinisterialGrudge(const SIM_Grudge* grudge) const {
  return grudge != nullptr && (grudge == sympathyGrudge1_ || grudge == sympathyGrudge2_);
}

// The honeymoon counts in turns: the share of the term played, halved, so
// the factor runs from its top at the start to 1 after one term and to its
// low end from the end of the second. A term of no turns has no honeymoon.
float SIM_Minister::GetPoliticalCapital() const {
  float capital = (loyalty_ - kResignThreshold.Get()) * kCapitalPerMinister.Get();
  if (GetSettings()->GetOption(kHoneymoonOption) != 0.0f) {
    const int32_t term = SIM_GetMissionOptions()->GetTermLength();
    const float turn = static_cast<float>(SIM_GameState::GetCurrentTurn());
    const float played = term < 1 ? 1.0f : Clamp01(turn / static_cast<float>(term) * 0.5f);
    capital *= (1.0f - played) * kHoneymoonSpan + kHoneymoonLow;
  }
  return std::max(Finite(capital), kLeastCapital);
}

int32_t SIM_Minister::GetFireCost() const {
  const double cost = static_cast<double>(GetPoliticalCapital()) * kFireCostMultiplier.Get();
  if (std::isnan(cost)) return 0;
  if (cost >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (cost <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(cost);
}

float SIM_Minister::ResignThreshold() { return kResignThreshold.Get(); }

// --- The voters ------------------------------------------------------------------

// A group that was never found gives no input.
void SIM_Minister::AddVoterInputs() {
  const std::string equation = "0+(x*" + FormatFloatC(kSympathyInput.Get(), 2) + ")";
  for (SIM_VoterType* group : {GetSympathyGroup1(), GetSympathyGroup2()}) {
    if (group == nullptr) continue;
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(group, this, 1.0f, 1.0f);
    effect->SetFunction(equation.c_str());
  }
}

// The boosts last while the minister is in office (a decay of 1). They are
// named after the minister, so a saved game can hand them back.
void SIM_Minister::AddVoterInfluences() {
  TalmericAssert(sympathyGrudge1_ == nullptr, __FILE__, __LINE__, "!PSympathyGrudge1");
  TalmericAssert(sympathyGrudge2_ == nullptr, __FILE__, __LINE__, "!PSympathyGrudge2");
  // A boost still set would otherwise outlive the minister's time in office.
  RemoveVoterInfluences();
  SIM_GrudgeManager* grudges = SIM_GetGrudgeManager();
  const float boost = kVoterBoost.Get();
  if (const SIM_VoterType* group = GetSympathyGroup1())
    sympathyGrudge1_ =
        grudges->SCR_CreateGrudge(fullName_, GetName(), group->GetName(), boost, 1.0f);
  if (const SIM_VoterType* group = GetSympathyGroup2())
    sympathyGrudge2_ =
        grudges->SCR_CreateGrudge(fullName_, GetName(), group->GetName(), boost, 1.0f);
}

void SIM_Minister::RemoveVoterInfluences() {
  SIM_GrudgeManager* grudges = SIM_GetGrudgeManager();
  if (sympathyGrudge1_ != nullptr) grudges->DeleteGrudge(sympathyGrudge1_);
  if (sympathyGrudge2_ != nullptr) grudges->DeleteGrudge(sympathyGrudge2_);
  sympathyGrudge1_ = nullptr;
  sympathyGrudge2_ = nullptr;
}

// --- Texts -----------------------------------------------------------------------

std::string SIM_Minister::GetResignationGUIName() const {
  std::string text = GTranslation::GetString(kResignsTitle);
  const std::string title = currentJob_ ? currentJob_->GetCabinetName() : std::string();
  GTranslation::ReplaceToken(&text, "<JOBTITLE>", title.c_str());
  return text;
}

std::string SIM_Minister::GetResignationDescription() const {
  std::string text =
      GTranslation::GetString(AreSupportersUnhappy() ? kResignsUnhappy : kResignsHappy);
  const std::string title = currentJob_ ? currentJob_->GetCabinetName() : std::string();
  GTranslation::ReplaceToken(&text, "<FULLNAME>", fullName_.c_str());
  GTranslation::ReplaceToken(&text, "<JOBTITLE>", title.c_str());
  return text;
}

// --- Saved games -----------------------------------------------------------------

void SIM_Minister::PostLoad() {
  AddVoterInputs();
  const char* const checks[] = {"p1", "p2"};
  const SIM_VoterType* groups[] = {GetSympathyGroup1(), GetSympathyGroup2()};
  for (int i = 0; i < 2; ++i) {
    if (groups[i] == nullptr) continue;
    SIM_NeuralEffect* input = GetInputFromHost(groups[i]);
    TalmericAssert(input != nullptr, __FILE__, __LINE__, "%s", checks[i]);
    if (input == nullptr) continue;
    input->SetDesiredOutputThrottle(groups[i]->GetValue());
    // The rest of the network was brought up to date before the ministers.
    input->CalculateCurrentEffect();
  }
}
