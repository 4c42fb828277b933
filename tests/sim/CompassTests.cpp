// The political compass: the elections won, in a real "compass.ini" of a
// temporary user folder, under a clock the test sets; and the game's path,
// turn by turn, over games of the small country of tests/fixtures/game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSettings.h"
#include "GameFlowSupport.h"
#include "PlatformCore.h"
#include "SIM_Compass.h"
#include "SIM_CompassProgress.h"
#include "SIM_ElectionResults.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_PartyManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace {

SIM_CompassManager* Compass() { return SIM_GetCompass(); }

// The compass of the mission "Flowland", with the two global axes made by
// the test.
class CompassTest : public simtest::NetworkTest {
 protected:
  void SetUp() override {
    SetSettings(&settings_);
    SetClockSource(&clock_);
    Compass()->Clear();
    SIM_GetMissions()->Clear();
    SIM_GetMissions()->LoadMissions();
    SIM_GetMissions()->SetCurrent(SIM_GetMissions()->GetByName("Flowland"));
  }
  void TearDown() override {
    Compass()->Clear();
    SIM_GetMissions()->Clear();
    SetClockSource(nullptr);
    SetSettings(nullptr);
    NetworkTest::TearDown();
  }
  void MakeAxes() {
    socialism_ = Make("_global_socialism");
    liberalism_ = Make("_global_liberalism");
  }
  void Win(float socialism, float liberalism) {
    socialism_->SetValue(socialism);
    liberalism_->SetValue(liberalism);
    Compass()->AddNewEntry();
  }
  std::string File() const { return testsupport::ReadFile(user_ / "compass.ini"); }
  void WriteFile(const std::string& text) const {
    ASSERT_TRUE(testsupport::WriteFile(user_ / "compass.ini", text));
  }

  testsupport::ScopedWorkingDir root_{testsupport::FixturePath("game")};
  simtest::Reports reports_;
  testsupport::TempDir user_;
  simtest::TempUserSettings settings_{user_.Path()};
  simtest::HandClock clock_;
  SIM_Neuron* socialism_ = nullptr;
  SIM_Neuron* liberalism_ = nullptr;
};

TEST_F(CompassTest, AWinIsALineOfMissionUTCDateLiberalismAndSocialism) {
  testsupport::ScopedEnv tz("TZ");
  setenv("TZ", "Pacific/Kiritimati", 1);
  MakeAxes();
  Win(0.75f, 0.25f);
  EXPECT_EQ(File(), "[entries]\nFlowland,14-11-2023,0.2500,0.7500\n\n");
}

// Once full, the oldest 49 stay and every new win takes the last place.
TEST_F(CompassTest, TheFiftyFirstWinKeepsTheFirstFortyNineAndReplacesTheFiftieth) {
  MakeAxes();
  for (int win = 1; win <= 51; ++win) Win(win / 100.0f, 0.5f);
  Compass()->Clear();
  Compass()->Load();
  const std::vector<SIM_CompassEntry>& entries = Compass()->GetEntries();
  ASSERT_EQ(entries.size(), 50u);
  EXPECT_FLOAT_EQ(entries[0].socialism, 0.01f);
  EXPECT_FLOAT_EQ(entries[48].socialism, 0.49f);
  EXPECT_FLOAT_EQ(entries[49].socialism, 0.51f) << "the 50th is gone";
}

TEST_F(CompassTest, LoadReadsOnlyIntoAnEmptyList) {
  WriteFile("[entries]\nFlowland,1-2-2020,0.1000,0.2000\n\n");
  Compass()->Load();
  ASSERT_EQ(Compass()->GetEntries().size(), 1u);
  WriteFile("[entries]\nFlowland,1-2-2020,0.1000,0.2000\nCoast,3-4-2021,0.3,0.4\n\n");
  Compass()->Load();
  EXPECT_EQ(Compass()->GetEntries().size(), 1u) << "entries in memory: nothing read";
  Compass()->Clear();
  Compass()->Load();
  EXPECT_EQ(Compass()->GetEntries().size(), 2u) << "cleared: the file is read again";
}

