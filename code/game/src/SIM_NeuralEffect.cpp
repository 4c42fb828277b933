/*
 * Turns a host neuron's value into a bounded contribution to a target neuron, by way of a short
 * equation, and manages the pool those links live in. The factory hands out a slot, numbers it and
 * resets it; Initialise then ties it to both neurons, and SetFunction points it at a compiled
 * equation shared by text. Each turn NextTurn moves the input towards the desired value,
 * ComputeOutput derives the output, and with inertia an unclamped record goes into a ring history.
 * Compiled equations point straight at neuron values, so RebindName has to run whenever a name's
 * neuron changes. Clear destroys the equations, so effects handed out before it must not be used
 * again until they are recreated.
 */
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
struct SIM_CompiledEquation {
  char text[SIM_NeuralEffect::kMaxEquationLength + 1];
  char operandText[SIM_NeuralEffect::kMaxOperands][SIM_NeuralEffect::kMaxOperandLength + 1];
  // In the order op0, op1, op2 of a op0 ((b op1 c) op2 d); a zero byte marks a missing operator.
  char ops[3];
  bool hasFourth;
  bool invalid;
  bool isX[SIM_NeuralEffect::kMaxOperands];
  bool named[SIM_NeuralEffect::kMaxOperands];
  float constant[SIM_NeuralEffect::kMaxOperands];
  // Where each operand that is not x reads its value: its constant, the
  // bound neuron's value, or a zero for a name that finds no neuron.
  const float* source[SIM_NeuralEffect::kMaxOperands];
  // FAULT bits of the shared equation. They can change after compiling when a name is rebound,
  // while each effect remembers for itself which ones it has reported.
  uint8_t faults;
};

// What an effect keeps beside the pool: the turn needs it only for inertia.
struct SIM_EffectColdData {
  SIM_Neuron* target;
  // A ring whose newest entry is at the effect's historyHead_, with older ones at rising slots
  // that wrap round.
  float history[SIM_NeuralEffect::kHistorySize];
};

bool SIM_NeuralEffect::FirstCalc = false;

namespace {

enum FAULT : uint8_t { FAULT_OPERATOR = 1, FAULT_UNBOUND = 2 };

// Its address, not its value, marks an operand without a neuron, so a real neuron whose value is 0
// is not mistaken for a missing one.
const float kUnboundOperand = 0.0f;
// A borrowed pointer to the factory's cold array, letting Cold() index pool slots without going
// through the factory. The factory owns the memory.
SIM_EffectColdData* g_coldPool = nullptr;

// An effect with no equation yet: no operands, no operators.
const SIM_CompiledEquation& EmptyEquation() {
  static const SIM_CompiledEquation empty = [] {
    SIM_CompiledEquation e{};
    for (int32_t i = 0; i < SIM_NeuralEffect::kMaxOperands; ++i) e.source[i] = &e.constant[i];
    e.faults = FAULT_OPERATOR;
    return e;
  }();
  return empty;
}

// Parentheses can go with the blanks because the evaluation order is fixed: "0+(1.0*x)" and
// "0+1.0*x" clean to the same text and share one compiled equation.
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '(' || c == ')'; }

