// The sections of the simulation network: policies, situations, statistics, the budget, the global
// neurons, the world economy and the effects. The data files rebuild every object before a load;
// these sections give back what the turns made of them. A record that names an object the game
// no longer has is reported once per name and passed over whole.
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

#include "GRandom.h"
#include "SIM_FinanceManager.h"
#include "SIM_GlobalEconomy.h"
#include "SIM_LoadLookups.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Perceptions.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The names a policy's own neurons are saved under: its slider, its cost
// and its income.
const char* const kPolicyParts[] = {"slider", "cost", "incom"};

// The budget's figures "0" to "6": balance, expenditure, income, interest
// rate, interest payment, debt and debt to GDP.
constexpr int32_t kFinanceFigures = 7;

// Decimals of an effect's lagged input.
constexpr int kThrottleDecimals = 6;
// Decimals of the budget's and a policy's money histories.
constexpr int kMoneyHistoryDecimals = 3;

// The element names of the budget's seven figures and of the globals.
std::string Numbered(int32_t i, const char* suffix = "") { return std::to_string(i) + suffix; }

// Where the random sequences stand, in the order they are written.
constexpr const char* kRandomParts[] = {"randomseed", "randomposition", "randomstate"};

// The text as one whole number of 32 bits, blanks around it allowed; false
// for a fraction, a word, nothing or a number past 32 bits.
bool ReadWholeNumber(const std::string& text, int32_t* out) {
  const char* const kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return false;
  const char* const end = text.data() + text.find_last_not_of(kBlanks) + 1;
  const std::from_chars_result read = std::from_chars(text.data() + first, end, *out);
  return read.ec == std::errc() && read.ptr == end;
}

// Every entry of a comma-separated list a whole number of 32 bits (the
// writer ends the list with a comma, so a blank last entry is no entry).
bool ReadWholeNumbers(const std::string& list) {
  size_t from = 0;
  while (from < list.size()) {
    const size_t comma = std::min(list.find(',', from), list.size());
    const std::string entry = list.substr(from, comma - from);
    int32_t number = 0;
    const bool last = comma == list.size();
    if (!ReadWholeNumber(entry, &number) &&
        !(last && entry.find_first_not_of(" \t\r\n") == std::string::npos))
      return false;
    from = comma + 1;
  }
  return true;
}

// Where an object stands in its policy group's list (the order in which
// they came into force); -1 outside it.
template <typename T>
int32_t GroupPlace(const std::vector<T*>* list, const T* item) {
  if (list == nullptr) return -1;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] == item) return static_cast<int32_t>(i);
  return -1;
}

// The objects read back into their groups, put in their saved order: those
// the file places first, then the rest as they joined.
template <typename T>
void RestoreGroupOrder(std::vector<std::pair<int32_t, T*>> placed, void (SIM_PolicyGroup::*add)(T*),
                       void (SIM_PolicyGroup::*remove)(T*),
                       const std::vector<T*>& (SIM_PolicyGroup::*list)() const) {
  std::stable_sort(placed.begin(), placed.end(),
                   [](const std::pair<int32_t, T*>& a, const std::pair<int32_t, T*>& b) {
                     return a.first < b.first;
                   });
  for (auto& entry : placed) {
    SIM_PolicyGroup* group = entry.second->GetGroup();
    const std::vector<T*>& members = (group->*list)();
    if (std::find(members.begin(), members.end(), entry.second) == members.end()) continue;
    (group->*remove)(entry.second);
    (group->*add)(entry.second);
  }
}

}  // namespace

// ---- Policies ---------------------------------------------------------------

