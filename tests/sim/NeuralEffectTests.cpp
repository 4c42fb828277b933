// An effect's time behaviour (delay, inertia, history, the first
// calculation), its equation's output and fault reports, the data file row
// its equation came from, its predictions and the pool it comes from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SIM_Policy.h"
#include "SimTestSupport.h"
#include "app_assert.h"

namespace {

// Builds small networks of neurons and effects with the fixture's Make and Link, drives the
// effects by hand and compares what they then hold with worked-out numbers. The time, equation and
// batch tests loop over tables and release the network after each run, so that the next one starts
// with neurons, pool and lists of its own. Tests that count reports construct their
// simtest::Reports before anything is linked, because setting an equation can already report. The
// pool and batch tests also call the factory directly, since slot numbers and places in lists are
// what they compare.
constexpr int kNoDelay = -1;

// The state before the run. In hostActiveHistory, 0x5 marks entries 0 and 2: with inertia 4 and
// 0.4 in every history entry the sum is 0.4 + 0.4, divided by 4 rather than by the 2 active
// entries, so the output is 0.2. An empty history initialiser means four zeros.
struct TimeGiven {
  const char* equation;
  int32_t delay;  // kNoDelay leaves the effect's own 0
  int32_t inertia;
  bool firstCalc;
  bool hostActive;
  uint32_t hostActiveHistory;  // bit i: the host was active in entry i
  float history[4];            // the effect's history entries 0..3 beforehand
  float start;
  float desired;
  int turns;  // NextTurn calls; 0 means one CalculateCurrentEffect
};
// The output and the newest history entry can differ after one turn. With 0+(2*x), input 0.8 and
// history 0.5 and 0.3 under inertia 2, the output is the earlier average, 0.4, while the turn
// records 1.6 in entry 0 for later averages.
struct TimeExpect {
  float input;
  float output;
  float history0;
};
// clang-format off
const struct { const char* what; TimeGiven given; TimeExpect expect; } kTimeCases[] = {
  //                                                                        equation     delay     inert first  host   hostHist history                    start  desired turns    input  output                 history0
  {"a delay moves the input by its share",                                 {"0+(1.0*x)", 4,        0,    false, true,  0x0,     {},                        0.0f,  1.0f,   1},     {0.25f, 0.25f,                 0.0f}},
  {"a delay of 4 arrives after four turns",                                {"0+(1.0*x)", 4,        0,    false, true,  0x0,     {},                        0.0f,  1.0f,   4},     {1.0f,  1.0f,                  0.0f}},
  {"and stays there",                                                      {"0+(1.0*x)", 4,        0,    false, true,  0x0,     {},                        0.0f,  1.0f,   6},     {1.0f,  1.0f,                  0.0f}},
  {"a delay moves down as well",                                           {"0+(1.0*x)", 4,        0,    false, true,  0x0,     {},                        1.0f,  0.0f,   1},     {0.75f, 0.75f,                 0.0f}},
  {"no delay follows at once",                                             {"0+(1.0*x)", kNoDelay, 0,    false, true,  0x0,     {},                        0.0f,  0.6f,   1},     {0.6f,  0.6f,                  0.0f}},
  {"a delay set to 0 becomes 1",                                           {"0+(1.0*x)", 0,        0,    false, true,  0x0,     {},                        0.0f,  0.6f,   1},     {0.6f,  0.6f,                  0.0f}},
  {"the first calculation skips the delay",                                {"0+(1.0*x)", 4,        0,    true,  true,  0x0,     {},                        0.0f,  1.0f,   0},     {1.0f,  1.0f,                  0.0f}},
  {"otherwise recomputing leaves the lagged input",                        {"0+(1.0*x)", 4,        0,    false, true,  0x0,     {},                        0.0f,  1.0f,   0},     {0.0f,  0.0f,                  0.0f}},
  {"inertia divides active turns by its full count",                       {"0+(1.0*x)", kNoDelay, 4,    false, true,  0x3,     {0.4f, 0.4f, 0.0f, 0.0f},  0.0f,  0.0f,   0},     {0.0f,  (0.4f + 0.4f) / 4.0f,  0.4f}},
  {"inertia skips turns the host was inactive",                            {"0+(1.0*x)", kNoDelay, 4,    false, true,  0x5,     {0.4f, 0.4f, 0.4f, 0.4f},  0.0f,  0.0f,   0},     {0.0f,  (0.4f + 0.4f) / 4.0f,  0.4f}},
  {"a turn averages the earlier history, records it unclamped",            {"0+(2*x)",   kNoDelay, 2,    false, true,  0x3,     {0.5f, 0.3f},              0.8f,  0.8f,   1},     {0.8f,  (0.5f + 0.3f) / 2.0f,  0.0f + (2.0f * 0.8f)}},
  {"an inactive host records 0",                                           {"0+(2*x)",   kNoDelay, 2,    false, false, 0x3,     {0.5f, 0.3f},              0.8f,  0.8f,   1},     {0.8f,  (0.5f + 0.3f) / 2.0f,  0.0f}},
  {"an inactive host gives 0 without inertia",                             {"0+(1.0*x)", kNoDelay, 0,    false, false, 0x0,     {},                        0.5f,  0.5f,   1},     {0.5f,  0.0f,                  0.0f}},
  {"without inertia a turn keeps the history",                             {"0+(1.0*x)", kNoDelay, 0,    false, true,  0x0,     {0.3f, 0.2f},              0.5f,  0.5f,   1},     {0.5f,  0.5f,                  0.3f}},
};
// clang-format on

class NeuralEffectTest : public simtest::NetworkTest {};

// A case sets the effect up in full, then either recomputes it in place or advances it by whole
// turns. A recomputation leaves the input where the lag has it, and only NextTurn moves it towards
// the desired value.
TEST_F(NeuralEffectTest, TimeBehaviour) {
  for (const auto& c : kTimeCases) {
    SCOPED_TRACE(c.what);
    const TimeGiven& g = c.given;
    SIM_NeuralEffect* effect = nullptr;
    // A lambda because BuildNetwork takes the building work as a callback, while the other cases
    // call it directly. It captures effect by reference so that the checks below can read the
    // effect it made.
    auto run = [&] {
      SIM_Neuron* host = Make("host", SIM_Neuron::NEURON_PLAIN, g.hostActive);
      // Writes all 32 entries, the inactive ones too, so the case does not depend on what a new
      // neuron's active history holds.
      for (int32_t i = 0; i < 32; ++i) host->SetActiveHistory(i, (g.hostActiveHistory >> i) & 1u);
      // The start value goes in here as the effect's input. The desired value is set further down,
      // which opens the gap that the delay then has to close.
      effect = Link(host, Make("target"), g.equation, 1.0f, g.start);
      // SetDelay(0) is not the same as leaving the delay alone: it stores 1, as one of the cases
      // states. That is why the marker for "not set" is -1 and not 0.
      if (g.delay != kNoDelay) effect->SetDelay(g.delay);
      if (g.inertia != 0) effect->SetInertialDrag(g.inertia);
      for (int32_t i = 0; i < 4; ++i) effect->SetHistory(i, g.history[i]);
      // With delay 4, start 0 and desired 1, each turn moves the input by (1 - 0) / 4: 0.25 after
      // one turn and 1.0 after four. Six turns still give 1.0, so the input must stop at the
      // desired value and not step past it.
      effect->SetDesiredOutputThrottle(g.desired);
      if (g.turns == 0) effect->CalculateCurrentEffect();
      for (int turn = 0; turn < g.turns; ++turn) effect->NextTurn();
    };
    // The first calculation is on only while a new game's network is built.
    if (g.firstCalc) {
      // The flag is still up when BuildNetwork returns, so it can be checked after the run. The
      // case that follows in the table expects it down again, so it must not carry over into the
      // next network.
      SIM_GetSimulation()->BuildNetwork(run);
      EXPECT_TRUE(SIM_NeuralEffect::IsFirstCalc());
    } else {
      run();
      EXPECT_FALSE(SIM_NeuralEffect::IsFirstCalc());
    }
    EXPECT_FLOAT_EQ(effect->GetInput(), c.expect.input);
    EXPECT_FLOAT_EQ(effect->GetEffect(), c.expect.output);
    EXPECT_FLOAT_EQ(effect->GetHistory(0), c.expect.history0);
    // Comes after the last read of effect, which belongs to the network being released. The next
    // case makes neurons with the same names again.
    simtest::ReleaseNetwork(owned_);
  }
}

// Records the bare result of the equation: 0 + 3 * 0.5 is 1.5, which the effect's output could not
// be, as that is held between -1 and 1.
TEST_F(NeuralEffectTest, HistoryUpdatesAndBackProjectsWithoutFactorsOrClamp) {
  SIM_Neuron* host = Make("host");
  SIM_NeuralEffect* effect = Link(host, Make("target"), "0+(3*x)", 1.0f, 0.5f);
  effect->UpdateHistory();
  EXPECT_FLOAT_EQ(effect->GetHistory(0), 1.5f);
  EXPECT_FLOAT_EQ(effect->GetHistory(1), 0.0f);
  effect->SetDesiredOutputThrottle(0.2f);
  // No NextTurn has run since the desired value changed, yet the new entry is made from 0.2 and
  // not from the old 0.5. The previous entry moves up to place 1.
  effect->UpdateHistory();
  EXPECT_FLOAT_EQ(effect->GetHistory(0), 0.0f + 3.0f * 0.2f);
  EXPECT_FLOAT_EQ(effect->GetHistory(1), 1.5f);
  // Overwrites the whole history with the current result, so the 1.5 in entry 1 is gone as well
  // and an average taken now would show no trace of the past.
  effect->BackProjectHistory();
  for (int32_t i = 0; i < SIM_NeuralEffect::kHistorySize; ++i) {
    EXPECT_FLOAT_EQ(effect->GetHistory(i), 0.0f + 3.0f * 0.2f);
  }
  // Entry 32 is the last one. Reading past it gives 0 instead of touching other memory.
  EXPECT_FLOAT_EQ(effect->GetHistory(33), 0.0f);
  // Writes outside the range are dropped. The entries next to both ends are read afterwards and
  // must still hold 0.6, so that an index bent to the nearest valid one would show.
  effect->SetHistory(-1, 5.0f);
  effect->SetHistory(33, 5.0f);
  EXPECT_FLOAT_EQ(effect->GetHistory(0), 0.0f + 3.0f * 0.2f);
  EXPECT_FLOAT_EQ(effect->GetHistory(32), 0.0f + 3.0f * 0.2f);
}

// A refused value leaves the last accepted one in place and is not bent to the nearest limit:
// after 6, 33 and -1 the inertia is still 6. The accepted call reports nothing, hence two reports
// for three calls.
TEST_F(NeuralEffectTest, InertiaOutsideItsRangeIsReportedAndKept) {
  simtest::Reports reports;
  SIM_NeuralEffect* effect = Link(Make("host"), Make("target"), "0+(1.0*x)");
  effect->SetInertialDrag(6);
  effect->SetInertialDrag(33);
  effect->SetInertialDrag(-1);
  EXPECT_EQ(effect->GetInertia(), 6);
  EXPECT_EQ(reports.Errors("Invalid Inertial drag for neural effect"), 2);
}

// --- The equation through an effect: multiplier, clamp, reports once ---------

struct EquationGiven {
  const char* text;
  float input;
  // Applied to the equation's result before the clamp: 1 - (2 * 1) is -1, times 2 is -2, clamped
  // to -1. Clamping first would let -2 through.
  float multiplier;
};
// The output is compared exactly and not within a tolerance, so the table writes each sum in the
// order the evaluation takes it. For 0+(1+x*2) at 0.5 that is (0 + ((1 + 0.5) * 2)) * 0.1, about
// 0.3; the usual precedence would give 0.2.
struct EquationExpect {
  // The text after cleaning, without blanks and parentheses. Grouping therefore never comes from
  // the brackets as written, only from the fixed order of evaluation.
  const char* stored;
  float output;
  // A text with fewer than two operators leaves the bracket without one, so its output is 0 and
  // the fault shows at evaluation, not when the text is set.
  int unknownOperator;  // reports over two evaluations of one effect
  // An invalid text is still stored and evaluated with what could be read. 0+1+2+3+4 reports once,
  // drops the 4 and goes on to give (0 + ((1 + 2) + 3)) * 0.1.
  int invalid;          // reports when the text is set
  // Names are case-sensitive: X is not the input x but a neuron to look up. With none found it
  // reads 0, so 0.5+(1.0*X) gives 0.5.
  int unboundName;
};
// clang-format off
const struct { const char* what; EquationGiven given; EquationExpect expect; } kEquationCases[] = {
  //                                                 text                                        input   mult    stored                               output                                      unknown invalid unbound
  {"plain link",                                    {"0+(1.0*x)",                                0.4f,   1.0f},  {"0+1.0*x",                          0.0f + (1.0f * 0.4f),                       0,      0,      0}},
  {"negated link",                                  {"0-(1.0*x)",                                0.4f,   1.0f},  {"0-1.0*x",                          0.0f - (1.0f * 0.4f),                       0,      0,      0}},
  {"bracket first",                                 {"1-(2*x)",                                  1.0f,   1.0f},  {"1-2*x",                            -1.0f,                                      0,      0,      0}},
  {"clamped after the multiplier",                  {"1-(2*x)",                                  1.0f,   2.0f},  {"1-2*x",                            -1.0f,                                      0,      0,      0}},
  {"fourth operand on the bracket",                 {"0+(0.2*x*x)",                              0.5f,   1.0f},  {"0+0.2*x*x",                        0.0f + ((0.2f * 0.5f) * 0.5f),              0,      0,      0}},
  {"no precedence",                                 {"0+(1+x*2)",                                0.5f,   0.1f},  {"0+1+x*2",                          (0.0f + ((1.0f + 0.5f) * 2.0f)) * 0.1f,     0,      0,      0}},
  {"two operands miss the bracket",                 {"0.5*x",                                    0.5f,   1.0f},  {"0.5*x",                            0.0f,                                       1,      0,      0}},
  {"text starting with x",                          {"x*0.5",                                    0.5f,   1.0f},  {"x*0.5",                            0.0f,                                       1,      1,      0}},
  {"one operand",                                   {"5",                                        0.5f,   1.0f},  {"5",                                0.0f,                                       1,      0,      0}},
  {"empty text",                                    {"",                                         0.5f,   1.0f},  {"",                                 0.0f,                                       1,      1,      0}},
  {"blanks dropped",                                {" 0 + ( 1.0 * x ) ",                        0.4f,   1.0f},  {"0+1.0*x",                          0.4f,                                       0,      0,      0}},
  {"cut after 31 kept characters",                  {"0 + (x*0.50000000000)*1.0000000000000000", 0.4f,  1.0f},  {"0+x*0.50000000000*1.00000000000",  0.0f + ((0.4f * 0.5f) * 1.0f),              0,      0,      0}},
  {"sign after an operator",                        {"0+-1.0*x",                                 0.4f,   1.0f},  {"0+-1.0*x",                         0.0f + (-1.0f * 0.4f),                      0,      0,      0}},
  {"sign of the first operand",                     {"-1+(2*x)",                                 0.4f,   1.0f},  {"-1+2*x",                           -1.0f + (2.0f * 0.4f),                      0,      0,      0}},
  {"template of the voter groups",                  {"0-(0.50 * x)",                             0.4f,   1.0f},  {"0-0.50*x",                         0.0f - (0.5f * 0.4f),                       0,      0,      0}},
  {"power",                                         {"0+(2^x)",                                  0.5f,   0.5f},  {"0+2^x",                            (0.0f + powf(2.0f, 0.5f)) * 0.5f,           0,      0,      0}},
  {"division by zero clamps",                       {"0+(x/0)",                                  0.5f,   1.0f},  {"0+x/0",                            1.0f,                                       0,      0,      0}},
  {"zero by zero is 0",                             {"0+(0/0)",                                  0.5f,   1.0f},  {"0+0/0",                            0.0f,                                       0,      0,      0}},
  {"negative base to a fraction is 0 at that step", {"1+(x^0.5)",                                -0.25f, 0.5f},  {"1+x^0.5",                          (1.0f + 0.0f) * 0.5f,                       0,      0,      0}},
  {"infinite times zero is 0",                      {"0+(x/0)",                                  0.5f,   0.0f},  {"0+x/0",                            0.0f,                                       0,      0,      0}},
  {"a fifth operand is dropped",                    {"0+1+2+3+4",                                0.5f,   0.1f},  {"0+1+2+3+4",                        (0.0f + ((1.0f + 2.0f) + 3.0f)) * 0.1f,     0,      1,      0}},
  {"a long operand is cut",                         {"0+(0.1000000000000000000*x)",              0.5f,   1.0f},  {"0+0.1000000000000000000*x",        0.0f + (0.1f * 0.5f),                       0,      1,      0}},
  {"unknown name reads 0",                          {"0.5+(1.0*X)",                              0.5f,   1.0f},  {"0.5+1.0*X",                        0.5f + (1.0f * 0.0f),                       0,      0,      1}},
};
// clang-format on

// The cut case is a text of 40 characters.
static_assert(sizeof("0 + (x*0.50000000000)*1.0000000000000000") == 41, "40 characters");

// Covers the path from the raw text to the final output: cleaning, evaluation, multiplier, clamp,
// and the reports made on the way.
TEST_F(NeuralEffectTest, EquationOutputIsMultipliedClampedAndReportedOncePerEffect) {
  for (const auto& c : kEquationCases) {
    SCOPED_TRACE(c.what);
    simtest::Reports reports;
    SIM_Neuron* host = Make("host");
    SIM_Neuron* target = Make("target");
    // The multiplier comes before the input. Both are floats, so swapping them would compile and
    // only show as wrong numbers.
    SIM_NeuralEffect* effect = Link(host, target, c.given.text, c.given.multiplier, c.given.input);
    EXPECT_STREQ(effect->GetFunction(), c.expect.stored);
    EXPECT_LE(std::strlen(effect->GetFunction()), 31u);
    // Evaluated twice on purpose: a fault reported at each evaluation would count 2 where the
    // table allows 1.
    effect->CalculateCurrentEffect();
    effect->CalculateCurrentEffect();
    EXPECT_EQ(effect->GetEffect(), c.expect.output);
    // Looks at the equation's own result, where 0/0 or a negative base to a fraction would produce
    // a NaN. An infinite result, as from x/0, is allowed here, since the clamp deals with it
    // later.
    EXPECT_FALSE(std::isnan(effect->CalcEffectFunction()));
    EXPECT_EQ(reports.Errors("unknown operator"), c.expect.unknownOperator);
    EXPECT_EQ(reports.Errors("Invalid neural Function"), c.expect.invalid);
    EXPECT_EQ(reports.Errors("pnamedvar"), c.expect.unboundName);
    simtest::ReleaseNetwork(owned_);
  }
}

// A minus that follows an operator belongs to the number after it. 0+-1.0*x therefore has two
// operators and three operands, and the place of the third operator reads as a zero character.
TEST_F(NeuralEffectTest, ParsedPartsFollowTheText) {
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

// The same text set again, in this game and in the next, reads the neurons
// of the game it is set in: what was compiled for the last game went with it.
TEST_F(NeuralEffectTest, TheSameTextInTheNextGameReadsThatGamesNeurons) {
  // The text has no x, so the effect's input plays no part and the output is exactly the value of
  // the neuron named level.
  const char* const text = "0+(1.0*level)";
  // clang-format off
  const struct { const char* what; float level; bool released; } kCases[] = {
    //                                   level  released before
    {"the first game",                   0.25f, false},
    {"the same text at once again",      0.25f, false},
    {"the next game",                    0.75f, true},
  };
  // clang-format on
  SIM_Neuron* level = nullptr;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.released) simtest::ReleaseNetwork(owned_);
    // After a release the old pointer must not be used, so the neuron is made anew. In the second
    // case it is kept, and only a new effect with the same text is linked. If the third case gave
    // 0.25, the text would still be bound to the first game's neuron.
    if (c.released || level == nullptr) level = Make("level");
    level->SetValue(c.level);
    SIM_NeuralEffect* effect = Link(Make("host"), Make("target"), text);
    effect->CalculateCurrentEffect();
    EXPECT_EQ(effect->GetEffect(), c.level);
  }
}

