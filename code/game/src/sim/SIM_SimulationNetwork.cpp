#include "SIM_Simulation.h"

#include "GDebugEngine.h"
#include "SIM_GameState.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_SituationManager.h"
#include "SIM_VoterManager.h"
#include "TalmericTimer.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace {

// Neuron kinds in processing order: the whole network, the core side and
// the voter side. NEURON_NONE is no kind but keeps its place.
constexpr int32_t kAllOrder[] = {
    SIM_Neuron::NEURON_PLAIN,
    SIM_Neuron::NEURON_POLICY_INPUT,
    SIM_Neuron::NEURON_POLICY_FINANCE,
    SIM_Neuron::NEURON_NONE,
    SIM_Neuron::NEURON_POLICY,
    SIM_Neuron::NEURON_RANDOM,
    SIM_Neuron::NEURON_GRUDGE,
    SIM_Neuron::NEURON_SIMVALUE,
    SIM_Neuron::NEURON_PERCEPTION,
    SIM_Neuron::NEURON_SITUATION,
    SIM_Neuron::NEURON_EVENT,
    SIM_Neuron::NEURON_DILEMMA,
    SIM_Neuron::NEURON_MINISTER,
    SIM_Neuron::NEURON_VOTER_INCOME,
    SIM_Neuron::NEURON_VOTERTYPE,
    SIM_Neuron::NEURON_VOTERTYPE_FREQ,
    SIM_Neuron::NEURON_VOTERTYPE_INCOME,
    SIM_Neuron::NEURON_VOTERTYPE_CYNICISM,
    SIM_Neuron::NEURON_VOTER,
};
constexpr int32_t kCoreOrder[] = {
    SIM_Neuron::NEURON_PLAIN,  SIM_Neuron::NEURON_POLICY_INPUT, SIM_Neuron::NEURON_POLICY_FINANCE,
    SIM_Neuron::NEURON_NONE,   SIM_Neuron::NEURON_POLICY,       SIM_Neuron::NEURON_RANDOM,
    SIM_Neuron::NEURON_GRUDGE, SIM_Neuron::NEURON_SIMVALUE,     SIM_Neuron::NEURON_SITUATION,
    SIM_Neuron::NEURON_EVENT,  SIM_Neuron::NEURON_DILEMMA,      SIM_Neuron::NEURON_MINISTER,
};
constexpr int32_t kVoterOrder[] = {
    SIM_Neuron::NEURON_VOTER_INCOME,       SIM_Neuron::NEURON_VOTERTYPE,
    SIM_Neuron::NEURON_VOTERTYPE_FREQ,     SIM_Neuron::NEURON_VOTERTYPE_INCOME,
    SIM_Neuron::NEURON_VOTERTYPE_CYNICISM, SIM_Neuron::NEURON_VOTER,
    SIM_Neuron::NEURON_PERCEPTION,
};
// Kinds are grouped by code, from 0 to the last.
constexpr int32_t kTypeCodeCount = SIM_Neuron::NEURON_PERCEPTION + 1;

// Effects into voters, voter groups and their neurons belong to the voter
// side; effects into perceptions stay on the core side.
bool IsVoterSideTarget(int32_t type) {
  return type == SIM_Neuron::NEURON_VOTER || type == SIM_Neuron::NEURON_VOTERTYPE ||
         type == SIM_Neuron::NEURON_VOTERTYPE_FREQ || type == SIM_Neuron::NEURON_VOTERTYPE_INCOME ||
         type == SIM_Neuron::NEURON_VOTER_INCOME || type == SIM_Neuron::NEURON_VOTERTYPE_CYNICISM;
}

// Each kind's place in one of the orders above; kinds the order does not
// hold, and codes outside the kinds, come after all of it.
class OrderRanks {
 public:
  template <size_t N>
  explicit OrderRanks(const int32_t (&order)[N]) : held_(N) {
    ranks_.fill(N);
    for (size_t i = 0; i < N; ++i) ranks_[static_cast<size_t>(order[i])] = i;
  }
  size_t Of(int32_t type) const {
    return type >= 0 && type < kTypeCodeCount ? ranks_[static_cast<size_t>(type)] : held_;
  }
  bool Holds(int32_t type) const { return Of(type) < held_; }

 private:
  std::array<size_t, kTypeCodeCount> ranks_;
  size_t held_;
};
const OrderRanks kAllRanks(kAllOrder);
const OrderRanks kCoreRanks(kCoreOrder);
const OrderRanks kVoterRanks(kVoterOrder);

// Inserts the neuron after the last one whose kind comes no later in the
// order: where the sort puts it, whether or not the list is sorted yet.
void InsertByRank(std::vector<SIM_Neuron*>& list, const OrderRanks& ranks, SIM_Neuron* neuron) {
  const size_t rank = ranks.Of(neuron->GetType());
  auto at = list.end();
  while (at != list.begin() && ranks.Of((*(at - 1))->GetType()) > rank) --at;
  list.insert(at, neuron);
}

