// The equation format: blanks and parentheses dropped, at most 31 kept
// characters, up to four operands read as a op0 ((b op1 c) op2 d) with no
// precedence, the output clamped to -1..1, faults reported once per effect.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "SimTestSupport.h"

namespace {

struct EquationCase {
  const char* what;
  const char* text;
  float input;
  float multiplier;
  const char* stored;
  float output;
  int unknownOperator;  // reports over two evaluations of one effect
  int invalid;          // reports when the text is set
  int unboundName;
};

const EquationCase kEquationCases[] = {
    {"plain link", "0+(1.0*x)", 0.4f, 1.0f, "0+1.0*x", 0.0f + (1.0f * 0.4f), 0, 0, 0},
    {"negated link", "0-(1.0*x)", 0.4f, 1.0f, "0-1.0*x", 0.0f - (1.0f * 0.4f), 0, 0, 0},
    {"bracket first", "1-(2*x)", 1.0f, 1.0f, "1-2*x", -1.0f, 0, 0, 0},
    {"clamped after the multiplier", "1-(2*x)", 1.0f, 2.0f, "1-2*x", -1.0f, 0, 0, 0},
    {"fourth operand on the bracket", "0+(0.2*x*x)", 0.5f, 1.0f, "0+0.2*x*x",
     0.0f + ((0.2f * 0.5f) * 0.5f), 0, 0, 0},
    {"no precedence", "0+(1+x*2)", 0.5f, 0.1f, "0+1+x*2", (0.0f + ((1.0f + 0.5f) * 2.0f)) * 0.1f, 0,
     0, 0},
    {"two operands miss the bracket", "0.5*x", 0.5f, 1.0f, "0.5*x", 0.0f, 1, 0, 0},
    {"text starting with x", "x*0.5", 0.5f, 1.0f, "x*0.5", 0.0f, 1, 1, 0},
    {"one operand", "5", 0.5f, 1.0f, "5", 0.0f, 1, 0, 0},
    {"empty text", "", 0.5f, 1.0f, "", 0.0f, 1, 1, 0},
    {"blanks dropped", " 0 + ( 1.0 * x ) ", 0.4f, 1.0f, "0+1.0*x", 0.4f, 0, 0, 0},
    {"cut after 31 kept characters", "0 + (x*0.50000000000)*1.0000000000000000", 0.4f, 1.0f,
     "0+x*0.50000000000*1.00000000000", 0.0f + ((0.4f * 0.5f) * 1.0f), 0, 0, 0},
    {"sign after an operator", "0+-1.0*x", 0.4f, 1.0f, "0+-1.0*x", 0.0f + (-1.0f * 0.4f), 0, 0, 0},
    {"sign of the first operand", "-1+(2*x)", 0.4f, 1.0f, "-1+2*x", -1.0f + (2.0f * 0.4f), 0, 0, 0},
    {"template of the voter groups", "0-(0.50 * x)", 0.4f, 1.0f, "0-0.50*x", 0.0f - (0.5f * 0.4f),
     0, 0, 0},
    {"power", "0+(2^x)", 0.5f, 0.5f, "0+2^x", (0.0f + powf(2.0f, 0.5f)) * 0.5f, 0, 0, 0},
    {"division by zero clamps", "0+(x/0)", 0.5f, 1.0f, "0+x/0", 1.0f, 0, 0, 0},
    {"zero by zero is 0", "0+(0/0)", 0.5f, 1.0f, "0+0/0", 0.0f, 0, 0, 0},
    {"negative base to a fraction is 0 at that step", "1+(x^0.5)", -0.25f, 0.5f, "1+x^0.5",
     (1.0f + 0.0f) * 0.5f, 0, 0, 0},
    {"infinite times zero is 0", "0+(x/0)", 0.5f, 0.0f, "0+x/0", 0.0f, 0, 0, 0},
    {"a fifth operand is dropped", "0+1+2+3+4", 0.5f, 0.1f, "0+1+2+3+4",
     (0.0f + ((1.0f + 2.0f) + 3.0f)) * 0.1f, 0, 1, 0},
    {"a long operand is cut", "0+(0.1000000000000000000*x)", 0.5f, 1.0f,
     "0+0.1000000000000000000*x", 0.0f + (0.1f * 0.5f), 0, 1, 0},
    {"unknown name reads 0", "0.5+(1.0*X)", 0.5f, 1.0f, "0.5+1.0*X", 0.5f + (1.0f * 0.0f), 0, 0, 1},
};

// The cut case is a text of 40 characters.
static_assert(sizeof("0 + (x*0.50000000000)*1.0000000000000000") == 41, "40 characters");

class EquationTest : public simtest::NetworkTest {};

TEST_F(EquationTest, EveryCaseEvaluatesAndReportsOncePerEffect) {
  for (const EquationCase& c : kEquationCases) {
    SCOPED_TRACE(c.what);
    simtest::Reports reports;
    SIM_Neuron* host = Make("host");
    SIM_Neuron* target = Make("target");
    SIM_NeuralEffect* effect = Link(host, target, c.text, c.multiplier, c.input);
    EXPECT_STREQ(effect->GetFunction(), c.stored);
    EXPECT_LE(std::strlen(effect->GetFunction()), 31u);
    effect->CalculateCurrentEffect();
    effect->CalculateCurrentEffect();
    EXPECT_EQ(effect->GetEffect(), c.output);
    EXPECT_FALSE(std::isnan(effect->CalcEffectFunction()));
    EXPECT_EQ(reports.Errors("unknown operator"), c.unknownOperator);
    EXPECT_EQ(reports.Errors("Invalid neural Function"), c.invalid);
    EXPECT_EQ(reports.Errors("pnamedvar"), c.unboundName);
    simtest::ReleaseNetwork(owned_);
  }
}

TEST_F(EquationTest, ParsedPartsFollowTheText) {
  SIM_NeuralEffect* effect = Link(Make("a"), Make("b"), "0+-1.0*x");
  EXPECT_EQ(effect->GetOperator(0), '+');
  EXPECT_EQ(effect->GetOperator(1), '*');
  EXPECT_EQ(effect->GetOperator(2), '\0');
  EXPECT_EQ(effect->GetOperand(0), "0");
  EXPECT_EQ(effect->GetOperand(1), "-1.0");
  EXPECT_EQ(effect->GetOperand(2), "x");
  EXPECT_FALSE(effect->HasFourthOperand());
  EXPECT_TRUE(Link(Make("c"), Make("d"), "0+0.2*x*x")->HasFourthOperand());
}

TEST_F(EquationTest, HelpersClassifyCharactersAndApplyOperators) {
  for (char c : std::string("*+-/^")) EXPECT_TRUE(SIM_NeuralEffect::IsOp(c)) << c;
  for (char c : std::string("x.0(a")) EXPECT_FALSE(SIM_NeuralEffect::IsOp(c)) << c;
  EXPECT_TRUE(SIM_NeuralEffect::IsBufferNumeric(""));
  EXPECT_TRUE(SIM_NeuralEffect::IsBufferNumeric("-1.25"));
  EXPECT_FALSE(SIM_NeuralEffect::IsBufferNumeric("1e3"));
  simtest::Reports reports;
  EXPECT_EQ(SIM_NeuralEffect::DoOp(3.0f, '-', 1.0f), 2.0f);
  EXPECT_EQ(SIM_NeuralEffect::DoOp(3.0f, '%', 1.0f), 0.0f);
  EXPECT_EQ(reports.Errors("unknown operator"), 1);
}

}  // namespace