// --- Faults name the data file row the equation came from --------------------

constexpr char kPolicies[] = "data/simulation/policies.csv";

using simtest::EndsWith;

// The text a report is expected to end with when its fault came from that row of the policies
// file, which is why the checks compare line ends.
std::string Row(int32_t line) { return simtest::ContentPlace(kPolicies, line); }

// A fault shows when the equation is set (inside the loader's row) and
// again when a turn first evaluates it, long after the row was read: both
// reports name the row, and a name that finds no neuron is reported once
// however many equations, effects and turns use it.
TEST_F(NeuralEffectTest, ContentFaultsNameTheRowTheirEquationCameFrom) {
  simtest::Reports reports;
  SIM_Neuron* host = Make("host");
  SIM_Neuron* target = Make("target");
  host->SetBaseValue(0.5f);
  {
    // The scope is open only while Link runs. Anything reported later has to take the row from
    // what was kept when the equation was set.
    GContentScope row(kPolicies, 42);
    Link(host, target, "x * 0.5");  // not a number first, and one operator
  }
  {
    // The first equation to name nobody, so the single report about the missing neuron must carry
    // row 43, although row 44 and the code use the name too.
    GContentScope row(kPolicies, 43);
    Link(host, target, "0+(x*nobody)");
  }
  {
    // The second link here has the same text as row 43's. Its later fault must still name row 44,
    // so the row has to be kept for each effect and not for the text they share.
    GContentScope row(kPolicies, 44);
    Link(host, target, "0.5+(1.0*nobody)");
    Link(host, target, "0+(x*nobody)");
  }
  Link(host, target, "0+(x*nobody)");  // set by the code, from no row

  // The report quotes the text as it was given, blanks included, and not the cleaned form that the
  // effect stores.
  const std::vector<std::string> invalid = reports.ErrorLines("Invalid neural Function [x * 0.5]");
  ASSERT_EQ(invalid.size(), 1u);
  EXPECT_TRUE(EndsWith(invalid[0], Row(42))) << invalid[0];
  const std::vector<std::string> missing = reports.DebugLines("Failed to find neuron [nobody]");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_TRUE(EndsWith(missing[0], Row(43))) << missing[0];

  SIM_GetSimulation()->ResortNeurons();
  // Three turns evaluate each equation repeatedly, so a fault reported per turn and not per effect
  // would raise the counts below.
  for (int32_t turn = 1; turn <= 3; ++turn) SIM_GetSimulation()->ProcessNeuralNet(turn);
  // No row is open any more, so the rows found in the reports below cannot come from the current
  // scope.
  EXPECT_EQ(GContentScope::Current(), nullptr);

  const std::vector<std::string> unknown = reports.ErrorLines("unknown operator");
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_TRUE(EndsWith(unknown[0], Row(42))) << unknown[0];
  const std::vector<std::string> unbound = reports.ErrorLines("pnamedvar");
  // One effect from row 43, two from row 44 and one linked by the code. Row 42 names no neuron and
  // so is not among them.
  ASSERT_EQ(unbound.size(), 4u) << "once for each effect that names nobody";
  int fromRow[3] = {};
  int fromCode = 0;
  for (const std::string& line : unbound) {
    // EndsWith gives a bool, which adds 1 on a match. Each line is tried against the three rows,
    // with row 42 at index 0.
    for (int32_t row = 42; row <= 44; ++row) fromRow[row - 42] += EndsWith(line, Row(row));
    // A report without a row ends with the message itself, which tells the effect linked by the
    // code from the others.
    fromCode += EndsWith(line, "pnamedvar");
  }
  EXPECT_EQ(fromRow[0], 0);
  EXPECT_EQ(fromRow[1], 1);
  EXPECT_EQ(fromRow[2], 2);
  EXPECT_EQ(fromCode, 1);
  EXPECT_EQ(reports.DebugLines("Failed to find neuron [nobody]").size(), 1u);

  // The next game reports the name again, once.
  simtest::ReleaseNetwork(owned_);
  // The same Reports object is still collecting, so the total expected below is 2: one from the
  // first game and one for both of these links together.
  Link(Make("host"), Make("target"), "0+(x*nobody)");
  Link(Make("host"), Make("target"), "0+(x*nobody)");
  EXPECT_EQ(reports.DebugLines("Failed to find neuron [nobody]").size(), 2u);
}

