// Achievements over a game of the small test country (a copy of
// tests/fixtures/content-check, with the achievements table each test
// writes), the player's unlocks in a real "achievements.ini" of a temporary
// user folder, and the pop-up written down by the recording presenter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "GLanguageSpecificFilenames.h"
#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "HeadlessGame.h"
#include "PlatformCore.h"
#include "SIM_Achievements.h"
#include "SIM_Changelog.h"
#include "SIM_ElectionResults.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Statistics.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace {

const char kTable[] = "data/simulation/achievements.csv";

SIM_Achievements* Achievements() { return SIM_GetAchievements(); }

class AchievementsTest : public ::testing::Test {
 protected:
  AchievementsTest() {
    std::filesystem::copy(testsupport::FixturePath("content-check"), country_.Path(),
                          std::filesystem::copy_options::recursive);
    root_ = std::make_unique<testsupport::ScopedWorkingDir>(country_.Path());
    game_.Settings().userFolder = user_.Path();
  }
  void SetUp() override { ResetCaches(); }
  void TearDown() override {
    ResetCaches();
    SIM_GetStatistics()->Release();
    SIM_GetChangelog()->Clear();
    GLanguageSpecificFilenames::SetDefaultLanguageId("");
    GLanguageSpecificFilenames::SetLanguageId("");
  }
  static void ResetCaches() {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    Achievements()->Release();
    GTranslation::Close();
    SIM_GetSimConfig()->Reset();
  }

  // The table's rows after its note, read afresh.
  void Load(const std::string& rows) {
    ASSERT_TRUE(testsupport::WriteFile(country_ / kTable, "Achievements of the test.\n" + rows));
    Achievements()->Release();
    Achievements()->Initialise();
  }
  bool NewGame() {
    headless::GameSetup setup;
    setup.mission = "testcoast";
    return game_.NewGame(setup);
  }
  std::string UnlockedFile() const { return testsupport::ReadFile(user_ / "achievements.ini"); }
  std::vector<std::string> Unlocked() const {
    std::vector<std::string> names;
    for (const auto& achievement : Achievements()->GetAchievements())
      if (achievement->IsUnlocked()) names.push_back(achievement->GetName());
    return names;
  }

  testsupport::TempDir country_;
  testsupport::TempDir user_;
  std::unique_ptr<testsupport::ScopedWorkingDir> root_;
  simtest::Reports reports_;
  // Declared last: the game goes first, while its folder and logs are there.
  headless::HeadlessGame game_;
};

// --- Ordinary conditions ----------------------------------------------------------

// The target's value, its first four history entries (the rest take the
// fourth), whether it is active now and was active in its history, and for
// a policy how far it is in practice.
struct Setting {
  float current, h0, h1, h2, h3;
  bool active, activeBefore;
  float implementation;
};

