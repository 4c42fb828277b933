// The equation of an effect: a short text such as "0+(1.0*x)", read as
// a op0 ((b op1 c) op2 d) strictly left to right with no precedence, whose
// operands are numbers, the effect's lagged input x, or the value of a
// neuron named in the text. A text is parsed once into this compiled form,
// which every effect with the same text shares; evaluating it is a few
// loads and operator steps, inline where the turn's loops call it.
//
// Names are resolved through SIM_EquationNames, which the effect pool
// supplies, so equations compile and evaluate without the pool.
#pragma once

#include "Utils.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// What a named operand reads.
class SIM_EquationNames {
 public:
  virtual ~SIM_EquationNames() = default;
  // The value an operand of this name reads, or null while nothing bears
  // the name.
  virtual const float* Find(const std::string& name) const = 0;
};

namespace sim_equation_detail {

// The operators an equation takes in a fixed form: + - * / and ^, by their
// place in that list.
constexpr int32_t kFixedOperators = 5;

// The form of a op0 ((b op1 c) op2 d) with operators by their place among
// the fixed ones (op2 is 0 without a fourth operand).
constexpr uint8_t FormNumber(int32_t op0, int32_t op1, int32_t op2, bool fourth) {
  return static_cast<uint8_t>(1 + ((op0 * kFixedOperators + op1) * kFixedOperators + op2) * 2 +
                              (fourth ? 1 : 0));
}

}  // namespace sim_equation_detail

struct alignas(64) SIM_NeuralEquation {
  // The longest cleaned text kept; the rest is cut off.
  static constexpr int32_t kMaxLength = 31;
  // Operands of an equation: a op0 ((b op1 c) op2 d).
  static constexpr int32_t kMaxOperands = 4;
  // The longest operand text kept.
  static constexpr int32_t kMaxOperandLength = 15;

  // Faults an evaluation reports: fewer than two operators, or a named
  // operand that finds nothing.
  enum FAULT : uint8_t { FAULT_OPERATOR = 1, FAULT_UNBOUND = 2 };
  enum OPCODE : uint8_t { OP_ADD = 0, OP_SUB = 1, OP_MUL = 2, OP_DIV = 3, OP_NONE = 4, OP_POW = 5 };

  // What evaluation reads comes first: one cache line.
  // Where each operand that is not x reads its value: its constant, the
  // bound neuron's value, or a zero for a name that finds nothing.
  const float* source[kMaxOperands];
  float constant[kMaxOperands];
  uint8_t codes[3];
  bool hasFourth;
  bool isX[kMaxOperands];
  uint8_t faults;
  // Which evaluation the equation takes: 0 for any equation, or one made
  // for its operators when every step has one of the five operators.
  uint8_t form;
  // Outside the format: it does not start with a number or a sign, it has a
  // fifth operand, or an operand longer than allowed.
  bool invalid;
  bool named[kMaxOperands];
  char ops[3];
  char text[kMaxLength + 1];
  char operandText[kMaxOperands][kMaxOperandLength + 1];

  // Drops blanks and parentheses and keeps at most kMaxLength characters;
  // out holds kMaxLength + 1.
  static void Clean(const char* text, char* out);
  // Parses a cleaned text; named operands are left unbound.
  static void Parse(const char* cleaned, SIM_NeuralEquation& out);
  // The equation with no text: no operands and no operators.
  static const SIM_NeuralEquation& Empty();

  // Points a named operand at what it reads (null: nothing, read as 0).
  void Bind(int32_t operand, const float* value);
  // An equation that names a neuron or misses an operator may have a fault
  // to report when evaluated.
  bool MayFault() const;

  // The value at x. A missing operator gives 0; a step with no defined
  // value (0/0, a negative base to a fractional power) gives 0.
  float Evaluate(float x) const;
  // The same for any equation, each step picked by its operator's code.
  float EvaluateAnyForm(float x) const;

