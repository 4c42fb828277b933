#include "SIM_NeuralEffect.h"

#include "SIM_NetworkLists.h"
#include "SIM_Neuron.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cstring>
#include <optional>

// What the turn needs of one effect, 32 bytes; its output is kept apart in
// a plain array that targets read.
struct SIM_EffectState {
  // The equation's pointer takes 8 bytes on every build, so the state stays
  // 32 bytes, two to a cache line, where a pointer is 4 bytes too.
  union {
    const SIM_NeuralEquation* equation;
    uint64_t equationSlot;
  };
  float multiplier;
  float input;
  float desired;
  // The effect's history block in the factory's compact history array, or
  // -1 while its history is kept in the effect object (no inertia).
  int32_t history;
  int32_t slot;
  uint8_t inertia;
  // Ring head of the effect's history.
  uint8_t head;
  uint8_t flags;
  uint8_t spare;
};
static_assert(sizeof(SIM_EffectState) == 32, "two effect states to a cache line");

bool SIM_NeuralEffect::FirstCalc = false;

namespace {

// Besides the list flags of SIM_NeuralFactory: the effect was given back,
// and the effect has a delay (its input moves by 1/delay a turn).
constexpr uint8_t kStateDead = 8;
constexpr uint8_t kStateDelayed = 16;
// The equation may have a fault to report (a missing operator, or a named
// operand that may find no neuron); only then is it looked at before its
// result is reused.
constexpr uint8_t kStateMayFault = 32;
// The turn's pass recalculates the effect's host, which pushes its value
// through the effect, before the effect's target (or anyone else) reads the
// output: the step of the turn need not work the output out.
constexpr uint8_t kStateOverwritten = 64;

// The longest equation text an "Invalid neural Function" report quotes, so
// the data file's row still fits after it.
constexpr size_t kMaxQuotedEquation = 127;

using sim_equation_detail::Bits;

inline float ClampUnit(float v) {
  v = NoNaN(v);
  v = v < -1.0f ? -1.0f : v;
  return v > 1.0f ? 1.0f : v;
}

inline int32_t RingSlot(uint8_t head, int32_t index) {
  const int32_t slot = head + index;
  return slot >= SIM_NeuralEffect::kHistorySize ? slot - SIM_NeuralEffect::kHistorySize : slot;
}

inline uint8_t RingPush(uint8_t head) {
  return head == 0 ? static_cast<uint8_t>(SIM_NeuralEffect::kHistorySize - 1)
                   : static_cast<uint8_t>(head - 1);
}

}  // namespace

// What an effect's computation needs of its host, read once per host.
struct SIM_HostView {
  bool active = false;
  uint64_t activeBits = 0;
  bool policy = false;
  float ministerial = 1.0f;
  float implementation = 1.0f;
};

// The last equation result, reused while the same equation meets the same
// input: a voter group's 2000 links all evaluate one equation at one value.
struct SIM_EquationMemo {
  const SIM_NeuralEquation* equation = nullptr;
  uint32_t input = 0;
  float result = 0.0f;
};

// The hot steps are forced inline into the factory's loops; the rare ones
// (inertia, fault reports) stay out of line so the loops stay small.
#define SIM_HOT inline __attribute__((always_inline))
#define SIM_COLD __attribute__((noinline))

// The computations of an effect, shared by the effect's own operations and
// the factory's runs over many effects. Every one is handed the factory's
// arrays; the loops keep them in locals.
struct SIM_EffectKernel {
  static SIM_NeuralEffect& Effect(int32_t slot, const SIM_TurnArrays& a) {
    if (slot < SIM_NeuralFactory::kPoolSize) return a.slots[slot];
    return SIM_GetNeuralFactory()->EffectAt(slot);
  }

  static SIM_HOT SIM_HostView View(const SIM_Neuron* host) {
    SIM_HostView view;
    if (host == nullptr) return view;
    view.active = host->active_ != 0;
    view.activeBits = host->activeBits_;
    if (host->type_ == SIM_Neuron::NEURON_POLICY && host->policy_ != nullptr) {
      view.policy = true;
      const SIM_Neuron::OutputFactors factors = host->GetOutputFactors();
      view.ministerial = factors.ministerial;
      view.implementation = factors.implementation;
    }
    return view;
  }

