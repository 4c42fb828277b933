/*
 * Works out a neuron's value each turn by combining its inputs' outputs, adding the base value,
 * applying prerequisites and limits, and pushing the result into its outgoing effects through the
 * factory, where its targets read it. A registry shared by all neurons keeps them in construction
 * order and indexes them by name; a name change also makes the factory rebind equation operands.
 * Effects are held in both the host's outputs and the target's inputs, so removal has to detach
 * both ends before an effect goes back to the factory. The rest keeps a short history of values
 * and turns content cells into effects, base values or prerequisites.
 */
#include "SIM_Neuron.h"

#include "CSV.h"
#include "GRandom.h"
#include "SIM_ContentTables.h"
#include "SIM_NetworkLists.h"
#include "SIM_NeuralEffect.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

// Plain pointers that own nothing: a neuron takes itself out in its destructor, or ForgetAll drops
// them all at once.
struct SIM_Neuron::Registry {
  std::vector<SIM_Neuron*> all;
  // The name-lookup index: every neuron of all by name, in that order.
  std::unordered_map<std::string, std::vector<SIM_Neuron*>> byName;
  // Names already reported missing: a typo is reported once, not every turn.
  std::unordered_set<std::string> reportedMissing;
};

// While set, destructors unlink nothing and the name index stays as it is, so the registry keeps
// pointers to destroyed neurons until ForgetAll empties it. A neuron named meanwhile gets its name
// but no look-up finds it.
bool SIM_Neuron::BIgnoreAll = false;