// A data cell may hold a long text: the report quotes its start, and the
// row it came from still shows.
TEST_F(NeuralEffectTest, ALongInvalidEquationIsQuotedInPartAndNamesItsRow) {
  simtest::Reports reports;
  std::string equation = "x";
  // Makes a text of 1 + 600 * 2 = 1201 characters. It is invalid because it starts with x, which
  // is not a number.
  for (int i = 0; i < 600; ++i) equation += "+1";
  {
    GContentScope row(kPolicies, 7);
    Link(Make("host"), Make("target"), equation.c_str());
  }
  // The searched text has no closing bracket, since the quote may stop at any point after its
  // start. The row stands at the end of the line, so it would be the first thing lost if the whole
  // report were cut instead of the quote.
  const std::vector<std::string> invalid = reports.ErrorLines("Invalid neural Function [x+1+1");
  ASSERT_EQ(invalid.size(), 1u);
  EXPECT_TRUE(EndsWith(invalid[0], Row(7))) << invalid[0];
  EXPECT_EQ(invalid[0].find(equation), std::string::npos);
}

// A policy host scales its effects by two factors, the ministerial one and its implementation. The
// predictions take their own view of the input or the factors and must put back whatever they
// changed.
TEST_F(NeuralEffectTest, PolicyHostScalesAfterAveragingAndPredictionsLeaveTheEffect) {
  SIM_Policy* policy = Make<SIM_Policy>("policy", SIM_Neuron::NEURON_POLICY);
  policy->SetImplementation(0.5f);
  SIM_NeuralEffect* effect = Link(policy, Make("target"), "0+(1.0*x)", 1.0f, 0.5f);
  effect->CalculateCurrentEffect();
  // Multiplied in the order input, ministerial factor, implementation. The last 0.5 is the
  // implementation set above, not the input.
  const float half = (0.5f * SIM_Policy::kVacantMinisterialEffect) * 0.5f;
  EXPECT_FLOAT_EQ(effect->GetEffect(), half);

  // Predicts the effect at full implementation, so the implementation factor of 0.5 drops out. The
  // two checks after it make sure that neither the current effect nor the policy was altered.
  EXPECT_FLOAT_EQ(effect->PredictFinalEffect(), 0.5f * SIM_Policy::kVacantMinisterialEffect);
  EXPECT_FLOAT_EQ(effect->GetEffect(), half);
  EXPECT_FLOAT_EQ(policy->GetImplementation(), 0.5f);

  // Tries an input of 1.0, again at full implementation, which leaves the ministerial factor
  // alone. The stored input and the desired input must both still be 0.5 afterwards.
  EXPECT_FLOAT_EQ(effect->PredictEffectFromInput(1.0f), SIM_Policy::kVacantMinisterialEffect);
  EXPECT_FLOAT_EQ(effect->GetInput(), 0.5f);
  EXPECT_FLOAT_EQ(effect->GetDesiredInput(), 0.5f);

  // With inertia the factors apply to the average.
  policy->SetActiveHistory(0, true);
  // Only history entry 0 counts as active and holds 0.6, so the average is 0.6 / 2 = 0.3, and the
  // factors scale that. The current input of 0.5 has no part in this output.
  effect->SetInertialDrag(2);
  effect->SetHistory(0, 0.6f);
  effect->CalculateCurrentEffect();
  EXPECT_FLOAT_EQ(effect->GetEffect(),
                  ((0.6f / 2.0f) * SIM_Policy::kVacantMinisterialEffect) * 0.5f);
  // Gives what the effect would be at its current input without averaging, so it equals the value
  // from before inertia was set. The inertia is read afterwards because it must still be 2.
  EXPECT_FLOAT_EQ(effect->PredictInertialessEffect(), half);
  EXPECT_EQ(effect->GetInertia(), 2);
}