  // Each fault once per effect. A fault found during a turn names the data
  // file row the equation came from, as it would have while it was read.
  static SIM_COLD void ReportFaults(const SIM_EffectState& s, const SIM_TurnArrays& a) {
    SIM_NeuralEffect& effect = Effect(s.slot, a);
    const uint8_t fresh = s.equation->faults & ~effect.reported_;
    if (fresh == 0) return;
    effect.reported_ |= fresh;
    std::optional<GContentScope> where;
    if (effect.originFile_ >= 0) {
      where.emplace(SIM_GetNeuralFactory()->originFiles_[effect.originFile_], effect.originLine_);
    }
    if (fresh & SIM_NeuralEquation::FAULT_OPERATOR) {
      TalmericError("unknown operator", __FILE__, __LINE__);
    }
    if (fresh & SIM_NeuralEquation::FAULT_UNBOUND) {
      TalmericAssert(false, __FILE__, __LINE__, "pnamedvar");
    }
  }

  static SIM_HOT float Equation(const SIM_EffectState& s, float x, SIM_EquationMemo& memo,
                                const SIM_TurnArrays& a) {
    const SIM_NeuralEquation* e = s.equation;
    if ((s.flags & kStateMayFault) && e->faults != 0) ReportFaults(s, a);
    const uint32_t bits = Bits(x);
    if (memo.equation == e && memo.input == bits) return memo.result;
    memo.equation = e;
    memo.input = bits;
    memo.result = e->Evaluate(x);
    return memo.result;
  }

  static float* History(const SIM_EffectState& s, const SIM_TurnArrays& a) {
    if (s.history >= 0) return a.histories + s.history * SIM_NeuralEffect::kHistorySize;
    return Effect(s.slot, a).history_;
  }

  static SIM_COLD float Inertial(const SIM_EffectState& s, uint64_t activeBits,
                                 const SIM_TurnArrays& a) {
    // Turns the host was inactive count as 0, and the sum is still divided
    // by the full inertia. Adding 0 for such a turn is the same as skipping
    // it: the sum starts at +0 and never becomes -0.
    const float* history = History(s, a);
    const int32_t n = s.inertia;
    const int32_t head = s.head;
    const int32_t first = std::min(n, SIM_NeuralEffect::kHistorySize - head);
    float sum = 0.0f;
    for (int32_t i = 0; i < first; ++i) {
      sum += ((activeBits >> i) & 1u) ? history[head + i] : 0.0f;
    }
    for (int32_t i = first; i < n; ++i) {
      sum += ((activeBits >> i) & 1u) ? history[i - first] : 0.0f;
    }
    return sum / static_cast<float>(n);
  }

  // Most effects have no inertia, no delay and nothing to report: the runs
  // take them through a shorter path with the same steps.
  static SIM_HOT bool IsPlain(const SIM_EffectState& s) {
    return s.inertia == 0 && !(s.flags & (kStateDelayed | kStateMayFault));
  }

  // A policy host's factors, then the clamp.
  static SIM_HOT float Finish(float out, const SIM_HostView& host) {
    if (host.policy) {
      out = out * host.ministerial;
      out = out * host.implementation;
    }
    return ClampUnit(out);
  }

  // The output as the current state gives it: the inertia average or the
  // equation, then a policy host's factors, then the clamp.
  static SIM_HOT float Output(SIM_EffectState& s, const SIM_HostView& host, SIM_EquationMemo& memo,
                              const SIM_TurnArrays& a) {
    float out;
    if (s.inertia >= 1) {
      out = Inertial(s, host.activeBits, a);
    } else if (!host.active) {
      out = 0.0f;
    } else {
      if (SIM_NeuralEffect::FirstCalc || !(s.flags & kStateDelayed)) s.input = s.desired;
      out = Equation(s, s.input, memo, a) * s.multiplier;
    }
    return Finish(out, host);
  }

  static SIM_HOT float WithoutInertia(SIM_EffectState& s, const SIM_HostView& host,
                                      SIM_EquationMemo& memo, const SIM_TurnArrays& a) {
    if (!host.active) return 0.0f;
    if (SIM_NeuralEffect::FirstCalc || !(s.flags & kStateDelayed)) s.input = s.desired;
    return NoNaN(Equation(s, s.input, memo, a) * s.multiplier);
  }