void SIM_SaveGame::SavePolicies() {
  SaveString("<policies>");
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    SaveString("<policy>");
    SaveKeyValue("name", policy->GetName());
    SaveKeyValue("imp", policy->GetImplementation());
    const SIM_Neuron* slider = policy->GetInputNeuron();
    SaveKeyValue("targ", slider != nullptr ? slider->GetValue() : 0.0f);
    SaveKeyValue("val", policy->GetValue());
    SaveHistory(policy, "history");
    SaveActiveHistory(policy, "activehistory");
    SaveKeyValue("active", policy->IsActive() ? 1 : 0);
    SaveKeyValue("cost_mult", policy->GetCostNeuron()->GetValue());
    SaveKeyValue("incom_mult", policy->GetIncomeNeuron()->GetValue());
    float costs[SIM_Policy::kFinanceHistorySize];
    float incomes[SIM_Policy::kFinanceHistorySize];
    for (int32_t i = 0; i < SIM_Policy::kFinanceHistorySize; ++i) {
      costs[i] = policy->GetCostHistory(i);
      incomes[i] = policy->GetIncomeHistory(i);
    }
    SaveFloatList("costhistory", costs, SIM_Policy::kFinanceHistorySize, kMoneyHistoryDecimals);
    SaveFloatList("incomehistory", incomes, SIM_Policy::kFinanceHistorySize, kMoneyHistoryDecimals);
    SaveKeyValue("earn_scalar", policy->GetFinance().incomeMultiplier);
    SaveKeyValue("cost_scalar", policy->GetFinance().costMultiplier);
    SaveKeyValue(
        "groupplace",
        GroupPlace(policy->GetGroup() ? &policy->GetGroup()->GetPolicies() : nullptr, policy));
    // The slider's, cost's and income's own histories: a game read back
    // keeps every neuron's past (inertia reads the active ones).
    const SIM_Neuron* parts[] = {policy->GetInputNeuron(), policy->GetCostNeuron(),
                                 policy->GetIncomeNeuron()};
    for (size_t i = 0; i < sizeof(parts) / sizeof(parts[0]); ++i) {
      if (parts[i] == nullptr) continue;
      SaveHistory(parts[i], std::string(kPolicyParts[i]) + "_hist");
      SaveActiveHistory(parts[i], std::string(kPolicyParts[i]) + "_activehist");
    }
    SaveString("</policy>");
  }
  SaveString("</policies>");
}

void SIM_LoadGame::LoadPolicies() {
  if (!EnterRecord("policies", false)) return;
  std::vector<std::pair<int32_t, SIM_Policy*>> inGroups;
  while (CheckNextTag("policy")) {
    EnterRecord("policy", false);
    std::string name;
    LoadString(&name, "name");
    SIM_Policy* policy = Lookups().Policy(name);
    if (policy == nullptr) {
      ReportUnknown("ppolicy", name);
      LeaveRecord();
      continue;
    }
    float number = 0.0f;
    LoadFloat(&number, "imp");
    policy->SetImplementation(number);
    // The slider pushes its position into the policy's delayed input.
    LoadFloat(&number, "targ");
    policy->SetSlider(number);
    LoadFloat(&number, "val");
    policy->SetValue(number);
    LoadHistory(policy, "history");
    LoadActiveHistory(policy, "activehistory");
    int32_t active = 0;
    LoadInt(&active, "active");
    policy->SetActive(active != 0);
    LoadFloat(&number, "cost_mult");
    policy->GetCostNeuron()->SetValue(number);
    policy->GetCostNeuron()->UpdateOutputs();
    LoadFloat(&number, "incom_mult");
    policy->GetIncomeNeuron()->SetValue(number);
    policy->GetIncomeNeuron()->UpdateOutputs();
    // A short list keeps the entries it does not reach.
    float costs[SIM_Policy::kFinanceHistorySize];
    float incomes[SIM_Policy::kFinanceHistorySize];
    for (int32_t i = 0; i < SIM_Policy::kFinanceHistorySize; ++i) {
      costs[i] = policy->GetCostHistory(i);
      incomes[i] = policy->GetIncomeHistory(i);
    }
    LoadFloatList(costs, SIM_Policy::kFinanceHistorySize, "costhistory", false);
    LoadFloatList(incomes, SIM_Policy::kFinanceHistorySize, "incomehistory", false);
    for (int32_t i = 0; i < SIM_Policy::kFinanceHistorySize; ++i) {
      policy->SetCostHistory(i, costs[i]);
      policy->SetIncomeHistory(i, incomes[i]);
    }
    LoadFloat(&policy->GetFinance().incomeMultiplier, "earn_scalar");
    LoadFloat(&policy->GetFinance().costMultiplier, "cost_scalar");
    // Read where the writer puts it, before the parts' histories: sought
    // after them it is never found.
    int32_t place = -1;
    const bool placed = HasElement("groupplace") && LoadInt(&place, "groupplace") >= 0;
    SIM_Neuron* parts[] = {policy->GetInputNeuron(), policy->GetCostNeuron(),
                           policy->GetIncomeNeuron()};
    for (size_t i = 0; i < sizeof(parts) / sizeof(parts[0]); ++i) {
      const std::string part = kPolicyParts[i];
      if (parts[i] != nullptr && HasElement((part + "_hist").c_str())) {
        LoadHistory(parts[i], part + "_hist");
        LoadActiveHistory(parts[i], part + "_activehist");
      }
    }
    policy->UpdateOutputs();
    policy->PostLoad();
    if (placed && policy->GetGroup() != nullptr) inGroups.emplace_back(place, policy);
    LeaveRecord();
  }
  RestoreGroupOrder(std::move(inGroups), &SIM_PolicyGroup::AddPolicy,
                    &SIM_PolicyGroup::RemovePolicy, &SIM_PolicyGroup::GetPolicies);
  LeaveRecord();
}

