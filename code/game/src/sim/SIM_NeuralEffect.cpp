#include "SIM_NeuralEffect.h"

#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_Simulation.h"
#include "app_assert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

// An equation parsed once: its operands as constants, the lagged input x or
// the value of a named neuron, and its three operators. Every effect with
// the same cleaned text shares one.
struct alignas(64) SIM_CompiledEquation {
  // What evaluation reads comes first: one cache line.
  // Where each operand that is not x reads its value: its constant, the
  // bound neuron's value, or a zero for a name that finds no neuron.
  const float* source[SIM_NeuralEffect::kMaxOperands];
  float constant[SIM_NeuralEffect::kMaxOperands];
  // The operators as codes for evaluation (see OPCODE).
  uint8_t codes[3];
  bool hasFourth;
  bool isX[SIM_NeuralEffect::kMaxOperands];
  uint8_t faults;
  bool invalid;
  bool named[SIM_NeuralEffect::kMaxOperands];
  char ops[3];
  char text[SIM_NeuralEffect::kMaxEquationLength + 1];
  char operandText[SIM_NeuralEffect::kMaxOperands][SIM_NeuralEffect::kMaxOperandLength + 1];
};

// What the turn needs of one effect, 32 bytes; its output is kept apart in
// a plain array that targets read.
struct SIM_EffectState {
  const SIM_CompiledEquation* equation;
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

enum FAULT : uint8_t { FAULT_OPERATOR = 1, FAULT_UNBOUND = 2 };
// Besides the list flags of SIM_NeuralFactory: the effect was given back,
// and the effect has a delay (its input moves by 1/delay a turn).
constexpr uint8_t kStateDead = 8;
constexpr uint8_t kStateDelayed = 16;
// The equation may have a fault to report (a missing operator, or a named
// operand that may find no neuron); only then is it looked at before its
// result is reused.
constexpr uint8_t kStateMayFault = 32;
enum OPCODE : uint8_t { OP_ADD = 0, OP_SUB = 1, OP_MUL = 2, OP_DIV = 3, OP_NONE = 4, OP_POW = 5 };

const float kUnboundOperand = 0.0f;

// The arrays the turn works on, refreshed whenever they move.
SIM_EffectState* g_states = nullptr;
float* g_outputs = nullptr;
float* g_histories = nullptr;
SIM_NeuralEffect* g_slots = nullptr;

// An effect with no equation yet: no operands, no operators. Its operand
// sources point into the object itself, so it is set up where it lives.
const SIM_CompiledEquation& EmptyEquation() {
  static SIM_CompiledEquation empty{};
  static const bool ready = [] {
    for (int32_t i = 0; i < SIM_NeuralEffect::kMaxOperands; ++i) {
      empty.source[i] = &empty.constant[i];
    }
    for (uint8_t& code : empty.codes) code = OP_NONE;
    empty.faults = FAULT_OPERATOR;
    return true;
  }();
  (void)ready;
  return empty;
}

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '(' || c == ')'; }

inline bool IsNumericChar(char c) {
  return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

uint8_t OpCode(char op) {
  switch (op) {
    case '+':
      return OP_ADD;
    case '-':
      return OP_SUB;
    case '*':
      return OP_MUL;
    case '/':
      return OP_DIV;
    case '^':
      return OP_POW;
    default:
      return OP_NONE;
  }
}

// The decimal value of an operand made of + - . and digits, read as the C
// library reads a number's prefix (one sign, digits, a point, digits), in
// the C locale whatever the desktop's locale.
float ParseOperandNumber(const char* text) {
  const char* p = text;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  const char* start = p;
  bool digits = false;
  while (*p >= '0' && *p <= '9') {
    ++p;
    digits = true;
  }
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') {
      ++p;
      digits = true;
    }
  }
  if (!digits) return 0.0f;
  double value = 0.0;
  std::from_chars(start, p, value);
  return static_cast<float>(negative ? -value : value);
}

inline float NoNaN(float v) { return v != v ? 0.0f : v; }

inline float ClampUnit(float v) {
  v = NoNaN(v);
  v = v < -1.0f ? -1.0f : v;
  return v > 1.0f ? 1.0f : v;
}

inline uint32_t Bits(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof(bits));
  return bits;
}

