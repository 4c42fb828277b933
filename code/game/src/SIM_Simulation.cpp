#include "SIM_Simulation.h"

#include "GDebugEngine.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_SituationManager.h"
#include "SIM_VoterManager.h"
#include "TalmericTimer.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Type codes in processing order: the whole network, the core side and the
// voter side. Code 11 is no kind but keeps its place.
constexpr int32_t kAllOrder[] = {0, 1, 2, 11, 10, 8, 9, 5, 18, 4, 12, 6, 15, 16, 7, 13, 14, 17, 3};
constexpr int32_t kCoreOrder[] = {0, 1, 2, 11, 10, 8, 9, 5, 4, 12, 6, 15};
constexpr int32_t kVoterOrder[] = {16, 7, 13, 14, 17, 3, 18};
constexpr int32_t kTypeCodeCount = 19;

// Effects into voters, voter groups and their neurons belong to the voter
// side; effects into perceptions stay on the core side.
bool IsVoterSideTarget(int32_t type) {
  return type == SIM_Neuron::NEURON_VOTER || type == SIM_Neuron::NEURON_VOTERTYPE ||
         type == SIM_Neuron::NEURON_VOTERTYPE_FREQ || type == SIM_Neuron::NEURON_VOTERTYPE_INCOME ||
         type == SIM_Neuron::NEURON_VOTER_INCOME || type == SIM_Neuron::NEURON_VOTERTYPE_CYNICISM;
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

void RecalculateNeurons(const std::vector<SIM_Neuron*>& neurons) {
  for (size_t i = 0; i < neurons.size(); ++i) {
    SIM_Neuron* neuron = neurons[i];
    neuron->CalculateValue();
    neuron->UpdateHistory();
  }
}

void StepEffects(const std::vector<SIM_NeuralEffect*>& effects) {
  SIM_NeuralEffect::NextTurnAll(effects.data(), effects.size());
}

// Counts 64-byte lines once each.
class LineCounter {
 public:
  void Add(const void* start, size_t bytes) {
    if (start == nullptr || bytes == 0) return;
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) / kLine;
    const uintptr_t last = (reinterpret_cast<uintptr_t>(start) + bytes - 1) / kLine;
    for (uintptr_t line = first; line <= last; ++line) lines_.insert(line);
  }
  template <typename T>
  void AddBuffer(const std::vector<T>& list) {
    Add(list.data(), list.size() * sizeof(T));
  }
  size_t Bytes() const { return lines_.size() * kLine; }

 private:
  static constexpr uintptr_t kLine = 64;
  std::unordered_set<uintptr_t> lines_;
};

}  // namespace

SIM_Simulation::SIM_Simulation() = default;

SIM_Simulation::~SIM_Simulation() {
  // At exit the owned neurons go without unlinking: the whole network goes.
  SIM_Neuron::BIgnoreAll = true;
}

// --- Registration ------------------------------------------------------------

void SIM_Simulation::AddNeuron(SIM_Neuron* neuron) { neurons_.push_back(neuron); }

void SIM_Simulation::RemoveNeuron(SIM_Neuron* neuron) {
  // A neuron that is gone must not stay in any processing list.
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

void SIM_Simulation::ClearRandomNeurons() {
  for (const auto& neuron : randomNeurons_) RemoveNeuron(neuron.get());
  randomNeurons_.clear();
}

void SIM_Simulation::AddNeuralEffect(SIM_NeuralEffect* effect) { effects_.push_back(effect); }

void SIM_Simulation::RemoveNeuralEffect(SIM_NeuralEffect* effect) {
  // An effect given back to the pool must not stay in the pre-run's lists.
  EraseAll(effects_, effect);
  EraseAll(coreEffects_, effect);
  EraseAll(voterEffects_, effect);
}

void SIM_Simulation::RemoveNeuralEffects(const std::vector<SIM_NeuralEffect*>& effects) {
  if (effects.empty()) return;
  if (effects.size() == 1) {
    RemoveNeuralEffect(effects.front());
    return;
  }
  const std::unordered_set<const SIM_NeuralEffect*> gone(effects.begin(), effects.end());
  EraseAllOf(effects_, gone);
  EraseAllOf(coreEffects_, gone);
  EraseAllOf(voterEffects_, gone);
}

SIM_Neuron* SIM_Simulation::GetGlobal(int32_t slot) const {
  if (slot < 0 || slot >= kGlobalNeuronCount) return nullptr;
  return globals_[slot].get();
}

void SIM_Simulation::ClearNetworkLists() {
  coreNeurons_.clear();
  coreEffects_.clear();
  voterNeurons_.clear();
  voterEffects_.clear();
  neurons_.clear();
  effects_.clear();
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

  coreEffects_.clear();
  voterEffects_.clear();
  for (SIM_NeuralEffect* effect : effects_) {
    const SIM_Neuron* target = effect->GetTarget();
    if (target != nullptr && IsVoterSideTarget(target->GetType())) {
      voterEffects_.push_back(effect);
    } else {
      coreEffects_.push_back(effect);
    }
  }
}

// --- Runs of the network -----------------------------------------------------

void SIM_Simulation::PreCalcCoreSimulation() {
  GetDebug()->Debug("Starting PreCalcCoreSimulation...");
  TalmericTimer timer;
  timer.StartTimer();
  for (int32_t round = 0; round < kPreRunRounds; ++round) {
    RecalculateNeurons(coreNeurons_);
    StepEffects(coreEffects_);
    SIM_GetVoterManager()->PreSimulatedNextTurn();
    SIM_GetSituationsManager()->NextTurn();
  }
  timer.Update();
  GetDebug()->Debug("\n\nPreCalcCoreSimulation time: %.2f seconds\n\n", timer.Total / 1000.0);

  RecalculateNeurons(voterNeurons_);
  SIM_NeuralEffect::FirstCalc = true;
  StepEffects(voterEffects_);
  SIM_GetVoterManager()->NextTurn();
  SIM_NeuralEffect::FirstCalc = false;
}

void SIM_Simulation::ProcessNeuralNet(int32_t currentTurn) {
  SIM_Neuron* year = GetGlobal(GLOBAL_YEAR);
  if (year != nullptr) {
    year->SetBaseValue(static_cast<float>(currentTurn) * kYearsPerTurn);
    year->CalculateValue();
  }
  // Every effect steps from its host's value at the end of the last turn;
  // then each neuron recalculates and at once feeds the neurons after it.
  StepEffects(effects_);
  RecalculateNeurons(neurons_);
  GetDebug()->Debug("Debug::neural processing complete");
}

size_t SIM_Simulation::NeuralPassFootprint() const {
  LineCounter lines;
  lines.AddBuffer(effects_);
  lines.AddBuffer(neurons_);
  std::vector<std::pair<const void*, size_t>> ranges;
  for (const SIM_NeuralEffect* effect : effects_) effect->AddFootprint(ranges);
  for (const auto& range : ranges) lines.Add(range.first, range.second);
  for (const SIM_Neuron* neuron : neurons_) {
    lines.Add(neuron, sizeof(SIM_Neuron));
    lines.AddBuffer(neuron->GetInputs());
    lines.AddBuffer(neuron->GetOutputs());
    lines.AddBuffer(neuron->GetPrerequisites());
  }
  return lines.Bytes();
}

SIM_Simulation* SIM_GetSimulation() {
  static SIM_Simulation instance;
  return &instance;
}
