// The world economy's cycle: where it starts, how it moves a quarter at a
// time, the "_globaleconomy_" neuron it drives and the past it fills in.
#include <gtest/gtest.h>

#include <cmath>

#include "EconomyTestSupport.h"
#include "SIM_GlobalEconomy.h"

namespace {

using economytest::EconomyTest;

constexpr float kTwoPi = 6.28318530717958647692f;

class GlobalEconomyTest : public EconomyTest {
 protected:
  static SIM_GlobalEconomy* Economy() { return SIM_GetGlobalEconomy(); }
  static SIM_Neuron* Neuron() { return Global(SIM_Simulation::GLOBAL_ECONOMY); }
  // The wave at a position with the noise factor drawn next from a table
  // seeded as the test seeded it.
  static float Wave(float intensity, float position, float noise) {
    return intensity * std::sin(kTwoPi * position) * noise;
  }
};

TEST_F(GlobalEconomyTest, NewGameStartsTheCycleWhereTheMissionSays) {
  GRandom::Init(GRandom::TABLE_SIZE, 7);
  Economy()->Initialise();
  EXPECT_FLOAT_EQ(Economy()->GetPosition(), 0.25f);
  EXPECT_FLOAT_EQ(Economy()->GetYears(), 8.0f);
  EXPECT_FLOAT_EQ(Economy()->GetIntensity(), 0.5f);

  GRandom::Init(GRandom::TABLE_SIZE, 7);
  const float noise = GRandom::RandReal(0.9f, 1.1f);
  EXPECT_FLOAT_EQ(Neuron()->GetBaseValue(), Wave(0.5f, 0.25f, noise)) << "the top of the boom";
  EXPECT_FLOAT_EQ(Neuron()->GetValue(), Neuron()->GetBaseValue()) << "recalculated";
}

TEST_F(GlobalEconomyTest, CycleMovesAQuarterOfAYearEachTurn) {
  struct Given {
    float start, years;
    int turns;
  };
  struct Expect {
    float position;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                 start  years  turns   position
    {"an eight-year cycle moves 1/32 a turn",         {0.25f, 8.0f,  1},    {0.28125f}},
    {"and is back at its start after 32 turns",      {0.25f, 8.0f,  32},   {0.25f}},
    {"from any start",                               {0.3f,  8.0f,  32},   {0.3f}},
    {"past 1 it starts over",                        {0.99f, 8.0f,  1},    {0.02125f}},
    {"exactly 1 is not past it",                     {0.5f,  8.0f,  16},   {1.0f}},
    {"one quarter later it is",                      {0.5f,  8.0f,  17},   {0.03125f}},
    {"a one-year cycle is back after 4 turns",       {0.25f, 1.0f,  4},    {0.25f}},
    {"a cycle of no length stands still",            {0.25f, 0.0f,  5},    {0.25f}},
    {"nor does a negative one run backwards",        {0.25f, -2.0f, 5},    {0.25f}},
  };
  // clang-format on
  Economy()->Initialise();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Economy()->SetPosition(c.given.start);
    Economy()->SetYears(c.given.years);
    for (int turn = 0; turn < c.given.turns; ++turn) Economy()->NextTurn();
    EXPECT_NEAR(Economy()->GetPosition(), c.expect.position, 1e-5f);
    // The neuron follows the wave at the new position.
    const float wave = Wave(0.5f, Economy()->GetPosition(), 1.0f);
    const float value = Neuron()->GetValue();
    EXPECT_TRUE(std::isfinite(value));
    if (std::fabs(wave) > 1e-3f) {
      EXPECT_GE(value / wave, 0.9f - 1e-5f);
      EXPECT_LE(value / wave, 1.1f + 1e-5f);
    }
  }
}

TEST_F(GlobalEconomyTest, MissingCycleLengthLeavesTheEconomyWhereItIsReportedOncePerGame) {
  WriteTuning("[config]\nGLOBAL_ECONOMY_INTENSITY = 0.5\n");
  Economy()->Initialise();
  for (int turn = 0; turn < 5; ++turn) Economy()->NextTurn();
  EXPECT_FLOAT_EQ(Economy()->GetPosition(), 0.25f);
  EXPECT_TRUE(std::isfinite(Neuron()->GetValue()));
  EXPECT_GT(Neuron()->GetValue(), 0.0f);

  // The past is the same quarter over and over, and the cycle stays put.
  GRandom::Init(GRandom::TABLE_SIZE, 3);
  Economy()->BackProjectHistory();
  GRandom::Init(GRandom::TABLE_SIZE, 3);
  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) {
    const float noise = GRandom::RandReal(0.9f, 1.1f);
    EXPECT_FLOAT_EQ(Neuron()->GetHistory(i), Wave(0.5f, 0.25f, noise)) << i;
  }
  EXPECT_FLOAT_EQ(Economy()->GetPosition(), 0.25f);
  EXPECT_EQ(reports_.Count("Global economy cycle of 0 years"), 1);

  Economy()->Initialise();
  Economy()->NextTurn();
  EXPECT_EQ(reports_.Count("Global economy cycle of 0 years"), 2) << "once more in a new game";
}

TEST_F(GlobalEconomyTest, BackProjectionFillsThePastQuarterByQuarter) {
  Economy()->Initialise();
  GRandom::Init(GRandom::TABLE_SIZE, 11);
  Economy()->BackProjectHistory();
  const float after = GRandom::RandUnitFloat();

  // One fresh draw per entry, entry 0 the quarter before this one; going
  // back past the start of the cycle comes round from its end.
  GRandom::Init(GRandom::TABLE_SIZE, 11);
  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) {
    float position = 0.25f - (i + 1) / 32.0f;
    if (position < 0.0f) position += 1.0f;
    const float noise = GRandom::RandReal(0.9f, 1.1f);
    EXPECT_NEAR(Neuron()->GetHistory(i), Wave(0.5f, position, noise), 1e-5f) << i;
  }
  EXPECT_EQ(GRandom::RandUnitFloat(), after) << "33 draws, no more";
  EXPECT_FLOAT_EQ(Economy()->GetPosition(), 0.25f) << "the cycle itself does not move";
  EXPECT_EQ(reports_.Count("pneuron"), 0);
}

TEST_F(GlobalEconomyTest, WithoutTheGlobalNeuronNothingIsTouchedAndItIsReported) {
  Economy()->Initialise();
  Sim()->ReleaseGlobals();
  Economy()->BackProjectHistory();
  Economy()->NextTurn();
  EXPECT_GE(reports_.Errors("pneuron"), 2);
  EXPECT_NEAR(Economy()->GetPosition(), 0.28125f, 1e-6f) << "the cycle still moves";
}

}  // namespace