// One operator step. A missing operator gives 0; a result with no defined
// value (0/0, a negative base to a fractional power) gives 0. Sums,
// differences and products (nearly every step of the game's equations) are
// all formed and one is picked by mask, so a mix of equations costs no
// mispredicted branch and no division on the way.
inline float ApplyCode(float left, uint8_t code, float right) {
  if (__builtin_expect(code > OP_MUL, 0)) {
    float r;
    switch (code) {
      case OP_DIV:
        r = left / right;
        break;
      case OP_POW:
        r = powf(left, right);
        break;
      default:
        return 0.0f;
    }
    return NoNaN(r);
  }
  const uint32_t sum = Bits(left + right);
  const uint32_t difference = Bits(left - right);
  const uint32_t product = Bits(left * right);
  const uint32_t picked = (sum & (0u - static_cast<uint32_t>(code == OP_ADD))) |
                          (difference & (0u - static_cast<uint32_t>(code == OP_SUB))) |
                          (product & (0u - static_cast<uint32_t>(code == OP_MUL)));
  float r;
  std::memcpy(&r, &picked, sizeof(r));
  return NoNaN(r);
}

// a op0 ((b op1 c) op2 d), strictly left to right, no precedence.
inline float Evaluate(const SIM_CompiledEquation& e, float x) {
  float v[SIM_NeuralEffect::kMaxOperands];
  for (int32_t i = 0; i < SIM_NeuralEffect::kMaxOperands; ++i) {
    const float stored = *e.source[i];
    v[i] = e.isX[i] ? x : stored;
  }
  float inner = ApplyCode(v[1], e.codes[1], v[2]);
  if (e.hasFourth) inner = ApplyCode(inner, e.codes[2], v[3]);
  return ApplyCode(v[0], e.codes[0], inner);
}

// Drops blanks and parentheses and keeps at most the longest text allowed.
void CleanEquation(const char* text, char* out) {
  int32_t kept = 0;
  for (const char* p = text; *p != '\0' && kept < SIM_NeuralEffect::kMaxEquationLength; ++p) {
    if (IsBlank(*p)) continue;
    out[kept++] = *p;
  }
  out[kept] = '\0';
}

inline int32_t RingSlot(uint8_t head, int32_t index) {
  const int32_t slot = head + index;
  return slot >= SIM_NeuralEffect::kHistorySize ? slot - SIM_NeuralEffect::kHistorySize : slot;
}

inline uint8_t RingPush(uint8_t head) {
  return head == 0 ? static_cast<uint8_t>(SIM_NeuralEffect::kHistorySize - 1)
                   : static_cast<uint8_t>(head - 1);
}

void BindOperand(SIM_CompiledEquation& e, int32_t i, const float* value) {
  e.source[i] = value != nullptr ? value : &kUnboundOperand;
}

void UpdateUnboundFault(SIM_CompiledEquation& e) {
  bool unbound = false;
  for (int32_t i = 0; i < SIM_NeuralEffect::kMaxOperands; ++i) {
    if (e.named[i] && e.source[i] == &kUnboundOperand) unbound = true;
  }
  if (unbound) {
    e.faults |= FAULT_UNBOUND;
  } else {
    e.faults &= static_cast<uint8_t>(~FAULT_UNBOUND);
  }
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
  const SIM_CompiledEquation* equation = nullptr;
  uint32_t input = 0;
  float result = 0.0f;
};

// The hot steps are forced inline into the factory's loops; the rare ones
// (inertia, fault reports) stay out of line so the loops stay small.
#define SIM_HOT inline __attribute__((always_inline))
#define SIM_COLD __attribute__((noinline))

// The computations of an effect, shared by the effect's own operations and
// the factory's runs over many effects.
struct SIM_EffectKernel {
  static SIM_NeuralEffect& Effect(int32_t slot) {
    if (slot < SIM_NeuralFactory::kPoolSize) return g_slots[slot];
    return SIM_GetNeuralFactory()->EffectAt(slot);
  }

  static SIM_HOT SIM_HostView View(const SIM_Neuron* host) {
    SIM_HostView view;
    if (host == nullptr) return view;
    view.active = host->active_ != 0;
    view.activeBits = host->activeBits_;
    if (host->type_ == SIM_Neuron::NEURON_POLICY && host->policy_ != nullptr) {
      view.policy = true;
      view.ministerial = host->policy_->GetMinisterialEffect();
      view.implementation = host->policy_->GetImplementation();
    }
    return view;
  }