// The last three fields are date, liberalism and socialism; the rest, commas
// and all, is the mission's name, so a name with a comma comes back whole.
TEST_F(CompassTest, ALineIsReadFromItsEndSoANameMayHoldCommas) {
  struct Expect {
    const char* name;
    const char* date;
    float liberalism, socialism;
  };
  // clang-format off
  const struct { const char* what; const char* line; Expect expect; } kCases[] = {
    //                                   line                                   name              date          lib    soc
    {"four fields",                     "Flowland,1-2-2020,0.1000,0.2000",     {"Flowland",       "1-2-2020",   0.1f,  0.2f}},
    {"a name with a comma",             "Flow,land,1-2-2020,0.1000,0.2000",    {"Flow,land",      "1-2-2020",   0.1f,  0.2f}},
    {"a name with two",                 "A,B,C,1-2-2020,0.3,0.4",              {"A,B,C",          "1-2-2020",   0.3f,  0.4f}},
    {"an axis that is no number",       "Flowland,1-2-2020,nan,x",             {"Flowland",       "1-2-2020",   0.0f,  0.0f}},
    {"a short line",                    "Flowland,1-2-2020",                   {"Flowland",       "1-2-2020",   0.0f,  0.0f}},
  };
  // clang-format on
  std::string text = "[entries]\n";
  for (const auto& c : kCases) text += std::string(c.line) + "\n";
  WriteFile(text + "\n");
  Compass()->Load();
  const std::vector<SIM_CompassEntry>& entries = Compass()->GetEntries();
  ASSERT_EQ(entries.size(), sizeof(kCases) / sizeof(kCases[0]));
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(kCases[i].what);
    EXPECT_EQ(entries[i].missionName, kCases[i].expect.name);
    EXPECT_EQ(entries[i].date, kCases[i].expect.date);
    EXPECT_FLOAT_EQ(entries[i].liberalism, kCases[i].expect.liberalism);
    EXPECT_FLOAT_EQ(entries[i].socialism, kCases[i].expect.socialism);
  }
  // Written back unchanged, the name with a comma reads the same again.
  ASSERT_TRUE(Compass()->Save());
  Compass()->Clear();
  Compass()->Load();
  EXPECT_EQ(Compass()->GetEntries()[1].missionName, "Flow,land");
  EXPECT_FLOAT_EQ(Compass()->GetEntries()[1].socialism, 0.2f);
}

TEST_F(CompassTest, AMissingAxisAddsNoEntry) {
  liberalism_ = Make("_global_liberalism");
  Compass()->AddNewEntry();
  EXPECT_TRUE(Compass()->GetEntries().empty());
  EXPECT_EQ(reports_.ErrorLines("-- psocialism").size(), 1u);
  EXPECT_EQ(File(), "") << "nothing written";
}

// The old file stays whole and the failure is reported once; the win is
// kept in memory for the next save.
TEST_F(CompassTest, AFailedWriteKeepsTheOldFile) {
  MakeAxes();
  std::string old = "[entries]\n";
  for (int i = 0; i < 41; ++i) old += std::string(1600, 'm') + ",1-2-2020,0.1000,0.2000\n";
  old += "\n";
  WriteFile(old);
  Compass()->Load();
  {
    testsupport::FileSizeLimit limit(64 * 1024);
    ASSERT_TRUE(limit.ok());
    Win(0.5f, 0.5f);
  }
  EXPECT_TRUE(File() == old) << "the old file is whole";
  EXPECT_EQ(reports_.ErrorLines("-- pfile").size(), 1u);
  EXPECT_EQ(Compass()->GetEntries().size(), 42u);
}

// --- The game's path --------------------------------------------------------------

class CompassGameTest : public simtest::GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    game_.Settings().userFolder = user_.Path();
    SIM_GetCompass()->Clear();
  }
  testsupport::TempDir user_;
};

TEST_F(CompassGameTest, TheGameRecordsTurnZeroAndEveryTurnAfter) {
  ASSERT_TRUE(NewGame());
  for (int turn = 1; turn <= 3; ++turn) ASSERT_TRUE(game_.NextTurn());
  const std::vector<SIM_CompassProgress::Entry>& path = SIM_GetCompassProgress()->GetEntries();
  ASSERT_EQ(path.size(), 4u);
  for (int32_t turn = 0; turn <= 3; ++turn) EXPECT_EQ(path[turn].turn, turn);
  const SIM_Neuron* socialism = SIM_Neuron::FindFirstNamed("_global_socialism");
  const SIM_Neuron* liberalism = SIM_Neuron::FindFirstNamed("_global_liberalism");
  EXPECT_EQ(path[3].socialism, socialism->GetValue());
  EXPECT_EQ(path[3].liberalism, liberalism->GetValue());
  // A new game starts a new path.
  ASSERT_TRUE(NewGame());
  EXPECT_EQ(SIM_GetCompassProgress()->GetEntries().size(), 1u);
}

TEST_F(CompassGameTest, AWonElectionNightAddsOneEntry) {
  game_.SetCountSteps({});  // the screen opens; the test counts
  ASSERT_TRUE(NewGame());
  for (int32_t turn = 1; turn <= kTermLength; ++turn) ASSERT_TRUE(game_.NextTurn());
  ASSERT_EQ(game_.ElectionsCounted(), 1);
  for (SIM_Voter* voter : SIM_GetVoterManager()->GetVoters())
    voter->SetParty(SIM_GetPartyManager()->GetPlayerParty());
  SIM_GetElectionResults()->Reset();
  SIM_GetElectionResults()->CountToProgress(1.0f);
  ASSERT_EQ(SIM_GetElectionResults()->GetResult(), SIM_ElectionResults::RESULT_WON);
  ASSERT_EQ(SIM_GetCompass()->GetEntries().size(), 1u);
  const SIM_CompassEntry& entry = SIM_GetCompass()->GetEntries()[0];
  EXPECT_EQ(entry.missionName, "Flowland");
  EXPECT_EQ(entry.socialism, SIM_Neuron::FindFirstNamed("_global_socialism")->GetValue());
  EXPECT_NE(testsupport::ReadFile(user_ / "compass.ini").find("Flowland,"), std::string::npos);
}

}  // namespace