namespace {

// The longest name and equation an effect cell may carry.
constexpr size_t kEffectCellTokenLimit = 2047;
// The longest "Failed to find" report.
constexpr size_t kMissingReportLimit = 255;

// Not reset by ForgetAll, so a higher serial means a later construction across games too.
uint64_t gNextSerial = 0;
// One bit for each entry of the active history.
constexpr uint64_t kActiveHistoryMask = (uint64_t{1} << SIM_Neuron::kHistorySize) - 1;

// The head moves backwards, so the newest entry is at the head and older ones follow at rising
// slots; from slot 0 it wraps to the last.
inline uint8_t RingPush(uint8_t head) {
  return head == 0 ? static_cast<uint8_t>(SIM_Neuron::kHistorySize - 1)
                   : static_cast<uint8_t>(head - 1);
}

// Removes every occurrence and keeps the order of the rest, which matters because input order is
// also the order of the laid-out outputs.
template <typename T>
void EraseAll(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void ReportMissing(bool asError, const std::string& missing, const std::string& owner) {
  std::string text = "Failed to find " + missing + " for " + owner + ",";
  text.resize(Utf8CutBytes(text, kMissingReportLimit));
  if (asError) {
    TalmericError(text.c_str(), __FILE__, __LINE__);
  } else {
    TalmericWarning(text.c_str(), __FILE__, __LINE__);
  }
}

// The copy lets a parsed cell outlive the CSV it was read from.
std::string CutToken(const char* token) {
  std::string text = token;
  text.resize(Utf8CutBytes(text, kEffectCellTokenLimit));
  return text;
}

}  // namespace

// --- Registry and names ------------------------------------------------------

// Never destroyed, like the simulation and the effect pool: whatever order
// the neurons' owners die in at exit, every neuron unlinks from live lists.
SIM_Neuron::Registry& SIM_Neuron::TheRegistry() {
  static Registry* const registry = new Registry();
  return *registry;
}

const std::vector<SIM_Neuron*>& SIM_Neuron::GetAll() { return TheRegistry().all; }

// Frees no neuron. Forgetting the reported names lets the same missing name be reported again
// afterwards.
void SIM_Neuron::ForgetAll() {
  Registry& registry = TheRegistry();
  registry.all.clear();
  registry.byName.clear();
  registry.reportedMissing.clear();
}

SIM_Neuron::SIM_Neuron() {
  serial_ = ++gNextSerial;
  TheRegistry().all.push_back(this);
}

SIM_Neuron::~SIM_Neuron() {
  // A whole-network release clears every list itself.
  if (BIgnoreAll) return;
  // The effects go first, while the neuron is still whole and their other ends can be reached.
  DeleteMidSimulation();
  SIM_GetNeuralFactory()->ForgetHost(this);
  EraseAll(TheRegistry().all, this);
  // Comes before the memory goes: named operands read straight from a neuron's value, and this
  // rebinds them once the neuron is out of the index.
  UnindexName();
}

// The silent look-up. With several neurons of one name it gives the one constructed first,
// whatever order they were named in.
SIM_Neuron* SIM_Neuron::FindFirstNamed(const std::string& name) {
  const Registry& registry = TheRegistry();
  auto found = registry.byName.find(name);
  if (found == registry.byName.end() || found->second.empty()) return nullptr;
  return found->second.front();
}

SIM_Neuron* SIM_Neuron::GetNeuronFromName(const std::string& name) {
  SIM_Neuron* neuron = FindFirstNamed(name);
  // The insert succeeds only the first time a name is missing. A neuron that gets the name later
  // is still found, since the index is asked first.
  if (neuron == nullptr && TheRegistry().reportedMissing.insert(name).second) {
    TalmericWarning("Failed to find neuron", __FILE__, __LINE__);
  }
  return neuron;
}

void SIM_Neuron::SetName(const std::string& name) {
  if (name == name_) return;
  // Must run before the name changes, because it finds the index entry by the old name.
  UnindexName();
  name_ = name;
  IndexName();
}

void SIM_Neuron::IndexName() {
  // An unnamed neuron is found by no look-up.
  if (name_.empty() || BIgnoreAll) return;
  std::vector<SIM_Neuron*>& list = TheRegistry().byName[name_];
  // Ordered by serial, not by time of naming: with serials 3 and 9 listed, renaming neuron 5 puts
  // it between them and 3 stays the first match.
  auto at =
      std::upper_bound(list.begin(), list.end(), serial_,
                       [](uint64_t serial, const SIM_Neuron* n) { return serial < n->serial_; });
  list.insert(at, this);
  SIM_GetNeuralFactory()->RebindName(name_);
}

void SIM_Neuron::UnindexName() {
  if (name_.empty() || BIgnoreAll) return;
  auto& byName = TheRegistry().byName;
  auto found = byName.find(name_);
  if (found == byName.end()) return;
  EraseAll(found->second, this);
  if (found->second.empty()) byName.erase(found);
  SIM_GetNeuralFactory()->RebindName(name_);
}

// --- Calculation -------------------------------------------------------------

float SIM_Neuron::CalculateValue() {
  // A plain sum can use the factory's compact arrays. Products and neurons with their own input
  // rules go effect by effect, and only the latter call IsApplicable and this class's GetEffect.
  const bool product = combineMode_ == COMBINE_PRODUCT;
  if (!ownInputRules_ && !product) return FinishValue(SIM_GetNeuralFactory()->SumInputs(*this));
  // A product starts at 1, so without usable inputs the result is 1 plus the base value; a sum
  // starts at 0.
  float value = product ? 1.0f : 0.0f;
  for (SIM_NeuralEffect* effect : inputs_) {
    if (ownInputRules_ && !IsApplicable(effect)) continue;
    const float contribution = ownInputRules_ ? GetEffect(effect) : effect->GetEffect();
    // A sum takes each effect's output whether or not its host is active. For a product, outputs
    // 0.5 and 0.8 from active hosts with base 0.1 give 0.4 + 0.1 = 0.5.
    if (!product) {
      value += contribution;
    } else if (effect->GetHost() != nullptr && effect->GetHost()->active_) {
      // An inactive host's effect is skipped, not multiplied in as 0.
      value *= contribution;
    }
  }
  return FinishValue(value);
}

// The order matters. An inactive prerequisite zeroes the base value too, but the limits still
// apply afterwards: with a minimum of 0.2 the neuron ends at 0.2, not 0. NaN goes before the
// limits because comparisons with NaN are false and would let it through. If the limits cross, the
// maximum wins.
float SIM_Neuron::FinishValue(float value) {
  value += baseValue_;
  if (!PreRequisitesOk()) value = 0.0f;
  value = NoNaN(value);
  if (value < minimum_) value = minimum_;
  if (value > maximum_) value = maximum_;
  value_ = value;
  // The value is stored first, since the push reads it from value_.
  UpdateOutputs();
  return value;
}

bool SIM_Neuron::IsApplicable(SIM_NeuralEffect* /*effect*/) { return true; }

float SIM_Neuron::GetEffect(SIM_NeuralEffect* effect) { return effect->GetEffect(); }

void SIM_Neuron::UpdateOutputs() { SIM_GetNeuralFactory()->PushValue(*this, value_); }

// Looks only at the active flags, not at values; a neuron without prerequisites passes.
bool SIM_Neuron::PreRequisitesOk() const {
  for (const SIM_Neuron* neuron : prerequisites_) {
    if (!neuron->active_) return false;
  }
  return true;
}

// --- Lists -------------------------------------------------------------------

// A changed list takes the neuron off its laid-out runs until the next layout.
void SIM_Neuron::AddInput(SIM_NeuralEffect* effect) {
  inputs_.push_back(effect);
  SIM_GetNeuralFactory()->InputsChanged(*this);
}
// The place counts in the list without the effect: moving A to place 1 in A, B, C gives B, A, C. A
// place past the end means last, and an effect that is not an input changes nothing.
void SIM_Neuron::MoveInput(SIM_NeuralEffect* effect, size_t place) {
  const auto at = std::find(inputs_.begin(), inputs_.end(), effect);
  if (at == inputs_.end()) return;
  inputs_.erase(at);
  inputs_.insert(inputs_.begin() + static_cast<std::ptrdiff_t>(std::min(place, inputs_.size())),
                 effect);
  SIM_GetNeuralFactory()->InputsChanged(*this);
}
void SIM_Neuron::AddOutput(SIM_NeuralEffect* effect) {
  outputs_.push_back(effect);
  SIM_GetNeuralFactory()->OutputsChanged(*this);
}
void SIM_Neuron::RemoveInput(SIM_NeuralEffect* effect) {
  EraseAll(inputs_, effect);
  SIM_GetNeuralFactory()->InputsChanged(*this);
}
void SIM_Neuron::RemoveOutput(SIM_NeuralEffect* effect) {
  EraseAll(outputs_, effect);
  SIM_GetNeuralFactory()->OutputsChanged(*this);
}
// The pointer must not be null, as PreRequisitesOk reads each entry unchecked. Adding a neuron
// twice is allowed, and one removal takes out both.
void SIM_Neuron::AddPrerequisite(SIM_Neuron* neuron) { prerequisites_.push_back(neuron); }
void SIM_Neuron::RemovePrerequisite(SIM_Neuron* neuron) { EraseAll(prerequisites_, neuron); }

SIM_NeuralEffect* SIM_Neuron::GetInputFromHost(const SIM_Neuron* host) const {
  for (SIM_NeuralEffect* effect : inputs_) {
    if (effect->GetHost() == host) return effect;
  }
  return nullptr;
}

// The argument is matched against the effects' targets; the first match in list order wins.
SIM_NeuralEffect* SIM_Neuron::GetOutputFromHost(const SIM_Neuron* target) const {
  for (SIM_NeuralEffect* effect : outputs_) {
    if (effect->GetTarget() == target) return effect;
  }
  return nullptr;
}

SIM_NeuralEffect* SIM_Neuron::GetInputFromName(const std::string& name) const {
  for (SIM_NeuralEffect* effect : inputs_) {
    if (effect->GetHost() != nullptr && effect->GetHost()->name_ == name) return effect;
  }
  return nullptr;
}

void SIM_Neuron::ClearOutputs() {
  std::vector<SIM_NeuralEffect*> outputs;
  // The neuron's own list is emptied first; the local copy then drives the clean-up. Effects are
  // given back last, after the targets and the network lists have dropped their pointers.
  outputs.swap(outputs_);
  SIM_GetNeuralFactory()->OutputsChanged(*this);
  for (SIM_NeuralEffect* effect : outputs) {
    if (effect->GetTarget() != nullptr) effect->GetTarget()->RemoveInput(effect);
  }
  SIM_GetNetworkLists()->RemoveNeuralEffects(outputs);
  for (SIM_NeuralEffect* effect : outputs) SIM_GetNeuralFactory()->DeleteEffect(effect);
}

void SIM_Neuron::DeleteMidSimulation() {
  // Effects in both directions go: a deleted neuron must leave no effect
  // that reads or writes it.
  std::vector<SIM_NeuralEffect*> effects;
  effects.swap(outputs_);
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  factory->OutputsChanged(*this);
  factory->InputsChanged(*this);
  for (SIM_NeuralEffect* effect : effects) {
    SIM_Neuron* target = effect->GetTarget();
    // A link to itself needs no removal here, as inputs_ is cleared whole below.
    if (target != nullptr && target != this) target->RemoveInput(effect);
  }
  for (SIM_NeuralEffect* effect : inputs_) {
    SIM_Neuron* host = effect->GetHost();
    if (host != nullptr && host != this) host->RemoveOutput(effect);
    // A link from the neuron to itself is already in the list.
    if (host != this) effects.push_back(effect);
  }
  inputs_.clear();
  SIM_NetworkLists* lists = SIM_GetNetworkLists();
  lists->RemoveNeuralEffects(effects);
  for (SIM_NeuralEffect* effect : effects) factory->DeleteEffect(effect);
  lists->RemoveNeuron(this);
  // A prerequisite keeps no record of who depends on it, so every neuron is searched; a pointer
  // left behind would be read at the next calculation.
  for (SIM_Neuron* neuron : TheRegistry().all) {
    if (!neuron->prerequisites_.empty()) neuron->RemovePrerequisite(this);
  }
}

// --- History -----------------------------------------------------------------

int32_t SIM_Neuron::HistorySlot(int32_t index) const {
  // Index 0 is the newest entry. With the head at the last slot, index 1 wraps to slot 0. One
  // subtraction is enough because callers check the index first.
  const int32_t slot = historyHead_ + index;
  return slot >= kHistorySize ? slot - kHistorySize : slot;
}

// Values go into a ring, but the active flags are shifted instead: bit 0 is the newest turn, and
// the mask drops the oldest.
void SIM_Neuron::UpdateHistory() {
  historyHead_ = RingPush(historyHead_);
  activeBits_ = ((activeBits_ << 1) | (active_ ? 1u : 0u)) & kActiveHistoryMask;
  // The history shows -1..1 even for neurons with a wider range.
  float v = value_;
  if (v < -1.0f) v = -1.0f;
  if (v > 1.0f) v = 1.0f;
  valueHistory_[historyHead_] = v;
}

// Fills the whole history as if the present state had always held. A positive spread gives each
// entry its own random offset; an inactive neuron gets zeros and draws no random numbers.
void SIM_Neuron::BackProjectHistory(float spread) {
  historyHead_ = 0;
  activeBits_ = active_ ? kActiveHistoryMask : 0;
  for (int32_t i = 0; i < kHistorySize; ++i) {
    if (spread > 0.0f) {
      valueHistory_[i] = active_ ? value_ + GRandom::RandReal(-spread, spread) : 0.0f;
    } else {
      valueHistory_[i] = active_ ? value_ : 0.0f;
    }
  }
}

float SIM_Neuron::GetHistory(int32_t index) const {
  if (index < 0 || index >= kHistorySize) return 0.0f;
  return valueHistory_[HistorySlot(index)];
}

void SIM_Neuron::SetHistory(int32_t index, float value) {
  if (index < 0 || index >= kHistorySize) return;
  valueHistory_[HistorySlot(index)] = NoNaN(value);
}

bool SIM_Neuron::GetActiveHistory(int32_t index) const {
  if (index < 0 || index >= kHistorySize) return false;
  // The bit number is the age itself, so the ring's head plays no part.
  return (activeBits_ >> index) & 1u;
}

void SIM_Neuron::SetActiveHistory(int32_t index, bool active) {
  if (index < 0 || index >= kHistorySize) return;
  // The 64-bit one is needed for shifts past bit 31.
  const uint64_t bit = uint64_t{1} << index;
  activeBits_ = active ? (activeBits_ | bit) : (activeBits_ & ~bit);
}

// --- Values ------------------------------------------------------------------

void SIM_Neuron::SetValue(float value) { value_ = NoNaN(value); }
void SIM_Neuron::SetBaseValue(float value) { baseValue_ = NoNaN(value); }
// A new limit does not touch the current value; it takes hold at the next FinishValue.
void SIM_Neuron::SetMin(float minimum) { minimum_ = NoNaN(minimum); }
void SIM_Neuron::SetMax(float maximum) { maximum_ = NoNaN(maximum); }

// --- Content cells -----------------------------------------------------------

void SIM_Neuron::AddInputFromString(const std::string& cell) {
  // A cell without a comma, an empty one included, is skipped silently. The forms are
  // "_random_,lower,upper", "_default_,value", "_prereq_,name" and otherwise
  // "host,equation,inertia".
  if (cell.find(',') == std::string::npos) return;
  CSV csv;
  csv.Initialise(cell.c_str(), ',');
  const std::string first = csv.GetNextString();
  if (first == "_random_") {
    // Read in separate statements because each read moves the CSV on, and the order in which call
    // arguments are evaluated is not fixed.
    const float lower = csv.GetNextFloat();
    const float upper = csv.GetNextFloat();
    SIM_RandomNeuron* random =
        SIM_GetNetworkLists()->AddRandomNeuron(std::make_unique<SIM_RandomNeuron>(lower, upper));
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(random, this, 1.0f, 1.0f);
    effect->SetFunction("0+(1.0*x)");
    return;
  }
  if (first == "_default_") {
    // Replaces the base value, so the last such cell wins.
    SetBaseValue(csv.GetNextFloat());
    return;
  }
  if (first == "_prereq_") {
    SIM_Neuron* neuron = GetNeuronFromName(csv.GetNextString());
    TalmericAssert(neuron != nullptr, __FILE__, __LINE__, "pneuron");
    if (neuron != nullptr) prerequisites_.push_back(neuron);
    return;
  }
  const std::string equation = csv.GetNextString();
  const int32_t inertia = csv.GetNextInt();
  SIM_Neuron* host = GetNeuronFromName(first);
  // The host must already exist when the cell is read, as nothing retries the link later.
  if (host == nullptr) {
    ReportMissing(true, first, name_);
    return;
  }
  SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
  effect->Initialise(host, this, 1.0f, 0.0f);
  effect->SetFunction(equation.c_str());
  if (inertia != 0) effect->SetInertialDrag(inertia);
}

// The reverse of AddInputFromString: this neuron is the host and the cell names the target.
void SIM_Neuron::AddEffectFromString(const std::string& cell) {
  if (cell.find(',') == std::string::npos) return;
  SIM_ContentTables::AddEffect(this, SIM_ContentTables::ParseEffectCell(cell));
}

// Touches no neuron, so a cell can be parsed before its target exists and the result used for many
// hosts. "Crime,0+(0.5*x),4" gives target Crime, that equation and inertia 4.
SIM_ContentTables::EffectCell SIM_ContentTables::ParseEffectCell(const std::string& cell) {
  CSV csv;
  csv.Initialise(cell.c_str(), ',');
  EffectCell parsed;
  parsed.target = CutToken(csv.GetNextToken());
  parsed.equation = CutToken(csv.GetNextToken());
  parsed.inertia = csv.GetNextInt();
  return parsed;
}

// A compiled equation must come from the same text as the cell and from the factory's current
// EquationGeneration, or it reads an earlier game's names. With null the text is set through
// SetFunction.
void SIM_ContentTables::AddEffect(SIM_Neuron* host, const EffectCell& cell,
                                  const SIM_NeuralEquation* compiled) {
  SIM_Neuron* target = SIM_Neuron::GetNeuronFromName(cell.target);
  if (target == nullptr) {
    ReportMissing(false, cell.target, host->GetName());
    return;
  }
  SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
  effect->Initialise(host, target, 1.0f, 0.0f);
  if (compiled != nullptr) {
    effect->SetCompiledFunction(compiled, cell.equation.c_str());
  } else {
    effect->SetFunction(cell.equation.c_str());
  }
  if (cell.inertia != 0) effect->SetInertialDrag(cell.inertia);
}

// --- SIM_RandomNeuron --------------------------------------------------------

SIM_RandomNeuron::SIM_RandomNeuron(float lower, float upper) : upper_(upper), lower_(lower) {
  // Every random neuron shares this name, so a look-up by name finds only the oldest.
  SetName("random");
  SetGUIName("random");
  SetType(NEURON_RANDOM);
  SetActive(true);
  SetHidden(true);
}

// A fresh draw on each call, in place of the usual calculation: inputs, base value, prerequisites
// and limits play no part. The value is set before the push that reads it.
float SIM_RandomNeuron::CalculateValue() {
  SetValue(GRandom::RandReal(lower_, upper_));
  UpdateOutputs();
  return GetValue();
}
