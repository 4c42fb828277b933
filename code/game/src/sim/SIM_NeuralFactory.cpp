#include "SIM_NeuralFactory.h"

#include "SIM_EffectKernel.h"
#include "SIM_NetworkLists.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cstring>

// A host's run of states: its effects in the core list, then those in the
// voter-side list, then the rest.
struct SIM_NeuralFactory::Run {
  SIM_Neuron* host;
  int32_t begin;
  int32_t core;
  int32_t voter;
  int32_t other;
  // Each part starts with its plain effects whose output the pass
  // overwrites, then its other plain effects, then the rest.
  int32_t overwritten[3];
  int32_t plain[3];
  // The parts still hold as laid out: every state of the run is live, in
  // its part's list, as plain as it was and bound to the same target. A
  // run that no longer holds is taken effect by effect until the next
  // layout.
  bool sorted;
  // While the pre-run keeps outputs: the touch count at which the run's
  // plain outputs were last worked out whole (by a push, or by a step of
  // its core part), and the host as they saw it. 0: never.
  uint64_t keptAt = 0;
  SIM_HostView keptView{};
  // The kept outputs came from a push: no inertia has recorded since.
  bool keptByPush = false;

  int32_t PartBegin(int32_t part) const {
    return begin + (part > 0 ? core : 0) + (part > 1 ? voter : 0);
  }
  int32_t PartSize(int32_t part) const { return part == 0 ? core : part == 1 ? voter : other; }
};

// The laid-out run holding a state, found by the runs' order.
void SIM_EffectKernel::Unsort(int32_t state) {
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  factory->NoteTouch();
  if (state < 0 || state >= factory->laidOut_) return;
  std::vector<SIM_NeuralFactory::Run>& runs = factory->runs_;
  auto after =
      std::upper_bound(runs.begin(), runs.end(), state,
                       [](int32_t s, const SIM_NeuralFactory::Run& run) { return s < run.begin; });
  if (after != runs.begin()) std::prev(after)->sorted = false;
}

// --- SIM_NeuralFactory: the pool ---------------------------------------------

struct SIM_NeuralFactory::Overflow {
  SIM_NeuralEffect effect;
};

SIM_NeuralFactory::SIM_NeuralFactory()
    // A plain array: slots are reset when handed out, so the memory of
    // slots never used is never touched.
    : slots_(new SIM_NeuralEffect[kPoolSize]), inUse_(kPoolSize, 0), equations_(*this) {
  arrays_.slots = slots_.get();
  // The in-order part never reaches the last slot: it is found free later.
  freeSlots_.push(kPoolSize - 1);
}

SIM_NeuralFactory::~SIM_NeuralFactory() = default;

SIM_NeuralEffect& SIM_NeuralFactory::EffectAt(int32_t slot) {
  if (slot < kPoolSize) return slots_[slot];
  return overflow_[slot - kPoolSize]->effect;
}

void SIM_NeuralFactory::RefreshArrays() {
  arrays_.states = states_.data();
  arrays_.outputs = outputs_.data();
  arrays_.slotOf = slotOf_.data();
  arrays_.histories = histories_.data();
}

void SIM_NeuralFactory::GiveHistoryBlock(SIM_NeuralEffect& effect) {
  SIM_EffectState& s = states_[effect.state_];
  s.history = static_cast<int32_t>(histories_.size() / SIM_NeuralEffect::kHistorySize);
  histories_.insert(histories_.end(), effect.history_,
                    effect.history_ + SIM_NeuralEffect::kHistorySize);
  RefreshArrays();
}

int32_t SIM_NeuralFactory::NewState() {
  states_.emplace_back();
  states_.back().out = static_cast<int32_t>(outputs_.size());
  outputs_.push_back(0.0f);
  slotOf_.push_back(-1);
  RefreshArrays();
  return static_cast<int32_t>(states_.size() - 1);
}

SIM_NeuralEffect* SIM_NeuralFactory::CreateEffect() {
  SIM_NeuralEffect* effect;
  if (handedInOrder_ <= kPoolSize - 2) {
    const int32_t slot = handedInOrder_++;
    inUse_[slot] = 1;
    effect = &slots_[slot];
    effect->slot_ = slot;
  } else if (!freeSlots_.empty()) {
    const int32_t slot = freeSlots_.top();
    freeSlots_.pop();
    inUse_[slot] = 1;
    effect = &slots_[slot];
    effect->slot_ = slot;
  } else {
    int32_t k;
    if (!freeOverflow_.empty()) {
      k = freeOverflow_.back();
      freeOverflow_.pop_back();
    } else {
      k = static_cast<int32_t>(overflow_.size());
      overflow_.emplace_back();
    }
    overflow_[k] = std::make_unique<Overflow>();
    effect = &overflow_[k]->effect;
    effect->slot_ = kPoolSize + k;
  }
  ++inUseCount_;
  effect->state_ = NewState();
  slotOf_[effect->state_] = effect->slot_;
  effect->OnCreate();
  return effect;
}