TEST_F(AchievementsTest, AConditionTestsTheValueAndTheTurnsOfHistoryItNames) {
  struct Expect {
    bool met;
  };
  // clang-format off
  const struct { const char* what; const char* condition; Setting given; Expect expect; } kCases[] = {
    //                                                   condition                            now   h0    h1    h2    h3    active before impl    met
    {"> over 3 turns, equality passing",                "\"Health,>,0.5,3\"",                 {0.5f, 0.5f, 0.5f, 0.5f, 0.1f, true,  true,  0.0f}, {true}},
    {"> over 3 turns, the third entry short",           "\"Health,>,0.5,3\"",                 {0.9f, 0.9f, 0.9f, 0.49f,0.9f, true,  true,  0.0f}, {false}},
    {"> with turns 0 reads the value alone",            "\"Health,>,0.5,0\"",                 {0.5f, 0.1f, 0.1f, 0.1f, 0.1f, true,  true,  0.0f}, {true}},
    {"< over 2 turns",                                  "\"Health,<,0.3,2\"",                 {0.3f, 0.2f, 0.3f, 0.9f, 0.9f, true,  true,  0.0f}, {true}},
    {"< with the value above",                          "\"Health,<,0.3,2\"",                 {0.31f,0.2f, 0.3f, 0.2f, 0.2f, true,  true,  0.0f}, {false}},
    {"turns 40 read the 33 entries there are",          "\"Health,>,0.5,40\"",                {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, true,  true,  0.0f}, {true}},
    {"a voter group's share",                           "\"Patriots_perc,>,0.4,1\"",          {0.5f, 0.45f,0.1f, 0.1f, 0.1f, true,  true,  0.0f}, {true}},
    {"a policy at 1 not fully in practice fails >",     "\"ArmedPolice,>,0.5,0\"",            {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, true,  true,  0.99f},{false}},
    {"... and fails <",                                 "\"ArmedPolice,<,1.5,0\"",            {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, true,  true,  0.99f},{false}},
    {"a policy wholly in practice",                     "\"ArmedPolice,>,0.5,2\"",            {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, true,  true,  1.0f}, {true}},
    {"a policy's turns out of force count 0",           "\"ArmedPolice,>,0.5,2\"",            {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, true,  false, 1.0f}, {false}},
    {"a situation's turns out of force count 0",        "\"DebtCrisis,<,0.1,1\"",             {0.0f, 0.5f, 0.5f, 0.5f, 0.5f, false, false, 0.0f}, {true}},
    {"! with turns 0: out of force now is enough",      "\"ArmedPolice,!,0,0\"",              {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, false, true,  0.0f}, {true}},
    {"! over 2 turns, in force last turn",              "\"ArmedPolice,!,0,2\"",              {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, false, true,  0.0f}, {false}},
    {"! in force now",                                  "\"ArmedPolice,!,0,0\"",              {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, true,  false, 1.0f}, {false}},
    {"! on a statistic is never met",                   "\"Health,!,0,0\"",                   {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false, false, 0.0f}, {false}},
    {"an op none of the three is never met",            "\"Health,=,0.5,0\"",                 {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, true,  true,  0.0f}, {false}},
  };
  // clang-format on
  Load("");
  ASSERT_TRUE(NewGame());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Achievement achievement(std::string("#,a,A,a.dds,A,") + c.condition);
    ASSERT_EQ(achievement.GetConditions().size(), 1u);
    SIM_Achievement::SIM_ACHCondition condition = achievement.GetConditions()[0];
    const std::string target = condition.target;
    SIM_Neuron* neuron = target == "Patriots_perc"
                             ? SIM_GetVoterManager()->GetVoterTypeByName("Patriots")->GetShare()
                             : SIM_Neuron::FindFirstNamed(target);
    ASSERT_NE(neuron, nullptr);
    const Setting& s = c.given;
    neuron->SetValue(s.current);
    neuron->SetActive(s.active);
    const float history[] = {s.h0, s.h1, s.h2};
    for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) {
      neuron->SetHistory(i, i < 3 ? history[i] : s.h3);
      neuron->SetActiveHistory(i, s.activeBefore);
    }
    if (SIM_Policy* policy = neuron->GetPolicy()) policy->SetImplementation(s.implementation);
    EXPECT_EQ(achievement.ConditionMet(&condition), c.expect.met);
  }
}

// A target the game does not have is not met and is reported once, however
// often it is tested.
TEST_F(AchievementsTest, AMissingTargetIsNotMetAndReportedOnce) {
  Load(
      "#,ghost,Ghost,g.dds,None,\"Nowhere,>,0.5,0\"\n"
      "#,crowd,Crowd,c.dds,None,\"Nobody_perc,>,0.5,0\"\n");
  ASSERT_TRUE(NewGame());
  for (int i = 0; i < 3; ++i) Achievements()->Check();
  EXPECT_TRUE(Unlocked().empty());
  EXPECT_EQ(reports_.DebugLines("Failed to find neuron [Nowhere] for an achievement").size(), 1u);
  EXPECT_EQ(reports_.ErrorLines("-- ptype").size(), 1u);
}

