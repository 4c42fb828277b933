#include "SIM_Policy.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GRandom.h"
#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "SIM_ContentTables.h"
#include "SIM_Cynicism.h"
#include "SIM_FinanceManager.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_Minister.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace {

// The largest error in the estimate of an inactive policy's popularity, up
// or down.
const SIM_Tuning kPopularityFuzziness("POLICY_POPULARITY_PREDICTION_FUZZINESS");

// The policy's own cells come first: the marker, name, GUI name, slider,
// description, flags, the four capital costs, group, cost at 0 and 1, cost
// inputs, delay, income at 0 and 1 and income inputs.
constexpr int32_t kFirstConnectionCell = 18;
const char kEffectsMarker[] = "#Effects";
const char kRestrictedMarker[] = "#Restricted";
const char kUncancellableFlag[] = "UNCANCELLABLE";
const char kMultiplyIncomeFlag[] = "MULTIPLYINCOME";
// A cost or income inputs cell this long or shorter holds no connection.
constexpr size_t kLongestEmptyInputs = 1;
// The slider neuron passes its position on unchanged.
const char kSliderEquation[] = "0+(1.0*x)";
// How far the money multipliers swing over the whole range of a minister's
// effectiveness: a perfect minister earns 12.5% more and spends 12.5% less
// than a middling one (0.5); a vacant post counts as 0.25.
constexpr float kMinisterMoneySwing = 0.25f;
constexpr float kMiddlingCompetence = 0.5f;

float Clamped(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
float NotNegative(float money) { return money > 0.0f ? money : 0.0f; }
// A money cell that reads as no finite number counts as 0: no NaN reaches the
// budget or a saved game through the table.
float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

void SetHistoryEntry(float* history, int32_t index, float value) {
  if (index < 0 || index >= SIM_Policy::kFinanceHistorySize) return;
  history[index] = value == value ? value : 0.0f;
}

// The money neurons are shown as the policy with what they scale.
void NameMoneyNeurons(const std::string& guiName, SIM_Neuron* cost, SIM_Neuron* income) {
  cost->SetGUIName(guiName + GTranslation::GetString("POLICY_COST_INBRACKETS"));
  income->SetGUIName(guiName + GTranslation::GetString("POLICY_INCOME_INBRACKETS"));
}

void ShiftIn(float* history, float newest) {
  std::copy_backward(history, history + SIM_Policy::kFinanceHistorySize - 1,
                     history + SIM_Policy::kFinanceHistorySize);
  history[0] = newest;
}

}  // namespace

SIM_Policy::SIM_Policy() {
  SetType(NEURON_POLICY);
  SetPolicy(this);
  costNeuron_.SetType(NEURON_POLICY_FINANCE);
  incomeNeuron_.SetType(NEURON_POLICY_FINANCE);
}

// The slider neuron goes first, then (as members) the income and the cost
// neuron, then the policy itself: each leaves the simulation as it goes.
SIM_Policy::~SIM_Policy() { inputNeuron_.reset(); }

float SIM_Policy::CalculateValue() {
  const float value = SIM_Neuron::CalculateValue();
  const float shift = kMinisterMoneySwing * (GetMinisterialCompetence() - kMiddlingCompetence);
  finance_.incomeMultiplier = 1.0f + shift;
  finance_.costMultiplier = 1.0f - shift;
  return value;
}

// --- Loading -------------------------------------------------------------------

void SIM_Policy::SetOrigin(const std::string& file, int32_t line) {
  originFile_ = file;
  originLine_ = line;
}

