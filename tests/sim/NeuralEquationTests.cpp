// The equation format on its own, without the effect pool: blanks and
// parentheses dropped, at most 31 kept characters, up to four operands read
// as a op0 ((b op1 c) op2 d) with no precedence, named operands read through
// the names handed in, and a name that finds nothing reported once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "SIM_NeuralEquation.h"
#include "SimTestSupport.h"

namespace {

// The values named operands read, as the effect pool would give them.
class Names : public SIM_EquationNames {
 public:
  const float* Find(const std::string& name) const override {
    auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
  }
  std::map<std::string, float> values;
};

const SIM_NeuralEquation* CompileText(SIM_EquationTable& table, const char* text) {
  char cleaned[SIM_NeuralEquation::kMaxLength + 1];
  SIM_NeuralEquation::Clean(text, cleaned);
  return table.Compile(cleaned);
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Given {
  const char* text;
  float x;
};
struct Expect {
  const char* cleaned;
  float value;  // no multiplier, no clamp
  bool missingOperator;
  bool unbound;
  bool invalid;
};
// clang-format off
const struct { const char* what; Given given; Expect expect; } kCases[] = {
  //                                                 text                                         x         cleaned                              value                              noOp   unbound invalid
  {"plain link",                                    {"0+(1.0*x)",                                 0.4f},   {"0+1.0*x",                          0.0f + (1.0f * 0.4f),              false, false,  false}},
  {"negated link",                                  {"0-(1.0*x)",                                 0.4f},   {"0-1.0*x",                          0.0f - (1.0f * 0.4f),              false, false,  false}},
  {"bracket first",                                 {"1-(2*x)",                                   1.0f},   {"1-2*x",                            1.0f - (2.0f * 1.0f),              false, false,  false}},
  {"fourth operand on the bracket",                 {"0+(0.2*x*x)",                               0.5f},   {"0+0.2*x*x",                        0.0f + ((0.2f * 0.5f) * 0.5f),     false, false,  false}},
  {"no precedence, no clamp",                       {"0+(1+x*2)",                                 0.5f},   {"0+1+x*2",                          0.0f + ((1.0f + 0.5f) * 2.0f),     false, false,  false}},
  {"two operands miss the bracket",                 {"0.5*x",                                     0.5f},   {"0.5*x",                            0.0f,                              true,  false,  false}},
  {"text starting with x",                          {"x*0.5",                                     0.5f},   {"x*0.5",                            0.0f,                              true,  false,  true}},
  {"one operand",                                   {"5",                                         0.5f},   {"5",                                0.0f,                              true,  false,  false}},
  {"empty text",                                    {"",                                          0.5f},   {"",                                 0.0f,                              true,  false,  true}},
  {"blanks dropped",                                {" 0 + ( 1.0 * x ) ",                         0.4f},   {"0+1.0*x",                          0.0f + (1.0f * 0.4f),              false, false,  false}},
  {"cut after 31 kept characters",                  {"0 + (x*0.50000000000)*1.0000000000000000",  0.4f},   {"0+x*0.50000000000*1.00000000000",  0.0f + ((0.4f * 0.5f) * 1.0f),     false, false,  false}},
  {"sign after an operator",                        {"0+-1.0*x",                                  0.4f},   {"0+-1.0*x",                         0.0f + (-1.0f * 0.4f),             false, false,  false}},
  {"sign of the first operand",                     {"-1+(2*x)",                                  0.4f},   {"-1+2*x",                           -1.0f + (2.0f * 0.4f),             false, false,  false}},
  {"power",                                         {"0+(2^x)",                                   0.5f},   {"0+2^x",                            0.0f + powf(2.0f, 0.5f),           false, false,  false}},
  {"division by zero is infinite",                  {"0+(x/0)",                                   0.5f},   {"0+x/0",                            kInfinity,                         false, false,  false}},
  {"zero by zero is 0",                             {"0+(0/0)",                                   0.5f},   {"0+0/0",                            0.0f,                              false, false,  false}},
  {"negative base to a fraction is 0 at that step", {"1+(x^0.5)",                                 -0.25f}, {"1+x^0.5",                          1.0f + 0.0f,                       false, false,  false}},
  {"a fifth operand is dropped",                    {"0+1+2+3+4",                                 0.5f},   {"0+1+2+3+4",                        0.0f + ((1.0f + 2.0f) + 3.0f),     false, false,  true}},
  {"a long operand is cut",                         {"0+(0.1000000000000000000*x)",               0.5f},   {"0+0.1000000000000000000*x",        0.0f + (0.1f * 0.5f),              false, false,  true}},
  {"a named operand reads its value",               {"0+(x*bonus)",                               0.4f},   {"0+x*bonus",                        0.0f + (0.4f * 0.5f),              false, false,  false}},
  {"an unknown name reads 0",                       {"0.5+(1.0*X)",                               0.5f},   {"0.5+1.0*X",                        0.5f + (1.0f * 0.0f),              false, true,   false}},
};
// clang-format on

TEST(NeuralEquationTest, EveryCaseCompilesAndEvaluates) {
  simtest::Reports reports;
  Names names;
  names.values["bonus"] = 0.5f;
  SIM_EquationTable table(names);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const SIM_NeuralEquation* e = CompileText(table, c.given.text);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->text, c.expect.cleaned);
    EXPECT_EQ(e->Evaluate(c.given.x), c.expect.value);
    EXPECT_EQ((e->faults & SIM_NeuralEquation::FAULT_OPERATOR) != 0, c.expect.missingOperator);
    EXPECT_EQ((e->faults & SIM_NeuralEquation::FAULT_UNBOUND) != 0, c.expect.unbound);
    EXPECT_EQ(e->invalid, c.expect.invalid);
  }
  // Compiling reports nothing but a name that finds nothing.
  EXPECT_EQ(reports.Count("unknown operator"), 0);
  EXPECT_EQ(reports.DebugLines("Failed to find neuron [X]").size(), 1u);
}