inline bool IsNumericChar(char c) {
  return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

// The decimal value of an operand made of + - . and digits, read as the C
// library reads a number's prefix (one sign, digits, a point, digits), in
// the C locale whatever the desktop's locale.
float ParseOperandNumber(const char* text) {
  const char* p = text;
  bool negative = false;
  // The sign is taken by hand because std::from_chars does not accept a leading plus.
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
  // An empty operand, a lone sign or a lone point has no digits and counts as 0.
  if (!digits) return 0.0f;
  double value = 0.0;
  std::from_chars(start, p, value);
  return static_cast<float>(negative ? -value : value);
}

// Only NaN differs from itself. Infinities pass through unchanged.
inline float NoNaN(float v) { return v != v ? 0.0f : v; }

// Infinities end at -1 or 1, and NaN becomes 0 because neither comparison below would catch it.
inline float ClampUnit(float v) {
  if (v != v) return 0.0f;
  if (v < -1.0f) return -1.0f;
  if (v > 1.0f) return 1.0f;
  return v;
}

// One operator step. A missing operator gives 0; a result with no defined
// value (0/0, a negative base to a fractional power) gives 0.
inline float ApplyOp(float left, char op, float right) {
  float r;
  switch (op) {
    case '+':
      r = left + right;
      break;
    case '-':
      r = left - right;
      break;
    case '*':
      r = left * right;
      break;
    case '/':
      // A nonzero value over 0 gives an infinity, which is kept here and cut to -1 or 1 by the
      // final clamp.
      r = left / right;
      break;
    case '^':
      r = powf(left, right);
      break;
    default:
      return 0.0f;
  }
  return NoNaN(r);
}

inline float Operand(const SIM_CompiledEquation& e, int32_t i, float x) {
  return e.isX[i] ? x : *e.source[i];
}

// a op0 ((b op1 c) op2 d), strictly left to right, no precedence.
inline float Evaluate(const SIM_CompiledEquation& e, float x) {
  float inner = ApplyOp(Operand(e, 1, x), e.ops[1], Operand(e, 2, x));
  if (e.hasFourth) inner = ApplyOp(inner, e.ops[2], Operand(e, 3, x));
  return ApplyOp(Operand(e, 0, x), e.ops[0], inner);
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

// Index 0 is the newest entry. With head 30, index 5 gives 35 - 33 = slot 2; one subtraction is
// enough while both arguments are within 0..32.
inline int32_t RingSlot(uint8_t head, int32_t index) {
  int32_t slot = head + index;
  return slot >= SIM_NeuralEffect::kHistorySize ? slot - SIM_NeuralEffect::kHistorySize : slot;
}

// The head moves down, from 0 round to 32, and lands on the oldest entry, which the caller then
// overwrites.
inline uint8_t RingPush(uint8_t head) {
  return head == 0 ? static_cast<uint8_t>(SIM_NeuralEffect::kHistorySize - 1)
                   : static_cast<uint8_t>(head - 1);
}

}  // namespace

// --- SIM_NeuralEffect --------------------------------------------------------

void SIM_NeuralEffect::OnCreate() {
  host_ = nullptr;
  // Keeps equation_ non-null before SetFunction is called, as the getters and the evaluation
  // dereference it without a check.
  equation_ = &EmptyEquation();
  multiplier_ = 0.0f;
  input_ = 0.0f;
  desired_ = 0.0f;
  output_ = 0.0f;
  delay_ = 0;
  inertia_ = 0;
  historyHead_ = 0;
  reported_ = 0;
  SIM_EffectColdData& cold = Cold();
  cold.target = nullptr;
  for (float& h : cold.history) h = 0.0f;
  SIM_GetSimulation()->AddNeuralEffect(this);
}

// Input and desired value start equal, so nothing moves until the host pushes a new value. The
// output stays 0 until the first calculation.
void SIM_NeuralEffect::Initialise(SIM_Neuron* host, SIM_Neuron* target, float multiplier,
                                  float start) {
  TalmericAssert(host != nullptr, __FILE__, __LINE__, "phost");
  TalmericAssert(target != nullptr, __FILE__, __LINE__, "ptarget");
  host_ = host;
  Cold().target = target;
  multiplier_ = NoNaN(multiplier);
  input_ = NoNaN(start);
  desired_ = input_;
  output_ = 0.0f;
  if (host != nullptr) host->AddOutput(this);
  if (target != nullptr) target->AddInput(this);
}

void SIM_NeuralEffect::SetFunction(const char* text) {
  char cleaned[kMaxEquationLength + 1];
  CleanEquation(text != nullptr ? text : "", cleaned);
  // The factory owns the result and keeps it until Clear, so the effect stores a bare pointer and
  // never frees it.
  equation_ = SIM_GetNeuralFactory()->Compile(cleaned);
  // A new text may bring new faults: each is reported once.
  reported_ = 0;
  // An invalid text is reported but stays installed, and is evaluated as far as it could be
  // parsed.
  if (equation_->invalid) TalmericError("Invalid neural Function", __FILE__, __LINE__);
}

const char* SIM_NeuralEffect::GetFunction() const { return equation_->text; }

// A delay of 0 exists only between OnCreate and the first call here, because 0 and negative values
// become 1.
void SIM_NeuralEffect::SetDelay(int32_t turns) { delay_ = turns <= 0 ? 1 : turns; }

// A value out of range is reported and the previous inertia stays in force.
void SIM_NeuralEffect::SetInertialDrag(int32_t turns) {
  if (turns < 0 || turns > kMaxInertia) {
    TalmericError("Invalid Inertial drag for neural effect", __FILE__, __LINE__);
    return;
  }
  inertia_ = turns;
}

void SIM_NeuralEffect::SetMultiplier(float multiplier) { multiplier_ = NoNaN(multiplier); }

void SIM_NeuralEffect::SetDesiredOutputThrottle(float value) { desired_ = NoNaN(value); }

// The desired value is left alone, so later turns move the input back towards it.
void SIM_NeuralEffect::SetOutputThrottle(float value) {
  input_ = NoNaN(value);
  output_ = ComputeOutput();
}

SIM_Neuron* SIM_NeuralEffect::GetTarget() const { return Cold().target; }

int32_t SIM_NeuralEffect::GetPoolIndex() const {
  return slot_ < SIM_NeuralFactory::kPoolSize ? slot_ : -1;
}

SIM_EffectColdData& SIM_NeuralEffect::Cold() const {
  if (slot_ < SIM_NeuralFactory::kPoolSize) return g_coldPool[slot_];
  return SIM_GetNeuralFactory()->ColdOf(slot_);
}

void SIM_NeuralEffect::ReportFaults() {
  // Bits present now but not yet reported: faults 3 with reported 1 leaves 2. Reported bits stay
  // set until SetFunction, so a name that is lost, found and lost again is reported once.
  const uint8_t fresh = equation_->faults & ~reported_;
  if (fresh == 0) return;
  reported_ |= fresh;
  if (fresh & FAULT_OPERATOR) TalmericError("unknown operator", __FILE__, __LINE__);
  if (fresh & FAULT_UNBOUND) TalmericAssert(false, __FILE__, __LINE__, "pnamedvar");
}

// A fault does not stop the evaluation; missing operators and unbound names simply count as 0.
float SIM_NeuralEffect::EvaluateEquation() {
  if (equation_->faults != 0) ReportFaults();
  return Evaluate(*equation_, input_);
}

// The output as the current state gives it: the inertia average or the
// equation, then a policy host's factors, then the clamp.
float SIM_NeuralEffect::ComputeOutput() {
  float out;
  // With inertia the output comes from past records alone; the current input only shows once
  // NextTurn has recorded it.
  if (inertia_ >= 1) {
    float sum = 0.0f;
    if (host_ != nullptr) {
      const SIM_EffectColdData& cold = Cold();
      int32_t h = historyHead_;
      int32_t a = host_->historyHead_;
      for (int32_t i = 0; i < inertia_; ++i) {
        // Both rings are walked from their newest entry, each with its own head and size, so entry
        // i of one is paired with entry i of the other. Turns in which the host was inactive add
        // nothing.
        if (host_->activeHistory_[a]) sum += cold.history[h];
        if (++h == kHistorySize) h = 0;
        if (++a == SIM_Neuron::kHistorySize) a = 0;
      }
    }
    // The divisor is the full inertia, so inactive turns pull the average down: records 0.4 and
    // 0.2 plus two inactive turns give 0.6 / 4 = 0.15. The multiplier is already in the records.
    out = sum / static_cast<float>(inertia_);
  } else if (host_ == nullptr || !host_->active_) {
    out = 0.0f;
  } else {
    // This changes stored state, not just the result, which is why the predictors save and restore
    // input_.
    if (FirstCalc || delay_ == 0) input_ = desired_;
    out = EvaluateEquation() * multiplier_;
  }
  // The factors are applied after averaging and are not part of the records, so today's factors
  // scale the whole average.
  if (host_ != nullptr && host_->type_ == SIM_Neuron::NEURON_POLICY && host_->policy_ != nullptr) {
    out = out * host_->policy_->GetMinisterialEffect();
    out = out * host_->policy_->GetImplementation();
  }
  return ClampUnit(out);
}

void SIM_NeuralEffect::CalculateCurrentEffect() { output_ = ComputeOutput(); }

void SIM_NeuralEffect::NextTurn() {
  // The input follows the host by at most 1/delay a turn; a delay of 0
  // gives an unbounded step.
  if (desired_ != input_) {
    const float step = 1.0f / static_cast<float>(delay_);
    if (desired_ > input_) {
      // With delay 4, input 0.1 and desired 0.5, the input goes to 0.35 and then to 0.5, as 0.6
      // would overshoot.
      const float moved = input_ + step;
      input_ = moved < desired_ ? moved : desired_;
    } else {
      const float moved = input_ - step;
      input_ = moved > desired_ ? moved : desired_;
    }
  }
  // The output is computed before this turn's record is pushed, so that record first enters the
  // average next turn.
  output_ = ComputeOutput();
  if (inertia_ >= 1) {
    const float record = CalcEffectWithoutInertia();
    historyHead_ = RingPush(historyHead_);
    Cold().history[historyHead_] = record;
  }
}

float SIM_NeuralEffect::CalcEffectFunction() { return EvaluateEquation(); }

float SIM_NeuralEffect::CalcEffectWithoutInertia() {
  if (host_ == nullptr || !host_->active_) return 0.0f;
  if (FirstCalc || delay_ == 0) input_ = desired_;
  // The product can be NaN even when both factors are not, as with an infinite equation result and
  // a multiplier of 0. A NaN in the history would spoil every average that includes it.
  return NoNaN(EvaluateEquation() * multiplier_);
}

float SIM_NeuralEffect::GetHistory(int32_t index) const {
  if (index < 0 || index >= kHistorySize) return 0.0f;
  return Cold().history[RingSlot(historyHead_, index)];
}

void SIM_NeuralEffect::SetHistory(int32_t index, float value) {
  if (index < 0 || index >= kHistorySize) return;
  Cold().history[RingSlot(historyHead_, index)] = NoNaN(value);
}

// Records whatever the inertia, unlike NextTurn, which skips the history when there is none.
void SIM_NeuralEffect::UpdateHistory() {
  const float record = CalcEffectWithoutInertia();
  historyHead_ = RingPush(historyHead_);
  Cold().history[historyHead_] = record;
}

// Filling all entries makes the head position irrelevant. For a host active throughout, the
// average then equals the record: five times 0.2 over 5 is 0.2.
void SIM_NeuralEffect::BackProjectHistory() {
  const float record = CalcEffectWithoutInertia();
  for (float& h : Cold().history) h = record;
}

float SIM_NeuralEffect::PredictEffectFromInput(float value) {
  const float savedInput = input_;
  const float savedDesired = desired_;
  const int32_t savedInertia = inertia_;
  SIM_Policy* policy =
      host_ != nullptr && host_->type_ == SIM_Neuron::NEURON_POLICY ? host_->policy_ : nullptr;
  const float savedImplementation = policy != nullptr ? policy->GetImplementation() : 0.0f;
  input_ = NoNaN(value);
  // ComputeOutput may copy desired_ over input_, so both must hold the trial value.
  desired_ = input_;
  inertia_ = 0;
  // Implementation is set to 1 for the forecast only; the ministerial factor still applies as it
  // stands.
  if (policy != nullptr) policy->SetImplementation(1.0f);
  const float predicted = ComputeOutput();
  input_ = savedInput;
  desired_ = savedDesired;
  inertia_ = savedInertia;
  if (policy != nullptr) policy->SetImplementation(savedImplementation);
  // ComputeOutput itself does not write output_, so this refreshes it from the restored state
  // rather than from a saved copy. It may differ from before the call if that state had changed
  // since the last calculation.
  output_ = ComputeOutput();
  return predicted;
}

// Unlike PredictEffectFromInput, this keeps the current input and the policy's implementation, and
// drops only the inertia. The input is saved because ComputeOutput may overwrite it.
float SIM_NeuralEffect::PredictInertialessEffect() {
  const float savedInput = input_;
  const int32_t savedInertia = inertia_;
  inertia_ = 0;
  const float predicted = ComputeOutput();
  input_ = savedInput;
  inertia_ = savedInertia;
  output_ = ComputeOutput();
  return predicted;
}

float SIM_NeuralEffect::PredictFinalEffect() { return PredictEffectFromInput(desired_); }

bool SIM_NeuralEffect::IsOp(char c) {
  return c == '*' || c == '+' || c == '-' || c == '/' || c == '^';
}

// Null and empty texts count as numeric, so a missing operand becomes the constant 0 and not a
// neuron name. Exponents are not numeric: "1e5" is taken as a name.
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
  return ApplyOp(left, op, right);
}