// ---- Situations -------------------------------------------------------------

void SIM_SaveGame::SaveSituations() {
  SaveString("<situations>");
  for (SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations()) {
    SaveString("<situation>");
    SaveKeyValue("name", situation->GetName());
    SaveKeyValue("val", situation->GetValue());
    SaveKeyValue("active", situation->IsActive() ? 1 : 0);
    SaveHistory(situation, "history");
    SaveActiveHistory(situation, "activehistory");
    SaveKeyValue(
        "groupplace",
        GroupPlace(situation->GetGroup() ? &situation->GetGroup()->GetSituations() : nullptr,
                   situation));
    SaveString("</situation>");
  }
  SaveString("</situations>");
}

void SIM_LoadGame::LoadSituations() {
  if (!EnterRecord("situations", false)) return;
  std::vector<std::pair<int32_t, SIM_Situation*>> inGroups;
  while (CheckNextTag("situation")) {
    EnterRecord("situation", false);
    std::string name;
    LoadString(&name, "name");
    SIM_Situation* situation = Lookups().Situation(name);
    if (situation == nullptr) {
      ReportUnknown("psit", name);
      LeaveRecord();
      continue;
    }
    float value = 0.0f;
    LoadFloat(&value, "val");
    situation->SetValue(value);
    // A situation is only ever switched on here; off is how the tables
    // build it.
    int32_t active = 0;
    LoadInt(&active, "active");
    if (active != 0) situation->LoadAsActive();
    LoadHistory(situation, "history");
    LoadActiveHistory(situation, "activehistory");
    int32_t place = -1;
    if (HasElement("groupplace") && LoadInt(&place, "groupplace") >= 0 && active != 0 &&
        situation->GetGroup() != nullptr)
      inGroups.emplace_back(place, situation);
    situation->UpdateOutputs();
    LeaveRecord();
  }
  RestoreGroupOrder(std::move(inGroups), &SIM_PolicyGroup::AddSituation,
                    &SIM_PolicyGroup::RemoveSituation, &SIM_PolicyGroup::GetSituations);
  LeaveRecord();
}

// ---- Statistics -------------------------------------------------------------