TEST(NeuralEquationTest, OneCompiledFormForEachText) {
  Names names;
  SIM_EquationTable table(names);
  const SIM_NeuralEquation* first = CompileText(table, "0+(1.0*x)");
  EXPECT_EQ(CompileText(table, " 0 + ( 1.0 * x ) "), first);
  const SIM_NeuralEquation* second = CompileText(table, "0+(2.0*x)");
  EXPECT_NE(second, first);
  // Each text finds its own form again, whichever text came last.
  EXPECT_EQ(CompileText(table, "0+(1.0*x)"), first);
  EXPECT_EQ(CompileText(table, "0+(2.0*x)"), second);
  EXPECT_EQ(CompileText(table, "0+(2.0*x)"), second);
  EXPECT_EQ(CompileText(table, "0+(1.0*x)"), first);
  // A text longer than any cleaned one is the text cut as cleaning cuts it.
  const char* longText = "0+x*0.50000000000*1.000000000000000000";
  const SIM_NeuralEquation* cut = table.Compile(longText);
  EXPECT_STREQ(cut->text, "0+x*0.50000000000*1.00000000000");
  EXPECT_EQ(CompileText(table, longText), cut);
  EXPECT_EQ(table.Compile(longText), cut);

  // A new game compiles the text afresh, bound to what its name reads then.
  const SIM_NeuralEquation* unbound = CompileText(table, "0+(x*bonus)");
  EXPECT_EQ(unbound->Evaluate(0.5f), 0.0f);
  table.Clear();
  names.values["bonus"] = 0.5f;
  const SIM_NeuralEquation* bound = CompileText(table, "0+(x*bonus)");
  EXPECT_EQ(bound->Evaluate(0.5f), 0.0f + (0.5f * 0.5f));
  EXPECT_EQ(bound->faults & SIM_NeuralEquation::FAULT_UNBOUND, 0);
}

