// Political capital through a game's life: a new game, turns and spending,
// with the rule on and off.
#include "SIM_PoliticalCapital.h"
#include "TestPaths.h"

#include "GSettings.h"
#include "SIM_SimulationConfig.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// The player's choice of the option, as the shell would answer it.
class CapitalSettings : public GSettings {
 public:
  float GetOption(const std::string& key) const override {
    if (key == "OPTIONS_POLITICAL_CAPITAL") return capital ? 1.0f : 0.0f;
    return GSettings::GetOption(key);
  }
  bool capital = true;
};

// Points as the new game left them.
constexpr int32_t kKept = std::numeric_limits<int32_t>::min();
// A ceiling from an earlier game: the new game sets its own.
constexpr int32_t kEarlierMaximum = 12;

TEST(PoliticalCapitalTest, NewGameTurnsAndSpendingWithTheRuleOnAndOff) {
  // The ceiling's multiplier comes from the shipped tuning file.
  testsupport::ScopedWorkingDir root(VELMORANT_SOURCE_DIR);
  SIM_GetSimConfig()->Reset();
  CapitalSettings settings;
  SetSettings(&settings);
  SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();

  struct Given {
    bool option;
    int32_t held;  // points set before spending, as a loaded game would
    int32_t spend;
    int turns;
  };
  struct Expect {
    int32_t atNewGame, points, maximum;
    bool overspent;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                 option  held   spend turns   new game points maximum          overspent
    {"off: 9999 at a new game",                       {false, kKept,  0,    0},    {9999,    9999,  0,               false}},
    {"off: 9999 after each turn, whatever was held",  {false, 50,     0,    3},    {9999,    9999,  0,               false}},
    {"off: spending is ignored",                      {false, kKept,  120,  0},    {9999,    9999,  0,               false}},
    {"off: spending before a turn is ignored too",    {false, 50,     120,  1},    {9999,    9999,  0,               false}},
    {"on: no minister in post, nothing at a new game",{true,  kKept,  0,    0},    {0,       0,     0,               false}},
    {"on: no minister in post, nothing after a turn", {true,  kKept,  0,    1},    {0,       0,     0,               false}},
    {"on: points above the new ceiling are cut",      {true,  50,     0,    1},    {0,       0,     0,               false}},
    {"on: spending within the points",                {true,  50,     20,   0},    {0,       30,    0,               false}},
    {"on: an overspend is reported and kept",         {true,  kKept,  3,    0},    {0,       -3,    0,               true }},
    {"on: and stays negative through a turn",         {true,  kKept,  3,    1},    {0,       -3,    0,               true }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    simtest::Reports reports;
    settings.capital = c.given.option;
    capital->SetMaximum(kEarlierMaximum);
    capital->SetPoints(77);

    capital->Initialise();
    EXPECT_EQ(capital->GetPoints(), c.expect.atNewGame) << c.what;
    if (c.given.held != kKept) capital->SetPoints(c.given.held);
    if (c.given.spend) capital->SpendPoints(c.given.spend);
    for (int turn = 0; turn < c.given.turns; ++turn) capital->NextTurn();

    EXPECT_EQ(capital->GetPoints(), c.expect.points) << c.what;
    EXPECT_EQ(capital->GetMaximum(), c.expect.maximum) << c.what;
    EXPECT_EQ(capital->CalcNewPoints(), 0) << c.what << ": no minister yields anything";
    EXPECT_EQ(reports.Errors("-- CurrentPoints >= 0"), c.expect.overspent ? 1 : 0) << c.what;
    EXPECT_EQ(reports.Count("Missing tuning constant"), 0) << c.what;
  }

  capital->SetPoints(0);
  capital->SetMaximum(0);
  SetSettings(nullptr);
  SIM_GetSimConfig()->Reset();
}

}  // namespace