void SIM_SaveGame::SaveSimValues() {
  SaveString("<simvalues>");
  for (SIM_SimValue* value : SIM_GetSimValueManager()->GetSimValues()) {
    SaveString("<simvalue>");
    SaveKeyValue("name", value->GetName());
    SaveKeyValue("value", value->GetValue());
    SaveHistory(value, "history");
    SaveString("</simvalue>");
  }
  SaveString("</simvalues>");
}

void SIM_LoadGame::LoadSimValues() {
  if (!EnterRecord("simvalues", false)) return;
  while (CheckNextTag("simvalue")) {
    EnterRecord("simvalue", false);
    std::string name;
    LoadString(&name, "name");
    SIM_SimValue* statistic = Lookups().SimValue(name);
    if (statistic == nullptr) {
      ReportUnknown("psim", name);
      LeaveRecord();
      continue;
    }
    float value = 0.0f;
    LoadFloat(&value, "value");
    statistic->SetValue(value);
    LoadHistory(statistic, "history");
    statistic->UpdateOutputs();
    LeaveRecord();
  }
  LeaveRecord();
}

// ---- The budget -------------------------------------------------------------

void SIM_SaveGame::SaveFinance() {
  const SIM_FinanceManager* finance = SIM_GetFinanceManager();
  SaveString("<finances>");
  const float figures[kFinanceFigures] = {finance->GetBalance(),         finance->GetExpenditure(),
                                          finance->GetIncome(),          finance->GetInterestRate(),
                                          finance->GetInterestPayment(), finance->GetDebt(),
                                          finance->GetDebtToGDP()};
  for (int32_t i = 0; i < kFinanceFigures; ++i) SaveKeyValue(Numbered(i).c_str(), figures[i]);
  static const char* const kHistories[SIM_FinanceManager::kHistoryCount] = {"incomehist", "exphist",
                                                                            "debthist", "inthist"};
  for (int32_t h = 0; h < SIM_FinanceManager::kHistoryCount; ++h) {
    float entries[SIM_FinanceManager::kHistorySize];
    for (int32_t i = 0; i < SIM_FinanceManager::kHistorySize; ++i)
      entries[i] = finance->GetHistory(h, i);
    SaveFloatList(kHistories[h], entries, SIM_FinanceManager::kHistorySize, kMoneyHistoryDecimals);
  }
  SaveKeyValue("creditrating", finance->GetCreditRating());
  SaveKeyValue("turns_since_credit", finance->GetTurnsSinceReview());
  // Added: the charts' peak as the turn last set it, before the turn's
  // closing entries (a file without it has it recomputed).
  SaveKeyValue("chartpeak", finance->GetChartPeak());
  // Added: the balance the last turn carried into the debt and its
  // spending, which the quarter's report quotes (a file without them has
  // them taken from the quarter before's recorded budget).
  SaveKeyValue("appliedbalance", finance->GetAppliedBalance());
  SaveKeyValue("appliedexp", finance->GetAppliedExpenditure());
  SaveString("</finances>");
}