  // The evaluations by form: the first takes any equation, the others
  // apply fixed operators in the same steps and the same order.
  using FormFunction = float (*)(const SIM_NeuralEquation&, float);
  static constexpr int32_t kFormCount = 1 + sim_equation_detail::kFixedOperators *
                                                sim_equation_detail::kFixedOperators *
                                                sim_equation_detail::kFixedOperators * 2;
  static const FormFunction kForms[kFormCount];
  // The form a parsed equation takes.
  static uint8_t FormOf(const SIM_NeuralEquation& e);
  // An operator's place among the fixed ones, or -1 (no operator).
  static constexpr int32_t FixedOperator(uint8_t code) {
    return code == OP_ADD   ? 0
           : code == OP_SUB ? 1
           : code == OP_MUL ? 2
           : code == OP_DIV ? 3
           : code == OP_POW ? 4
                            : -1;
  }
  // a + (b * c), the commonest equation, which Evaluate works out in place:
  // + is the first of the fixed operators and * the third.
  static constexpr uint8_t kFormSumOfProduct = sim_equation_detail::FormNumber(0, 2, 0, false);

  static bool IsOp(char c);
  // Made only of + - . and digits (an empty text too).
  static bool IsNumeric(const char* text);
  static uint8_t OpCode(char op);
  // Applies one operator; reports "unknown operator" and gives 0 for any
  // other character.
  static float DoOp(float left, char op, float right);
  // One operator step by code.
  static float Apply(float left, uint8_t code, float right);
};

// The compiled equations, one for each cleaned text, kept from game to game
// with their names bound afresh in each.
class SIM_EquationTable {
 public:
  explicit SIM_EquationTable(const SIM_EquationNames& names);
  SIM_EquationTable(const SIM_EquationTable&) = delete;
  SIM_EquationTable& operator=(const SIM_EquationTable&) = delete;

  // The equations kept at the most from one game to the next; past it they
  // are let go at the release of a game (a player switching mods all day).
  static constexpr size_t kMaxKept = size_t{1} << 16;

  // The compiled form of a cleaned text. A named operand that finds nothing
  // is reported once per name until Clear, however many texts name it.
  const SIM_NeuralEquation* Compile(const char* cleaned);
  // Something bearing this name appeared, was renamed or went away:
  // operands naming it are bound again.
  void Rebind(const std::string& name);
  // The release of a game: every name reported is forgotten. The equations
  // stay, parsed, with their named operands unbound; the next game binds
  // them (and reports a name that finds nothing) when it first compiles
  // their text, as it would a new one.
  void Clear();

 private:
  struct Kept {
    std::unique_ptr<SIM_NeuralEquation> equation;
    // The game that last compiled it; its names are bound for that game.
    uint32_t game;
  };
  // Binds an equation's named operands for this game.
  void BindNames(SIM_NeuralEquation& e);

  const SIM_EquationNames& names_;
  // Keyed by each equation's own text, so a look-up builds no string.
  std::unordered_map<std::string_view, Kept> equations_;
  uint32_t game_ = 1;
  // The text compiled or found last: effects are mostly made in runs that
  // share one text (a voter group's link to each voter, a table's column).
  const SIM_NeuralEquation* last_ = nullptr;
  // Equations with an operand naming something, by that name.
  std::unordered_map<std::string, std::vector<SIM_NeuralEquation*>> byOperandName_;
  std::unordered_set<std::string> reportedMissing_;
};

// --- Evaluation, inline for the turn's loops ----------------------------------

namespace sim_equation_detail {

inline uint32_t Bits(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof(bits));
  return bits;
}

}  // namespace sim_equation_detail

// Sums, differences and products (nearly every step of the game's
// equations) are all formed and one is picked by mask, so a mix of
// equations costs no mispredicted branch and no division on the way.
inline float SIM_NeuralEquation::Apply(float left, uint8_t code, float right) {
  using sim_equation_detail::Bits;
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

// The commonest form is worked out in place, the rest through their table.
inline float SIM_NeuralEquation::Evaluate(float x) const {
  if (form == kFormSumOfProduct) {
    const float a = isX[0] ? x : *source[0];
    const float b = isX[1] ? x : *source[1];
    const float c = isX[2] ? x : *source[2];
    return NoNaN(a + NoNaN(b * c));
  }
  return kForms[form](*this, x);
}

inline float SIM_NeuralEquation::EvaluateAnyForm(float x) const {
  float v[kMaxOperands];
  for (int32_t i = 0; i < kMaxOperands; ++i) {
    const float stored = *source[i];
    v[i] = isX[i] ? x : stored;
  }
  float inner = Apply(v[1], codes[1], v[2]);
  if (hasFourth) inner = Apply(inner, codes[2], v[3]);
  return Apply(v[0], codes[0], inner);
}