void SIM_NeuralFactory::CreateLinks(const LinkSpec* links, size_t count, float start,
                                    const SIM_NeuralEquation* equation, const char* text,
                                    SIM_NeuralEffect** made) {
  // The batch is taken in one go only where every effect comes from the
  // pool's in-order part, has both its ends and an equation that reports
  // nothing; otherwise one by one, with the reports.
  bool together = equation != nullptr && !equation->invalid &&
                  static_cast<size_t>(handedInOrder_) + count <= static_cast<size_t>(kPoolSize - 1);
  for (size_t i = 0; together && i < count; ++i)
    together = links[i].host != nullptr && links[i].target != nullptr;
  if (!together) {
    for (size_t i = 0; i < count; ++i) {
      SIM_NeuralEffect* effect = CreateEffect();
      effect->Initialise(links[i].host, links[i].target, links[i].multiplier, start);
      if (equation != nullptr) {
        effect->SetCompiledFunction(equation, text);
      } else {
        effect->SetFunction(text);
      }
      made[i] = effect;
    }
    return;
  }
  if (count == 0) return;

  // A target of few batches' worth of inputs grows its list once: a
  // voter's batch has two targets, the voter and its income neuron.
  constexpr size_t kFewTargets = 4;
  SIM_Neuron* targets[kFewTargets] = {};
  size_t inputs[kFewTargets] = {};
  size_t distinct = 0;
  for (size_t i = 0; i < count && distinct <= kFewTargets; ++i) {
    size_t t = 0;
    while (t < distinct && targets[t] != links[i].target) ++t;
    if (t == kFewTargets) {
      distinct = kFewTargets + 1;
    } else {
      if (t == distinct) targets[distinct++] = links[i].target;
      ++inputs[t];
    }
  }
  for (size_t t = 0; t < distinct && distinct <= kFewTargets; ++t)
    targets[t]->inputs_.reserve(targets[t]->inputs_.size() + inputs[t]);

  const int32_t firstSlot = handedInOrder_;
  const size_t firstState = states_.size();
  const size_t firstOut = outputs_.size();
  handedInOrder_ += static_cast<int32_t>(count);
  inUseCount_ += static_cast<int32_t>(count);
  states_.resize(firstState + count);
  outputs_.resize(firstOut + count, 0.0f);
  slotOf_.resize(firstState + count);
  RefreshArrays();

  // What CreateEffect, Initialise and SetCompiledFunction leave in every
  // effect of the batch alike.
  SIM_EffectState blank{};
  blank.equation = equation;
  blank.input = NoNaN(start);
  blank.desired = blank.input;
  blank.history = -1;
  blank.flags = equation->MayFault() ? kStateMayFault : 0;
  // Every effect takes the origin the first one notes.
  SIM_NeuralEffect& first = slots_[firstSlot];
  NoteOrigin(first);
  const int32_t originFile = first.originFile_;
  const int32_t originLine = first.originLine_;

  SIM_NetworkLists* lists = SIM_GetNetworkLists();
  for (size_t i = 0; i < count; ++i) {
    const int32_t slot = firstSlot + static_cast<int32_t>(i);
    const int32_t state = static_cast<int32_t>(firstState + i);
    inUse_[slot] = 1;
    slotOf_[state] = slot;
    SIM_EffectState& s = states_[state];
    s = blank;
    s.multiplier = NoNaN(links[i].multiplier);
    s.out = static_cast<int32_t>(firstOut + i);
    SIM_NeuralEffect& effect = slots_[slot];
    effect.slot_ = slot;
    effect.state_ = state;
    effect.host_ = links[i].host;
    effect.target_ = links[i].target;
    effect.delay_ = 0;
    effect.inertia_ = 0;
    effect.originFile_ = originFile;
    effect.originLine_ = originLine;
    effect.reported_ = 0;
    std::memset(effect.history_, 0, sizeof(effect.history_));
    links[i].host->outputs_.push_back(&effect);
    OutputsChanged(*links[i].host);
    links[i].target->inputs_.push_back(&effect);
    InputsChanged(*links[i].target);
    made[i] = &effect;
  }
  // The lists take the batch in its order, as they take each effect made.
  lists->AddNeuralEffects(made, count);
}