void SIM_NeuralEffect::NextTurnAll(SIM_NeuralEffect* const* effects, size_t count) {
  for (size_t i = 0; i < count; ++i) effects[i]->NextTurn();
}

// Outputs are recomputed at once so that targets calculated later in the same turn read them. The
// input of an effect with a delay does not move here, except during FirstCalc; NextTurn does that.
void SIM_NeuralEffect::PushHostValue(SIM_NeuralEffect* const* effects, size_t count, float value) {
  const float desired = NoNaN(value);
  for (size_t i = 0; i < count; ++i) {
    SIM_NeuralEffect* e = effects[i];
    e->desired_ = desired;
    e->output_ = e->ComputeOutput();
  }
}

char SIM_NeuralEffect::GetOperator(int32_t index) const {
  return index >= 0 && index < 3 ? equation_->ops[index] : '\0';
}

std::string SIM_NeuralEffect::GetOperand(int32_t index) const {
  return index >= 0 && index < kMaxOperands ? equation_->operandText[index] : "";
}

bool SIM_NeuralEffect::HasFourthOperand() const { return equation_->hasFourth; }

void SIM_NeuralEffect::AddFootprint(std::vector<std::pair<const void*, size_t>>& ranges) const {
  ranges.emplace_back(this, sizeof(*this));
  // Effects with the same text add the same range again, so the caller has to count overlapping
  // memory once.
  ranges.emplace_back(equation_, sizeof(*equation_));
  if (inertia_ >= 1) ranges.emplace_back(Cold().history, sizeof(Cold().history));
}