void SIM_LoadGame::LoadFinances() {
  if (!EnterRecord("finances", false)) return;
  SIM_FinanceManager* finance = SIM_GetFinanceManager();
  float figures[kFinanceFigures];
  for (int32_t i = 0; i < kFinanceFigures; ++i) LoadFloat(&figures[i], Numbered(i).c_str());
  finance->SetBalance(figures[0]);
  finance->SetExpenditure(figures[1]);
  finance->SetIncome(figures[2]);
  finance->SetInterestRate(figures[3]);
  finance->SetInterestPayment(figures[4]);
  finance->SetDebt(figures[5]);
  finance->SetDebtToGDP(figures[6]);
  static const char* const kHistories[SIM_FinanceManager::kHistoryCount] = {"incomehist", "exphist",
                                                                            "debthist", "inthist"};
  for (int32_t h = 0; h < SIM_FinanceManager::kHistoryCount; ++h) {
    float entries[SIM_FinanceManager::kHistorySize];
    LoadFloatList(entries, SIM_FinanceManager::kHistorySize, kHistories[h], true);
    for (int32_t i = 0; i < SIM_FinanceManager::kHistorySize; ++i)
      finance->SetHistory(h, i, entries[i]);
  }
  int32_t number = 0;
  finance->SetCreditRating(LoadInt(&number, "creditrating"));
  finance->SetTurnsSinceReview(LoadInt(&number, "turns_since_credit"));
  finance->CalculateHistoryPeak();
  if (HasElement("chartpeak")) {
    float peak = 0.0f;
    LoadFloat(&peak, "chartpeak");
    finance->SetChartPeak(peak);
  }
  float applied = finance->GetHistory(SIM_FinanceManager::HISTORY_INCOME, 1) -
                  finance->GetHistory(SIM_FinanceManager::HISTORY_EXPENDITURE, 1);
  float appliedSpent = finance->GetHistory(SIM_FinanceManager::HISTORY_EXPENDITURE, 1);
  if (HasElement("appliedbalance")) LoadFloat(&applied, "appliedbalance");
  if (HasElement("appliedexp")) LoadFloat(&appliedSpent, "appliedexp");
  finance->SetApplied(applied, appliedSpent);
  LeaveRecord();
}

// ---- The global neurons -----------------------------------------------------

void SIM_SaveGame::SaveSimulation() {
  const SIM_Simulation* simulation = SIM_GetSimulation();
  SaveString("<simulation>");
  for (int32_t i = 0; i < SIM_Simulation::kGlobalNeuronCount; ++i) {
    const SIM_Neuron* global = simulation->GetGlobal(i);
    SaveKeyValue(Numbered(i).c_str(), global != nullptr ? global->GetValue() : 0.0f);
    if (global != nullptr) {
      SaveHistory(global, Numbered(i, "_hist"));
    } else {
      SaveKeyValue(Numbered(i, "_hist").c_str(), "");
    }
  }
  // Added after the globals: their active histories, and the random
  // neurons (by their place, as the tables make them) whose last draw the
  // next turn's effects still carry.
  for (int32_t i = 0; i < SIM_Simulation::kGlobalNeuronCount; ++i) {
    if (const SIM_Neuron* global = simulation->GetGlobal(i)) {
      SaveKeyValue(Numbered(i, "_base").c_str(), global->GetBaseValue());
      SaveActiveHistory(global, Numbered(i, "_activehist"));
    }
  }
  const auto& randoms = simulation->GetRandomNeurons();
  for (size_t i = 0; i < randoms.size(); ++i)
    SaveNeuronState(randoms[i].get(), "random" + std::to_string(i));
  // The perceptions run in every game; their own section comes only with
  // the campaign content.
  for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i) {
    if (const SIM_Neuron* perception = SIM_GetPerceptions()->GetPerception(i))
      SaveNeuronState(perception, "perception" + std::to_string(i));
  }
  // Where the random sequences stand: a game read back in any process
  // draws on as the game saved (the count, a resignation, a new minister).
  GRandom::SimulationState random;
  if (GRandom::GetSimulationState(&random)) {
    SaveKeyValue("randomseed", random.seed);
    SaveKeyValue("randomposition", random.position);
    std::string words;
    for (int32_t word : random.generator) words += std::to_string(word) + ",";
    SaveKeyValue("randomstate", words);
  }
  SaveString("</simulation>");
}