void SIM_NeuralFactory::DeleteEffect(SIM_NeuralEffect* effect) {
  if (effect == nullptr) return;
  const int32_t slot = effect->slot_;
  if (slot >= kPoolSize) {
    const int32_t k = slot - kPoolSize;
    if (k >= static_cast<int32_t>(overflow_.size()) || !overflow_[k] ||
        &overflow_[k]->effect != effect) {
      return;
    }
  } else if (slot < 0 || &slots_[slot] != effect || !inUse_[slot]) {
    // A slot given back twice must not be handed out twice.
    return;
  }
  SIM_EffectKernel::Unsort(effect->state_);
  states_[effect->state_].flags = kStateDead;
  ++deadStates_;
  --inUseCount_;
  if (slot >= kPoolSize) {
    overflow_[slot - kPoolSize].reset();
    freeOverflow_.push_back(slot - kPoolSize);
  } else {
    inUse_[slot] = 0;
    freeSlots_.push(slot);
  }
}

void SIM_NeuralFactory::Clear() {
  std::fill(inUse_.begin(), inUse_.end(), 0);
  handedInOrder_ = 0;
  inUseCount_ = 0;
  freeSlots_ = {};
  freeSlots_.push(kPoolSize - 1);
  overflow_.clear();
  freeOverflow_.clear();
  equations_.Clear();
  ++equationGeneration_;
  lastTextEquation_ = nullptr;
  lastText_.clear();
  originFiles_.clear();
  originIndex_.clear();
  lastOrigin_ = -1;
  states_.clear();
  slotOf_.clear();
  outputs_.clear();
  histories_.clear();
  RefreshArrays();
  runs_.clear();
  laidOut_ = 0;
  deadStates_ = 0;
  layoutDirty_ = false;
  ++layoutEpoch_;
}

// --- SIM_NeuralFactory: equations and where they came from -------------------

const SIM_NeuralEquation* SIM_NeuralFactory::Compile(const char* cleaned) {
  return equations_.Compile(cleaned);
}

const SIM_NeuralEquation* SIM_NeuralFactory::CompileText(const char* text) {
  if (lastTextEquation_ != nullptr && lastText_ == text) return lastTextEquation_;
  char cleaned[SIM_NeuralEquation::kMaxLength + 1];
  SIM_NeuralEquation::Clean(text, cleaned);
  lastTextEquation_ = equations_.Compile(cleaned);
  lastText_ = text;
  return lastTextEquation_;
}

void SIM_NeuralFactory::RebindName(const std::string& name) { equations_.Rebind(name); }

const float* SIM_NeuralFactory::Find(const std::string& name) const {
  const SIM_Neuron* neuron = SIM_Neuron::FindFirstNamed(name);
  return neuron != nullptr ? &neuron->value_ : nullptr;
}

void SIM_NeuralFactory::NoteOrigin(SIM_NeuralEffect& effect) {
  const GContentScope* scope = GContentScope::Current();
  if (scope == nullptr) {
    // The equation comes from the code, not from a data file.
    effect.originFile_ = -1;
    effect.originLine_ = 0;
    return;
  }
  if (lastOrigin_ < 0 || originFiles_[lastOrigin_] != scope->File()) {
    auto found = originIndex_.find(scope->File());
    if (found == originIndex_.end()) {
      found = originIndex_.emplace(scope->File(), static_cast<int32_t>(originFiles_.size())).first;
      originFiles_.push_back(scope->File());
    }
    lastOrigin_ = found->second;
  }
  effect.originFile_ = lastOrigin_;
  effect.originLine_ = scope->Line();
}

// --- SIM_NeuralFactory: the turn's arrays ------------------------------------

void SIM_NeuralFactory::SetListFlags(SIM_NeuralEffect* effect, uint8_t flags) {
  NoteTouch();
  uint8_t& f = states_[effect->state_].flags;
  if (f & kStateDead) return;
  const uint8_t changed = static_cast<uint8_t>((f & ~(LIST_ALL | LIST_CORE | LIST_VOTER)) | flags);
  // Only a laid-out state belongs to a run.
  if (changed != f && effect->state_ < laidOut_) SIM_EffectKernel::Unsort(effect->state_);
  f = changed;
}

void SIM_NeuralFactory::AddListFlags(SIM_NeuralEffect* effect, uint8_t flags) {
  NoteTouch();
  uint8_t& f = states_[effect->state_].flags;
  if (f & kStateDead) return;
  if ((f | flags) != f && effect->state_ < laidOut_) SIM_EffectKernel::Unsort(effect->state_);
  f |= flags;
}

void SIM_NeuralFactory::ForgetHost(SIM_Neuron* host) {
  const SIM_NeuronLayout& layout = host->layout_;
  if (layout.visitEpoch_ == layoutEpoch_ && layout.run_ >= 0 &&
      layout.run_ < static_cast<int32_t>(runs_.size()) && runs_[layout.run_].host == host) {
    runs_[layout.run_].host = nullptr;
  }
}

void SIM_NeuralFactory::InputsChanged(SIM_Neuron& neuron) { neuron.layout_.inputEpoch_ = 0; }