// --- The turn's check -----------------------------------------------------------

TEST_F(AchievementsTest, TheCheckUnlocksInListOrderAndASpecialTestDecidesAlone) {
  // The player has won five elections: "*ELDERSTATESMAN" is met.
  SIM_GetStatistics()->SetStatistic("ELECTION_WINS", 5.0f);
  Load(
      "#,free,Free,f.dds,No conditions unlock at the first check\n"
      "#,elder,Elder,e.dds,The special test first,\"*ELDERSTATESMAN,=,0,0\",\"Health,>,2,0\"\n"
      "#,late,Late,l.dds,A failing condition first,\"Health,>,2,0\",\"*ELDERSTATESMAN,=,0,0\"\n"
      "#,unmet,Unmet,u.dds,A special not met,\"*SURVIVOR,=,0,0\",\"Health,>,-1,0\"\n"
      "#,byname,By name,b.dds,The lone star,\"*,=,0,0\"\n"
      "#,unknown,Unknown,u.dds,No such test,\"*NOSUCHTEST,=,0,0\"\n");
  ASSERT_TRUE(NewGame()) << "a new game checks nothing";
  EXPECT_TRUE(Unlocked().empty());
  game_.Screens().ClearCalls();
  ASSERT_TRUE(game_.NextTurn());

  EXPECT_EQ(Unlocked(), (std::vector<std::string>{"free", "elder"}));
  EXPECT_EQ(UnlockedFile(), "[achievements]\nfree\nelder\n");
  // The worker makes the pop-up under the renderer's lock.
  const std::vector<std::string>& calls = game_.Screens().Calls();
  const auto popUp = std::find(calls.begin(), calls.end(), "ShowAchievementUnlocked(free)");
  ASSERT_NE(popUp, calls.end());
  ASSERT_TRUE(popUp != calls.begin() && popUp + 1 != calls.end());
  EXPECT_EQ(*(popUp - 1), "LockRenderer()");
  EXPECT_EQ(*(popUp + 1), "UnlockRenderer()");
  EXPECT_GE(game_.Screens().OffMainThread(), 3) << "the turn's check runs on the worker";

  // An unlocked achievement is never tested or announced again, in this game
  // or after its file is read anew.
  ASSERT_TRUE(game_.NextTurn());
  Achievements()->Release();
  Achievements()->Initialise();
  EXPECT_EQ(Unlocked(), (std::vector<std::string>{"free", "elder"}));
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(game_.NextTurn());
  EXPECT_EQ(game_.Screens().Count("ShowAchievementUnlocked(free)"), 1);
  EXPECT_EQ(game_.Screens().Count("ShowAchievementUnlocked(elder)"), 1);
  EXPECT_EQ(Achievements()->GetTotalProgress(), 2.0f / 6.0f);
}

// A file that cannot be written leaves the old one whole and is reported
// once; the unlock holds for the run.
TEST_F(AchievementsTest, AFailedWriteKeepsTheOldFileAndTheUnlock) {
  // Forty unlocked names of 1600 bytes fill the file to just under the
  // limit of the write; one more passes it.
  constexpr int kNames = 41;
  auto name = [](int i) { return std::to_string(i) + std::string(1600, 'n'); };
  std::string rows;
  std::string old = "[achievements]\n";
  for (int i = 0; i < kNames; ++i) {
    rows += "#," + name(i) + ",A,a.dds,A\n";
    if (i + 1 < kNames) old += name(i) + "\n";
  }
  ASSERT_TRUE(testsupport::WriteFile(user_ / "achievements.ini", old));
  Load(rows);
  ASSERT_EQ(Unlocked().size(), static_cast<size_t>(kNames - 1));
  {
    testsupport::FileSizeLimit limit(64 * 1024);
    ASSERT_TRUE(limit.ok());
    Achievements()->GetByName(name(kNames - 1))->Trigger();
  }
  EXPECT_TRUE(UnlockedFile() == old) << "the old file is whole";
  EXPECT_EQ(reports_.ErrorLines("-- pfile").size(), 1u);
  EXPECT_TRUE(Achievements()->GetByName(name(kNames - 1))->IsUnlocked());
}

