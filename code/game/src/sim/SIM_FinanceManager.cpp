#include "SIM_FinanceManager.h"

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_GameState.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// The effective debt below which each rating holds, from AAA down to C. The
// debt is rated by the first threshold above it; past CC it is rated C
// whatever the C threshold says.
const SIM_Tuning kCreditRatingAAA("CREDIT_RATING_AAA");
const SIM_Tuning kCreditRatingAA("CREDIT_RATING_AA");
const SIM_Tuning kCreditRatingA("CREDIT_RATING_A");
const SIM_Tuning kCreditRatingBBB("CREDIT_RATING_BBB");
const SIM_Tuning kCreditRatingBB("CREDIT_RATING_BB");
const SIM_Tuning kCreditRatingB("CREDIT_RATING_B");
const SIM_Tuning kCreditRatingCCC("CREDIT_RATING_CCC");
const SIM_Tuning kCreditRatingCC("CREDIT_RATING_CC");
const SIM_Tuning kCreditRatingC("CREDIT_RATING_C");
const SIM_Tuning* const kCreditRatingThresholds[SIM_FinanceManager::kCreditRatingCount] = {
    &kCreditRatingAAA, &kCreditRatingAA,  &kCreditRatingA,  &kCreditRatingBBB, &kCreditRatingBB,
    &kCreditRatingB,   &kCreditRatingCCC, &kCreditRatingCC, &kCreditRatingC};

// The debt, as a multiple of GDP, at which the effective debt is full (1).
const SIM_Tuning kDebtToGDPMax("DEBT_TO_GDP_MAX");
// The yearly interest rate at the best rating with the world's rates at
// their middle, and the rate those two add to it at their worst.
const SIM_Tuning kInterestRateMin("INTEREST_RATE_MIN");
const SIM_Tuning kInterestRateMax("INTEREST_RATE_MAX");

const char* const kCreditRatingKeys[SIM_FinanceManager::kCreditRatingCount] = {
    "CR_AAA", "CR_AA", "CR_A", "CR_BBB", "CR_BB", "CR_B", "CR_CCC", "CR_CC", "CR_C"};

// The charts leave a tenth of their height above the peak.
constexpr float kChartHeadroom = 1.1f;

// A share that has no defined value (0/0) counts as none, and no share is
// +0 (Clamp01 would keep a -0).
float ClampShare(float value) {
  if (!(value > 0.0f)) return 0.0f;
  return value > 1.0f ? 1.0f : value;
}

SIM_Neuron* Global(int32_t slot) {
  SIM_Neuron* neuron = SIM_GetSimulation()->GetGlobal(slot);
  TalmericAssert(neuron != nullptr, __FILE__, __LINE__, "pneuron");
  return neuron;
}

// The rating change reaches the player as an event of the content, when the
// content has one of that name.
void Announce(const char* name) {
  // A content without the event simply says nothing.
  if (SIM_Event* event = SIM_GetEventManager()->GetEvent(name)) event->Trigger();
}

}  // namespace

SIM_FinanceManager::SIM_FinanceManager() {
  chartPeak_ = 0.0f;
  ReadThresholds();
}

void SIM_FinanceManager::Initialise() {
  balance_ = expenditure_ = income_ = 0.0f;
  interestPayment_ = debt_ = debtToGDP_ = 0.0f;
  appliedBalance_ = appliedExpenditure_ = 0.0f;
  for (auto& history : history_) std::fill(std::begin(history), std::end(history), 0.0f);
  creditRating_ = CREDIT_AAA;
  turnsSinceReview_ = 0;
  reportedNoGDPStatistic_ = reportedWorthlessGDP_ = false;
}

void SIM_FinanceManager::InitialiseDebt() {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  debt_ = mission ? NoNaN(mission->GetStartingDebt()) : 0.0f;
  ProcessDebt();
}

void SIM_FinanceManager::CalculateIncomeAndExpenditure() {
  income_ = expenditure_ = 0.0f;
  GetDebug()->DebugOut("\n\n**CALCULATING SIM FINANCE");
  for (const SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (!policy->IsActive()) continue;
    const float earned = policy->GetIncome();
    const float spent = policy->GetCost();
    if (earned > 0.0f) income_ += earned;
    if (spent > 0.0f) expenditure_ += spent;
  }
  for (const SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations()) {
    if (!situation->IsActive()) continue;
    const float earned = situation->GetIncome();
    const float spent = situation->GetCost();
    if (earned > 0.0f) income_ += earned;
    if (spent > 0.0f) expenditure_ += spent;
  }
  // The yearly rate is charged by the quarter; a reserve earns nothing: only
  // a debt is charged.
  interestPayment_ = std::max(0.0f, NoNaN(debt_ * interestRate_ / SIM_GameState::kTurnsPerYear));
  if (debt_ > 0.0f) expenditure_ += interestPayment_;
  balance_ = income_ - expenditure_;
}