void SIM_NeuralFactory::OutputsChanged(SIM_Neuron& neuron) { neuron.layout_.pushEpoch_ = 0; }

// One LayOut, phase by phase. The states go first, host by host: the runs of
// the hosts in the pass, then of any other host, then the states no run
// took. The outputs follow target by target, and need the states in their
// new places. The new arrays and where each old state went are shared by
// the phases until they are handed to the factory.
class SIM_NeuralFactory::NewLayout {
 public:
  NewLayout(SIM_NeuralFactory& factory, uint32_t epoch);

  void NotePassPlaces(const std::vector<SIM_Neuron*>& order);
  void PlaceRuns(const std::vector<SIM_Neuron*>& order);
  void TakeStrays();
  void InstallStates();
  void LayOutOutputs(const std::vector<SIM_Neuron*>& order);

 private:
  // One of a host's effects as its run will hold it.
  struct Pick {
    int32_t from;
    uint8_t key;
    const SIM_NeuralEquation* equation;
    SIM_NeuralEffect* effect;
  };
  static constexpr uint8_t kOverwrittenRank = 0;
  static constexpr uint8_t kPlainRank = 1;
  // Each state's new index; kNotTaken until placed, kPicked while a run
  // is being gathered.
  static constexpr int32_t kNotTaken = -1;
  static constexpr int32_t kPicked = -2;

  // The order of the states in a run (a function object, so the sort
  // calls it inline).
  struct RunOrder {
    bool operator()(const Pick& a, const Pick& b) const;
  };
  static uint8_t KeyOf(const SIM_EffectState& s);
  bool ReadsAfter(const SIM_Neuron* target, int32_t hostPlace) const;
  void Take(int32_t from, SIM_NeuralEffect& effect);
  void PlaceRun(SIM_Neuron* host);
  bool PickRun(SIM_Neuron* host, Run& run);
  void TakeRun(Run& run);
  void GatherInputs(SIM_Neuron* neuron);

  SIM_NeuralFactory& factory_;
  const uint32_t epoch_;
  // The states before the layout; dead ones included.
  const int32_t count_;
  std::vector<SIM_EffectState> states_;
  std::vector<int32_t> slotOf_;
  std::vector<float> histories_;
  std::vector<int32_t> moved_;
  // The run being gathered; kept between hosts for its memory.
  std::vector<Pick> picked_;
  // The outputs' phase: the live states, each one's old output place, the
  // new array and its next free place.
  int32_t live_ = 0;
  std::vector<int32_t> oldOut_;
  std::vector<float> outputs_;
  int32_t next_ = 0;
};

SIM_NeuralFactory::NewLayout::NewLayout(SIM_NeuralFactory& factory, uint32_t epoch)
    : factory_(factory),
      epoch_(epoch),
      count_(static_cast<int32_t>(factory.states_.size())),
      moved_(static_cast<size_t>(count_), kNotTaken) {
  states_.reserve(static_cast<size_t>(count_ - factory.deadStates_));
  slotOf_.reserve(static_cast<size_t>(count_ - factory.deadStates_));
  histories_.reserve(factory.histories_.size());
  factory.runs_.clear();
}

// Each neuron's first place in the pass, so a host knows which of its
// targets read after it.
void SIM_NeuralFactory::NewLayout::NotePassPlaces(const std::vector<SIM_Neuron*>& order) {
  for (size_t i = 0; i < order.size(); ++i) {
    SIM_NeuronLayout& layout = order[i]->layout_;
    if (layout.passEpoch_ == epoch_) continue;
    layout.passEpoch_ = epoch_;
    layout.passPlace_ = static_cast<int32_t>(i);
  }
}

// A target outside the pass reads only after it.
bool SIM_NeuralFactory::NewLayout::ReadsAfter(const SIM_Neuron* target, int32_t hostPlace) const {
  if (target == nullptr || target->layout_.passEpoch_ != epoch_) return true;
  return target->layout_.passPlace_ > hostPlace;
}

// The effect learns its new place at once: nothing reads its old one after
// it is taken.
void SIM_NeuralFactory::NewLayout::Take(int32_t from, SIM_NeuralEffect& effect) {
  moved_[from] = static_cast<int32_t>(states_.size());
  effect.state_ = moved_[from];
  states_.push_back(factory_.states_[from]);
  slotOf_.push_back(factory_.slotOf_[from]);
  // Histories follow their states, so the turn reads them in order too.
  SIM_EffectState& s = states_.back();
  if (s.history >= 0) {
    const float* block = factory_.histories_.data() + s.history * SIM_NeuralEffect::kHistorySize;
    s.history = static_cast<int32_t>(histories_.size() / SIM_NeuralEffect::kHistorySize);
    histories_.insert(histories_.end(), block, block + SIM_NeuralEffect::kHistorySize);
  }
}