  static SIM_HOT void Step(SIM_EffectState& s, float& output, const SIM_HostView& host,
                           SIM_EquationMemo& memo, const SIM_TurnArrays& a) {
    MoveInput(s, a);
    output = Output(s, host, memo, a);
    Record(s, host, memo, a);
  }

  // The step without its output, for an effect whose output the pass
  // overwrites before it is read: the input and the inertia's record move
  // all the same. Outside a new game's first calculation only, when the
  // output would have changed nothing else of the state.
  static SIM_HOT void StepWithoutOutput(SIM_EffectState& s, const SIM_HostView& host,
                                        SIM_EquationMemo& memo, const SIM_TurnArrays& a) {
    MoveInput(s, a);
    Record(s, host, memo, a);
  }

  static SIM_HOT void MoveInput(SIM_EffectState& s, const SIM_TurnArrays& a) {
    // The input follows the host by at most 1/delay a turn; a delay of 0
    // gives an unbounded step.
    if (s.desired != s.input) {
      if (!(s.flags & kStateDelayed)) {
        s.input = s.desired;
      } else {
        const float step = 1.0f / static_cast<float>(Effect(s.slot, a).delay_);
        if (s.desired > s.input) {
          const float moved = s.input + step;
          s.input = moved < s.desired ? moved : s.desired;
        } else {
          const float moved = s.input - step;
          s.input = moved > s.desired ? moved : s.desired;
        }
      }
    }
  }

  static SIM_HOT void Record(SIM_EffectState& s, const SIM_HostView& host, SIM_EquationMemo& memo,
                             const SIM_TurnArrays& a) {
    if (s.inertia >= 1) {
      const float record = WithoutInertia(s, host, memo, a);
      s.head = RingPush(s.head);
      History(s, a)[s.head] = record;
    }
  }
};

// --- SIM_NeuralEffect --------------------------------------------------------

const SIM_TurnArrays& SIM_NeuralEffect::Arrays() { return SIM_GetNeuralFactory()->arrays_; }
SIM_EffectState& SIM_NeuralEffect::State() const { return Arrays().states[state_]; }
float& SIM_NeuralEffect::Output() const { return Arrays().outputs[state_]; }

void SIM_NeuralEffect::OnCreate() {
  host_ = nullptr;
  target_ = nullptr;
  delay_ = 0;
  inertia_ = 0;
  originFile_ = -1;
  originLine_ = 0;
  reported_ = 0;
  for (float& h : history_) h = 0.0f;
  SIM_EffectState& s = State();
  s.equation = &SIM_NeuralEquation::Empty();
  s.multiplier = 0.0f;
  s.input = 0.0f;
  s.desired = 0.0f;
  s.history = -1;
  s.slot = slot_;
  s.inertia = 0;
  s.head = 0;
  s.flags = kStateMayFault;  // no equation yet: evaluating it reports
  Output() = 0.0f;
  SIM_GetNetworkLists()->AddNeuralEffect(this);
}

void SIM_NeuralEffect::Initialise(SIM_Neuron* host, SIM_Neuron* target, float multiplier,
                                  float start) {
  TalmericAssert(host != nullptr, __FILE__, __LINE__, "phost");
  TalmericAssert(target != nullptr, __FILE__, __LINE__, "ptarget");
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  // An effect already laid out under another host must be laid out again.
  if (state_ < factory->laidOut_ && host != host_) factory->layoutDirty_ = true;
  host_ = host;
  target_ = target;
  SIM_EffectState& s = State();
  // Where the target stands in the pass is learnt at the next layout.
  s.flags = static_cast<uint8_t>(s.flags & ~kStateOverwritten);
  s.multiplier = NoNaN(multiplier);
  s.input = NoNaN(start);
  s.desired = s.input;
  Output() = 0.0f;
  if (host != nullptr) host->AddOutput(this);
  if (target != nullptr) target->AddInput(this);
}

void SIM_NeuralEffect::SetFunction(const char* text) {
  if (text == nullptr) text = "";
  SetCompiledFunction(SIM_GetNeuralFactory()->CompileText(text), text);
}