void SIM_Policy::Initialise(const std::string& row) {
  row_ = row;
  SIM_Simulation* simulation = SIM_GetSimulation();
  simulation->AddNeuron(this);

  CSV cells;
  cells.Initialise(row.c_str(), ',');
  cells.SkipNextToken();
  SetName(cells.GetNextString());
  costNeuron_.SetName(GetName() + "_cost");
  incomeNeuron_.SetName(GetName() + "_income");
  costNeuron_.SetBaseValue(1.0f);
  incomeNeuron_.SetBaseValue(1.0f);
  simulation->AddNeuron(&incomeNeuron_);
  simulation->AddNeuron(&costNeuron_);
  icon_ = "icons_" + LowerCase(GetName()) + ".dds";
  implementation_ = 0.0f;

  SetGUIName(cells.GetNextString());
  NameMoneyNeurons(GetGUIName(), &costNeuron_, &incomeNeuron_);

  sliderName_ = cells.GetNextString();
  sliderConfig_ = GUI_GetPolicySliders()->GetConfig(sliderName_);
  TalmericAssert(sliderConfig_ != nullptr, __FILE__, __LINE__, "PSliderConfig");

  description_ = cells.GetNextString();
  LoadFlags(cells.GetNextString());
  introduceCost_ = cells.GetNextInt();
  cancelCost_ = cells.GetNextInt();
  raiseCost_ = cells.GetNextInt();
  lowerCost_ = cells.GetNextInt();

  const std::string groupName = cells.GetNextString();
  group_ = SIM_GetPolicyGroupManager()->GetGroupByName(groupName);
  if (!group_) {
    // The policy still works; no sector of the main screen shows it.
    GetDebug()->Error("Failed to find policy group [%s] from policy [%s]%s", groupName.c_str(),
                      GetName().c_str(), GContentScope::Suffix().c_str());
  }

  finance_.costAtZero = FiniteOrZero(cells.GetNextFloat());
  finance_.costAtOne = FiniteOrZero(cells.GetNextFloat());
  costInputs_ = cells.GetNextString();
  implementationDelay_ = cells.GetNextInt();

  TalmericAssert(!inputNeuron_, __FILE__, __LINE__, "!PPlayerInputNeuron");
  if (!inputNeuron_) {
    inputNeuron_ = std::make_unique<SIM_Neuron>();
    inputNeuron_->SetActive(true);
    inputNeuron_->SetHidden(true);
    inputNeuron_->SetType(NEURON_POLICY_INPUT);
    inputNeuron_->SetName(GetName() + "_input");
    SIM_NeuralEffect* slider = SIM_GetNeuralFactory()->CreateEffect();
    slider->Initialise(inputNeuron_.get(), this, 1.0f, 0.0f);
    slider->SetFunction(kSliderEquation);
    slider->SetDelay(implementationDelay_);
    simulation->AddNeuron(inputNeuron_.get());
  }

  finance_.incomeAtZero = FiniteOrZero(cells.GetNextFloat());
  finance_.incomeAtOne = FiniteOrZero(cells.GetNextFloat());
  incomeInputs_ = cells.GetNextString();
}

void SIM_Policy::Translate(const std::string& copyRow) {
  CSV cells;
  cells.Initialise(copyRow.c_str(), ',');
  cells.SkipNextToken();
  cells.SkipNextToken();
  SetGUIName(cells.GetNextString());
  cells.SkipNextToken();
  description_ = cells.GetNextString();
  NameMoneyNeurons(GetGUIName(), &costNeuron_, &incomeNeuron_);
}

void SIM_Policy::InitialiseConnections() {
  std::optional<GContentScope> where;
  if (!originFile_.empty()) where.emplace(originFile_, originLine_);
  std::vector<std::string> missions = SIM_ContentTables::ReadPolicyRow(
      this, row_, kFirstConnectionCell, kEffectsMarker, kRestrictedMarker);
  allowedMissions_.insert(allowedMissions_.end(), std::make_move_iterator(missions.begin()),
                          std::make_move_iterator(missions.end()));

  // Given inputs replace the plain multiplier of 1.
  if (Utf8Length(incomeInputs_) > kLongestEmptyInputs) {
    incomeNeuron_.SetBaseValue(0.0f);
    OverrideInputs(&incomeNeuron_, incomeInputs_);
  }
  if (Utf8Length(costInputs_) > kLongestEmptyInputs) {
    costNeuron_.SetBaseValue(0.0f);
    OverrideInputs(&costNeuron_, costInputs_);
  }

  // The slider stands at 0 until a setting is applied.
  if (inputNeuron_) {
    inputNeuron_->SetBaseValue(0.0f);
    inputNeuron_->CalculateValue();
  }
  CalculateValue();
  incomeNeuron_.CalculateValue();
  costNeuron_.CalculateValue();
}

void SIM_Policy::LoadFlags(const std::string& text) {
  CSV cells;
  cells.Initialise(text.c_str(), ';');
  while (!cells.Finished()) {
    const std::string flag = cells.GetNextString();
    if (flag == kUncancellableFlag) cancellable_ = false;
    if (flag == kMultiplyIncomeFlag) incomeNeuron_.SetCombineMode(COMBINE_PRODUCT);
    flags_.push_back(flag);
  }
}

void SIM_Policy::OverrideInputs(SIM_Neuron* neuron, const std::string& text) {
  CSV cells;
  cells.Initialise(text.c_str(), ';');
  while (!cells.Finished()) neuron->AddInputFromString(cells.GetNextString());
}

// --- The player's actions -----------------------------------------------------------

SIM_NeuralEffect* SIM_Policy::GetSliderEffect() const {
  if (!inputNeuron_ || inputNeuron_->GetOutputs().empty()) return nullptr;
  return inputNeuron_->GetOutputs().front();
}

