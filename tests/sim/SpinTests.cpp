// Spin: the stunts read from the campaign (a folder or an archive), the
// chance near an election, the push on the perception, what the player is
// shown and hears, and the once-a-game rule.
#include "CampaignTestSupport.h"

#include <algorithm>
#include <cstdlib>

#include "GRandom.h"

namespace {

using campaigntest::CampaignTest;

// Both helpers report a failed lookup without ending the test: they return a value or run outside
// the test body, so a caller that goes on to use the result asserts on it first.
class SpinTest : public CampaignTest {
 protected:
  static SIM_SpinManager* Spin() { return SIM_GetSpinManager(); }
  // Returns null after the failed expectation, so callers check with ASSERT_NE before they
  // dereference.
  static SIM_SpinEvent* Event(const std::string& name) {
    SIM_SpinEvent* event = Spin()->GetEvent(name);
    EXPECT_NE(event, nullptr) << name;
    return event;
  }
  // The simulation's next draw is below the value, or at least it.
  static void NextDraw(bool below, float value) {
    // Instead of replacing the generator, this searches the first 1000 table entries for one on
    // the wanted side and moves the position there, so the next draw returns exactly that entry.
    const std::vector<float> table = simtest::SimulationTable(1000);
    for (size_t i = 0; i < table.size(); ++i) {
      // Skips entries on the wrong side; with below false, an entry equal to the value is
      // accepted.
      if ((table[i] < value) != below) continue;
      GRandom::SetSimulationPosition(static_cast<int32_t>(i));
      return;
    }
    ADD_FAILURE() << "no such draw about " << value;
  }
};

// The first folder with stunts wins outright and nothing is merged: with odd before the fixture,
// only quiet is found, although photocall and tour lie in the later folder.
TEST_F(SpinTest, StuntsAreReadFromTheFirstCampaignFolderOrArchiveThatHasAny) {
  const std::string zip = own_ / "pack.zip";
  // Zipping from inside the fixture folder makes the entries start with stumpora, so the archive
  // path plus "/stumpora" names a campaign folder just as a plain path does.
  const std::string command =
      "cd '" + testsupport::FixturePath("campaign") + "' && zip -q -r '" + zip + "' stumpora";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string odd = own_ / "odd/stumpora";
  // Target stands on the third line of this text, which the ":3" in the later check of the report
  // relies on.
  ASSERT_TRUE(testsupport::WriteFile(odd + "/data/spin/loud.txt",
                                     "[config]\nName = loud\nTarget = LOUDEST\n"));
  ASSERT_TRUE(testsupport::WriteFile(odd + "/data/spin/quiet.txt",
                                     "[config]\nName = quiet\nImpact = 0.25\nTarget = STRONG\n"));
  // A campaign folder with data but no data/spin, so the search has to pass over it and go on to
  // the archive.
  const std::string empty = own_ / "empty/stumpora";
  ASSERT_TRUE(testsupport::WriteFile(empty + "/data/readme.txt", "No stunts here.\n"));
  // Holds a well-formed stunt, but not under a stumpora folder; its name must never turn up in the
  // results.
  const std::string other = own_ / "other";
  ASSERT_TRUE(testsupport::WriteFile(other + "/data/spin/tour.txt", "[config]\nName = other\n"));
  struct Expect {
    std::vector<std::string> names;
    int unknown;
  };
  // clang-format off
  const struct { const char* what; std::vector<std::string> folders; Expect expect; } kCases[] = {
    //                                                   folders                               names                     unknown targets
    {"the fixture folder",                             {Mod()},                                {{"photocall", "tour"},   0}},
    {"the same inside an archive",                     {other, empty, zip + "/stumpora"},      {{"photocall", "tour"},   0}},
    {"a stunt of no perception is dropped",            {odd, Mod()},                           {{"quiet"},               1}},
    {"no campaign folder: no stunts",                  {other},                                {{},                      0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The report log keeps growing over the cases, so each one compares the count before and after
    // its own load.
    const int before = reports_.Errors("Unknown spin event target [LOUDEST]");
    UseCampaign(c.folders);
    std::vector<std::string> names;
    for (const auto& event : Spin()->GetEvents()) names.push_back(event->GetName());
    // Sorted so that the check does not depend on the order in which the files were read.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.expect.names);
    EXPECT_EQ(reports_.Errors("Unknown spin event target [LOUDEST]") - before, c.expect.unknown);
  }
  // The dropped file is named with the line of its target.
  EXPECT_EQ(reports_.ErrorLines("odd/stumpora/data/spin/loud.txt:3").size(), 1u);
  // Read once a program: another folder changes nothing until they are let go.
  game_.Settings().modFolders = {Mod()};
  // The last case left the list empty, so it staying empty here shows that Initialise did not read
  // the new folder. This makes the order of the cases matter.
  Spin()->Initialise();
  ASSERT_EQ(Spin()->GetEvents().size(), 0u);
  const SIM_SpinEvent* photocall = nullptr;
  UseCampaign({Mod()});
  photocall = Event("photocall");
  ASSERT_NE(photocall, nullptr);
  EXPECT_EQ(photocall->GetGUIName(), "A photo call at the hospital");
  EXPECT_EQ(photocall->GetSprite(), "spin_photocall.dds");
  EXPECT_EQ(photocall->GetSound(), "camera.wav");
  EXPECT_EQ(photocall->GetSuccessChance(), 0.9f);
  EXPECT_EQ(photocall->GetImpact(), 0.1f);
  EXPECT_EQ(photocall->GetPoliticalCapitalCost(), 3);
  EXPECT_EQ(photocall->GetTarget(), SIM_Perceptions::PERCEPT_COMPASSION);
}

TEST_F(SpinTest, ALosingGovernmentSpinsBetterNearAnElectionAndAWinningOneWorse) {
  ASSERT_TRUE(NewGame());
  SIM_SpinEvent* photocall = Event("photocall");
  ASSERT_NE(photocall, nullptr);
  // clang-format off
  const struct { const char* what; int32_t countdown; float winning; float chance; } kCases[] = {
    //                                                countdown winning  chance
    {"losing, three turns out: 1.125 held at 1",     3,        0.1f,    1.0f},
    {"losing, six turns out: the file's chance",     6,        0.1f,    0.9f},
    {"losing, five turns out: still near",           5,        0.1f,    1.0f},
    {"at 0.2 exactly: unchanged",                    3,        0.2f,    0.9f},
    {"at 0.8 exactly: unchanged",                    3,        0.8f,    0.9f},
    {"winning, three turns out: three quarters",     3,        0.9f,    0.9f * 0.75f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Elections()->SetTurnsUntilElection(c.countdown);
    SetWinning(c.winning);
    EXPECT_FLOAT_EQ(photocall->GetEffectiveChance(), c.chance);
  }
  // A sure chance works whatever the draw.
  Elections()->SetTurnsUntilElection(3);
  SetWinning(0.1f);
  // A draw of at least 0.99 would fail at the file's chance of 0.9, so the positive 0.1 below can
  // only come from the raised chance; a failure would push by -0.1.
  NextDraw(false, 0.99f);
  photocall->Trigger();
  ASSERT_EQ(Grudges("photocall").size(), 1u);
  EXPECT_FLOAT_EQ(Grudges("photocall")[0]->GetValue(), 0.1f);
}

TEST_F(SpinTest, AStuntPushesItsPerceptionShowsTheResultAndPlaysItsSound) {
  ASSERT_TRUE(NewGame());
  SIM_Perception* compassion =
      SIM_GetPerceptions()->GetPerception(SIM_Perceptions::PERCEPT_COMPASSION);
  ASSERT_NE(compassion, nullptr);
  struct Given {
    const char* event;
    bool used;
    bool below;  // the next draw is below a half, or at least 0.95
  };
  // The sign of the value follows the outcome, and a failed photocall has a decay of 0.9 where one
  // that worked has 0.8. The cost is the same either way.
  struct Expect {
    bool worked;
    float value, decay;
    int32_t cost;
    const char* sound;  // null: none
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                 event        used   below       worked value   decay cost sound
    {"a failed stunt of impact 0.1 pushes by -0.1",   {"photocall", false, false},     {false, -0.1f,  0.9f, 3,   "PlaySound2D(camera.wav|1.0)"}},
    {"a used stunt triggered directly still works",   {"photocall", true,  true},      {true,  0.1f,   0.8f, 3,   "PlaySound2D(camera.wav|1.0)"}},
    {"an empty sound plays nothing",                  {"tour",      false, true},      {true,  0.2f,   0.8f, 2,   nullptr}},
  };
  // clang-format on
  Elections()->SetTurnsUntilElection(6);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Pushes left from the case before would spoil both the count of one grudge and the starting
    // value.
    SIM_GetGrudgeManager()->ClearGrudges();
    SIM_SpinEvent* event = Event(c.given.event);
    ASSERT_NE(event, nullptr);
    event->SetUsed(c.given.used);
    SIM_Perception* perception = SIM_GetPerceptions()->GetPerception(event->GetTarget());
    perception->SetBaseValue(0.5f);
    // Recalculated after the grudges are cleared and the base is set, so that old is the value
    // without any push.
    perception->CalculateValue();
    const float old = perception->GetValue();
    SIM_GetPoliticalCapital()->SetPoints(10);
    // Six turns out the file's chance applies, 0.9 for photocall, so a draw of 0.95 or more fails
    // and one below 0.5 works.
    NextDraw(c.given.below, c.given.below ? 0.5f : 0.95f);
    // Read after NextDraw, which itself moves the position.
    const int32_t position = GRandom::GetSimulationPosition();
    game_.Screens().ClearCalls();

    event->Trigger();
    EXPECT_EQ(GRandom::GetSimulationPosition() - position, 1) << "one draw";
    const auto grudges = Grudges(event->GetName());
    ASSERT_EQ(grudges.size(), 1u);
    EXPECT_EQ(grudges[0]->GetGUIName(), event->GetGUIName());
    EXPECT_EQ(grudges[0]->GetTarget(), perception->GetName());
    EXPECT_FLOAT_EQ(grudges[0]->GetValue(), c.expect.value);
    EXPECT_FLOAT_EQ(grudges[0]->GetDecay(), c.expect.decay);
    // The perception has taken the push at once.
    EXPECT_FLOAT_EQ(perception->GetValue(), old + c.expect.value);
    EXPECT_TRUE(event->IsUsed());
    EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 10 - c.expect.cost);
    // The screen is given the value from before the push. std::to_string writes 0.5 as "0.500000",
    // and the first four characters leave "0.50".
    std::vector<std::string> calls{"ShowSpinResults(" + event->GetName() +
                                   (c.expect.worked ? "|worked|" : "|failed|") +
                                   std::to_string(old).substr(0, 4) + ")"};
    // The calls are compared in order, so the sound has to follow the result screen.
    if (c.expect.sound) calls.push_back(c.expect.sound);
    EXPECT_EQ(game_.Screens().Calls(), calls);
  }
}

// Once a game: a stunt stays used turn after turn, and is free again in
// the next game.
TEST_F(SpinTest, AUsedStuntStaysUsedUntilTheNextGame) {
  ASSERT_TRUE(NewGame());
  SIM_SpinEvent* tour = Event("tour");
  ASSERT_NE(tour, nullptr);
  // The draw is not fixed here, because a stunt is marked used whether it works or fails.
  tour->Trigger();
  ASSERT_TRUE(tour->IsUsed());
  for (int turn = 0; turn < 4; ++turn) ASSERT_TRUE(game_.NextTurn());
  EXPECT_TRUE(tour->IsUsed());
  // The mark belongs to the single stunt, not to the whole list.
  EXPECT_FALSE(Event("photocall")->IsUsed());
  ASSERT_TRUE(NewGame());
  // The pointer from the first game is used again, so this relies on a new game resetting the same
  // stunt objects rather than building new ones.
  EXPECT_FALSE(tour->IsUsed());
}

}  // namespace
