#include "SIM_NeuralEquation.h"

#include "app_assert.h"

#include <charconv>

namespace {

// What a named operand that finds nothing reads.
const float kUnboundOperand = 0.0f;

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

void UpdateUnboundFault(SIM_NeuralEquation& e) {
  bool unbound = false;
  for (int32_t i = 0; i < SIM_NeuralEquation::kMaxOperands; ++i) {
    if (e.named[i] && e.source[i] == &kUnboundOperand) unbound = true;
  }
  if (unbound) {
    e.faults |= SIM_NeuralEquation::FAULT_UNBOUND;
  } else {
    e.faults &= static_cast<uint8_t>(~SIM_NeuralEquation::FAULT_UNBOUND);
  }
}

}  // namespace

// --- SIM_NeuralEquation ------------------------------------------------------

namespace {

// One step of a fixed operator: what Apply gives for its code.
template <uint8_t kCode>
inline float FixedStep(float left, float right) {
  if (kCode == SIM_NeuralEquation::OP_ADD) return NoNaN(left + right);
  if (kCode == SIM_NeuralEquation::OP_SUB) return NoNaN(left - right);
  if (kCode == SIM_NeuralEquation::OP_DIV) return NoNaN(left / right);
  if (kCode == SIM_NeuralEquation::OP_POW) return NoNaN(powf(left, right));
  return NoNaN(left * right);
}

inline float Operand(const SIM_NeuralEquation& e, int32_t i, float x) {
  const float stored = *e.source[i];
  return e.isX[i] ? x : stored;
}

// a op0 ((b op1 c) op2 d) with its operators fixed, step by step as the
// evaluation of any form takes them.
template <uint8_t kOp0, uint8_t kOp1, uint8_t kOp2, bool kFourth>
float EvaluateFixed(const SIM_NeuralEquation& e, float x) {
  float inner = FixedStep<kOp1>(Operand(e, 1, x), Operand(e, 2, x));
  if (kFourth) inner = FixedStep<kOp2>(inner, Operand(e, 3, x));
  return FixedStep<kOp0>(Operand(e, 0, x), inner);
}

float EvaluateAny(const SIM_NeuralEquation& e, float x) { return e.EvaluateAnyForm(x); }

}  // namespace

// Form 1 + ((op0 * 5 + op1) * 5 + op2) * 2 + fourth, each operator by its
// place among + - * / ^ (op2 is + without a fourth operand).
#define SIM_FORMS_OF(op0, op1, op2) \
  &EvaluateFixed<op0, op1, op2, false>, &EvaluateFixed<op0, op1, op2, true>
#define SIM_FORMS_OF_TWO(op0, op1)                                                          \
  SIM_FORMS_OF(op0, op1, kAdd), SIM_FORMS_OF(op0, op1, kSub), SIM_FORMS_OF(op0, op1, kMul), \
      SIM_FORMS_OF(op0, op1, kDiv), SIM_FORMS_OF(op0, op1, kPow)
#define SIM_FORMS_OF_ONE(op0)                                                            \
  SIM_FORMS_OF_TWO(op0, kAdd), SIM_FORMS_OF_TWO(op0, kSub), SIM_FORMS_OF_TWO(op0, kMul), \
      SIM_FORMS_OF_TWO(op0, kDiv), SIM_FORMS_OF_TWO(op0, kPow)
namespace {
constexpr uint8_t kAdd = SIM_NeuralEquation::OP_ADD;
constexpr uint8_t kSub = SIM_NeuralEquation::OP_SUB;
constexpr uint8_t kMul = SIM_NeuralEquation::OP_MUL;
constexpr uint8_t kDiv = SIM_NeuralEquation::OP_DIV;
constexpr uint8_t kPow = SIM_NeuralEquation::OP_POW;
}  // namespace
const SIM_NeuralEquation::FormFunction SIM_NeuralEquation::kForms[kFormCount] = {
    &EvaluateAny,           SIM_FORMS_OF_ONE(kAdd), SIM_FORMS_OF_ONE(kSub),
    SIM_FORMS_OF_ONE(kMul), SIM_FORMS_OF_ONE(kDiv), SIM_FORMS_OF_ONE(kPow)};
#undef SIM_FORMS_OF_ONE
#undef SIM_FORMS_OF_TWO
#undef SIM_FORMS_OF

static_assert(SIM_NeuralEquation::kFormSumOfProduct ==
                  sim_equation_detail::FormNumber(
                      SIM_NeuralEquation::FixedOperator(SIM_NeuralEquation::OP_ADD),
                      SIM_NeuralEquation::FixedOperator(SIM_NeuralEquation::OP_MUL),
                      SIM_NeuralEquation::FixedOperator(SIM_NeuralEquation::OP_ADD), false),
              "a + (b * c) is the form worked out in place");

uint8_t SIM_NeuralEquation::FormOf(const SIM_NeuralEquation& e) {
  const int32_t op0 = FixedOperator(e.codes[0]);
  const int32_t op1 = FixedOperator(e.codes[1]);
  const int32_t op2 = e.hasFourth ? FixedOperator(e.codes[2]) : 0;
  if (op0 < 0 || op1 < 0 || op2 < 0) return 0;
  return sim_equation_detail::FormNumber(op0, op1, op2, e.hasFourth);
}

void SIM_NeuralEquation::Clean(const char* text, char* out) {
  int32_t kept = 0;
  for (const char* p = text; *p != '\0' && kept < kMaxLength; ++p) {
    if (IsBlank(*p)) continue;
    out[kept++] = *p;
  }
  out[kept] = '\0';
}