// --- SIM_NeuralFactory -------------------------------------------------------

struct SIM_NeuralFactory::Overflow {
  SIM_NeuralEffect effect;
  SIM_EffectColdData cold;
};

SIM_NeuralFactory::SIM_NeuralFactory()
    // Plain arrays: the slots are reset when handed out, so the memory of
    // slots never used is never touched.
    : slots_(new SIM_NeuralEffect[kPoolSize]),
      cold_(new SIM_EffectColdData[kPoolSize]),
      inUse_(kPoolSize, 0) {
  g_coldPool = cold_.get();
  // The in-order part never reaches the last slot: it is found free later.
  freeSlots_.push(kPoolSize - 1);
}

SIM_NeuralFactory::~SIM_NeuralFactory() {
  if (g_coldPool == cold_.get()) g_coldPool = nullptr;
}

SIM_NeuralEffect* SIM_NeuralFactory::CreateEffect() {
  SIM_NeuralEffect* effect;
  // Never-used slots 0 to kPoolSize - 2 go first, even when freed slots are waiting; those are
  // reused only once this run is finished.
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
    // Numbers from kPoolSize up mark an overflow effect, and subtracting kPoolSize gives its index
    // in overflow_.
    effect->slot_ = kPoolSize + k;
  }
  ++inUseCount_;
  effect->OnCreate();
  return effect;
}