void SIM_FinanceManager::NextTurn() {
  appliedBalance_ = balance_;
  appliedExpenditure_ = expenditure_;
  debt_ -= balance_;
  ProcessDebt();
  // The markets rate the country every second quarter.
  if (turnsSinceReview_ > 0) {
    ProcessCreditRating(false);
    turnsSinceReview_ = 0;
  } else {
    ++turnsSinceReview_;
  }
  ApplyInterestRateCalculations();
  CalculateHistoryPeak();
}

float SIM_FinanceManager::MoneyGDP() {
  const SIM_SimValue* statistic = SIM_GetSimValueManager()->GetSimValue("GDP");
  if (!statistic && !reportedNoGDPStatistic_) {
    reportedNoGDPStatistic_ = true;
    TalmericWarning("Missing statistic [GDP]: the economy is taken at the mission's min_gdp",
                    __FILE__, __LINE__);
  }
  const float g = statistic ? statistic->GetValue() : 0.0f;
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  if (!mission) return 0.0f;
  return mission->GetMinGDP() + g * (mission->GetMaxGDP() - mission->GetMinGDP());
}

void SIM_FinanceManager::ProcessDebt() {
  float effective = 0.0f;
  if (debt_ < 0.0f) {
    debtToGDP_ = 0.0f;
  } else {
    const float gdp = MoneyGDP();
    if (gdp > 0.0f) {
      debtToGDP_ = debt_ / gdp;
      // With no maximum a debt is as bad as it gets, and no debt is none.
      effective = ClampShare(debt_ / (kDebtToGDPMax.Get() * gdp));
    } else if (debt_ > 0.0f) {
      // A country that owes money and earns none is as deep in debt as a
      // country can be, never rated as if it owed nothing.
      if (!reportedWorthlessGDP_) {
        reportedWorthlessGDP_ = true;
        TalmericWarningF(__FILE__, __LINE__,
                         "GDP worth %g: the debt is taken at DEBT_TO_GDP_MAX times GDP", gdp);
      }
      debtToGDP_ = kDebtToGDPMax.Get();
      effective = 1.0f;
    } else {
      debtToGDP_ = 0.0f;
    }
  }
  SIM_Neuron* neuron = Global(SIM_Simulation::GLOBAL_EFFECTIVEDEBT);
  if (!neuron) return;
  neuron->SetBaseValue(effective);
  neuron->CalculateValue();
}

void SIM_FinanceManager::ReadThresholds() {
  for (int32_t rating = 0; rating < kCreditRatingCount; ++rating)
    thresholds_[rating] = kCreditRatingThresholds[rating]->Get();
  // Reading may have loaded the store: the revision after it is the one read.
  thresholdsRevision_ = SIM_GetSimConfig()->Revision();
}

void SIM_FinanceManager::ProcessCreditRating(bool initial) {
  // The store is read once in a run, but tests reset it between cases.
  if (SIM_GetSimConfig()->Revision() != thresholdsRevision_) ReadThresholds();
  const SIM_Neuron* neuron = Global(SIM_Simulation::GLOBAL_EFFECTIVEDEBT);
  const float effective = neuron ? neuron->GetValue() : 0.0f;
  int32_t rating = CREDIT_C;
  for (int32_t candidate = CREDIT_AAA; candidate < CREDIT_C; ++candidate) {
    if (thresholds_[candidate] > effective) {
      rating = candidate;
      break;
    }
  }
  const int32_t before = creditRating_;
  creditRating_ = rating;
  if (initial || rating == before) return;
  Announce(rating > before ? "CreditRatingDowngraded" : "CreditRatingUpgraded");
}

void SIM_FinanceManager::ApplyInterestRateCalculations() {
  const float share = static_cast<float>(creditRating_) / kCreditRatingCount;
  const float ratingPremium = ClampShare(share * share);
  SIM_Neuron* world = Global(SIM_Simulation::GLOBAL_INTEREST_RATES);
  const float worldRates = world ? world->CalculateValue() : 0.0f;
  // Not clamped: a poor rating in dear times costs more than the maximum.
  const float t = worldRates - 0.5f + ratingPremium;
  const float low = kInterestRateMin.Get();
  const float high = kInterestRateMax.Get();
  interestRate_ = NoNaN(low + (high - low) * t);
}