// --- Loading ----------------------------------------------------------------------

TEST_F(AchievementsTest, RowsLoadOnceWithTheirConditionsAndALanguageCopysTexts) {
  ASSERT_TRUE(testsupport::WriteFile(country_ / (std::string("translations/Testish/") + kTable),
                                     "Copy.\n#,ignored,Erste,ignored.dds,Die erste\n"));
  GLanguageSpecificFilenames::SetLanguagesFolder("translations");
  GLanguageSpecificFilenames::SetDefaultLanguageId("English");
  GLanguageSpecificFilenames::SetLanguageId("Testish");
  Load(
      "#,first,First,one.dds,The first,\"GDP,>,0.5,4\",,\"*STABILITY,?,0,0\"\n"
      "#,second,Second,two.dds,The second,\"GDP,>>,0.5,4\"\n");

  const auto& all = Achievements()->GetAchievements();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->GetName(), "first") << "names come from the table alone";
  EXPECT_EQ(all[0]->GetGUIName(), "Erste");
  EXPECT_EQ(all[0]->GetDescription(), "Die erste");
  EXPECT_EQ(all[0]->GetImage(), "one.dds");
  EXPECT_EQ(all[1]->GetGUIName(), "Second") << "rows past the copy's end keep their texts";
  // An empty cell is no condition; a special test's op is its own affair.
  ASSERT_EQ(all[0]->GetConditions().size(), 2u);
  const SIM_Achievement::SIM_ACHCondition& gdp = all[0]->GetConditions()[0];
  EXPECT_EQ(gdp.target, "GDP");
  EXPECT_EQ(gdp.op, SIM_Achievement::OP_ATLEAST);
  EXPECT_FLOAT_EQ(gdp.value, 0.5f);
  EXPECT_EQ(gdp.turns, 4);
  EXPECT_EQ(all[0]->GetConditions()[1].special, SIM_Achievements::SPECIAL_STABILITY);
  // A bad op outside a special test names the table's row and is kept.
  const std::vector<std::string> wrong = reports_.ErrorLines("Wrong condition");
  ASSERT_EQ(wrong.size(), 1u);
  EXPECT_TRUE(simtest::EndsWith(wrong[0], simtest::ContentPlace(kTable, 3))) << wrong[0];
  EXPECT_EQ(all[1]->GetConditions()[0].op, SIM_Achievement::OP_UNKNOWN);

  // Loaded once per run: a changed table is not read again.
  ASSERT_TRUE(testsupport::WriteFile(country_ / kTable, "Note.\n"));
  Achievements()->Initialise();
  EXPECT_EQ(Achievements()->GetAchievements().size(), 2u);
}

TEST_F(AchievementsTest, TotalProgressIsTheShareUnlocked) {
  Load("");
  EXPECT_EQ(Achievements()->GetTotalProgress(), 0.0f) << "no achievements, no share";
  std::string rows;
  for (int i = 0; i < 12; ++i) rows += "#,a" + std::to_string(i) + ",A,a.dds,A,\"*,=,0,0\"\n";
  ASSERT_TRUE(testsupport::WriteFile(user_ / "achievements.ini", "[achievements]\na1\na5\na11\n"));
  Load(rows);
  EXPECT_EQ(Achievements()->GetTotalProgress(), 0.25f);
}

// --- Election night -----------------------------------------------------------------