void SIM_LoadGame::LoadSimulation() {
  if (!EnterRecord("simulation", false)) return;
  const SIM_Simulation* simulation = SIM_GetSimulation();
  for (int32_t i = 0; i < SIM_Simulation::kGlobalNeuronCount; ++i) {
    SIM_Neuron* global = simulation->GetGlobal(i);
    float value = 0.0f;
    LoadFloat(&value, Numbered(i).c_str());
    if (global == nullptr) continue;
    global->SetValue(value);
    LoadHistory(global, Numbered(i, "_hist"));
    global->UpdateOutputs();
  }
  for (int32_t i = 0; i < SIM_Simulation::kGlobalNeuronCount; ++i) {
    SIM_Neuron* global = simulation->GetGlobal(i);
    const std::string base = Numbered(i, "_base");
    if (global == nullptr || !HasElement(base.c_str())) continue;
    float value = 0.0f;
    LoadFloat(&value, base.c_str());
    global->SetBaseValue(value);
    LoadActiveHistory(global, Numbered(i, "_activehist"));
  }
  const auto& randoms = simulation->GetRandomNeurons();
  for (size_t i = 0; i < randoms.size(); ++i)
    LoadNeuronState(randoms[i].get(), "random" + std::to_string(i));
  for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i) {
    if (SIM_Neuron* perception = SIM_GetPerceptions()->GetPerception(i))
      LoadNeuronState(perception, "perception" + std::to_string(i));
  }
  // Put back once the load's own draws are over (PutBackRandomState); a
  // file without any of its three parts leaves the process's sequences
  // where they stood. The writer writes all three, the seed and the place
  // as whole numbers: a file with only some, or with another text, was
  // edited, and its state is refused whole; so is a state with a word in it
  // that is no whole number.
  savedRandom_.reset();
  randomRefused_ = false;
  size_t parts = 0;
  for (const char* part : kRandomParts) parts += HasElement(part) ? 1 : 0;
  if (parts == std::size(kRandomParts)) {
    GRandom::SimulationState random;
    LoadVar("randomseed");
    bool whole = ReadWholeNumber(Value(), &random.seed);
    LoadVar("randomposition");
    whole = ReadWholeNumber(Value(), &random.position) && whole;
    if (LoadIntList(random.generator, GRandom::kGeneratorWords, "randomstate", true) !=
        GRandom::kGeneratorWords) {
      ReportUnknown("randomstate", std::string());
    } else if (whole && ReadWholeNumbers(Value())) {
      savedRandom_ = random;
    } else {
      randomRefused_ = true;
    }
  } else if (parts > 0) {
    randomRefused_ = true;
  }
  LeaveRecord();
}

// ---- The world economy ------------------------------------------------------

void SIM_SaveGame::SaveGlobalEconomy() {
  const SIM_GlobalEconomy* economy = SIM_GetGlobalEconomy();
  SaveString("<globaleconomy>");
  SaveKeyValue("pos", economy->GetPosition());
  SaveKeyValue("years", economy->GetYears());
  SaveKeyValue("intens", economy->GetIntensity());
  SaveString("</globaleconomy>");
}

void SIM_LoadGame::LoadGlobalEconomy() {
  if (!EnterRecord("globaleconomy", false)) return;
  SIM_GlobalEconomy* economy = SIM_GetGlobalEconomy();
  float value = 0.0f;
  LoadFloat(&value, "pos");
  economy->SetPosition(value);
  LoadFloat(&value, "years");
  economy->SetYears(value);
  LoadFloat(&value, "intens");
  economy->SetIntensity(value);
  LeaveRecord();
}

// ---- Effects ----------------------------------------------------------------