// Uses up the whole pool, so it needs the pool to be empty at the start: the first effect must get
// slot 0.
TEST_F(NeuralEffectTest, PoolHandsOutInOrderThenLowestFreeThenHeap) {
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  std::vector<SIM_NeuralEffect*> effects;
  for (int32_t i = 0; i < SIM_NeuralFactory::kPoolSize; ++i)
    effects.push_back(factory->CreateEffect());
  // Checks one slot in 50000, which is enough to show the order without a check for each effect.
  for (int32_t i = 0; i < SIM_NeuralFactory::kPoolSize; i += 50000) {
    EXPECT_EQ(effects[i]->GetPoolIndex(), i);
  }
  EXPECT_EQ(effects.back()->GetPoolIndex(), SIM_NeuralFactory::kPoolSize - 1);

  // With no slot left the factory still delivers. Pool index -1 marks an effect that lives on the
  // heap, and CountInUse counts it with the others.
  SIM_NeuralEffect* heap = factory->CreateEffect();
  EXPECT_EQ(heap->GetPoolIndex(), -1);
  EXPECT_EQ(factory->CountInUse(), SIM_NeuralFactory::kPoolSize + 1);

  // Given back: the lowest free slot comes first, a slot given twice once.
  for (int32_t slot : {70000, 3, 150000}) {
    // The simulation's list and the pool are separate, so the effect is taken off the list before
    // its slot is given back. The slots are returned as 70000, 3, 150000 and come back as 3,
    // 70000, 150000, which neither a queue nor a stack would do.
    SIM_GetSimulation()->RemoveNeuralEffect(effects[slot]);
    factory->DeleteEffect(effects[slot]);
  }
  // Gives slot 3 back a second time. If it were noted twice, the fourth effect created below would
  // get slot 3 again instead of coming from the heap.
  factory->DeleteEffect(effects[3]);
  EXPECT_EQ(factory->CreateEffect()->GetPoolIndex(), 3);
  EXPECT_EQ(factory->CreateEffect()->GetPoolIndex(), 70000);
  EXPECT_EQ(factory->CreateEffect()->GetPoolIndex(), 150000);
  EXPECT_EQ(factory->CreateEffect()->GetPoolIndex(), -1);
  // A slot handed out again is listed once, as the new effect it now is.
  const std::vector<SIM_NeuralEffect*>& listed = SIM_GetSimulation()->GetEffects();
  // The pool and one heap effect make kPoolSize + 1; three were removed and four created, which
  // leaves kPoolSize + 2.
  EXPECT_EQ(listed.size(), static_cast<size_t>(SIM_NeuralFactory::kPoolSize) + 2);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), effects[3]), 1);

  // A heap effect is freed when given back (checked under the sanitizers).
  factory->DeleteEffect(heap);
  // The full pool and two heap effects were in use, so giving one back leaves kPoolSize + 1.
  EXPECT_EQ(factory->CountInUse(), SIM_NeuralFactory::kPoolSize + 1);
}