void SIM_NeuralEffect::SetCompiledFunction(const SIM_NeuralEquation* equation, const char* text) {
  if (text == nullptr) text = "";
  SIM_GetNeuralFactory()->NoteOrigin(*this);
  SIM_EffectState& s = State();
  s.equation = equation;
  s.flags = static_cast<uint8_t>(equation->MayFault() ? (s.flags | kStateMayFault)
                                                      : (s.flags & ~kStateMayFault));
  // A new text may bring new faults: each is reported once.
  reported_ = 0;
  if (equation->invalid) {
    // Quoted as the data file has it, so a modder can search for it.
    std::string quoted = text;
    quoted.resize(Utf8CutBytes(quoted, kMaxQuotedEquation));
    TalmericErrorF(__FILE__, __LINE__, "Invalid neural Function [%s]", quoted.c_str());
  }
}

const char* SIM_NeuralEffect::GetFunction() const { return State().equation->text; }

void SIM_NeuralEffect::SetDelay(int32_t turns) {
  delay_ = turns <= 0 ? 1 : turns;
  State().flags |= kStateDelayed;
}

void SIM_NeuralEffect::SetInertialDrag(int32_t turns) {
  if (turns < 0 || turns > kMaxInertia) {
    TalmericError("Invalid Inertial drag for neural effect", __FILE__, __LINE__);
    return;
  }
  inertia_ = turns;
  State().inertia = static_cast<uint8_t>(turns);
  // The turn reads an inertia's history: it moves into the compact array.
  if (turns >= 1 && State().history < 0) SIM_GetNeuralFactory()->GiveHistoryBlock(*this);
}

float SIM_NeuralEffect::GetMultiplier() const { return State().multiplier; }
void SIM_NeuralEffect::SetMultiplier(float multiplier) { State().multiplier = NoNaN(multiplier); }
void SIM_NeuralEffect::SetDesiredOutputThrottle(float value) { State().desired = NoNaN(value); }
float SIM_NeuralEffect::GetDesiredInput() const { return State().desired; }
float SIM_NeuralEffect::GetInput() const { return State().input; }
float SIM_NeuralEffect::GetEffect() const { return Output(); }

void SIM_NeuralEffect::SetOutputThrottle(float value) {
  State().input = NoNaN(value);
  CalculateCurrentEffect();
}

int32_t SIM_NeuralEffect::GetPoolIndex() const {
  return slot_ < SIM_NeuralFactory::kPoolSize ? slot_ : -1;
}

void SIM_NeuralEffect::CalculateCurrentEffect() {
  const SIM_TurnArrays& a = Arrays();
  SIM_EquationMemo memo;
  a.outputs[state_] =
      SIM_EffectKernel::Output(a.states[state_], SIM_EffectKernel::View(host_), memo, a);
}

void SIM_NeuralEffect::NextTurn() {
  const SIM_TurnArrays& a = Arrays();
  SIM_EquationMemo memo;
  SIM_EffectKernel::Step(a.states[state_], a.outputs[state_], SIM_EffectKernel::View(host_), memo,
                         a);
}

float SIM_NeuralEffect::CalcEffectFunction() {
  const SIM_TurnArrays& a = Arrays();
  const SIM_EffectState& s = a.states[state_];
  SIM_EquationMemo memo;
  return SIM_EffectKernel::Equation(s, s.input, memo, a);
}

float SIM_NeuralEffect::CalcEffectWithoutInertia() {
  const SIM_TurnArrays& a = Arrays();
  SIM_EquationMemo memo;
  return SIM_EffectKernel::WithoutInertia(a.states[state_], SIM_EffectKernel::View(host_), memo, a);
}

float SIM_NeuralEffect::GetHistory(int32_t index) const {
  if (index < 0 || index >= kHistorySize) return 0.0f;
  const SIM_TurnArrays& a = Arrays();
  const SIM_EffectState& s = a.states[state_];
  return SIM_EffectKernel::History(s, a)[RingSlot(s.head, index)];
}

void SIM_NeuralEffect::SetHistory(int32_t index, float value) {
  if (index < 0 || index >= kHistorySize) return;
  const SIM_TurnArrays& a = Arrays();
  const SIM_EffectState& s = a.states[state_];
  SIM_EffectKernel::History(s, a)[RingSlot(s.head, index)] = NoNaN(value);
}