TEST_F(AchievementsTest, AWonElectionUnlocksByName) {
  struct Expect {
    std::vector<std::string> unlocked;
  };
  // clang-format off
  const struct { const char* what; int32_t forPlayer; Expect expect; } kCases[] = {
    //                                    player   unlocked
    {"every vote: a landslide",           2000,    {{"electoralsuccess", "landslide", "legitimateruler"}}},
    {"one vote more: divisive",           1001,    {{"electoralsuccess", "legitimateruler", "divisiveruler"}}},
    {"a defeat unlocks nothing",          1000,    {{}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(user_ / "achievements.ini");
    Load(testsupport::ReadFile(testsupport::FixturePath("content-check") + "/" + kTable));
    ASSERT_TRUE(NewGame());
    SIM_PartyManager* parties = SIM_GetPartyManager();
    const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
    for (size_t i = 0; i < voters.size(); ++i) {
      const bool player = static_cast<int32_t>(i) < c.forPlayer;
      voters[i]->SetParty(player ? parties->GetPlayerParty() : parties->GetOpposition());
    }
    SIM_GetElectionResults()->Reset();
    SIM_GetElectionResults()->CountToProgress(1.0f);
    SIM_GetElectionResults()->CheckElectionAchievements();
    EXPECT_EQ(Unlocked(), c.expect.unlocked);
  }
}

// --- The special tests --------------------------------------------------------------

// --- What the special tests read, set by hand --------------------------------------

// The parties' members: the first voters the player's, the next the
// opposition's.
void Members(int32_t player, int32_t opposition) {
  SIM_Party* mine = SIM_GetPartyManager()->GetPlayerParty();
  SIM_Party* theirs = SIM_GetPartyManager()->GetOpposition();
  for (SIM_Party* party : {mine, theirs}) {
    const std::vector<SIM_Voter*> members = party->GetMembers();
    for (SIM_Voter* voter : members) party->RemoveVoter(voter);
  }
  const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
  for (int32_t i = 0; i < player + opposition; ++i)
    (i < player ? mine : theirs)->AddVoter(voters[static_cast<size_t>(i)]);
}

void Counter(const char* name, float value) { SIM_GetStatistics()->SetStatistic(name, value); }

// Education inherited at 0.5; five quarters at 0.9 of it and the sixth at
// the share given.
void Education(float sixth) {
  SIM_SimValue* education = SIM_GetSimValueManager()->GetSimValue("Education");
  education->SetValue(0.5f);
  SIM_GetGameplay()->PopulateInheritedValues();
  const float inherited = SIM_GetGameplay()->GetInheritedValue("Education");
  EXPECT_EQ(inherited, 0.5f) << "education is a statistic the player sees";
  for (int32_t i = 0; i < 5; ++i) education->SetHistory(i, 0.9f * inherited);
  education->SetHistory(5, sixth * inherited);
  // Older quarters are not looked at.
  education->SetHistory(6, 1.0f);
}

// GDP flat at 0.5 over 16 quarters but for one at 0.5 + band, and far off
// before them.
void Gdp(int32_t turn, float band) {
  SIM_GetGameplay()->SetCurrentTurn(turn);
  SIM_SimValue* gdp = SIM_GetSimValueManager()->GetSimValue("GDP");
  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) gdp->SetHistory(i, i < 16 ? 0.5f : 0.0f);
  gdp->SetHistory(7, 0.5f + band);
}

// The drugs tax in force, earning this share of the last quarter's income.
void DrugsIncomeShare(float share) {
  SIM_Policy* tax = SIM_GetPolicyManager()->GetPolicy("RecreationalDrugsTax");
  tax->SetActive(true);
  tax->SetValue(1.0f);
  const float income = tax->GetIncome();
  EXPECT_GT(income, 0.0f);
  SIM_GetFinanceManager()->SetHistory(SIM_FinanceManager::HISTORY_INCOME, 0, income / share);
}

// For eight quarters the navy takes a third of the spending and the armed
// police stand at the level given.
void Military(float police) {
  SIM_Policy* navy = SIM_GetPolicyManager()->GetPolicy("MilitarySpending");
  SIM_Policy* armed = SIM_GetPolicyManager()->GetPolicy("ArmedPolice");
  navy->SetActive(true);
  navy->SetValue(1.0f);
  const float cost = navy->GetCost();
  EXPECT_GT(cost, 0.0f);
  for (int32_t i = 0; i < 8; ++i) {
    SIM_GetFinanceManager()->SetHistory(SIM_FinanceManager::HISTORY_EXPENDITURE, i, cost * 3.0f);
    armed->SetActiveHistory(i, true);
    armed->SetHistory(i, i == 7 ? police : 0.9f);
  }
}

// A reserve of so many times the economy in money: the test country's GDP
// range (10000..30000) at the "GDP" statistic.
void Reserve(float times) {
  const float share = SIM_GetSimValueManager()->GetSimValue("GDP")->GetValue();
  EXPECT_GT(share, 0.0f);
  SIM_GetFinanceManager()->SetDebt(-times * (10000.0f + share * 20000.0f));
}

// A reserve of so many times the statistic's 0..1 share: thousands of times
// the share is still a sliver of the economy.
void ReserveOfShare(float times) {
  const float share = SIM_GetSimValueManager()->GetSimValue("GDP")->GetValue();
  SIM_GetFinanceManager()->SetDebt(-times * share);
}

// Every voter group at 0.7 but the first `unhappy`, just below.
void HappyGroups(int32_t unhappy) {
  for (int32_t i = 0; i < SIM_GetVoterManager()->GetVoterTypeCount(); ++i)
    SIM_GetVoterManager()->GetVoterType(i)->SetValue(i < unhappy ? 0.69f : 0.7f);
}

// A minister fired at one turn, and the game at another.
void MinisterGone(int32_t at, int32_t now) {
  SIM_GetGameplay()->SetCurrentTurn(at);
  SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::MINISTER_FIRED, "Minister", nullptr);
  SIM_GetGameplay()->SetCurrentTurn(now);
}