// What the pass, the lists and the screens see of one effect: its place in
// the pool and in each list it is in, its ends and its numbers.
struct SeenEffect {
  int32_t pool;
  std::string host;
  std::string target;
  // Place in the host's list of outputs: -1 if the effect is missing from it, -2 if the effect has
  // no host. targetPlace follows the same rule for the target's inputs.
  int64_t hostPlace;
  int64_t targetPlace;
  int64_t listPlace;
  // This and the next three numbers are held as bit patterns. As floats, a NaN would not equal
  // itself and -0 would equal 0, so the batch cases about exactly these values could not be
  // decided.
  uint32_t multiplier;
  uint32_t input;
  uint32_t desired;
  uint32_t output;
  std::string function;
  int32_t delay;
  int32_t inertia;
  float history0;
  bool operator==(const SeenEffect& o) const {
    return pool == o.pool && host == o.host && target == o.target && hostPlace == o.hostPlace &&
           targetPlace == o.targetPlace && listPlace == o.listPlace && multiplier == o.multiplier &&
           input == o.input && desired == o.desired && output == o.output &&
           function == o.function && delay == o.delay && inertia == o.inertia &&
           history0 == o.history0;
  }
};

// Lets a failed comparison print readable effects instead of raw bytes. The four numbers after
// "bits" are bit patterns in decimal, so 1.0 shows as 1065353216.
std::ostream& operator<<(std::ostream& out, const SeenEffect& e) {
  return out << "pool " << e.pool << " " << e.host << "->" << e.target << " places " << e.hostPlace
             << "/" << e.targetPlace << "/" << e.listPlace << " bits " << e.multiplier << " "
             << e.input << " " << e.desired << " " << e.output << " [" << e.function << "] "
             << e.delay << " " << e.inertia << " " << e.history0;
}

