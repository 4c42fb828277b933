// The player's statistics read from and written to a real "stats.ini" in a
// temporary user folder; the play timer under a clock the test moves by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GSettings.h"
#include "PlatformCore.h"
#include "SIM_Statistics.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace {

// The file the game reads at start-up, before any change.
constexpr const char kCounters[] =
    "[stats]\nELECTION_WINS = 3.0000\nASSASSINATIONS_SURVIVED = 1.0000\n\n"
    "[missions_beaten]\nQuenmoor\n\n";

class StatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettings(&settings_);
    SIM_GetStatistics()->Release();
  }
  void TearDown() override {
    SIM_GetStatistics()->Release();
    SetSettings(nullptr);
  }
  // The fixture as this player's "stats.ini", loaded as at start-up.
  void LoadFixture(const std::string& name) {
    if (!name.empty()) {
      ASSERT_TRUE(testsupport::WriteFile(
          File(), testsupport::ReadFile(testsupport::FixturePath("statistics/" + name))));
    }
    SIM_GetStatistics()->Load();
  }
  std::string File() const { return user_ / "stats.ini"; }
  std::string OnDisk() const { return testsupport::ReadFile(File()); }

  testsupport::TempDir user_;
  simtest::TempUserSettings settings_{user_.Path()};
  simtest::Reports reports_;
};