template <typename T>
void EraseAll(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <typename T>
void EraseAllOf(std::vector<T*>& list, const std::unordered_set<const T*>& items) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const T* x) { return items.count(x); }),
             list.end());
}

// How many neurons ahead the walk asks for the next neurons' memory: each
// neuron is its own heap object, and fetching a few at once hides the wait
// when the caches are cold.
constexpr size_t kNeuronPrefetchDistance = 4;

void RecalculateNeurons(const std::vector<SIM_Neuron*>& neurons) {
  const size_t count = neurons.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kNeuronPrefetchDistance < count) {
      const char* ahead = reinterpret_cast<const char*>(neurons[i + kNeuronPrefetchDistance]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    SIM_Neuron* neuron = neurons[i];
    neuron->CalculateValue();
    neuron->UpdateHistory();
  }
}

// Effects step independently of one another, so each list is stepped in
// the factory's layout order rather than the list's.
void StepEffects(const std::vector<SIM_Neuron*>& order, uint8_t listFlag,
                 bool passFollows = false) {
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  factory->EnsureLayout(order);
  factory->StepEffects(listFlag, passFollows);
}

}  // namespace

// --- Registration ------------------------------------------------------------

void SIM_Simulation::AddNeuron(SIM_Neuron* neuron) { neurons_.push_back(neuron); }

void SIM_Simulation::AddNeuronInPassOrder(SIM_Neuron* neuron) {
  // The pass's places after it move on by one.
  SIM_GetNeuralFactory()->PassOrderChanged();
  InsertByRank(neurons_, kAllRanks, neuron);
  const int32_t type = neuron->GetType();
  if (kCoreRanks.Holds(type)) InsertByRank(coreNeurons_, kCoreRanks, neuron);
  if (kVoterRanks.Holds(type)) InsertByRank(voterNeurons_, kVoterRanks, neuron);
}

void SIM_Simulation::RemoveNeuron(SIM_Neuron* neuron) {
  // A neuron that is gone must not stay in any processing list, and the
  // pass no longer counts on it pushing its value.
  SIM_GetNeuralFactory()->PassOrderChanged();
  EraseAll(neurons_, neuron);
  EraseAll(coreNeurons_, neuron);
  EraseAll(voterNeurons_, neuron);
}

SIM_RandomNeuron* SIM_Simulation::AddRandomNeuron(std::unique_ptr<SIM_RandomNeuron> neuron) {
  SIM_RandomNeuron* raw = neuron.get();
  randomNeurons_.push_back(std::move(neuron));
  AddNeuron(raw);
  return raw;
}

void SIM_Simulation::AddNeuralEffect(SIM_NeuralEffect* effect) {
  // A slot given back may be handed out again: its old entries go first.
  DropLeavingEffects();
  effects_.push_back(effect);
  SIM_GetNeuralFactory()->AddListFlags(effect, SIM_NeuralFactory::LIST_ALL);
}

void SIM_Simulation::AddNeuralEffects(SIM_NeuralEffect* const* effects, size_t count) {
  DropLeavingEffects();
  effects_.insert(effects_.end(), effects, effects + count);
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  for (size_t i = 0; i < count; ++i) factory->AddListFlags(effects[i], SIM_NeuralFactory::LIST_ALL);
}

void SIM_Simulation::RemoveNeuralEffect(SIM_NeuralEffect* effect) {
  // An effect given back to the pool must not stay in the pre-run's lists,
  // and the turn steps it no more.
  SIM_GetNeuralFactory()->SetListFlags(effect, 0);
  leaving_.insert(effect);
}

void SIM_Simulation::RemoveNeuralEffects(const std::vector<SIM_NeuralEffect*>& effects) {
  for (SIM_NeuralEffect* effect : effects) RemoveNeuralEffect(effect);
}

void SIM_Simulation::DropLeavingEffects() const {
  if (leaving_.empty()) return;
  EraseAllOf(effects_, leaving_);
  EraseAllOf(coreEffects_, leaving_);
  EraseAllOf(voterEffects_, leaving_);
  leaving_.clear();
}

const std::vector<SIM_NeuralEffect*>& SIM_Simulation::GetEffects() const {
  DropLeavingEffects();
  return effects_;
}

const std::vector<SIM_NeuralEffect*>& SIM_Simulation::GetCoreEffects() const {
  DropLeavingEffects();
  return coreEffects_;
}

const std::vector<SIM_NeuralEffect*>& SIM_Simulation::GetVoterEffects() const {
  DropLeavingEffects();
  return voterEffects_;
}

void SIM_Simulation::ClearNetworkLists() {
  coreNeurons_.clear();
  coreEffects_.clear();
  voterNeurons_.clear();
  voterEffects_.clear();
  neurons_.clear();
  effects_.clear();
  leaving_.clear();
}

// --- Building and releasing a network ----------------------------------------

void SIM_Simulation::BuildNetwork(const std::function<void()>& build) {
  SIM_NeuralEffect::FirstCalc = true;
  build();
}