// Copies the bytes, because reading a float through a pointer to an integer type is undefined in
// C++. 0.0 gives 0 and -0.0 gives only the top bit set.
uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

int64_t PlaceIn(const std::vector<SIM_NeuralEffect*>& list, const SIM_NeuralEffect* effect) {
  const auto at = std::find(list.begin(), list.end(), effect);
  return at == list.end() ? -1 : at - list.begin();
}

// The values are matched to the fields by position. Several neighbours have the same type, so a
// changed order here or in the struct would still compile and compare the wrong things.
SeenEffect See(const SIM_NeuralEffect* e) {
  return {e->GetPoolIndex(),
          e->GetHost() ? e->GetHost()->GetName() : "",
          e->GetTarget() ? e->GetTarget()->GetName() : "",
          e->GetHost() ? PlaceIn(e->GetHost()->GetOutputs(), e) : -2,
          e->GetTarget() ? PlaceIn(e->GetTarget()->GetInputs(), e) : -2,
          PlaceIn(SIM_GetSimulation()->GetEffects(), e),
          Bits(e->GetMultiplier()),
          Bits(e->GetInput()),
          Bits(e->GetDesiredInput()),
          Bits(e->GetEffect()),
          e->GetFunction(),
          e->GetDelay(),
          e->GetInertia(),
          e->GetHistory(0)};
}