// A host's effects in the order of its run: by part (the core list's, the
// voter side's, the rest), then plain effects the pass overwrites, other
// plain effects, effects without inertia, effects with inertia, and equal
// equations together, so the loops branch alike and reuse equation
// results; each effect's result is its own, whatever its place in the run.
// Effects that sort alike keep the order of the host's list.
bool SIM_NeuralFactory::NewLayout::RunOrder::operator()(const Pick& a, const Pick& b) const {
  if (a.key != b.key) return a.key < b.key;
  return std::less<const SIM_NeuralEquation*>()(a.equation, b.equation);
}

// A state's part of the run (four ranks each), then its rank in the part.
uint8_t SIM_NeuralFactory::NewLayout::KeyOf(const SIM_EffectState& s) {
  const uint8_t f = s.flags;
  const uint8_t part = (f & LIST_CORE) ? 0 : (f & LIST_VOTER) ? 1 : 2;
  uint8_t rank;
  if (SIM_EffectKernel::IsPlain(s)) {
    rank = (f & kStateOverwritten) ? kOverwrittenRank : kPlainRank;
  } else {
    rank = s.inertia > 0 ? 3 : 2;
  }
  return static_cast<uint8_t>(part * 4 + rank);
}

// Once per host: its run's states are taken, and the host notes where.
void SIM_NeuralFactory::NewLayout::PlaceRun(SIM_Neuron* host) {
  SIM_NeuronLayout& layout = host->layout_;
  if (layout.visitEpoch_ == epoch_) return;
  layout.visitEpoch_ = epoch_;
  Run run{host, static_cast<int32_t>(states_.size()), 0, 0, 0, {0, 0, 0}, {0, 0, 0}, true};
  const bool regular = PickRun(host, run);
  TakeRun(run);
  layout.outBegin_ = run.begin;
  layout.outCount_ = static_cast<int32_t>(picked_.size());
  // A host whose list misses one of its effects cannot push through its
  // run: found by PlaceRuns, once every host has taken its own.
  layout.pushEpoch_ = regular ? epoch_ : 0;
  layout.run_ = static_cast<int32_t>(factory_.runs_.size());
  factory_.runs_.push_back(run);
}

// Marks which of the host's effects the pass overwrites and picks them with
// their sort keys; false when the list holds an effect of another host, a
// dead one or one twice.
bool SIM_NeuralFactory::NewLayout::PickRun(SIM_Neuron* host, Run& run) {
  const SIM_NeuronLayout& layout = host->layout_;
  bool regular = true;
  // A host in the pass that pushes whenever it is calculated overwrites
  // the step's output of every effect whose target comes after it.
  const bool pushes = layout.passEpoch_ == epoch_ && host->PushesOnEveryCalculation();
  const int32_t hostPlace = layout.passPlace_;
  picked_.clear();
  for (SIM_NeuralEffect* effect : host->outputs_) {
    const int32_t from = effect->state_;
    uint8_t& f = factory_.states_[from].flags;
    if (effect->host_ != host || (f & kStateDead)) {
      regular = false;
      continue;
    }
    if (moved_[from] != kNotTaken) {
      regular = false;  // listed twice
      continue;
    }
    moved_[from] = kPicked;
    // Only the turn's list is stepped without a test per state.
    if (!(f & LIST_ALL)) run.sorted = false;
    f = static_cast<uint8_t>(f & ~kStateOverwritten);
    if (pushes && ReadsAfter(effect->target_, hostPlace)) f |= kStateOverwritten;
    const SIM_EffectState& s = factory_.states_[from];
    picked_.push_back(Pick{from, KeyOf(s), s.equation, effect});
  }
  return regular;
}

// Takes the picked states in the run's order and counts its parts.
void SIM_NeuralFactory::NewLayout::TakeRun(Run& run) {
  // A voter group's thousands of links to the voters are alike and
  // already in order.
  if (!std::is_sorted(picked_.begin(), picked_.end(), RunOrder()))
    std::stable_sort(picked_.begin(), picked_.end(), RunOrder());
  int32_t sizes[3] = {0, 0, 0};
  for (const Pick& pick : picked_) {
    const int32_t part = pick.key / 4;
    const int32_t rank = pick.key % 4;
    ++sizes[part];
    if (rank == kOverwrittenRank) ++run.overwritten[part];
    if (rank == kPlainRank) ++run.plain[part];
    Take(pick.from, *pick.effect);
  }
  run.core = sizes[0];
  run.voter = sizes[1];
  run.other = sizes[2];
}