  static SIM_COLD void ReportFaults(const SIM_EffectState& s) {
    SIM_NeuralEffect& effect = Effect(s.slot);
    const uint8_t fresh = s.equation->faults & ~effect.reported_;
    if (fresh == 0) return;
    effect.reported_ |= fresh;
    if (fresh & FAULT_OPERATOR) TalmericError("unknown operator", __FILE__, __LINE__);
    if (fresh & FAULT_UNBOUND) TalmericAssert(false, __FILE__, __LINE__, "pnamedvar");
  }

  static SIM_HOT float Equation(const SIM_EffectState& s, float x, SIM_EquationMemo& memo) {
    const SIM_CompiledEquation* e = s.equation;
    if ((s.flags & kStateMayFault) && e->faults != 0) ReportFaults(s);
    const uint32_t bits = Bits(x);
    if (memo.equation == e && memo.input == bits) return memo.result;
    memo.equation = e;
    memo.input = bits;
    memo.result = Evaluate(*e, x);
    return memo.result;
  }

  static float* History(const SIM_EffectState& s) {
    if (s.history >= 0) return g_histories + s.history * SIM_NeuralEffect::kHistorySize;
    return Effect(s.slot).history_;
  }

  static SIM_COLD float Inertial(const SIM_EffectState& s, uint64_t activeBits) {
    // Turns the host was inactive count as 0, and the sum is still divided
    // by the full inertia. Adding 0 for such a turn is the same as skipping
    // it: the sum starts at +0 and never becomes -0.
    const float* history = History(s);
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

  // The output as the current state gives it: the inertia average or the
  // equation, then a policy host's factors, then the clamp.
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

  static SIM_HOT float Output(SIM_EffectState& s, const SIM_HostView& host,
                              SIM_EquationMemo& memo) {
    float out;
    if (s.inertia >= 1) {
      out = Inertial(s, host.activeBits);
    } else if (!host.active) {
      out = 0.0f;
    } else {
      if (SIM_NeuralEffect::FirstCalc || !(s.flags & kStateDelayed)) s.input = s.desired;
      out = Equation(s, s.input, memo) * s.multiplier;
    }
    return Finish(out, host);
  }

  static SIM_HOT float WithoutInertia(SIM_EffectState& s, const SIM_HostView& host,
                                      SIM_EquationMemo& memo) {
    if (!host.active) return 0.0f;
    if (SIM_NeuralEffect::FirstCalc || !(s.flags & kStateDelayed)) s.input = s.desired;
    return NoNaN(Equation(s, s.input, memo) * s.multiplier);
  }

  static SIM_HOT void Step(SIM_EffectState& s, float& output, const SIM_HostView& host,
                           SIM_EquationMemo& memo) {
    // The input follows the host by at most 1/delay a turn; a delay of 0
    // gives an unbounded step.
    if (s.desired != s.input) {
      if (!(s.flags & kStateDelayed)) {
        s.input = s.desired;
      } else {
        const float step = 1.0f / static_cast<float>(Effect(s.slot).delay_);
        if (s.desired > s.input) {
          const float moved = s.input + step;
          s.input = moved < s.desired ? moved : s.desired;
        } else {
          const float moved = s.input - step;
          s.input = moved > s.desired ? moved : s.desired;
        }
      }
    }
    output = Output(s, host, memo);
    if (s.inertia >= 1) {
      const float record = WithoutInertia(s, host, memo);
      s.head = RingPush(s.head);
      History(s)[s.head] = record;
    }
  }
};

// --- SIM_NeuralEffect --------------------------------------------------------

SIM_EffectState& SIM_NeuralEffect::State() const { return g_states[state_]; }
float& SIM_NeuralEffect::Output() const { return g_outputs[state_]; }

void SIM_NeuralEffect::OnCreate() {
  host_ = nullptr;
  target_ = nullptr;
  delay_ = 0;
  inertia_ = 0;
  reported_ = 0;
  for (float& h : history_) h = 0.0f;
  SIM_EffectState& s = State();
  s.equation = &EmptyEquation();
  s.multiplier = 0.0f;
  s.input = 0.0f;
  s.desired = 0.0f;
  s.history = -1;
  s.slot = slot_;
  s.inertia = 0;
  s.head = 0;
  s.flags = kStateMayFault;  // no equation yet: evaluating it reports
  Output() = 0.0f;
  SIM_GetSimulation()->AddNeuralEffect(this);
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
  s.multiplier = NoNaN(multiplier);
  s.input = NoNaN(start);
  s.desired = s.input;
  Output() = 0.0f;
  if (host != nullptr) host->AddOutput(this);
  if (target != nullptr) target->AddInput(this);
}

void SIM_NeuralEffect::SetFunction(const char* text) {
  char cleaned[kMaxEquationLength + 1];
  CleanEquation(text != nullptr ? text : "", cleaned);
  const SIM_CompiledEquation* equation = SIM_GetNeuralFactory()->Compile(cleaned);
  SIM_EffectState& s = State();
  s.equation = equation;
  bool mayFault = (equation->faults & FAULT_OPERATOR) != 0;
  for (bool named : equation->named) mayFault = mayFault || named;
  s.flags =
      static_cast<uint8_t>(mayFault ? (s.flags | kStateMayFault) : (s.flags & ~kStateMayFault));
  // A new text may bring new faults: each is reported once.
  reported_ = 0;
  if (equation->invalid) TalmericError("Invalid neural Function", __FILE__, __LINE__);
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
  SIM_EquationMemo memo;
  Output() = SIM_EffectKernel::Output(State(), SIM_EffectKernel::View(host_), memo);
}

void SIM_NeuralEffect::NextTurn() {
  SIM_EquationMemo memo;
  SIM_EffectKernel::Step(State(), Output(), SIM_EffectKernel::View(host_), memo);
}

float SIM_NeuralEffect::CalcEffectFunction() {
  SIM_EquationMemo memo;
  return SIM_EffectKernel::Equation(State(), State().input, memo);
}

float SIM_NeuralEffect::CalcEffectWithoutInertia() {
  SIM_EquationMemo memo;
  return SIM_EffectKernel::WithoutInertia(State(), SIM_EffectKernel::View(host_), memo);
}

float SIM_NeuralEffect::GetHistory(int32_t index) const {
  if (index < 0 || index >= kHistorySize) return 0.0f;
  return SIM_EffectKernel::History(State())[RingSlot(State().head, index)];
}

void SIM_NeuralEffect::SetHistory(int32_t index, float value) {
  if (index < 0 || index >= kHistorySize) return;
  SIM_EffectKernel::History(State())[RingSlot(State().head, index)] = NoNaN(value);
}

void SIM_NeuralEffect::UpdateHistory() {
  const float record = CalcEffectWithoutInertia();
  SIM_EffectState& s = State();
  s.head = RingPush(s.head);
  SIM_EffectKernel::History(s)[s.head] = record;
}

void SIM_NeuralEffect::BackProjectHistory() {
  const float record = CalcEffectWithoutInertia();
  float* history = SIM_EffectKernel::History(State());
  for (int32_t i = 0; i < kHistorySize; ++i) history[i] = record;
}

float SIM_NeuralEffect::PredictEffectFromInput(float value) {
  SIM_EffectState& s = State();
  const float savedInput = s.input;
  const float savedDesired = s.desired;
  const uint8_t savedInertia = s.inertia;
  SIM_Policy* policy =
      host_ != nullptr && host_->type_ == SIM_Neuron::NEURON_POLICY ? host_->policy_ : nullptr;
  const float savedImplementation = policy != nullptr ? policy->GetImplementation() : 0.0f;
  s.input = NoNaN(value);
  s.desired = s.input;
  s.inertia = 0;
  if (policy != nullptr) policy->SetImplementation(1.0f);
  SIM_EquationMemo memo;
  const float predicted = SIM_EffectKernel::Output(s, SIM_EffectKernel::View(host_), memo);
  s.input = savedInput;
  s.desired = savedDesired;
  s.inertia = savedInertia;
  if (policy != nullptr) policy->SetImplementation(savedImplementation);
  CalculateCurrentEffect();
  return predicted;
}

float SIM_NeuralEffect::PredictInertialessEffect() {
  SIM_EffectState& s = State();
  const float savedInput = s.input;
  const uint8_t savedInertia = s.inertia;
  s.inertia = 0;
  SIM_EquationMemo memo;
  const float predicted = SIM_EffectKernel::Output(s, SIM_EffectKernel::View(host_), memo);
  s.input = savedInput;
  s.inertia = savedInertia;
  CalculateCurrentEffect();
  return predicted;
}

float SIM_NeuralEffect::PredictFinalEffect() { return PredictEffectFromInput(State().desired); }

bool SIM_NeuralEffect::IsOp(char c) {
  return c == '*' || c == '+' || c == '-' || c == '/' || c == '^';
}

bool SIM_NeuralEffect::IsBufferNumeric(const char* text) {
  if (text == nullptr) return true;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!IsNumericChar(*p)) return false;
  }
  return true;
}