void SIM_NeuralEquation::Parse(const char* cleaned, SIM_NeuralEquation& e) {
  std::memset(&e, 0, sizeof(e));
  std::strncpy(e.text, cleaned, kMaxLength);

  // An operator ends the current operand only when that operand already
  // holds a character, so a sign at the start of an operand belongs to it.
  bool outsideFormat = false;
  int32_t operand = 0;
  int32_t length[kMaxOperands] = {};
  int32_t operators = 0;
  for (const char* p = cleaned; *p != '\0'; ++p) {
    if (IsOp(*p) && length[operand] > 0) {
      if (operators == 3) {
        // A fifth operand is outside the format: the rest is dropped.
        outsideFormat = true;
        break;
      }
      e.ops[operators++] = *p;
      ++operand;
      continue;
    }
    if (length[operand] == kMaxOperandLength) {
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
  e.form = FormOf(e);

  for (int32_t i = 0; i < kMaxOperands; ++i) {
    const char* text = e.operandText[i];
    e.source[i] = &e.constant[i];
    if (std::strcmp(text, "x") == 0) {
      e.isX[i] = true;
    } else if (IsNumeric(text)) {
      e.constant[i] = ParseOperandNumber(text);
    } else {
      e.named[i] = true;
      e.Bind(i, nullptr);
    }
  }
}

// Its operand sources point into the object itself, so it is set up where
// it lives.
const SIM_NeuralEquation& SIM_NeuralEquation::Empty() {
  static SIM_NeuralEquation empty{};
  static const bool ready = [] {
    for (int32_t i = 0; i < kMaxOperands; ++i) empty.source[i] = &empty.constant[i];
    for (uint8_t& code : empty.codes) code = OP_NONE;
    empty.faults = FAULT_OPERATOR;
    return true;
  }();
  (void)ready;
  return empty;
}

void SIM_NeuralEquation::Bind(int32_t operand, const float* value) {
  source[operand] = value != nullptr ? value : &kUnboundOperand;
  UpdateUnboundFault(*this);
}

bool SIM_NeuralEquation::MayFault() const {
  bool mayFault = (faults & FAULT_OPERATOR) != 0;
  for (bool isNamed : named) mayFault = mayFault || isNamed;
  return mayFault;
}

bool SIM_NeuralEquation::IsOp(char c) {
  return c == '*' || c == '+' || c == '-' || c == '/' || c == '^';
}

bool SIM_NeuralEquation::IsNumeric(const char* text) {
  if (text == nullptr) return true;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!IsNumericChar(*p)) return false;
  }
  return true;
}

uint8_t SIM_NeuralEquation::OpCode(char op) {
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

float SIM_NeuralEquation::DoOp(float left, char op, float right) {
  if (!IsOp(op)) {
    TalmericError("unknown operator", __FILE__, __LINE__);
    return 0.0f;
  }
  return Apply(left, OpCode(op), right);
}

// --- SIM_EquationTable -------------------------------------------------------

SIM_EquationTable::SIM_EquationTable(const SIM_EquationNames& names) : names_(names) {}

const SIM_NeuralEquation* SIM_EquationTable::Compile(const char* text) {
  // Each equation is found by its own kept text: a longer text is cut as
  // Clean cuts it.
  char cleaned[SIM_NeuralEquation::kMaxLength + 1];
  std::strncpy(cleaned, text, SIM_NeuralEquation::kMaxLength);
  cleaned[SIM_NeuralEquation::kMaxLength] = '\0';
  if (last_ != nullptr && std::strcmp(last_->text, cleaned) == 0) return last_;
  auto found = equations_.find(std::string_view(cleaned));
  if (found != equations_.end()) {
    Kept& kept = found->second;
    if (kept.game != game_) {
      kept.game = game_;
      BindNames(*kept.equation);
    }
    last_ = kept.equation.get();
    return last_;
  }

  auto compiled = std::make_unique<SIM_NeuralEquation>();
  SIM_NeuralEquation::Parse(cleaned, *compiled);
  BindNames(*compiled);
  last_ = compiled.get();
  equations_.emplace(std::string_view(last_->text), Kept{std::move(compiled), game_});
  return last_;
}

void SIM_EquationTable::BindNames(SIM_NeuralEquation& e) {
  for (int32_t i = 0; i < SIM_NeuralEquation::kMaxOperands; ++i) {
    if (!e.named[i]) continue;
    const std::string name = e.operandText[i];
    const float* value = names_.Find(name);
    // A typo in a data file is reported once by name, not once per effect
    // or per turn; the operand then reads 0.
    if (value == nullptr && reportedMissing_.insert(name).second) {
      TalmericWarningF(__FILE__, __LINE__, "Failed to find neuron [%s]", name.c_str());
    }
    e.Bind(i, value);
    auto& list = byOperandName_[name];
    if (list.empty() || list.back() != &e) list.push_back(&e);
  }
}

void SIM_EquationTable::Rebind(const std::string& name) {
  auto found = byOperandName_.find(name);
  if (found == byOperandName_.end()) return;
  const float* value = names_.Find(name);
  for (SIM_NeuralEquation* e : found->second) {
    for (int32_t i = 0; i < SIM_NeuralEquation::kMaxOperands; ++i) {
      if (e->named[i] && name == e->operandText[i]) e->Bind(i, value);
    }
  }
}

void SIM_EquationTable::Clear() {
  // The values the names read go with the game.
  for (auto& named : byOperandName_) {
    for (SIM_NeuralEquation* e : named.second) {
      for (int32_t i = 0; i < SIM_NeuralEquation::kMaxOperands; ++i) {
        if (e->named[i]) e->Bind(i, nullptr);
      }
    }
  }
  byOperandName_.clear();
  last_ = nullptr;
  reportedMissing_.clear();
  ++game_;
  if (equations_.size() > kMaxKept) equations_.clear();
}