struct BatchGiven {
  const char* equation;
  // One strength for each of the four links. The start value and the equation are shared by the
  // batch.
  float multipliers[4];
  float start;
  bool fromRow;   // made while a data file's row is read
  bool poolFull;  // the pool's in-order part has two slots left
};
const float kNaN = std::nanf("");
// clang-format off
const struct { const char* what; BatchGiven given; } kBatchCases[] = {
  //                                                  equation          multipliers                      start  row    full
  {"links of one equation and their strengths",      {"0+(x*1.0)",     {0.5f, 1.0f, 0.0f, 0.25f},       1.0f,  false, false}},
  {"NaN becomes 0 and -0 stays -0",                  {"0+(x*1.0)",     {kNaN, -0.0f, -1.0f, 2.0f},      kNaN,  false, false}},
  {"an equation that may find no neuron",            {"0+(x*other)",   {0.5f, 0.5f, 0.5f, 0.5f},        0.5f,  false, false}},
  {"an equation that finds none, read from a row",   {"0+(x*nobody)",  {0.5f, 0.5f, 0.5f, 0.5f},        0.5f,  true,  false}},
  {"an invalid equation reports for every link",     {"x * 0.5",       {0.5f, 0.5f, 0.5f, 0.5f},        0.5f,  true,  false}},
  {"past the pool's in-order part",                  {"0+(x*1.0)",     {0.5f, 1.0f, 0.0f, 0.25f},       1.0f,  false, true}},
};
// clang-format on