// The runs of the hosts in the pass's order, then of any other host a live
// state names.
void SIM_NeuralFactory::NewLayout::PlaceRuns(const std::vector<SIM_Neuron*>& order) {
  for (SIM_Neuron* neuron : order) PlaceRun(neuron);
  for (int32_t i = 0; i < count_; ++i) {
    if (factory_.states_[i].flags & kStateDead || moved_[i] >= 0) continue;
    SIM_Neuron* host = factory_.EffectAt(factory_.slotOf_[i]).host_;
    if (host == nullptr) continue;
    PlaceRun(host);
    if (moved_[i] < 0) host->layout_.pushEpoch_ = 0;
  }
}

// States no run took (no host, or missing from the host's list) are
// stepped one by one, after the runs.
void SIM_NeuralFactory::NewLayout::TakeStrays() {
  factory_.laidOut_ = static_cast<int32_t>(states_.size());
  for (int32_t i = 0; i < count_; ++i) {
    if (!(factory_.states_[i].flags & kStateDead) && moved_[i] < 0) {
      Take(i, factory_.EffectAt(factory_.slotOf_[i]));
      states_.back().flags = static_cast<uint8_t>(states_.back().flags & ~kStateOverwritten);
    }
  }
}

void SIM_NeuralFactory::NewLayout::InstallStates() {
  factory_.states_.swap(states_);
  factory_.slotOf_.swap(slotOf_);
  factory_.histories_.swap(histories_);
  factory_.deadStates_ = 0;
  factory_.layoutDirty_ = false;
}

// The outputs target by target, in the pass's order, each neuron's in the
// order of its inputs: a neuron sums one range, and the pass reads the
// array from start to end.
void SIM_NeuralFactory::NewLayout::LayOutOutputs(const std::vector<SIM_Neuron*>& order) {
  std::vector<SIM_EffectState>& states = factory_.states_;
  live_ = static_cast<int32_t>(states.size());
  oldOut_.resize(static_cast<size_t>(live_));
  for (int32_t i = 0; i < live_; ++i) {
    oldOut_[i] = states[i].out;
    states[i].out = -1;
  }
  outputs_.resize(static_cast<size_t>(live_));
  next_ = 0;
  for (SIM_Neuron* neuron : order) GatherInputs(neuron);
  for (SIM_Neuron* neuron : SIM_Neuron::GetAll()) GatherInputs(neuron);
  for (int32_t i = 0; i < live_; ++i) {
    if (states[i].out >= 0) continue;
    states[i].out = next_;
    outputs_[next_++] = factory_.outputs_[oldOut_[i]];
  }
  factory_.outputs_.swap(outputs_);
}

// A neuron whose list does not match its effects (one listed twice, or
// bound to another target) reads its inputs one by one.
void SIM_NeuralFactory::NewLayout::GatherInputs(SIM_Neuron* neuron) {
  SIM_NeuronLayout& layout = neuron->layout_;
  if (layout.inputEpoch_ == epoch_) return;
  layout.inBegin_ = next_;
  bool regular = true;
  for (const SIM_NeuralEffect* effect : neuron->inputs_) {
    const int32_t i = effect->state_;
    if (i < 0 || i >= live_ || factory_.slotOf_[i] != effect->slot_ ||
        factory_.states_[i].out >= 0 || effect->target_ != neuron) {
      regular = false;
      continue;
    }
    factory_.states_[i].out = next_;
    outputs_[next_++] = factory_.outputs_[oldOut_[i]];
  }
  layout.inCount_ = next_ - layout.inBegin_;
  layout.inputEpoch_ = regular ? epoch_ : 0;
}

void SIM_NeuralFactory::LayOut(const std::vector<SIM_Neuron*>& order) {
  NewLayout next(*this, ++layoutEpoch_);
  next.NotePassPlaces(order);
  next.PlaceRuns(order);
  next.TakeStrays();
  next.InstallStates();
  next.LayOutOutputs(order);
  RefreshArrays();
}

void SIM_NeuralFactory::EnsureLayout(const std::vector<SIM_Neuron*>& order) {
  const int32_t count = static_cast<int32_t>(states_.size());
  const int32_t unsorted = count - laidOut_ + deadStates_;
  // New and given-back effects are handled one by one until they are many.
  if (layoutDirty_ || unsorted * 8 > std::max(count, 1024)) LayOut(order);
}

void SIM_NeuralFactory::StartPreRun() {
  // Nothing worked out before counts.
  ++touches_;
  keepOutputs_ = true;
}

void SIM_NeuralFactory::EndPreRun() {
  keepOutputs_ = false;
  ++touches_;
}