TEST(NeuralEquationTest, PartsFollowTheText) {
  SIM_NeuralEquation e;
  SIM_NeuralEquation::Parse("0+-1.0*x", e);
  EXPECT_EQ(e.ops[0], '+');
  EXPECT_EQ(e.ops[1], '*');
  EXPECT_EQ(e.ops[2], '\0');
  EXPECT_STREQ(e.operandText[0], "0");
  EXPECT_STREQ(e.operandText[1], "-1.0");
  EXPECT_STREQ(e.operandText[2], "x");
  EXPECT_TRUE(e.isX[2]);
  EXPECT_FALSE(e.hasFourth);
  SIM_NeuralEquation::Parse("0+0.2*x*x", e);
  EXPECT_TRUE(e.hasFourth);
  // Parsed alone, a named operand is bound to nothing and reads 0.
  SIM_NeuralEquation::Parse("1+(x*bonus)", e);
  EXPECT_TRUE(e.named[2]);
  EXPECT_EQ(e.Evaluate(0.5f), 1.0f);
  EXPECT_NE(e.faults & SIM_NeuralEquation::FAULT_UNBOUND, 0);
}

// A name that finds nothing is reported when an equation naming it is first
// compiled, once per name until the table is cleared; operands follow the
// name as it comes and goes without a further report.
TEST(NeuralEquationTest, NamedOperandsFollowTheirNameAndAMissingNameIsReportedOnce) {
  simtest::Reports reports;
  Names names;
  SIM_EquationTable table(names);
  const SIM_NeuralEquation* product = CompileText(table, "0+(x*bonus)");
  const SIM_NeuralEquation* offset = CompileText(table, "1+(bonus*x)");
  EXPECT_EQ(product->Evaluate(0.5f), 0.0f);
  EXPECT_EQ(offset->Evaluate(0.5f), 1.0f);
  EXPECT_NE(product->faults & SIM_NeuralEquation::FAULT_UNBOUND, 0);
  EXPECT_EQ(reports.DebugLines("Failed to find neuron [bonus]").size(), 1u);

  names.values["bonus"] = 0.5f;
  table.Rebind("bonus");
  EXPECT_EQ(product->Evaluate(0.5f), 0.0f + (0.5f * 0.5f));
  EXPECT_EQ(offset->Evaluate(0.5f), 1.0f + (0.5f * 0.5f));
  EXPECT_EQ(product->faults & SIM_NeuralEquation::FAULT_UNBOUND, 0);
  // The operand reads the value where it lives, as it changes.
  names.values["bonus"] = -1.0f;
  EXPECT_EQ(product->Evaluate(0.5f), 0.0f + (0.5f * -1.0f));

  names.values.erase("bonus");
  table.Rebind("bonus");
  EXPECT_EQ(product->Evaluate(0.5f), 0.0f);
  EXPECT_NE(product->faults & SIM_NeuralEquation::FAULT_UNBOUND, 0);
  CompileText(table, "2+(bonus*x)");
  EXPECT_EQ(reports.DebugLines("Failed to find neuron [bonus]").size(), 1u);

  // A new game reports the name again.
  table.Clear();
  CompileText(table, "0+(x*bonus)");
  EXPECT_EQ(reports.DebugLines("Failed to find neuron [bonus]").size(), 2u);
}