float SIM_NeuralEffect::DoOp(float left, char op, float right) {
  if (!IsOp(op)) {
    TalmericError("unknown operator", __FILE__, __LINE__);
    return 0.0f;
  }
  return ApplyCode(left, OpCode(op), right);
}

char SIM_NeuralEffect::GetOperator(int32_t index) const {
  return index >= 0 && index < 3 ? State().equation->ops[index] : '\0';
}

std::string SIM_NeuralEffect::GetOperand(int32_t index) const {
  return index >= 0 && index < kMaxOperands ? State().equation->operandText[index] : "";
}

bool SIM_NeuralEffect::HasFourthOperand() const { return State().equation->hasFourth; }

void SIM_NeuralEffect::AddFootprint(std::vector<std::pair<const void*, size_t>>& ranges) const {
  ranges.emplace_back(State().equation, sizeof(SIM_CompiledEquation));
  if (inertia_ >= 1) {
    ranges.emplace_back(SIM_EffectKernel::History(State()), kHistorySize * sizeof(float));
  }
  // A delayed effect's step reads its delay here.
  if (delay_ >= 1) ranges.emplace_back(&delay_, sizeof(delay_));
}

// --- SIM_NeuralFactory: the pool ---------------------------------------------

struct SIM_NeuralFactory::Overflow {
  SIM_NeuralEffect effect;
};