void SIM_FinanceManager::UpdateHistory() {
  const float latest[kHistoryCount] = {income_, expenditure_, debt_, interestRate_};
  for (int32_t kind = 0; kind < kHistoryCount; ++kind) {
    float* history = history_[kind];
    std::copy_backward(history, history + kHistorySize - 1, history + kHistorySize);
    history[0] = latest[kind];
  }
}

void SIM_FinanceManager::BackprojectData() {
  for (int32_t i = 1; i < kHistorySize; ++i) {
    history_[HISTORY_INCOME][i] = income_;
    history_[HISTORY_EXPENDITURE][i] = expenditure_;
    history_[HISTORY_INTEREST_RATE][i] = interestRate_;
  }
  // The past had the same balance: a deficit now means less debt before.
  float* debt = history_[HISTORY_DEBT];
  debt[0] = debt_;
  for (int32_t i = 1; i < kHistorySize; ++i)
    debt[i] = debt[i - 1] + history_[HISTORY_INCOME][i] - history_[HISTORY_EXPENDITURE][i];
  CalculateHistoryPeak();
  ProcessDebt();
  ProcessCreditRating(true);
}

void SIM_FinanceManager::SpendMoney(float amount) { debt_ += NoNaN(amount); }

void SIM_FinanceManager::CalculateHistoryPeak() {
  float peak = 0.0f;
  for (int32_t i = 0; i < kHistorySize; ++i) {
    peak = std::max(peak, GetAnnualIncome(i));
    peak = std::max(peak, GetAnnualExpenditure(i));
    peak = std::max(peak, history_[HISTORY_DEBT][i]);
  }
  chartPeak_ = peak;
}

float SIM_FinanceManager::Scale(float x) const {
  // An empty chart has no height to share out.
  if (!(chartPeak_ > 0.0f)) return 0.0f;
  return x / (chartPeak_ * kChartHeadroom);
}

bool SIM_FinanceManager::HasMaintainedBalancedBudget() const {
  for (int32_t i = 0; i < kHistorySize; ++i)
    if (history_[HISTORY_EXPENDITURE][i] > history_[HISTORY_INCOME][i]) return false;
  return true;
}

std::string SIM_FinanceManager::GetCreditRatingName() const {
  const int32_t rating = std::min(std::max(creditRating_, 0), kCreditRatingCount - 1);
  return GTranslation::GetString(kCreditRatingKeys[rating]);
}

float SIM_FinanceManager::GetHistory(int32_t history, int32_t index) const {
  if (history < 0 || history >= kHistoryCount || index < 0 || index >= kHistorySize) return 0.0f;
  return history_[history][index];
}

float SIM_FinanceManager::GetAnnualIncome(int32_t index) const {
  return SIM_GameState::kTurnsPerYear * GetHistory(HISTORY_INCOME, index);
}

float SIM_FinanceManager::GetAnnualExpenditure(int32_t index) const {
  return SIM_GameState::kTurnsPerYear * GetHistory(HISTORY_EXPENDITURE, index);
}

float SIM_FinanceManager::GetInterestRateMax() { return kInterestRateMax.Get(); }

void SIM_FinanceManager::SetBalance(float value) { balance_ = NoNaN(value); }
void SIM_FinanceManager::SetExpenditure(float value) { expenditure_ = NoNaN(value); }
void SIM_FinanceManager::SetIncome(float value) { income_ = NoNaN(value); }
void SIM_FinanceManager::SetApplied(float balance, float expenditure) {
  appliedBalance_ = NoNaN(balance);
  appliedExpenditure_ = NoNaN(expenditure);
}
void SIM_FinanceManager::SetInterestRate(float value) { interestRate_ = NoNaN(value); }
void SIM_FinanceManager::SetInterestPayment(float value) { interestPayment_ = NoNaN(value); }
void SIM_FinanceManager::SetDebt(float value) { debt_ = NoNaN(value); }
void SIM_FinanceManager::SetDebtToGDP(float value) { debtToGDP_ = NoNaN(value); }

void SIM_FinanceManager::SetHistory(int32_t history, int32_t index, float value) {
  if (history < 0 || history >= kHistoryCount || index < 0 || index >= kHistorySize) return;
  history_[history][index] = NoNaN(value);
}

void SIM_FinanceManager::SetCreditRating(int32_t rating) {
  creditRating_ =
      std::min(std::max(rating, static_cast<int32_t>(CREDIT_AAA)), static_cast<int32_t>(CREDIT_C));
}

SIM_FinanceManager* SIM_GetFinanceManager() {
  static SIM_FinanceManager instance;
  return &instance;
}