// Texts are parsed once a process: the next game compiles the same text to
// the same equation, bound to that game's names, and reports a name that
// finds nothing again; until then the equation reads nothing of the last
// game, whose neurons are gone.
TEST(NeuralEquationTest, AnEquationKeptForTheNextGameReadsThatGamesNames) {
  simtest::Reports reports;
  Names names;
  names.values["bonus"] = 0.5f;
  SIM_EquationTable table(names);
  const SIM_NeuralEquation* plain = CompileText(table, "0+(2.0*x)");
  const SIM_NeuralEquation* named = CompileText(table, "0+(x*bonus)");
  EXPECT_EQ(named->Evaluate(0.5f), 0.0f + (0.5f * 0.5f));

  table.Clear();
  names.values.erase("bonus");
  EXPECT_EQ(named->Evaluate(0.5f), 0.0f);
  EXPECT_NE(named->faults & SIM_NeuralEquation::FAULT_UNBOUND, 0);
  EXPECT_EQ(CompileText(table, "0+(2.0*x)"), plain);
  EXPECT_EQ(CompileText(table, "0+(x*bonus)"), named);
  EXPECT_EQ(named->Evaluate(0.5f), 0.0f);
  EXPECT_EQ(reports.DebugLines("Failed to find neuron [bonus]").size(), 1u);

  // A game whose neuron is named after the equation is compiled.
  table.Clear();
  EXPECT_EQ(CompileText(table, "0+(x*bonus)"), named);
  EXPECT_EQ(reports.DebugLines("Failed to find neuron [bonus]").size(), 2u);
  names.values["bonus"] = 2.0f;
  table.Rebind("bonus");
  EXPECT_EQ(named->Evaluate(0.5f), 0.0f + (0.5f * 2.0f));
  EXPECT_EQ(named->faults & SIM_NeuralEquation::FAULT_UNBOUND, 0);
}

TEST(NeuralEquationTest, HelpersClassifyCharactersAndApplyOperators) {
  for (char c : std::string("*+-/^")) EXPECT_TRUE(SIM_NeuralEquation::IsOp(c)) << c;
  for (char c : std::string("x.0(a")) EXPECT_FALSE(SIM_NeuralEquation::IsOp(c)) << c;
  EXPECT_TRUE(SIM_NeuralEquation::IsNumeric(""));
  EXPECT_TRUE(SIM_NeuralEquation::IsNumeric("-1.25"));
  EXPECT_FALSE(SIM_NeuralEquation::IsNumeric("1e3"));
  simtest::Reports reports;
  EXPECT_EQ(SIM_NeuralEquation::DoOp(3.0f, '-', 1.0f), 2.0f);
  EXPECT_EQ(SIM_NeuralEquation::DoOp(3.0f, '%', 1.0f), 0.0f);
  EXPECT_EQ(reports.Errors("unknown operator"), 1);
}

}  // namespace

// The evaluation made for each mix of sums, differences, products,
// quotients and powers gives the bits the evaluation of any form gives,
// wherever x and a named operand stand, at the values where rounding,
// signs, overflow, division by zero, powers of negatives and NaN show.
TEST(NeuralEquationTest, EveryFixedFormGivesTheBitsOfAnyForm) {
  Names names;
  names.values["bonus"] = -0.75f;
  SIM_EquationTable table(names);
  const char kOps[] = {'+', '-', '*', '/', '^'};
  const char* const kFirst[] = {"0.3", "x", "-0"};
  const char* const kSecond[] = {"x", "2.5"};
  const char* const kThird[] = {"-0.7", "x", "bonus"};
  const char* const kFourth[] = {"bonus", "x", "4"};
  const float kXs[] = {0.0f,     -0.0f,    0.4f,      -1.0f,      3.0e38f,
                       -3.0e38f, 1.0e-40f, kInfinity, -kInfinity, std::nanf("")};
  for (char op0 : kOps)
    for (char op1 : kOps)
      for (const char* a : kFirst)
        for (const char* b : kSecond)
          for (const char* c : kThird)
            for (int32_t last = -1; last < 15; ++last) {
              std::string text = std::string(a) + op0 + "(" + b + op1 + c;
              if (last >= 0) text += std::string(1, kOps[last / 3]) + kFourth[last % 3];
              text += ")";
              SCOPED_TRACE(text);
              const SIM_NeuralEquation* e = CompileText(table, text.c_str());
              ASSERT_NE(e, nullptr);
              EXPECT_NE(e->form, 0);
              for (float x : kXs) {
                const float fixed = e->Evaluate(x);
                const float any = e->EvaluateAnyForm(x);
                EXPECT_EQ(std::memcmp(&fixed, &any, sizeof(float)), 0) << "at x = " << x;
              }
            }
  // A missing operator takes the evaluation of any form.
  for (const char* text : {"0+x", "x", "0+(x)"}) {
    EXPECT_EQ(CompileText(table, text)->form, 0) << text;
  }
}