SIM_NeuralFactory::SIM_NeuralFactory()
    // A plain array: slots are reset when handed out, so the memory of
    // slots never used is never touched.
    : slots_(new SIM_NeuralEffect[kPoolSize]), inUse_(kPoolSize, 0) {
  g_slots = slots_.get();
  // The in-order part never reaches the last slot: it is found free later.
  freeSlots_.push(kPoolSize - 1);
}

SIM_NeuralFactory::~SIM_NeuralFactory() {
  if (g_slots == slots_.get()) {
    g_slots = nullptr;
    g_states = nullptr;
    g_outputs = nullptr;
  }
}

SIM_NeuralEffect& SIM_NeuralFactory::EffectAt(int32_t slot) {
  if (slot < kPoolSize) return slots_[slot];
  return overflow_[slot - kPoolSize]->effect;
}

void SIM_NeuralFactory::RefreshArrays() {
  g_states = states_.data();
  g_outputs = outputs_.data();
  g_histories = histories_.data();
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
  byOperandName_.clear();
  equations_.clear();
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

// --- SIM_NeuralFactory: equations --------------------------------------------

const SIM_CompiledEquation* SIM_NeuralFactory::Compile(const char* cleaned) {
  auto found = equations_.find(cleaned);
  if (found != equations_.end()) return found->second.get();

  auto compiled = std::make_unique<SIM_CompiledEquation>();
  SIM_CompiledEquation& e = *compiled;
  std::memset(&e, 0, sizeof(e));
  std::strncpy(e.text, cleaned, SIM_NeuralEffect::kMaxEquationLength);

  // An operator ends the current operand only when that operand already
  // holds a character, so a sign at the start of an operand belongs to it.
  bool outsideFormat = false;
  int32_t operand = 0;
  int32_t length[SIM_NeuralEffect::kMaxOperands] = {};
  int32_t operators = 0;
  for (const char* p = cleaned; *p != '\0'; ++p) {
    if (SIM_NeuralEffect::IsOp(*p) && length[operand] > 0) {
      if (operators == 3) {
        // A fifth operand is outside the format: the rest is dropped.
        outsideFormat = true;
        break;
      }
      e.ops[operators++] = *p;
      ++operand;
      continue;
    }
    if (length[operand] == SIM_NeuralEffect::kMaxOperandLength) {
      outsideFormat = true;
      continue;
    }
    e.operandText[operand][length[operand]++] = *p;
  }
  for (int32_t i = 0; i < 3; ++i) e.codes[i] = OpCode(e.ops[i]);
  e.hasFourth = operators == 3;
  const char first = cleaned[0];
  e.invalid = outsideFormat || !(first == '+' || first == '-' || (first >= '0' && first <= '9'));
  if (operators < 2) e.faults |= FAULT_OPERATOR;

  for (int32_t i = 0; i < SIM_NeuralEffect::kMaxOperands; ++i) {
    const char* text = e.operandText[i];
    e.source[i] = &e.constant[i];
    if (std::strcmp(text, "x") == 0) {
      e.isX[i] = true;
    } else if (SIM_NeuralEffect::IsBufferNumeric(text)) {
      e.constant[i] = ParseOperandNumber(text);
    } else {
      e.named[i] = true;
      const SIM_Neuron* neuron = SIM_Neuron::FindFirstNamed(text);
      BindOperand(e, i, neuron != nullptr ? &neuron->value_ : nullptr);
      auto& list = byOperandName_[text];
      if (list.empty() || list.back() != &e) list.push_back(&e);
    }
  }
  UpdateUnboundFault(e);

  const SIM_CompiledEquation* result = compiled.get();
  equations_.emplace(cleaned, std::move(compiled));
  return result;
}

void SIM_NeuralFactory::RebindName(const std::string& name) {
  auto found = byOperandName_.find(name);
  if (found == byOperandName_.end()) return;
  const SIM_Neuron* neuron = SIM_Neuron::FindFirstNamed(name);
  for (SIM_CompiledEquation* e : found->second) {
    for (int32_t i = 0; i < SIM_NeuralEffect::kMaxOperands; ++i) {
      if (e->named[i] && name == e->operandText[i]) {
        BindOperand(*e, i, neuron != nullptr ? &neuron->value_ : nullptr);
      }
    }
    UpdateUnboundFault(*e);
  }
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
  if (host->visitEpoch_ == layoutEpoch_ && host->run_ >= 0 &&
      host->run_ < static_cast<int32_t>(runs_.size()) && runs_[host->run_].host == host) {
    runs_[host->run_].host = nullptr;
  }
}

void SIM_NeuralFactory::LayOut(const std::vector<SIM_Neuron*>& order) {
  const uint32_t epoch = ++layoutEpoch_;
  const int32_t count = static_cast<int32_t>(states_.size());

  // Live states per host: a host whose outputs list misses one of its
  // effects cannot push through its run.
  for (int32_t i = 0; i < count; ++i) {
    if (states_[i].flags & kStateDead) continue;
    SIM_Neuron* host = EffectAt(states_[i].slot).host_;
    if (host == nullptr) continue;
    if (host->countEpoch_ != epoch) {
      host->countEpoch_ = epoch;
      host->layoutCount_ = 0;
    }
    ++host->layoutCount_;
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

  std::vector<int32_t> picked;
  auto place = [&](SIM_Neuron* host) {
    if (host->visitEpoch_ == epoch) return;
    host->visitEpoch_ = epoch;
    Run run{host, static_cast<int32_t>(states.size()), 0, 0, 0};
    bool regular = true;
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
      std::stable_sort(picked.begin(), picked.end(), [this](int32_t a, int32_t b) {
        const SIM_EffectState& x = states_[a];
        const SIM_EffectState& y = states_[b];
        const bool plainX = SIM_EffectKernel::IsPlain(x);
        const bool plainY = SIM_EffectKernel::IsPlain(y);
        if (plainX != plainY) return plainX;
        if ((x.inertia > 0) != (y.inertia > 0)) return y.inertia > 0;
        return std::less<const SIM_CompiledEquation*>()(x.equation, y.equation);
      });
      for (int32_t from : picked) take(from);
      (part == 0   ? run.core
       : part == 1 ? run.voter
                   : run.other) += static_cast<int32_t>(picked.size());
    }
    const int32_t placed = run.core + run.voter + run.other;
    const int32_t live = host->countEpoch_ == epoch ? host->layoutCount_ : 0;
    if (placed != live) regular = false;
    host->outBegin_ = run.begin;
    host->outCount_ = placed;
    host->pushEpoch_ = regular ? epoch : 0;
    host->run_ = static_cast<int32_t>(runs_.size());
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
    if (!(states_[i].flags & kStateDead) && moved[i] < 0) take(i);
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
  for (SIM_Neuron* neuron : SIM_Neuron::All) {
    neuron->inputStates_.resize(neuron->inputs_.size());
    for (size_t i = 0; i < neuron->inputs_.size(); ++i) {
      neuron->inputStates_[i] = neuron->inputs_[i]->state_;
    }
    neuron->inputEpoch_ = epoch;
  }
}

void SIM_NeuralFactory::EnsureLayout(const std::vector<SIM_Neuron*>& order) {
  const int32_t count = static_cast<int32_t>(states_.size());
  const int32_t unsorted = count - laidOut_ + deadStates_;
  // New and given-back effects are handled one by one until they are many.
  if (layoutDirty_ || unsorted * 8 > std::max(count, 1024)) LayOut(order);
}

void SIM_NeuralFactory::StepEffects(uint8_t listFlag) {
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
    SIM_EquationMemo memo;
    for (int32_t i = begin; i < end; ++i) {
      SIM_EffectState& s = g_states[i];
      if ((s.flags & (listFlag | kStateDead)) != listFlag) continue;
      if (SIM_EffectKernel::IsPlain(s)) {
        // Without a delay the input takes the desired value at once.
        s.input = s.desired;
        const float out =
            host.active ? SIM_EffectKernel::Equation(s, s.input, memo) * s.multiplier : 0.0f;
        g_outputs[i] = SIM_EffectKernel::Finish(out, host);
        continue;
      }
      SIM_EffectKernel::Step(s, g_outputs[i], host, memo);
    }
  }
  const int32_t count = static_cast<int32_t>(states_.size());
  for (int32_t i = laidOut_; i < count; ++i) {
    SIM_EffectState& s = g_states[i];
    if ((s.flags & (listFlag | kStateDead)) != listFlag) continue;
    SIM_EquationMemo memo;
    const SIM_HostView host = SIM_EffectKernel::View(EffectAt(s.slot).host_);
    SIM_EffectKernel::Step(s, g_outputs[i], host, memo);
  }
}

float SIM_NeuralFactory::SumInputs(const SIM_Neuron& neuron) const {
  float value = 0.0f;
  if (neuron.inputEpoch_ == layoutEpoch_) {
    for (int32_t index : neuron.inputStates_) value += g_outputs[index];
  } else {
    for (const SIM_NeuralEffect* effect : neuron.inputs_) value += g_outputs[effect->state_];
  }
  return value;
}

void SIM_NeuralFactory::PushValue(const SIM_Neuron& neuron, float value) {
  const float desired = NoNaN(value);
  if (neuron.pushEpoch_ == layoutEpoch_) {
    const SIM_HostView host = SIM_EffectKernel::View(&neuron);
    SIM_EquationMemo memo;
    // Every plain effect of the run evaluates at the same input: one result
    // per equation.
    const SIM_CompiledEquation* plainEquation = nullptr;
    float plainResult = 0.0f;
    const int32_t end = neuron.outBegin_ + neuron.outCount_;
    for (int32_t i = neuron.outBegin_; i < end; ++i) {
      SIM_EffectState& s = g_states[i];
      s.desired = desired;
      if (SIM_EffectKernel::IsPlain(s)) {
        float out = 0.0f;
        if (host.active) {
          s.input = desired;
          if (s.equation != plainEquation) {
            plainEquation = s.equation;
            plainResult = Evaluate(*plainEquation, desired);
          }
          out = plainResult * s.multiplier;
        }
        g_outputs[i] = SIM_EffectKernel::Finish(out, host);
        continue;
      }
      g_outputs[i] = SIM_EffectKernel::Output(s, host, memo);
    }
    return;
  }
  for (SIM_NeuralEffect* effect : neuron.outputs_) {
    effect->State().desired = desired;
    effect->CalculateCurrentEffect();
  }
}

void SIM_NeuralFactory::AddFootprint(std::vector<std::pair<const void*, size_t>>& ranges) const {
  ranges.emplace_back(states_.data(), states_.size() * sizeof(SIM_EffectState));
  ranges.emplace_back(outputs_.data(), outputs_.size() * sizeof(float));
  ranges.emplace_back(runs_.data(), runs_.size() * sizeof(Run));
}

SIM_NeuralFactory* SIM_GetNeuralFactory() {
  static SIM_NeuralFactory instance;
  return &instance;
}