void SIM_SaveGame::SaveEffects() {
  // One walk of the effect list finds both kinds, each in list order.
  std::vector<const SIM_NeuralEffect*> delayed;
  std::vector<const SIM_NeuralEffect*> inertial;
  for (const SIM_NeuralEffect* effect : SIM_GetSimulation()->GetEffects()) {
    if (effect->GetDelay() <= 1 && effect->GetInertia() <= 0) continue;
    if (!effect->GetHost() || !effect->GetTarget()) continue;
    if (effect->GetDelay() > 1) delayed.push_back(effect);
    if (effect->GetInertia() > 0) inertial.push_back(effect);
  }
  // "host,target," and the numbers, written in place.
  auto open = [this](const char* tag, size_t tagLength, const SIM_NeuralEffect* effect) {
    SaveString("<effect>");
    const size_t start = OpenValue(tag, tagLength);
    const std::string& host = effect->GetHost()->GetName();
    const std::string& target = effect->GetTarget()->GetName();
    PutText(host.data(), host.size());
    PutChar(',');
    PutText(target.data(), target.size());
    PutChar(',');
    return start;
  };
  static const char kThrottle[] = "throttle";
  static const char kHistory[] = "effecthistory";
  SaveString("<effects>");
  for (const SIM_NeuralEffect* effect : delayed) {
    const size_t start = open(kThrottle, sizeof(kThrottle) - 1, effect);
    PutFloat(effect->GetInput(), kThrottleDecimals);
    CloseTextValue(kThrottle, sizeof(kThrottle) - 1, start);
    SaveString("</effect>");
  }
  SaveString("</effects>");
  SaveString("<effecthistories>");
  for (const SIM_NeuralEffect* effect : inertial) {
    const size_t start = open(kHistory, sizeof(kHistory) - 1, effect);
    for (int32_t i = 0; i < SIM_NeuralEffect::kHistorySize; ++i) {
      PutFloat(effect->GetHistory(i), kHistoryDecimals);
      PutChar(',');
    }
    CloseTextValue(kHistory, sizeof(kHistory) - 1, start);
    SaveString("</effect>");
  }
  SaveString("</effecthistories>");
}

// The effect a record names: the next one of its (host, target) pair that
// saves such a record; null, reported, when there is none.
SIM_NeuralEffect* SIM_LoadGame::NextSavedEffect(const std::string& value, bool history,
                                                size_t* rest) {
  // "host,target," before the numbers, looked up in place.
  const size_t first = value.find(',');
  const size_t second = first != std::string::npos ? value.find(',', first + 1) : first;
  if (second == std::string::npos) {
    ReportUnknown("peffect", value);
    return nullptr;
  }
  *rest = second + 1;
  SIM_NeuralEffect* effect = Lookups().NextEffect(history, value.data(), first,
                                                  value.data() + first + 1, second - first - 1);
  if (effect != nullptr) return effect;
  const std::string host = value.substr(0, first);
  const std::string target = value.substr(first + 1, second - first - 1);
  if (SIM_Neuron::FindFirstNamed(host) == nullptr) {
    ReportUnknown("phost", host);
  } else if (SIM_Neuron::FindFirstNamed(target) == nullptr) {
    ReportUnknown("ptarg", target);
  } else {
    ReportUnknown("peffect", host + "," + target);
  }
  return nullptr;
}

void SIM_LoadGame::LoadEffects() {
  // Every lagged input starts at what its host gives it now; the saved ones
  // of delayed effects follow. Only inputs that differ need the jump: the
  // post-load step works every output out again.
  for (SIM_NeuralEffect* effect : SIM_GetSimulation()->GetEffects())
    if (effect->GetInput() != effect->GetDesiredInput())
      effect->SetOutputThrottle(effect->GetDesiredInput());
  if (EnterRecord("effects", false)) {
    while (CheckNextTag("effect")) {
      EnterRecord("effect", false);
      LoadVar("throttle");
      size_t rest = 0;
      if (SIM_NeuralEffect* effect = NextSavedEffect(Value(), false, &rest))
        effect->SetOutputThrottle(ParseFloat(Value().data() + rest, Value().size() - rest));
      LeaveRecord();
    }
    LeaveRecord();
  }
  if (!EnterRecord("effecthistories", false)) return;
  while (CheckNextTag("effect")) {
    EnterRecord("effect", false);
    LoadVar("effecthistory");
    size_t rest = 0;
    if (SIM_NeuralEffect* effect = NextSavedEffect(Value(), true, &rest)) {
      int32_t i = 0;
      ForEachNumber(
          Value().data() + rest, Value().size() - rest,
          [effect, &i](float value) { effect->SetHistory(i++, value); },
          SIM_NeuralEffect::kHistorySize);
    }
    LeaveRecord();
  }
  LeaveRecord();
}