void SIM_Simulation::ReleaseNetwork(const std::function<void()>& deleteOwned) {
  // Every neuron goes, so none unlinks itself from the others one by one;
  // what they were listed in is emptied after them, in one step each.
  SIM_Neuron::BIgnoreAll = true;
  deleteOwned();
  randomNeurons_.clear();
  ClearNetworkLists();
  SIM_Neuron::ForgetAll();
  SIM_GetNeuralFactory()->Clear();
  // A game let go while it was being built leaves no first calculation on.
  SIM_NeuralEffect::FirstCalc = false;
  SIM_Neuron::BIgnoreAll = false;
}

// --- Processing order --------------------------------------------------------

void SIM_Simulation::ResortNeurons() {
  std::vector<SIM_Neuron*> groups[kTypeCodeCount];
  // A neuron of a code outside the table is still processed, after the rest.
  std::vector<SIM_Neuron*> unknown;
  for (SIM_Neuron* neuron : neurons_) {
    const int32_t type = neuron->GetType();
    if (type >= 0 && type < kTypeCodeCount) {
      groups[type].push_back(neuron);
    } else {
      unknown.push_back(neuron);
    }
  }

  // The lists are rebuilt, so sorting twice never processes a neuron twice.
  neurons_.clear();
  for (int32_t code : kAllOrder)
    neurons_.insert(neurons_.end(), groups[code].begin(), groups[code].end());
  neurons_.insert(neurons_.end(), unknown.begin(), unknown.end());

  coreNeurons_.clear();
  for (int32_t code : kCoreOrder) {
    coreNeurons_.insert(coreNeurons_.end(), groups[code].begin(), groups[code].end());
  }
  coreNeurons_.insert(coreNeurons_.end(), unknown.begin(), unknown.end());

  voterNeurons_.clear();
  for (int32_t code : kVoterOrder) {
    voterNeurons_.insert(voterNeurons_.end(), groups[code].begin(), groups[code].end());
  }

  DropLeavingEffects();
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  coreEffects_.clear();
  voterEffects_.clear();
  for (SIM_NeuralEffect* effect : effects_) {
    const SIM_Neuron* target = effect->GetTarget();
    if (target != nullptr && IsVoterSideTarget(target->GetType())) {
      voterEffects_.push_back(effect);
      factory->SetListFlags(effect, SIM_NeuralFactory::LIST_ALL | SIM_NeuralFactory::LIST_VOTER);
    } else {
      coreEffects_.push_back(effect);
      factory->SetListFlags(effect, SIM_NeuralFactory::LIST_ALL | SIM_NeuralFactory::LIST_CORE);
    }
  }
  factory->LayOut(neurons_);
}

// --- Runs of the network -----------------------------------------------------

void SIM_Simulation::PreCalcCoreSimulation() {
  GetDebug()->Debug("Starting PreCalcCoreSimulation...");
  TalmericTimer timer;
  timer.StartTimer();
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  factory->StartPreRun();
  for (int32_t round = 0; round < kPreRunRounds; ++round) {
    RecalculateNeurons(coreNeurons_);
    StepEffects(neurons_, SIM_NeuralFactory::LIST_CORE);
    SIM_GetVoterManager()->PreSimulatedNextTurn();
    SIM_GetSituationsManager()->NextTurn();
  }
  factory->EndPreRun();
  timer.Update();
  GetDebug()->Debug("\n\nPreCalcCoreSimulation time: %.2f seconds\n\n", timer.Total / 1000.0);

  RecalculateNeurons(voterNeurons_);
  SIM_NeuralEffect::FirstCalc = true;
  // The voter side is worked out once, not for the run-up's quarters: an
  // effect into a voter group that averages its past would open the game
  // at a fraction of its strength, so its past is filled as if the country
  // had always stood as it does now.
  for (SIM_NeuralEffect* effect : voterEffects_)
    if (effect->GetInertia() > 0) effect->BackProjectHistory();
  StepEffects(neurons_, SIM_NeuralFactory::LIST_VOTER);
  SIM_GetVoterManager()->NextTurn();
  SIM_NeuralEffect::FirstCalc = false;
}

void SIM_Simulation::ProcessNeuralNet(int32_t currentTurn) {
  SIM_Neuron* year = GetGlobal(GLOBAL_YEAR);
  if (year != nullptr) {
    year->SetBaseValue(static_cast<float>(currentTurn) / SIM_GameState::kTurnsPerYear);
    year->CalculateValue();
  }
  // Every effect steps from its host's value at the end of the last turn;
  // then each neuron recalculates and at once feeds the neurons after it.
  StepEffects(neurons_, SIM_NeuralFactory::LIST_ALL, true);
  RecalculateNeurons(neurons_);
  GetDebug()->Debug("Debug::neural processing complete");
}

void SIM_Simulation::VisitNeuralPassMemory(
    const std::function<void(const void*, size_t)>& visit) const {
  visit(neurons_.data(), neurons_.size() * sizeof(SIM_Neuron*));
  SIM_GetNeuralFactory()->VisitTurnMemory(neurons_, visit);
}