// A load followed by a save gives the file as the game keeps it: what was
// read, in file order, each value with four decimals.
TEST_F(StatisticsTest, AFileLoadsInOrderAndReadsBackAsTheGameWritesIt) {
  std::string e63;
  for (int i = 0; i < 63; ++i) e63 += "\xc3\xa9";
  // clang-format off
  struct Given  { const char* fixture; };
  struct Expect { const char* name; float value; std::string saved; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                               fixture               name                       value   saved
    {"counters and missions in file order",          {"counters.ini"},    {"ELECTION_WINS",           3.0f,   kCounters}},
    {"a value that is no number loads as 0",         {"not_numbers.ini"}, {"ELECTION_WINS",           0.0f,
      "[stats]\nELECTION_WINS = 0.0000\nASSASSINATIONS_SURVIVED = 4.0000\nFLIPFLOPS = 0.0000\n"
      "MINISTERS_FIRED_PER_TERM = 2.5000\n\n[missions_beaten]\n\n"}},
    {"a 300-character name keeps 127 bytes, whole characters", {"long_line.ini"}, {e63.c_str(),  9.0f,
      "[stats]\n" + e63 + " = 9.0000\nFLIPFLOPS = 2.0000\n\n[missions_beaten]\nQuenmoor\n\n"}},
    {"no file: nothing",                             {""},                {"ELECTION_WINS",           0.0f,
      "[stats]\n\n[missions_beaten]\n\n"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetStatistics()->Release();
    std::remove(File().c_str());
    LoadFixture(c.given.fixture);
    EXPECT_EQ(c.expect.value, SIM_GetStatistics()->GetStatistic(c.expect.name));
    ASSERT_TRUE(SIM_GetStatistics()->Save());
    EXPECT_EQ(c.expect.saved, OnDisk());
  }
  // "nan" is no number the achievements could compare with.
  EXPECT_EQ(0.0f, SIM_GetStatistics()->GetStatistic("FLIPFLOPS"));
  EXPECT_EQ("", reports_.ErrorLog());
}

// Only a change to a counter the file already has, or a first win of a
// mission, writes the file; a counter set to the value it has writes
// nothing.
TEST_F(StatisticsTest, OnlyAKnownCounterOrAFirstWinWritesTheFile) {
  enum Change { kSet, kAdd, kWin };
  // clang-format off
  struct Given  { Change change; const char* name; float amount; };
  struct Expect { bool written; float value; const char* line; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                         change  name                 amount   written value  line in the file
    {"a first FLIPFLOPS stays in memory",     {kAdd,   "FLIPFLOPS",         1.0f},  {false,  1.0f, ""}},
    {"a new counter set stays in memory",     {kSet,   "ELECTIONS_APATHY",  2.0f},  {false,  2.0f, ""}},
    {"a known counter grows and is saved",    {kAdd,   "ELECTION_WINS",     1.0f},  {true,   4.0f, "ELECTION_WINS = 4.0000\n"}},
    {"a known counter set is saved",          {kSet,   "ELECTION_WINS",     0.0f},  {true,   0.0f, "ELECTION_WINS = 0.0000\n"}},
    {"a known counter set to its value is not", {kSet, "ELECTION_WINS",     3.0f},  {false,  3.0f, ""}},
    {"a first win is saved",                  {kWin,   "Ostreval",          0.0f},  {true,   0.0f, "Quenmoor\nOstreval\n"}},
    {"a mission won again writes nothing",    {kWin,   "Quenmoor",          0.0f},  {false,  0.0f, ""}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Statistics* stats = SIM_GetStatistics();
    stats->Release();
    LoadFixture("counters.ini");
    // Any write replaces this mark.
    ASSERT_TRUE(testsupport::WriteFile(File(), "mark"));
    switch (c.given.change) {
      case kSet:
        stats->SetStatistic(c.given.name, c.given.amount);
        break;
      case kAdd:
        stats->ChangeStatistic(c.given.name, c.given.amount);
        break;
      case kWin:
        stats->SetMissionBeaten(c.given.name);
        break;
    }
    EXPECT_EQ(c.expect.written, OnDisk() != "mark");
    if (c.given.change == kWin) {
      EXPECT_TRUE(stats->IsMissionBeaten(c.given.name));
    } else {
      EXPECT_EQ(c.expect.value, stats->GetStatistic(c.given.name));
    }
    if (c.expect.written) {
      EXPECT_NE(std::string::npos, OnDisk().find(c.expect.line));
    }
  }
}

// A counter first made in memory reaches the file with the next save of any
// kind; a mission won twice is listed once.
TEST_F(StatisticsTest, ANewCounterReachesTheFileWithTheNextSave) {
  LoadFixture("counters.ini");
  SIM_Statistics* stats = SIM_GetStatistics();
  stats->ChangeStatistic("FLIPFLOPS", 1.0f);
  EXPECT_EQ(kCounters, OnDisk());
  stats->SetMissionBeaten("Ostreval");
  stats->SetMissionBeaten("Ostreval");
  stats->ChangeStatistic("ASSASSINATIONS_SURVIVED", 1.0f);
  EXPECT_EQ(
      "[stats]\nELECTION_WINS = 3.0000\nASSASSINATIONS_SURVIVED = 2.0000\nFLIPFLOPS = 1.0000\n\n"
      "[missions_beaten]\nQuenmoor\nOstreval\n\n",
      OnDisk());
  EXPECT_FALSE(stats->IsMissionBeaten("ostreval"));
  EXPECT_EQ("", reports_.ErrorLog());
}

// A load is for start-up; a second one without a release is reported and
// reads nothing, so no counter is listed twice in the next save.
TEST_F(StatisticsTest, ASecondLoadIsReportedAndDoublesNothing) {
  LoadFixture("counters.ini");
  SIM_GetStatistics()->Load();
  EXPECT_EQ(1, reports_.Errors("All.empty()"));
  ASSERT_TRUE(SIM_GetStatistics()->Save());
  EXPECT_EQ(kCounters, OnDisk());
}

// A write that breaks off keeps the old file whole and says so.
TEST_F(StatisticsTest, AFailedWriteKeepsTheOldFile) {
  // Enough missions that the new file passes the limit the old one is under.
  std::string old = "[stats]\nELECTION_WINS = 3.0000\n\n[missions_beaten]\n";
  for (int i = 0; old.size() < 60 * 1024; ++i) old += "Mission " + std::to_string(i) + "\n";
  old += "\n";
  ASSERT_TRUE(testsupport::WriteFile(File(), old));
  SIM_GetStatistics()->Load();
  std::string name(8 * 1024, 'm');
  {
    testsupport::FileSizeLimit limit(64 * 1024);
    ASSERT_TRUE(limit.ok());
    SIM_GetStatistics()->SetMissionBeaten(name);
  }
  EXPECT_EQ(old, OnDisk());
  EXPECT_EQ(1, reports_.Count("Failed to save statistics " + File()));
  EXPECT_TRUE(SIM_GetStatistics()->IsMissionBeaten(name));
}

// The play timer counts only while the window has the focus.
TEST_F(StatisticsTest, ThePlayTimeGrowsOnlyInFocus) {
  enum Focus { kKept, kLost, kGained };
  struct Step {
    Focus focus;
    double ms;
  };
  // clang-format off
  const struct { const char* what; Step steps[3]; float seconds; } kCases[] = {
    //                                        then                 then                  then                seconds
    {"in focus the time counts",            {{kKept,   1500.0},   {kKept,   0.0},      {kKept,   0.0}},    1.5f},
    {"out of focus it does not grow",       {{kKept,   1000.0},   {kLost,   5000.0},   {kKept,   0.0}},    1.0f},
    {"back in focus it counts again",       {{kKept,   1000.0},   {kLost,   5000.0},   {kGained, 500.0}},  1.5f},
    {"lost twice, still nothing",           {{kLost,   1000.0},   {kLost,   1000.0},   {kKept,   0.0}},    0.0f},
    {"a focus gained twice loses nothing",  {{kKept,   1000.0},   {kGained, 500.0},    {kKept,   0.0}},    1.5f},
  };
  // clang-format on
  simtest::HandClock clock;
  SetClockSource(&clock);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Statistics* stats = SIM_GetStatistics();
    stats->Release();
    for (const Step& step : c.steps) {
      if (step.focus != kKept) stats->PauseAppTimer(step.focus == kLost);
      clock.AdvanceMs(step.ms);
    }
    EXPECT_FLOAT_EQ(c.seconds, stats->GetAppTimeInSeconds());
  }
  SetClockSource(nullptr);
}

}  // namespace