void SIM_Policy::SetSlider(float value) {
  if (!inputNeuron_) return;
  inputNeuron_->SetBaseValue(value);
  // Recalculating pushes the new position into the slider's link.
  inputNeuron_->CalculateValue();
}

void SIM_Policy::ForceSlider(float value) {
  SetSlider(value);
  if (SIM_NeuralEffect* slider = GetSliderEffect())
    slider->SetOutputThrottle(slider->GetDesiredInput());
}

void SIM_Policy::JoinGroup() {
  // A policy whose group was never found is in force in no group.
  TalmericAssert(group_ != nullptr, __FILE__, __LINE__, "PGroup");
  if (group_) group_->AddPolicy(this);
}

void SIM_Policy::Implement() {
  if (IsActive()) {
    GetDebug()->Error("Policy already implemented");
    return;
  }
  // A new policy starts at the middle setting, without delay.
  ForceSlider(kIntroducedSetting);
  SetHistory(0, kIntroducedSetting);
  JoinGroup();
  SetActive(true);
  SetActiveHistory(0, true);
  CalculateValue();
  for (SIM_NeuralEffect* effect : GetOutputs())
    effect->SetOutputThrottle(effect->GetDesiredInput());
  incomeNeuron_.SetActive(true);
  costNeuron_.SetActive(true);
  incomeNeuron_.CalculateValue();
  costNeuron_.CalculateValue();
  SIM_GetFinanceManager()->CalculateIncomeAndExpenditure();
}

// The value, slider and effects stay as they are: an inactive policy's
// effects fade out through its active history.
void SIM_Policy::Cancel(bool paid) {
  if (!IsActive()) {
    GetDebug()->Error("Policy Already cancelled");
    return;
  }
  SetActive(false);
  SetActiveHistory(0, false);
  if (group_) group_->RemovePolicy(this);
  SIM_GetMainScreenPresenter()->RefreshIconTargets();
  if (paid) SIM_GetPoliticalCapital()->SpendPoints(cancelCost_);
  incomeNeuron_.SetActive(false);
  costNeuron_.SetActive(false);
  incomeNeuron_.CalculateValue();
  costNeuron_.CalculateValue();
  SIM_GetFinanceManager()->CalculateIncomeAndExpenditure();
}

void SIM_Policy::ForceImplemented(float implementation) {
  JoinGroup();
  SetActive(true);
  SetActiveHistory(0, true);
  if (inputNeuron_) SetValue(inputNeuron_->GetValue());
  BackProjectHistory(0.0f);
  BackProjectFinanceHistory();
  SetImplementation(implementation);
  // Every effect reads the policy as it stands, and has always read it so.
  const float value = GetValue();
  for (SIM_NeuralEffect* effect : GetOutputs()) {
    effect->SetDesiredOutputThrottle(value);
    effect->SetOutputThrottle(value);
    if (effect->GetInertia() >= 1) effect->BackProjectHistory();
  }
  incomeNeuron_.SetActive(true);
  costNeuron_.SetActive(true);
}

// Implement worked the budget out at the middle setting: the first quarter
// is charged at the setting the player chose.
void SIM_Policy::ApplyInitialSetting() {
  if (SIM_NeuralEffect* slider = GetSliderEffect())
    slider->SetOutputThrottle(slider->GetDesiredInput());
  CalculateValue();
  costHistory_[0] = GetCost();
  incomeHistory_[0] = GetIncome();
  SIM_GetFinanceManager()->CalculateIncomeAndExpenditure();
}

// Each link into a voter group is judged on its own: a group two links
// reach may be told twice.
void SIM_Policy::CalculateCynicism() {
  const std::vector<SIM_NeuralEffect*> outputs = GetOutputs();
  for (SIM_NeuralEffect* effect : outputs)
    if (effect && effect->GetTarget() && effect->GetTarget()->GetType() == NEURON_VOTERTYPE)
      SIM_GetCynicism()->ApplyCynicism(effect);
}

// --- Money -------------------------------------------------------------------

float SIM_Policy::GetCost() const { return GetCostAtVal(Clamped(GetValue())); }

float SIM_Policy::GetIncome() const { return GetIncomeAtVal(Clamped(GetValue())); }

float SIM_Policy::GetCostAtVal(float value) const {
  return finance_.GetQuarterlyCost(value) * costNeuron_.GetValue();
}

float SIM_Policy::GetIncomeAtVal(float value) const {
  return NotNegative(finance_.GetQuarterlyIncome(value) * incomeNeuron_.GetValue());
}

float SIM_Policy::PredictQuarterlyCost(float value) const {
  return NotNegative(GetCostAtVal(value));
}

float SIM_Policy::PredictQuarterlyIncome(float value) const { return GetIncomeAtVal(value); }