// The simulation's lists are not touched here, so the effect must also be taken out of them, as
// RemoveNeuralEffect does. A pool slot keeps its memory and is only marked free, while an overflow
// effect is destroyed.
void SIM_NeuralFactory::DeleteEffect(SIM_NeuralEffect* effect) {
  if (effect == nullptr) return;
  const int32_t slot = effect->slot_;
  if (slot >= kPoolSize) {
    const int32_t k = slot - kPoolSize;
    if (k < static_cast<int32_t>(overflow_.size()) && overflow_[k] &&
        &overflow_[k]->effect == effect) {
      overflow_[k].reset();
      freeOverflow_.push_back(k);
      --inUseCount_;
    }
    return;
  }
  // A slot given back twice must not be handed out twice.
  if (slot < 0 || &slots_[slot] != effect || !inUse_[slot]) return;
  inUse_[slot] = 0;
  freeSlots_.push(slot);
  --inUseCount_;
}

void SIM_NeuralFactory::Clear() {
  std::fill(inUse_.begin(), inUse_.end(), 0);
  handedInOrder_ = 0;
  inUseCount_ = 0;
  freeSlots_ = {};
  freeSlots_.push(kPoolSize - 1);
  overflow_.clear();
  freeOverflow_.clear();
  // This map holds bare pointers to equations that equations_ owns, so the two must be emptied
  // together.
  byOperandName_.clear();
  equations_.clear();
}

SIM_EffectColdData& SIM_NeuralFactory::ColdOf(int32_t slot) {
  if (slot < kPoolSize) return cold_[slot];
  return overflow_[slot - kPoolSize]->cold;
}