void SIM_NeuralEffect::UpdateHistory() {
  const float record = CalcEffectWithoutInertia();
  const SIM_TurnArrays& a = Arrays();
  SIM_EffectState& s = a.states[state_];
  s.head = RingPush(s.head);
  SIM_EffectKernel::History(s, a)[s.head] = record;
}

void SIM_NeuralEffect::BackProjectHistory() {
  const float record = CalcEffectWithoutInertia();
  const SIM_TurnArrays& a = Arrays();
  float* history = SIM_EffectKernel::History(a.states[state_], a);
  for (int32_t i = 0; i < kHistorySize; ++i) history[i] = record;
}

float SIM_NeuralEffect::PredictEffectFromInput(float value) {
  SIM_EffectState& s = State();
  const float savedInput = s.input;
  const float savedDesired = s.desired;
  const uint8_t savedInertia = s.inertia;
  s.input = NoNaN(value);
  s.desired = s.input;
  s.inertia = 0;
  // A policy's effect is predicted as if the policy were fully in place.
  SIM_HostView host = SIM_EffectKernel::View(host_);
  if (host.policy) host.implementation = 1.0f;
  SIM_EquationMemo memo;
  const float predicted = SIM_EffectKernel::Output(s, host, memo, Arrays());
  s.input = savedInput;
  s.desired = savedDesired;
  s.inertia = savedInertia;
  CalculateCurrentEffect();
  return predicted;
}

float SIM_NeuralEffect::PredictInertialessEffect() {
  SIM_EffectState& s = State();
  const float savedInput = s.input;
  const uint8_t savedInertia = s.inertia;
  s.inertia = 0;
  SIM_EquationMemo memo;
  const float predicted =
      SIM_EffectKernel::Output(s, SIM_EffectKernel::View(host_), memo, Arrays());
  s.input = savedInput;
  s.inertia = savedInertia;
  CalculateCurrentEffect();
  return predicted;
}

float SIM_NeuralEffect::PredictFinalEffect() { return PredictEffectFromInput(State().desired); }

char SIM_NeuralEffect::GetOperator(int32_t index) const {
  return index >= 0 && index < 3 ? State().equation->ops[index] : '\0';
}

std::string SIM_NeuralEffect::GetOperand(int32_t index) const {
  return index >= 0 && index < SIM_NeuralEquation::kMaxOperands
             ? State().equation->operandText[index]
             : "";
}

bool SIM_NeuralEffect::HasFourthOperand() const { return State().equation->hasFourth; }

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
  outputs_.push_back(0.0f);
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
  effect->OnCreate();
  return effect;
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
  states_.clear();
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
  auto found = originIndex_.find(scope->File());
  if (found == originIndex_.end()) {
    found = originIndex_.emplace(scope->File(), static_cast<int32_t>(originFiles_.size())).first;
    originFiles_.push_back(scope->File());
  }
  effect.originFile_ = found->second;
  effect.originLine_ = scope->Line();
}

// --- SIM_NeuralFactory: the turn's arrays ------------------------------------

void SIM_NeuralFactory::SetListFlags(SIM_NeuralEffect* effect, uint8_t flags) {
  uint8_t& f = states_[effect->state_].flags;
  if (!(f & kStateDead))
    f = static_cast<uint8_t>((f & ~(LIST_ALL | LIST_CORE | LIST_VOTER)) | flags);
}