// Twenty quarters earning what they spend, one of them over by `deficit`.
void Budget(int32_t turn, float deficit) {
  SIM_GetGameplay()->SetCurrentTurn(turn);
  for (int32_t i = 0; i < SIM_FinanceManager::kHistorySize; ++i) {
    SIM_GetFinanceManager()->SetHistory(SIM_FinanceManager::HISTORY_INCOME, i, 100.0f);
    SIM_GetFinanceManager()->SetHistory(SIM_FinanceManager::HISTORY_EXPENDITURE, i,
                                        i == 7 ? 100.0f + deficit : 100.0f);
  }
}

// The play timer started afresh under the hand clock, which then moves.
simtest::HandClock gClock;
void PlayFor(double seconds) {
  SetClockSource(&gClock);
  SIM_GetStatistics()->Release();
  gClock.AdvanceMs(seconds * 1000.0);
}

// Each test met and not met, from a new game of the test country; the
// player's counters start empty for every case.
TEST_F(AchievementsTest, EachSpecialTestIsMetOnlyWhenItsRuleHolds) {
  using Setup = void (*)();
  // clang-format off
  const struct { const char* what; const char* id; Setup given; bool met; } kCases[] = {
    {"one party state",                 "*ONEPARTYSTATE",      [] { Members(1000, 249); },                                   true},
    {"... four times over is not more", "*ONEPARTYSTATE",      [] { Members(1000, 250); },                                   false},
    {"... under half the country",      "*ONEPARTYSTATE",      [] { Members(999, 0); },                                      false},
    {"lonely at six firings",           "*LONELY",             [] { Counter("MINISTERS_FIRED_PER_TERM", 6); },               true},
    {"... not at five",                 "*LONELY",             [] { Counter("MINISTERS_FIRED_PER_TERM", 5); },               false},
    {"education at 0.9 of inherited",   "*EDUCATIONALFAILURE", [] { Education(0.9f); },                                      true},
    {"... one quarter above",           "*EDUCATIONALFAILURE", [] { Education(0.91f); },                                     false},
    {"stability at turn 17",            "*STABILITY",          [] { Gdp(17, 0.15f); },                                       true},
    {"... not at turn 16",              "*STABILITY",          [] { Gdp(16, 0.0f); },                                        false},
    {"... not with a wider band",       "*STABILITY",          [] { Gdp(17, 0.16f); },                                       false},
    {"apathy above one",                "*APATHY",             [] { Counter("ELECTIONS_APATHY", 2); },                       true},
    {"... not at one",                  "*APATHY",             [] { Counter("ELECTIONS_APATHY", 1); },                       false},
    {"a narcotic budget",               "*NARCOTIC",           [] { DrugsIncomeShare(0.2f); },                               true},
    {"... not a tenth",                 "*NARCOTIC",           [] { DrugsIncomeShare(0.05f); },                              false},
    {"eight military quarters",         "*MILITARY",           [] { Military(0.9f); },                                       true},
    {"... police at 0.8 is not above",  "*MILITARY",           [] { Military(0.8f); },                                       false},
    {"survivor of five",                "*SURVIVOR",           [] { Counter("ASSASSINATIONS_SURVIVED", 5); },                true},
    {"... not of four",                 "*SURVIVOR",           [] { Counter("ASSASSINATIONS_SURVIVED", 4); },                false},
    {"a reserve twice the GDP",         "*SOVEREIGNWEALTH",    [] { Reserve(2.0f); },                                        true},
    {"... half of it",                  "*SOVEREIGNWEALTH",    [] { Reserve(0.5f); },                                        false},
    {"... just above it",               "*SOVEREIGNWEALTH",    [] { Reserve(1.01f); },                                       true},
    {"... 1000 times the GDP statistic","*SOVEREIGNWEALTH",    [] { ReserveOfShare(1000.0f); },                              false},
    {"elder statesman of five wins",    "*ELDERSTATESMAN",     [] { Counter("ELECTION_WINS", 5); },                          true},
    {"... not of four",                 "*ELDERSTATESMAN",     [] { Counter("ELECTION_WINS", 4); },                          false},
    {"two hours and a second of play",  "*FILLIBUSTER",        [] { PlayFor(7201); },                                        true},
    {"... not an hour",                 "*FILLIBUSTER",        [] { PlayFor(3600); },                                        false},
    {"every mission beaten",            "*WORLDSTAGE",         [] { SIM_GetStatistics()->SetMissionBeaten("testcoast"); },   true},
    {"... none",                        "*WORLDSTAGE",         [] {},                                                        false},
    {"every group happy",               "*POPULARLEADER",      [] { HappyGroups(0); },                                       true},
    {"... three of eleven not",         "*POPULARLEADER",      [] { HappyGroups(3); },                                       false},
    {"24 turns since the last firing",  "*CABINETGOVERNMENT",  [] { MinisterGone(1, 25); },                                  true},
    {"... 23",                          "*CABINETGOVERNMENT",  [] { MinisterGone(1, 24); },                                  false},
    {"... no minister ever went",       "*CABINETGOVERNMENT",  [] { SIM_GetGameplay()->SetCurrentTurn(100); },               false},
    {"a balanced budget at turn 20",    "*BALANCEDBUDGET",     [] { Budget(20, 0.0f); },                                     true},
    {"... not at 19",                   "*BALANCEDBUDGET",     [] { Budget(19, 0.0f); },                                     false},
    {"... one quarter in deficit",      "*BALANCEDBUDGET",     [] { Budget(20, 1.0f); },                                     false},
    {"an id no test has",               "*EVERYTHING",         [] { HappyGroups(0); },                                       false},
  };
  // clang-format on
  Load("");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(NewGame());
    SIM_GetStatistics()->Release();
    SIM_GetChangelog()->Clear();
    c.given();
    EXPECT_EQ(Achievements()->CheckMet(c.id), c.met);
    SetClockSource(nullptr);
  }
}

}  // namespace