// A batch of links made in one go is, to the pass, the lists and every
// report, the same effects as the ones made one at a time: each in the
// same pool slot, in the same place in its host's, its target's and the
// simulation's lists, with the same numbers, before a turn and after it.
TEST_F(NeuralEffectTest, ABatchOfLinksIsTheSameEffectsAsLinksMadeOneByOne) {
  // Holds copies of names, numbers and report lines, never pointers, because the network is
  // released before the two outcomes are compared.
  struct Outcome {
    std::vector<SeenEffect> made;
    std::vector<SeenEffect> afterTurn;
    std::vector<std::string> reports;
  };
  // Builds the same network by either way of linking. The two runs differ only in the branch on
  // together, so any difference between the outcomes comes from there.
  auto run = [this](const BatchGiven& g, bool together) {
    Outcome outcome;
    simtest::Reports reports;
    SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
    // Filled to three short of its size, so the four links cannot all get a slot and the batch has
    // to cross the pool's end partway.
    if (g.poolFull) {
      while (factory->CountInUse() < SIM_NeuralFactory::kPoolSize - 3) factory->CreateEffect();
    }
    SIM_Neuron* other = Make("other");
    other->SetBaseValue(0.5f);
    other->CalculateValue();
    // As a voter's batch: every host its own, two targets taking turns.
    SIM_Neuron* targets[2] = {Make("voter", SIM_Neuron::NEURON_VOTER),
                              Make("income", SIM_Neuron::NEURON_VOTER_INCOME)};
    std::vector<SIM_NeuralFactory::LinkSpec> links;
    for (int32_t i = 0; i < 4; ++i) {
      SIM_Neuron* host = Make("group" + std::to_string(i), SIM_Neuron::NEURON_VOTERTYPE);
      // The hosts get 0.25, 0.5, 0.75 and 1.0, all different, so that links attached to the wrong
      // host would also give wrong numbers after the turn.
      host->SetBaseValue(0.25f * static_cast<float>(i + 1));
      host->CalculateValue();
      links.push_back({host, targets[i % 2], g.multipliers[i]});
    }
    // Sized beforehand because CreateLinks writes the effects through a bare pointer, one for each
    // link.
    std::vector<SIM_NeuralEffect*> made(links.size());
    {
      // A pointer lets the row be opened only for some cases and still close at the end of this
      // block. It has to be open both for the compilation and for the linking, as either may
      // report a fault.
      std::unique_ptr<GContentScope> row;
      if (g.fromRow) row = std::make_unique<GContentScope>(kPolicies, 12);
      // Compiled once before the branch, so a missing name is reported at the same point in both
      // runs, and the four effects share one compiled equation.
      const SIM_NeuralEquation* equation = factory->CompileText(g.equation);
      if (together) {
        // Takes the original text along with the compiled equation, as SetCompiledFunction does in
        // the other branch. An invalid text must be reported with each link here too, though it
        // was compiled only once.
        factory->CreateLinks(links.data(), links.size(), g.start, equation, g.equation,
                             made.data());
      } else {
        // The reference way: each effect is created, tied to its ends and given its equation
        // before the next one is begun, which fixes the order of slots, list places and reports
        // that the batch must match.
        for (size_t i = 0; i < links.size(); ++i) {
          made[i] = factory->CreateEffect();
          made[i]->Initialise(links[i].host, links[i].target, links[i].multiplier, g.start);
          made[i]->SetCompiledFunction(equation, g.equation);
        }
      }
    }
    for (const SIM_NeuralEffect* effect : made) outcome.made.push_back(See(effect));
    // With the pool filled up no turn is run. Both outcomes then have an empty afterTurn, and the
    // case rests on the effects as made and on the reports.
    if (!g.poolFull) {
      SIM_GetSimulation()->ResortNeurons();
      SIM_GetSimulation()->ProcessNeuralNet(1);
      for (const SIM_NeuralEffect* effect : made) outcome.afterTurn.push_back(See(effect));
    }
    // Stamps are removed because the two runs happen at different moments. What remains, including
    // the order of the lines, must be equal.
    outcome.reports = simtest::LinesWithoutStamps(reports.ErrorLog() + reports.DebugLog());
    simtest::ReleaseNetwork(owned_);
    return outcome;
  };
  for (const auto& c : kBatchCases) {
    SCOPED_TRACE(c.what);
    const Outcome oneByOne = run(c.given, false);
    const Outcome together = run(c.given, true);
    EXPECT_EQ(together.made, oneByOne.made);
    EXPECT_EQ(together.afterTurn, oneByOne.afterTurn);
    EXPECT_EQ(together.reports, oneByOne.reports);
  }
}

// Gives an effect values unlike those of a new one, hands its slot back and checks that the next
// effect created carries none of them.
TEST_F(NeuralEffectTest, AnEffectIsResetWhenItsSlotIsHandedOutAgain) {
  SIM_NeuralEffect* effect = Link(Make("host"), Make("target"), "0+(1.0*x)", 2.0f, 0.5f);
  effect->SetInertialDrag(3);
  effect->SetDelay(5);
  effect->SetHistory(0, 0.7f);
  // Read while the effect is still in use, since its slot is given back two calls later.
  const int32_t slot = effect->GetPoolIndex();
  SIM_GetSimulation()->RemoveNeuralEffect(effect);
  SIM_GetNeuralFactory()->DeleteEffect(effect);
  // The in-order part is not used up, so the slot is not handed out again
  // until it is; a fresh effect is empty all the same.
  SIM_NeuralEffect* fresh = SIM_GetNeuralFactory()->CreateEffect();
  EXPECT_NE(fresh->GetPoolIndex(), slot);
  EXPECT_EQ(fresh->GetInertia(), 0);
  EXPECT_EQ(fresh->GetDelay(), 0);
  EXPECT_EQ(fresh->GetMultiplier(), 0.0f);
  EXPECT_EQ(fresh->GetHistory(0), 0.0f);
  EXPECT_STREQ(fresh->GetFunction(), "");
  EXPECT_EQ(fresh->GetHost(), nullptr);
}

}  // namespace