void SIM_NeuralFactory::AddListFlags(SIM_NeuralEffect* effect, uint8_t flags) {
  uint8_t& f = states_[effect->state_].flags;
  if (!(f & kStateDead)) f |= flags;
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

void SIM_NeuralFactory::LayOut(const std::vector<SIM_Neuron*>& order) {
  const uint32_t epoch = ++layoutEpoch_;
  const int32_t count = static_cast<int32_t>(states_.size());

  // Live states per host: a host whose outputs list misses one of its
  // effects cannot push through its run.
  for (int32_t i = 0; i < count; ++i) {
    if (states_[i].flags & kStateDead) continue;
    SIM_Neuron* host = EffectAt(states_[i].slot).host_;
    if (host == nullptr) continue;
    SIM_NeuronLayout& layout = host->layout_;
    if (layout.countEpoch_ != epoch) {
      layout.countEpoch_ = epoch;
      layout.layoutCount_ = 0;
    }
    ++layout.layoutCount_;
  }

  std::vector<SIM_EffectState> states;
  std::vector<float> outputs;
  std::vector<float> histories;
  // Each state's new index; kNotTaken until placed, kPicked while a run
  // is being gathered.
  constexpr int32_t kNotTaken = -1;
  constexpr int32_t kPicked = -2;
  std::vector<int32_t> moved(static_cast<size_t>(count), kNotTaken);
  states.reserve(static_cast<size_t>(count - deadStates_));
  outputs.reserve(static_cast<size_t>(count - deadStates_));
  runs_.clear();

  auto take = [&](int32_t from) {
    moved[from] = static_cast<int32_t>(states.size());
    states.push_back(states_[from]);
    outputs.push_back(outputs_[from]);
    // Histories follow their states, so the turn reads them in order too.
    SIM_EffectState& s = states.back();
    if (s.history >= 0) {
      const float* block = histories_.data() + s.history * SIM_NeuralEffect::kHistorySize;
      s.history = static_cast<int32_t>(histories.size() / SIM_NeuralEffect::kHistorySize);
      histories.insert(histories.end(), block, block + SIM_NeuralEffect::kHistorySize);
    }
  };

  // Each neuron's first place in the pass.
  for (size_t i = 0; i < order.size(); ++i) {
    SIM_NeuronLayout& layout = order[i]->layout_;
    if (layout.passEpoch_ == epoch) continue;
    layout.passEpoch_ = epoch;
    layout.passPlace_ = static_cast<int32_t>(i);
  }
  // A target outside the pass reads only after it.
  auto readsAfter = [epoch](const SIM_Neuron* target, int32_t hostPlace) {
    if (target == nullptr || target->layout_.passEpoch_ != epoch) return true;
    return target->layout_.passPlace_ > hostPlace;
  };

  std::vector<int32_t> picked;
  auto place = [&](SIM_Neuron* host) {
    SIM_NeuronLayout& layout = host->layout_;
    if (layout.visitEpoch_ == epoch) return;
    layout.visitEpoch_ = epoch;
    Run run{host, static_cast<int32_t>(states.size()), 0, 0, 0};
    bool regular = true;
    // A host in the pass that pushes whenever it is calculated overwrites
    // the step's output of every effect whose target comes after it.
    const bool pushes = layout.passEpoch_ == epoch && host->PushesOnEveryCalculation();
    const int32_t hostPlace = layout.passPlace_;
    // Three walks: the core list's effects, the voter side's, the rest.
    // Within each, effects without inertia come first and equal equations
    // sit together, so the loops branch alike and reuse equation results;
    // each effect's result is its own, whatever its place in the run.
    for (int32_t part = 0; part < 3; ++part) {
      picked.clear();
      for (SIM_NeuralEffect* effect : host->outputs_) {
        const int32_t from = effect->state_;
        const uint8_t flags = states_[from].flags;
        if (effect->host_ != host || (flags & kStateDead)) {
          regular = false;
          continue;
        }
        const int32_t kind = (flags & LIST_CORE) ? 0 : (flags & LIST_VOTER) ? 1 : 2;
        if (kind != part) continue;
        if (moved[from] != kNotTaken) {
          regular = false;  // listed twice
          continue;
        }
        moved[from] = kPicked;
        picked.push_back(from);
      }
      const auto before = [this](int32_t a, int32_t b) {
        const SIM_EffectState& x = states_[a];
        const SIM_EffectState& y = states_[b];
        const bool plainX = SIM_EffectKernel::IsPlain(x);
        const bool plainY = SIM_EffectKernel::IsPlain(y);
        if (plainX != plainY) return plainX;
        if ((x.inertia > 0) != (y.inertia > 0)) return y.inertia > 0;
        return std::less<const SIM_NeuralEquation*>()(x.equation, y.equation);
      };
      // A voter group's thousands of links to the voters are alike and
      // already in order.
      if (!std::is_sorted(picked.begin(), picked.end(), before))
        std::stable_sort(picked.begin(), picked.end(), before);
      for (int32_t from : picked) {
        take(from);
        SIM_EffectState& s = states.back();
        s.flags = static_cast<uint8_t>(s.flags & ~kStateOverwritten);
        if (pushes && readsAfter(EffectAt(s.slot).target_, hostPlace)) s.flags |= kStateOverwritten;
      }
      (part == 0   ? run.core
       : part == 1 ? run.voter
                   : run.other) += static_cast<int32_t>(picked.size());
    }
    const int32_t placed = run.core + run.voter + run.other;
    const int32_t live = layout.countEpoch_ == epoch ? layout.layoutCount_ : 0;
    if (placed != live) regular = false;
    layout.outBegin_ = run.begin;
    layout.outCount_ = placed;
    layout.pushEpoch_ = regular ? epoch : 0;
    layout.run_ = static_cast<int32_t>(runs_.size());
    runs_.push_back(run);
  };

  for (SIM_Neuron* neuron : order) place(neuron);
  for (int32_t i = 0; i < count; ++i) {
    if (states_[i].flags & kStateDead || moved[i] >= 0) continue;
    SIM_Neuron* host = EffectAt(states_[i].slot).host_;
    if (host != nullptr) place(host);
  }
  // States no run took (no host, or missing from the host's list) are
  // stepped one by one, after the runs.
  laidOut_ = static_cast<int32_t>(states.size());
  for (int32_t i = 0; i < count; ++i) {
    if (!(states_[i].flags & kStateDead) && moved[i] < 0) {
      take(i);
      states.back().flags = static_cast<uint8_t>(states.back().flags & ~kStateOverwritten);
    }
  }

  for (int32_t i = 0; i < count; ++i) {
    if (moved[i] >= 0) EffectAt(states_[i].slot).state_ = moved[i];
  }
  states_.swap(states);
  outputs_.swap(outputs);
  histories_.swap(histories);
  RefreshArrays();
  deadStates_ = 0;
  layoutDirty_ = false;

  // Every neuron reads its inputs' outputs straight from the array.
  for (SIM_Neuron* neuron : SIM_Neuron::GetAll()) {
    SIM_NeuronLayout& layout = neuron->layout_;
    layout.inputStates_.resize(neuron->inputs_.size());
    for (size_t i = 0; i < neuron->inputs_.size(); ++i) {
      layout.inputStates_[i] = neuron->inputs_[i]->state_;
    }
    layout.inputEpoch_ = epoch;
  }
}

void SIM_NeuralFactory::EnsureLayout(const std::vector<SIM_Neuron*>& order) {
  const int32_t count = static_cast<int32_t>(states_.size());
  const int32_t unsorted = count - laidOut_ + deadStates_;
  // New and given-back effects are handled one by one until they are many.
  if (layoutDirty_ || unsorted * 8 > std::max(count, 1024)) LayOut(order);
}

void SIM_NeuralFactory::StepEffects(uint8_t listFlag, bool passFollows) {
  const SIM_TurnArrays a = arrays_;
  SIM_EffectState* const states = a.states;
  float* const outputs = a.outputs;
  // The pass's hosts push through their runs before their targets read.
  const bool skipOverwritten = passFollows && !SIM_NeuralEffect::FirstCalc;
  for (const Run& run : runs_) {
    int32_t begin = run.begin;
    int32_t end = run.begin + run.core + run.voter + run.other;
    if (listFlag == LIST_CORE) end = run.begin + run.core;
    if (listFlag == LIST_VOTER) {
      begin = run.begin + run.core;
      end = begin + run.voter;
    }
    if (begin == end) continue;
    const SIM_HostView host = SIM_EffectKernel::View(run.host);
    const uint8_t overwritten = skipOverwritten && run.host != nullptr ? kStateOverwritten : 0;
    SIM_EquationMemo memo;
    for (int32_t i = begin; i < end; ++i) {
      SIM_EffectState& s = states[i];
      if ((s.flags & (listFlag | kStateDead)) != listFlag) continue;
      if (s.flags & overwritten) {
        if (SIM_EffectKernel::IsPlain(s)) {
          s.input = s.desired;
        } else {
          SIM_EffectKernel::StepWithoutOutput(s, host, memo, a);
        }
        continue;
      }
      if (SIM_EffectKernel::IsPlain(s)) {
        // Without a delay the input takes the desired value at once.
        s.input = s.desired;
        const float out =
            host.active ? SIM_EffectKernel::Equation(s, s.input, memo, a) * s.multiplier : 0.0f;
        outputs[i] = SIM_EffectKernel::Finish(out, host);
        continue;
      }
      SIM_EffectKernel::Step(s, outputs[i], host, memo, a);
    }
  }
  const int32_t count = static_cast<int32_t>(states_.size());
  for (int32_t i = laidOut_; i < count; ++i) {
    SIM_EffectState& s = states[i];
    if ((s.flags & (listFlag | kStateDead)) != listFlag) continue;
    SIM_EquationMemo memo;
    const SIM_HostView host = SIM_EffectKernel::View(EffectAt(s.slot).host_);
    SIM_EffectKernel::Step(s, outputs[i], host, memo, a);
  }
}

float SIM_NeuralFactory::SumInputs(const SIM_Neuron& neuron) const {
  const float* const outputs = arrays_.outputs;
  const SIM_NeuronLayout& layout = neuron.layout_;
  float value = 0.0f;
  if (layout.inputEpoch_ == layoutEpoch_) {
    for (int32_t index : layout.inputStates_) value += outputs[index];
  } else {
    for (const SIM_NeuralEffect* effect : neuron.inputs_) value += outputs[effect->state_];
  }
  return value;
}

void SIM_NeuralFactory::PushValue(const SIM_Neuron& neuron, float value) {
  const float desired = NoNaN(value);
  const SIM_NeuronLayout& layout = neuron.layout_;
  if (layout.pushEpoch_ == layoutEpoch_) {
    const SIM_TurnArrays a = arrays_;
    SIM_EffectState* const states = a.states;
    float* const outputs = a.outputs;
    const SIM_HostView host = SIM_EffectKernel::View(&neuron);
    SIM_EquationMemo memo;
    // Every plain effect of the run evaluates at the same input: one result
    // per equation.
    const SIM_NeuralEquation* plainEquation = nullptr;
    float plainResult = 0.0f;
    const int32_t end = layout.outBegin_ + layout.outCount_;
    for (int32_t i = layout.outBegin_; i < end; ++i) {
      SIM_EffectState& s = states[i];
      s.desired = desired;
      if (SIM_EffectKernel::IsPlain(s)) {
        float out = 0.0f;
        if (host.active) {
          s.input = desired;
          if (s.equation != plainEquation) {
            plainEquation = s.equation;
            plainResult = plainEquation->Evaluate(desired);
          }
          out = plainResult * s.multiplier;
        }
        outputs[i] = SIM_EffectKernel::Finish(out, host);
        continue;
      }
      outputs[i] = SIM_EffectKernel::Output(s, host, memo, a);
    }
    return;
  }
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
    const SIM_NeuralEffect& effect = SIM_EffectKernel::Effect(s.slot, arrays_);
    visit(s.equation, sizeof(SIM_NeuralEquation));
    if (effect.inertia_ >= 1) {
      visit(SIM_EffectKernel::History(s, arrays_), SIM_NeuralEffect::kHistorySize * sizeof(float));
    }
    // A delayed effect's step reads its delay in the effect object.
    if (effect.delay_ >= 1) visit(&effect.delay_, sizeof(effect.delay_));
  }
  for (const SIM_Neuron* neuron : neurons) {
    visit(neuron, sizeof(SIM_Neuron));
    const std::vector<int32_t>& inputStates = neuron->layout_.inputStates_;
    visit(inputStates.data(), inputStates.size() * sizeof(int32_t));
    const std::vector<SIM_Neuron*>& prerequisites = neuron->GetPrerequisites();
    visit(prerequisites.data(), prerequisites.size() * sizeof(SIM_Neuron*));
  }
}

// Never destroyed: a manager that still owns neurons when the program ends
// deletes them during static destruction, in whatever order the statics die,
// and each neuron then unlinks itself from the pool (see SIM_GetSimulation).
SIM_NeuralFactory* SIM_GetNeuralFactory() {
  static SIM_NeuralFactory* const factory = new SIM_NeuralFactory();
  return factory;
}