// --- The minister -------------------------------------------------------------

SIM_Minister* SIM_Policy::GetMinister() const { return group_ ? group_->GetMinister() : nullptr; }

// The minister in post scales the policy's effects (experience x
// suitability x 0.4 + 0.8) and its money (effectiveness); a vacant post, or
// a group that was never found, has the vacant post's figures.
float SIM_Policy::GetMinisterialEffect() const {
  const SIM_Minister* minister = GetMinister();
  return minister ? minister->GetEffectMultiplier() : kVacantMinisterialEffect;
}

SIM_Neuron::OutputFactors SIM_Policy::GetOutputFactors() const {
  return {GetMinisterialEffect(), implementation_};
}

float SIM_Policy::GetMinisterialCompetence() const {
  const SIM_Minister* minister = GetMinister();
  return minister ? minister->GetEffectiveness() : kVacantMinisterialCompetence;
}

float SIM_Policy::GetImplementationRate() const {
  // No delay puts the whole policy into practice in one turn.
  if (implementationDelay_ == 0) return std::numeric_limits<float>::infinity();
  return GetMinisterialEffect() / static_cast<float>(implementationDelay_);
}

// --- Queries -------------------------------------------------------------------

bool SIM_Policy::IsAllowed() const {
  if (allowedMissions_.empty()) return true;
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  if (!mission) return false;
  return std::find(allowedMissions_.begin(), allowedMissions_.end(), mission->GetName()) !=
         allowedMissions_.end();
}

bool SIM_Policy::IsFlagSet(const std::string& flag) const {
  return std::find(flags_.begin(), flags_.end(), flag) != flags_.end();
}

float SIM_Policy::GetPopularity() {
  if (!popularityValid_) CalculatePopularity();
  return popularity_;
}

// Only screens ask, so the error of an estimate comes from the interface's
// random table: asking never moves the simulation's sequence, and a seeded
// game replays the same whatever the player looked at.
void SIM_Policy::CalculatePopularity() {
  if (IsActive()) {
    popularity_ = SIM_GetVoterManager()->GetPopularity(this);
  } else {
    const float fuzziness = kPopularityFuzziness.Get();
    popularity_ = Clamped(SIM_GetVoterManager()->GetEstimatedPopularity(this) +
                          GRandom::UIRandReal(-fuzziness, fuzziness));
  }
  popularityValid_ = true;
}

// --- The turn and saved games ---------------------------------------------------

void SIM_Policy::NextTurn() {
  popularityValid_ = false;
  UpdateImplementation();
  UpdateFinanceHistory();
}

void SIM_Policy::UpdateImplementation() {
  if (!IsActive() || implementation_ >= 1.0f) return;
  SetImplementation(Clamped(implementation_ + GetImplementationRate()));
}

void SIM_Policy::UpdateFinanceHistory() {
  ShiftIn(costHistory_, IsActive() ? GetCost() : 0.0f);
  ShiftIn(incomeHistory_, IsActive() ? GetIncome() : 0.0f);
}

void SIM_Policy::InitialiseFinanceHistory() {
  if (IsActive()) BackProjectFinanceHistory();
}

void SIM_Policy::BackProjectFinanceHistory() {
  const float cost = GetCost();
  const float income = GetIncome();
  std::fill(std::begin(costHistory_), std::end(costHistory_), cost);
  std::fill(std::begin(incomeHistory_), std::end(incomeHistory_), income);
}

void SIM_Policy::BackProjectEffects() {
  for (SIM_NeuralEffect* effect : GetOutputs())
    effect->SetOutputThrottle(effect->GetDesiredInput());
}

void SIM_Policy::PostLoad() {
  if (IsActive()) JoinGroup();
  incomeNeuron_.SetActive(IsActive());
  costNeuron_.SetActive(IsActive());
}

// --- Fields ----------------------------------------------------------------------

void SIM_Policy::SetImplementation(float implementation) {
  // No NaN enters the network.
  if (implementation != implementation) implementation = 0.0f;
  implementation_ = implementation;
}

float SIM_Policy::GetCostHistory(int32_t index) const {
  if (index < 0 || index >= kFinanceHistorySize) return 0.0f;
  return costHistory_[index];
}

float SIM_Policy::GetIncomeHistory(int32_t index) const {
  if (index < 0 || index >= kFinanceHistorySize) return 0.0f;
  return incomeHistory_[index];
}

void SIM_Policy::SetCostHistory(int32_t index, float value) {
  SetHistoryEntry(costHistory_, index, value);
}

void SIM_Policy::SetIncomeHistory(int32_t index, float value) {
  SetHistoryEntry(incomeHistory_, index, value);
}