void SIM_NeuralFactory::StepEffects(uint8_t listFlag, bool passFollows) {
  const SIM_TurnArrays a = arrays_;
  SIM_EffectState* const states = a.states;
  float* const outputs = a.outputs;
  // The pass's hosts push through their runs before their targets read.
  const bool skipOverwritten = passFollows && !SIM_NeuralEffect::FirstCalc;
  const int32_t firstPart = listFlag == LIST_VOTER ? 1 : 0;
  const int32_t lastPart = listFlag == LIST_CORE ? 0 : listFlag == LIST_VOTER ? 1 : 2;
  for (Run& run : runs_) {
    const int32_t begin = run.PartBegin(firstPart);
    const int32_t end = run.PartBegin(lastPart) + run.PartSize(lastPart);
    if (begin == end) continue;
    const SIM_HostView host = SIM_EffectKernel::View(run.host);
    const uint8_t overwritten = skipOverwritten && run.host != nullptr ? kStateOverwritten : 0;
    SIM_EquationMemo memo;
    // In the pre-run, the run's core plain outputs were worked out since
    // the last touch of any state, for the host as it is now: the step
    // would give them again.
    const bool kept = keepOutputs_ && listFlag == LIST_CORE && run.keptAt == touches_ &&
                      SIM_EffectKernel::SameView(run.keptView, host);
    if (!run.sorted) {
      SIM_EffectKernel::StepOneByOne(states, outputs, begin, end, listFlag, overwritten, host, memo,
                                     a);
      continue;
    }
    for (int32_t part = firstPart; part <= lastPart; ++part) {
      if (run.PartSize(part) == 0) continue;
      int32_t i = run.PartBegin(part);
      const int32_t partEnd = i + run.PartSize(part);
      if (overwritten) {
        // Plain and overwritten: only the input moves.
        const int32_t skipped = i + run.overwritten[part];
        SIM_EffectKernel::MoveInputs(states, i, skipped);
        i = skipped;
      }
      const int32_t plainEnd = run.PartBegin(part) + run.overwritten[part] + run.plain[part];
      if (kept) {
        SIM_EffectKernel::StepPlainKept(states, outputs, i, plainEnd, host, memo);
      } else {
        SIM_EffectKernel::StepPlain(states, outputs, i, plainEnd, host, memo);
      }
      if (kept && run.keptByPush) {
        SIM_EffectKernel::StepAfterPush(states, outputs, plainEnd, partEnd, listFlag,
                                        run.keptView.activeBits, host, memo, a);
      } else {
        SIM_EffectKernel::StepOneByOne(states, outputs, plainEnd, partEnd, listFlag, overwritten,
                                       host, memo, a);
      }
    }
    if (keepOutputs_ && listFlag == LIST_CORE) {
      run.keptAt = touches_;
      run.keptView = host;
      run.keptByPush = false;
    }
  }
  const int32_t count = static_cast<int32_t>(states_.size());
  for (int32_t i = laidOut_; i < count; ++i) {
    SIM_EffectState& s = states[i];
    if ((s.flags & (listFlag | kStateDead)) != listFlag) continue;
    SIM_EquationMemo memo;
    const SIM_HostView host = SIM_EffectKernel::View(EffectAt(slotOf_[i]).host_);
    SIM_EffectKernel::Step(s, outputs[s.out], host, memo, a);
  }
}

const float* SIM_NeuralFactory::InputOutputs(const SIM_Neuron& neuron) const {
  const SIM_NeuronLayout& layout = neuron.layout_;
  if (layout.inputEpoch_ != layoutEpoch_) return nullptr;
  return arrays_.outputs + layout.inBegin_;
}

void SIM_NeuralFactory::CalculateCurrentEffects(const std::vector<SIM_NeuralEffect*>& listed) {
  // A run's host may have changed since the layout: effect by effect.
  if (layoutDirty_) {
    for (SIM_NeuralEffect* effect : listed) effect->CalculateCurrentEffect();
    return;
  }
  // An equation that may report a fault reports in the list's order, as it
  // would effect by effect; every other effect's output is its own, in
  // whatever order it is worked out. The list is the turn's (LIST_ALL).
  for (SIM_NeuralEffect* effect : listed) {
    if (states_[effect->state_].flags & kStateMayFault) effect->CalculateCurrentEffect();
  }
  const SIM_TurnArrays a = arrays_;
  constexpr uint8_t kTest = LIST_ALL | kStateDead | kStateMayFault;
  for (const Run& run : runs_) {
    const int32_t end = run.begin + run.core + run.voter + run.other;
    if (run.begin == end) continue;
    const SIM_HostView host = SIM_EffectKernel::View(run.host);
    SIM_EquationMemo memo;
    for (int32_t i = run.begin; i < end; ++i) {
      SIM_EffectState& s = a.states[i];
      if ((s.flags & kTest) != LIST_ALL) continue;
      a.outputs[s.out] = SIM_EffectKernel::Output(s, host, memo, a);
    }
  }
  const int32_t count = static_cast<int32_t>(states_.size());
  for (int32_t i = laidOut_; i < count; ++i) {
    SIM_EffectState& s = a.states[i];
    if ((s.flags & kTest) != LIST_ALL) continue;
    SIM_EquationMemo memo;
    const SIM_HostView host = SIM_EffectKernel::View(EffectAt(slotOf_[i]).host_);
    a.outputs[s.out] = SIM_EffectKernel::Output(s, host, memo, a);
  }
}