namespace {

// Binds one named operand to the first neuron of All with that name.
void BindOperand(SIM_CompiledEquation& e, int32_t i, const float* value) {
  e.source[i] = value != nullptr ? value : &kUnboundOperand;
}

// Looks at all operands afresh, since binding one name says nothing about another in the same
// equation.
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

const SIM_CompiledEquation* SIM_NeuralFactory::Compile(const char* cleaned) {
  auto found = equations_.find(cleaned);
  if (found != equations_.end()) return found->second.get();

  auto compiled = std::make_unique<SIM_CompiledEquation>();
  SIM_CompiledEquation& e = *compiled;
  // The zeroes supply the string terminators, the missing operators and the false flags that the
  // rest of this method relies on.
  std::memset(&e, 0, sizeof(e));
  std::strncpy(e.text, cleaned, SIM_NeuralEffect::kMaxEquationLength);

  // An operator ends the current operand only when that operand already
  // holds a character, so a sign at the start of an operand belongs to it.
  bool outsideFormat = false;
  int32_t operand = 0;
  int32_t length[SIM_NeuralEffect::kMaxOperands] = {};
  int32_t operators = 0;
  for (const char* p = cleaned; *p != '\0'; ++p) {
    // In "0+-1*x" the plus ends the operand 0, the minus opens the next operand because that is
    // still empty, and the star ends "-1".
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
    // Characters past the operand limit are dropped, but the scan goes on, so later operators and
    // operands are still read.
    if (length[operand] == SIM_NeuralEffect::kMaxOperandLength) {
      outsideFormat = true;
      continue;
    }
    e.operandText[operand][length[operand]++] = *p;
  }
  e.hasFourth = operators == 3;
  const char first = cleaned[0];
  // A text must begin with a sign or a digit, so "x+0*1" is marked invalid although it is compiled
  // like any other.
  e.invalid = outsideFormat || !(first == '+' || first == '-' || (first >= '0' && first <= '9'));
  // At least three operands are needed. "1+x" has one operator, so its inner step gives 0 and the
  // result is 1 whatever x is.
  if (operators < 2) e.faults |= FAULT_OPERATOR;

  for (int32_t i = 0; i < SIM_NeuralEffect::kMaxOperands; ++i) {
    const char* text = e.operandText[i];
    e.source[i] = &e.constant[i];
    // Only the exact text x means the input; "-x" is looked up as a neuron name.
    if (std::strcmp(text, "x") == 0) {
      e.isX[i] = true;
    } else if (SIM_NeuralEffect::IsBufferNumeric(text)) {
      e.constant[i] = ParseOperandNumber(text);
    } else {
      e.named[i] = true;
      const SIM_Neuron* neuron = SIM_Neuron::FindFirstNamed(text);
      // Storing the address of the value lets evaluation see each new value without a lookup. It
      // also means the operand must be bound again before that neuron goes away.
      BindOperand(e, i, neuron != nullptr ? &neuron->value_ : nullptr);
      auto& list = byOperandName_[text];
      // A name used twice in one equation lists it once. Checking the last entry is enough,
      // because the operands of one equation are handled in a row.
      if (list.empty() || list.back() != &e) list.push_back(&e);
    }
  }
  UpdateUnboundFault(e);

  // Taken before the move below empties the pointer. The equation itself stays where it is when
  // the map grows, so effects may hold on to this address.
  const SIM_CompiledEquation* result = compiled.get();
  equations_.emplace(cleaned, std::move(compiled));
  return result;
}

// Because equations are shared, binding here reaches all effects that use them, with no change to
// the effects themselves.
void SIM_NeuralFactory::RebindName(const std::string& name) {
  auto found = byOperandName_.find(name);
  if (found == byOperandName_.end()) return;
  const SIM_Neuron* neuron = SIM_Neuron::FindFirstNamed(name);
  for (SIM_CompiledEquation* e : found->second) {
    for (int32_t i = 0; i < SIM_NeuralEffect::kMaxOperands; ++i) {
      // An equation may name several neurons, so only the operands with this name are bound again.
      if (e->named[i] && name == e->operandText[i]) {
        BindOperand(*e, i, neuron != nullptr ? &neuron->value_ : nullptr);
      }
    }
    UpdateUnboundFault(*e);
  }
}

SIM_NeuralFactory* SIM_GetNeuralFactory() {
  static SIM_NeuralFactory instance;
  return &instance;
}