float SIM_NeuralFactory::SumInputs(const SIM_Neuron& neuron) const {
  const float* const outputs = arrays_.outputs;
  const SIM_NeuronLayout& layout = neuron.layout_;
  float value = 0.0f;
  if (layout.inputEpoch_ == layoutEpoch_) {
    // Four at a time, still one after another into the sum.
    const float* input = outputs + layout.inBegin_;
    const float* const end = input + layout.inCount_;
    for (; end - input >= 4; input += 4) {
      value += input[0];
      value += input[1];
      value += input[2];
      value += input[3];
    }
    for (; input != end; ++input) value += *input;
  } else {
    const SIM_EffectState* const states = arrays_.states;
    for (const SIM_NeuralEffect* effect : neuron.inputs_) {
      value += outputs[states[effect->state_].out];
    }
  }
  return value;
}

void SIM_NeuralFactory::PushValue(const SIM_Neuron& neuron, float value) {
  const float desired = NoNaN(value);
  const SIM_NeuronLayout& layout = neuron.layout_;
  if (layout.pushEpoch_ == layoutEpoch_) {
    // Many neurons feed no effect.
    if (layout.outCount_ == 0) return;
    const SIM_TurnArrays a = arrays_;
    SIM_EffectState* const states = a.states;
    float* const outputs = a.outputs;
    const SIM_HostView host = SIM_EffectKernel::View(&neuron);
    Run& run = runs_[layout.run_];
    if (keepOutputs_ && run.sorted) {
      run.keptAt = touches_;
      run.keptView = host;
      run.keptByPush = true;
    }
    if (!run.sorted) {
      SIM_EffectKernel::PushOneByOne(states, outputs, layout.outBegin_,
                                     layout.outBegin_ + layout.outCount_, desired, host, a);
      return;
    }
    for (int32_t part = 0; part < 3; ++part) {
      if (run.PartSize(part) == 0) continue;
      const int32_t partBegin = run.PartBegin(part);
      const int32_t plainEnd = partBegin + run.overwritten[part] + run.plain[part];
      SIM_EffectKernel::PushPlain(states, outputs, partBegin, plainEnd, desired, host);
      SIM_EffectKernel::PushOneByOne(states, outputs, plainEnd, partBegin + run.PartSize(part),
                                     desired, host, a);
    }
    return;
  }
  NoteTouch();
  for (SIM_NeuralEffect* effect : neuron.outputs_) {
    effect->State().desired = desired;
    effect->CalculateCurrentEffect();
  }
}

void SIM_NeuralFactory::VisitTurnMemory(
    const std::vector<SIM_Neuron*>& neurons,
    const std::function<void(const void*, size_t)>& visit) const {
  visit(states_.data(), states_.size() * sizeof(SIM_EffectState));
  visit(outputs_.data(), outputs_.size() * sizeof(float));
  visit(runs_.data(), runs_.size() * sizeof(Run));
  for (const SIM_EffectState& s : states_) {
    if ((s.flags & (LIST_ALL | kStateDead)) != LIST_ALL) continue;
    const SIM_NeuralEffect& effect = SIM_EffectKernel::Effect(s, arrays_);
    visit(s.equation, sizeof(SIM_NeuralEquation));
    if (effect.inertia_ >= 1) {
      visit(SIM_EffectKernel::History(s, arrays_), SIM_NeuralEffect::kHistorySize * sizeof(float));
    }
    // A delayed effect's step reads its delay in the effect object.
    if (effect.delay_ >= 1) {
      visit(&slotOf_[&s - states_.data()], sizeof(int32_t));
      visit(&effect.delay_, sizeof(effect.delay_));
    }
  }
  for (const SIM_Neuron* neuron : neurons) {
    visit(neuron, sizeof(SIM_Neuron));
    const std::vector<SIM_Neuron*>& prerequisites = neuron->GetPrerequisites();
    visit(prerequisites.data(), prerequisites.size() * sizeof(SIM_Neuron*));
  }
}

// Never destroyed: a manager that still owns neurons when the program ends
// deletes them during static destruction, in whatever order the statics die,
// and each neuron then unlinks itself from the pool (see SIM_GetSimulation).
std::atomic<SIM_NeuralFactory*> sim_factory_detail::gFactory{nullptr};

SIM_NeuralFactory* sim_factory_detail::MakeFactory() {
  static SIM_NeuralFactory* const factory = new SIM_NeuralFactory();
  gFactory.store(factory, std::memory_order_release);
  return factory;
}
