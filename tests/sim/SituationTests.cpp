// Situations read from the base table, a mod's table and a language copy;
// their start and end on the thresholds, with the report items and change
// log entries they make; their group and their money.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CountryTablesSupport.h"
#include "LoaderExpect.h"
#include "SIM_Changelog.h"
#include "SIM_Gameplay.h"
#include "SIM_IssueManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_NeuralEffect.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "TestSupport.h"

namespace {

// Loads situations from CSV tables and checks what came out of the rows, then drives single
// situations or whole turns and compares the results. Most tests call Load(), look a situation up
// by name, set its value and call its NextTurn(), after which the active flag, the issue manager
// and the change log must agree. The last test lets the simulation move the values itself. The
// managers are reached through global accessors, so a test that plays several cases releases the
// simulation and clears the log between them. Policy groups that a row should find have to be
// added before Load().
const char kBase[] = "data/simulation/situations.csv";
const char kMod[] = "mods/extra/data/simulation/situations.csv";

// Lookups and filters shared by the tests. The two filters narrow the global report and change log
// to one situation, so entries about anything else do not disturb the expected lists.
class SituationTablesTest : public simtest::CountryTablesTest {
 protected:
  // GoogleTest calls TearDown before the fixture's members are destroyed, so the mission manager
  // is cleared while mission_, whose address one test hands to it, still exists.
  void TearDown() override {
    CountryTablesTest::TearDown();
    SIM_GetMissions()->Clear();
  }

  // Tests fetch the pointer after loading, and the threshold test fetches it again for each case
  // because it releases the simulation in between.
  static SIM_Situation* Situation(const std::string& name) {
    return SIM_GetSituationsManager()->GetSituation(name);
  }
  // Call it before Load(): the loader resolves a row's group name while reading, and a name it
  // cannot find is reported and leaves the situation with a null group.
  static SIM_PolicyGroup* AddGroup(const std::string& name) {
    auto group = std::make_unique<SIM_PolicyGroup>();
    group->SetName(name);
    // Taken before the move, since the moved-from unique_ptr is null afterwards. The pointer is
    // for comparing and reading only; ownership goes to the manager.
    SIM_PolicyGroup* raw = group.get();
    SIM_GetPolicyGroupManager()->AddGroup(std::move(group));
    return raw;
  }
  // The report items of this turn about the situation.
  static std::vector<ISSUETYPE> IssuesAbout(const SIM_Situation* situation) {
    // Matching is by object address, so only items raised for this very situation count, in the
    // order in which they were reported.
    std::vector<ISSUETYPE> types;
    for (const auto& issue : SIM_GetIssueManager()->GetIssues())
      if (issue->object == situation) types.push_back(issue->type);
    return types;
  }
  // The change log's entries about the situation, oldest first.
  static std::vector<const SIM_ChangeEvent*> EntriesAbout(const SIM_Situation* situation) {
    // An entry carries a name rather than an object, so the match is by name. The pointers refer
    // to the log's own entries: fetch the list again after a turn or a Clear() instead of keeping
    // the old one.
    std::vector<const SIM_ChangeEvent*> entries;
    for (const SIM_ChangeEvent& entry : SIM_GetChangelog()->GetEvents())
      if (entry.name == situation->GetName()) entries.push_back(&entry);
    return entries;
  }

  // A member rather than a local of the one test that uses it, so that it outlives the test body
  // and is still there when TearDown clears the missions.
  SIM_Mission mission_;
};

TEST_F(SituationTablesTest, EachCellLandsWhereTheTableSaysIt) {
  struct Expect {
    const char* name;
    const char* guiName;
    const char* description;
    const char* icon;
    const char* secondText;
    const char* endMessage;
    bool good;
    float start;
    float end;
  };
  // clang-format off
  const struct { const char* what; Expect expect; } kCases[] = {
    //                                     name         GUI name           description               icon             second text               end message                   good   start  end
    {"a bad situation",                  {"CrimeWave", "Crime Wave",      "Gangs rule the streets", "crimewave.png", "The police are stretched", "The streets are calm again", false, 0.6f,  0.4f}},
    {"a good one, icon as written",      {"Boom",      "Economic Boom",   "Business is booming",    "Boom.png",      "Shops are full",           "The boom is over",           true,  0.5f,  0.5f}},
    {"a group named HIDDEN is a name",   {"Smog",      "Smog",            "The air is thick",       "smog.png",      "Children stay inside",     "The air has cleared",        false, 0.7f,  0.3f}},
    {"a mod's rows after the base rows", {"Festival",  "Street Festival", "Music everywhere",       "festival.png",  "Bands play",               "The stage is packed away",   true,  0.8f,  0.2f}},
  };
  // clang-format on
  Load();
  // The list is compared by position, so the order of kCases is part of the expectation: the three
  // base rows as written, then the mod's row.
  const std::vector<SIM_Situation*>& situations = SIM_GetSituationsManager()->GetSituations();
  // Has to stop the test on a mismatch, because the loop below indexes kCases with the situations'
  // count and a longer list would read past its end.
  ASSERT_EQ(situations.size(), std::size(kCases));
  for (size_t i = 0; i < situations.size(); ++i) {
    const Expect& e = kCases[i].expect;
    SCOPED_TRACE(kCases[i].what);
    const SIM_Situation* situation = situations[i];
    EXPECT_EQ(situation->GetName(), e.name);
    EXPECT_EQ(situation->GetGUIName(), e.guiName);
    EXPECT_EQ(situation->GetDescription(), e.description);
    EXPECT_EQ(situation->GetIcon(), e.icon);
    EXPECT_EQ(situation->GetSecondText(), e.secondText);
    EXPECT_EQ(situation->GetEndMessage(), e.endMessage);
    EXPECT_EQ(situation->IsGood(), e.good);
    EXPECT_FLOAT_EQ(situation->GetStartThreshold(), e.start);
    EXPECT_FLOAT_EQ(situation->GetEndThreshold(), e.end);
    // The rows do name groups, but this test adds none, so each lookup fails and the pointer stays
    // null.
    EXPECT_EQ(situation->GetGroup(), nullptr);
    EXPECT_EQ(situation->GetType(), SIM_Neuron::NEURON_SITUATION);
    EXPECT_FLOAT_EQ(situation->GetMin(), 0.0f);
    EXPECT_FLOAT_EQ(situation->GetMax(), 1.0f);
    EXPECT_FALSE(situation->IsActive()) << "every situation starts inactive";
    int32_t registered = 0;
    // Adds one for each neuron that is this same object, so a situation that was left out gives 0
    // and one registered twice gives 2.
    for (const SIM_Neuron* neuron : SIM_GetSimulation()->GetNeurons())
      registered += neuron == situation;
    EXPECT_EQ(registered, 1) << "registered with the simulation once";
  }
}

TEST_F(SituationTablesTest, ConnectionsFollowTheMoneyCells) {
  struct Given {
    const char* host;
    const char* target;
  };
  struct Expect {
    const char* equation;  // null: no such effect
    int32_t inertia;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                      host          target        equation       inertia
    {"the first connection cell is an input",             {"Crime",     "CrimeWave"}, {"0+1.0*x",   0}},
    {"after the # cell, the situation's effects",         {"CrimeWave", "GDP"},       {"0-0.1*x",   0}},
    {"an effect with an inertia",                         {"CrimeWave", "Wages"},     {"0-0.05*x",  3}},
    {"a good situation's input",                          {"GDP",       "Boom"},      {"0+1.0*x",   0}},
    {"without the # cell every cell is an input",         {"Crime",     "Smog"},      {"0+0.1*x",   0}},
    {"so the situation sends nothing",                    {"Smog",      "Crime"},     {nullptr,       0}},
    {"a mod's situation may name a mod's statistic",      {"Tourism",   "Festival"},  {"0+1.0*x",   0}},
  };
  // clang-format on
  Load();
  // Host and target name the two ends of an effect. A null equation turns the check round: the
  // pair must have no effect between them.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testsupport::ExpectEffect(c.given.host, c.given.target, c.expect.equation, c.expect.inertia);
  }
  // The statistics' eight effects and the situations' seven: the money
  // cells and the short cell "x" add none.
  EXPECT_EQ(SIM_GetSimulation()->GetEffects().size(), 15u);
  // Smog's row has no # cell, so both of its links count as inputs. That completes the seven:
  // three for CrimeWave (one input, two effects), one for Boom, two for Smog and one for Festival.
  EXPECT_EQ(Situation("Smog")->GetInputs().size(), 2u);
}

// No group is added here, so all four rows fail their lookup. Rows are counted within each table,
// which is why Festival is at row 2 of the mod's file although it is the fourth situation loaded.
TEST_F(SituationTablesTest, AMissingGroupIsReportedWithTheTableAndTheRow) {
  struct Expect {
    std::string report;
    std::string place;
  };
  // clang-format off
  const struct { const char* what; Expect expect; } kCases[] = {
    //                                      report                                                                  place
    {"a group no group has",              {"Failed to find policy group [Law And Order] from situation [CrimeWave]", simtest::ContentPlace(kBase, 2)}},
    {"another",                           {"Failed to find policy group [Economy] from situation [Boom]",            simtest::ContentPlace(kBase, 3)}},
    {"situations have no hidden group",   {"Failed to find policy group [HIDDEN] from situation [Smog]",             simtest::ContentPlace(kBase, 4)}},
    {"a mod's row names the mod's table", {"Failed to find policy group [Culture] from situation [Festival]",        simtest::ContentPlace(kMod, 2)}},
  };
  // clang-format on
  Load();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testsupport::ExpectReportAt(reports_.ErrorLog(), c.expect.report, c.expect.place);
  }
}

TEST_F(SituationTablesTest, LanguageCopyGivesTheFourTextsOfTheRowAtTheSamePosition) {
  // Has to come before Load(), which picks up the texts of the language while it reads the tables.
  GLanguageSpecificFilenames::SetLanguageId("French");
  Load();
  const SIM_Situation* wave = Situation("CrimeWave");
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->GetGUIName(), "Vague de crime");
  EXPECT_EQ(wave->GetDescription(), "Les gangs tiennent la rue");
  // The literal is split because a hex escape swallows every hex digit that follows it: written in
  // one piece, the b after \xA9 and the final e would be read as part of the escape.
  EXPECT_EQ(wave->GetSecondText(),
            "La police est d\xC3\xA9"
            "bord\xC3\xA9"
            "e");
  EXPECT_EQ(wave->GetEndMessage(), "Les rues sont calmes");
  // The copy's icon, good flag, thresholds, money and links are not read.
  EXPECT_EQ(wave->GetIcon(), "crimewave.png");
  EXPECT_FALSE(wave->IsGood());
  EXPECT_FLOAT_EQ(wave->GetStartThreshold(), 0.6f);
  EXPECT_FLOAT_EQ(wave->GetEndThreshold(), 0.4f);
  // The base table's own amount, already cut to whole millions.
  EXPECT_FLOAT_EQ(wave->GetFinance().costAtOne, 12.0f);
  EXPECT_EQ(reports_.Count("Nowhere"), 0);
  // Rows the copy lacks, and a mod without a copy, keep their own texts.
  EXPECT_EQ(Situation("Boom")->GetGUIName(), "Economic Boom");
  EXPECT_EQ(Situation("Festival")->GetEndMessage(), "The stage is packed away");
}

// Each case plays four turns on a freshly loaded game. A situation starts at or above its start
// threshold and ends only strictly below its end threshold. CrimeWave (0.6 and 0.4) starts at
// 0.65, stays active at 0.5 because that is not below 0.4, and ends at 0.39.
TEST_F(SituationTablesTest, SituationsStartAndEndOnTheirThresholds) {
  struct Given {
    const char* situation;
    float values[4];  // the value the last pass left, turn by turn
  };
  struct Expect {
    bool active[4];
    // The names the log entry must list, the same for a start and an end. Boom's list is empty
    // because the situation sends no effects.
    std::vector<std::string> targets;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                        situation    values of turns 0..3            active after turns 0..3       targets
    {"start 0.6, end 0.4: between them nothing changes",    {"CrimeWave", {0.5f, 0.65f, 0.5f, 0.39f}},   {{false, true,  true,  false}, {"GDP", "Wages"}}},
    {"the start threshold itself starts it",                {"CrimeWave", {0.6f, 0.4f,  0.4f, 0.3999f}}, {{true,  true,  true,  false}, {"GDP", "Wages"}}},
    {"just below the start never starts it",                {"CrimeWave", {0.59f, 0.45f, 0.59f, 0.0f}},  {{false, false, false, false}, {"GDP", "Wages"}}},
    {"start equal to end: the line itself starts it",       {"Boom",      {0.49f, 0.5f,  0.5f, 0.4999f}}, {{false, true,  true,  false}, {}}},
    {"start equal to end: it ends and starts again",        {"Boom",      {0.5f, 0.1f,  0.5f, 1.0f}},    {{true,  false, true,  true},  {}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Drops the previous case's game, so the situation begins inactive again and its active
    // history does not carry over.
    SIM_GetSimulation()->Release();
    // The entry count below begins at 0, so entries from the previous case must be gone.
    SIM_GetChangelog()->Clear();
    Load();
    SIM_Situation* situation = Situation(c.given.situation);
    ASSERT_NE(situation, nullptr);
    // How many log entries the situation should have so far. The log is not emptied between turns,
    // unlike the report, so this grows by one with each start or end.
    size_t entries = 0;
    for (int32_t turn = 0; turn < 4; ++turn) {
      SCOPED_TRACE("turn " + std::to_string(turn));
      SIM_GetGameplay()->SetCurrentTurn(turn);
      // Each turn starts with an empty report.
      SIM_GetIssueManager()->Initialise();
      // Read before the turn is played: the turn should leave a trace only if the state differs
      // from this one.
      const bool was = situation->IsActive();
      const bool now = c.expect.active[turn];
      // Stands in for the neural pass, which is not run here. NextTurn() judges the value it
      // finds, so the value must be set first.
      situation->SetValue(c.given.values[turn]);
      situation->NextTurn();
      EXPECT_EQ(situation->IsActive(), now);
      // Index 0 is the turn just played, so the history must already include this turn's change.
      EXPECT_EQ(situation->GetActiveHistory(0), now);

      const std::vector<ISSUETYPE> issues = IssuesAbout(situation);
      const std::vector<const SIM_ChangeEvent*> log = EntriesAbout(situation);
      // A turn without a change, whether the situation is active or not, adds neither a report
      // item nor a log entry.
      if (now == was) {
        EXPECT_TRUE(issues.empty());
        EXPECT_EQ(log.size(), entries);
        continue;
      }
      // Comparing the whole list also proves that there is exactly one item. A start and an end in
      // the same turn would fail.
      EXPECT_EQ(issues, std::vector<ISSUETYPE>{now ? ISSUE_SITSTART : ISSUE_SITEND});
      EXPECT_EQ(SIM_GetIssueManager()->GetIssues().back()->texture, situation->GetIcon());
      // The increment happens inside the assertion, which evaluates its arguments once. It must
      // stop the test on failure because back() is used right after it.
      ASSERT_EQ(log.size(), ++entries);
      EXPECT_EQ(log.back()->type,
                now ? SIM_ChangeEvent::SITUATION_STARTED : SIM_ChangeEvent::SITUATION_ENDED);
      EXPECT_EQ(log.back()->turn, turn);
      EXPECT_EQ(log.back()->targets, c.expect.targets);
    }
  }
}

TEST_F(SituationTablesTest, StartingPushesTheValueIntoTheEffects) {
  Load();
  SIM_Situation* wave = Situation("CrimeWave");
  SIM_NeuralEffect* onGDP = Effect("CrimeWave", "GDP");
  ASSERT_NE(onGDP, nullptr);
  wave->SetValue(0.65f);
  wave->NextTurn();
  ASSERT_TRUE(wave->IsActive());
  // The value arrives in the effect during the same NextTurn() that starts the situation; no
  // further turn is needed.
  EXPECT_FLOAT_EQ(onGDP->GetDesiredInput(), 0.65f);
}

// A situation whose group does not exist works on its own: starting, ending
// and a saved game's active situation touch no group.
TEST_F(SituationTablesTest, ASituationWithoutAGroupStartsAndEndsAlone) {
  Load();
  SIM_Situation* wave = Situation("CrimeWave");
  ASSERT_EQ(wave->GetGroup(), nullptr);
  wave->SetValue(0.9f);
  wave->NextTurn();
  EXPECT_TRUE(wave->IsActive());
  wave->SetValue(0.1f);
  wave->NextTurn();
  EXPECT_FALSE(wave->IsActive());
  wave->LoadAsActive();
  EXPECT_TRUE(wave->IsActive());
  wave->Deactivate();
  EXPECT_FALSE(wave->IsActive());
  // Two ends but one start: LoadAsActive() reports nothing, while Deactivate() reports an end as
  // the turn does. The report is not emptied between these steps, so the items add up.
  EXPECT_EQ(IssuesAbout(wave),
            (std::vector<ISSUETYPE>{ISSUE_SITSTART, ISSUE_SITEND, ISSUE_SITEND}));
}

TEST_F(SituationTablesTest, ASituationIsInItsGroupWhileActive) {
  // Added before Load() so that the row's group name is found. The other rows still fail their
  // lookups, which is why the error check below asks only for this name.
  SIM_PolicyGroup* law = AddGroup("Law And Order");
  Load();
  SIM_Situation* wave = Situation("CrimeWave");
  ASSERT_EQ(wave->GetGroup(), law);
  EXPECT_EQ(reports_.ErrorLines("[Law And Order]").size(), 0u);
  EXPECT_TRUE(law->GetSituations().empty()) << "an inactive situation is shown in no group";

  const std::vector<SIM_Situation*> alone = {wave};
  wave->SetValue(0.9f);
  wave->NextTurn();
  EXPECT_EQ(law->GetSituations(), alone);
  wave->SetValue(0.1f);
  wave->NextTurn();
  EXPECT_TRUE(law->GetSituations().empty());

  // A saved game's active situation rejoins its group without a report.
  SIM_GetIssueManager()->Initialise();
  // Both the report and the log hold the start and end played above. Emptied here, they show only
  // what LoadAsActive() adds.
  SIM_GetChangelog()->Clear();
  wave->LoadAsActive();
  EXPECT_TRUE(wave->IsActive());
  EXPECT_EQ(law->GetSituations(), alone);
  EXPECT_TRUE(SIM_GetIssueManager()->GetIssues().empty());
  EXPECT_TRUE(SIM_GetChangelog()->GetEvents().empty());

  // Ending it by hand reports the end once; ending an inactive one, nothing.
  wave->Deactivate();
  EXPECT_TRUE(law->GetSituations().empty());
  wave->Deactivate();
  // The first of the two calls reports the end, the second finds the situation inactive and adds
  // nothing.
  EXPECT_EQ(IssuesAbout(wave), std::vector<ISSUETYPE>{ISSUE_SITEND});
  EXPECT_TRUE(SIM_GetChangelog()->GetEvents().empty()) << "only the turn's end is logged";
}

TEST_F(SituationTablesTest, MoneyIsWholeMillionsWhateverTheValue) {
  // The amounts as written: no mission's wealth, middle difficulty.
  ASSERT_EQ(SIM_GetMissions()->GetCurrentOrNull(), nullptr);
  ASSERT_FLOAT_EQ(SIM_GetMissionOptions()->GetDifficulty(), 0.5f);
  struct Expect {
    float cost;
    float income;
  };
  // clang-format off
  const struct { const char* what; const char* situation; Expect expect; } kCases[] = {
    //                                         situation    cost   income
    {"a cost of 12.7 is cut to 12",          "CrimeWave", {12.0f, 0.0f}},
    {"an income",                            "Boom",      {0.0f,  30.0f}},
    {"a mod's situation",                    "Festival",  {3.0f,  1.0f}},
  };
  // clang-format on
  Load();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Situation* situation = Situation(c.situation);
    const SIM_FinanceObject& finance = situation->GetFinance();
    // Cost and income are each a line between the amounts at value 0 and at value 1. Equal ends
    // make the line flat, so the value cannot change the money.
    EXPECT_FLOAT_EQ(finance.costAtZero, c.expect.cost);
    EXPECT_FLOAT_EQ(finance.costAtOne, c.expect.cost);
    EXPECT_FLOAT_EQ(finance.incomeAtZero, c.expect.income);
    EXPECT_FLOAT_EQ(finance.incomeAtOne, c.expect.income);
    // The line is flat: the same money at any value, active or not (the
    // budget counts only active situations).
    for (float value : {0.0f, 0.35f, 1.0f}) {
      situation->SetValue(value);
      EXPECT_FLOAT_EQ(situation->GetCost(), c.expect.cost) << value;
      EXPECT_FLOAT_EQ(situation->GetIncome(), c.expect.income) << value;
    }
    // The value 1.0 is above every start threshold in the cases, yet SetValue() alone starts
    // nothing; only NextTurn() compares the value with the thresholds.
    EXPECT_FALSE(situation->IsActive());
  }
}

// A whole game: the situations' step sits in the turn between the report's
// emptying and the neural pass, so a situation starts in the turn after its
// value rose and its effects count from the pass after.
TEST_F(SituationTablesTest, GameTurnsStartAndEndASituationAndReportIt) {
  testsupport::TempDir missions;
  const std::string file = missions / "testland/testland.txt";
  ASSERT_TRUE(testsupport::WriteFile(file, "[config]\nname = Testland\n"));
  mission_.Load(file);
  // The manager gets the address of the fixture's member, not of a local, because it is still used
  // after this body ends.
  SIM_GetMissions()->SetCurrent(&mission_);
  SIM_Simulation* sim = SIM_GetSimulation();
  // This test does not call Load(); the situations and statistics looked up below come from this
  // call, with the mission already current.
  sim->Initialise();
  SIM_Situation* wave = Situation("CrimeWave");
  SIM_SimValue* crime = SIM_GetSimValueManager()->GetSimValue("Crime");
  ASSERT_NE(wave, nullptr);
  ASSERT_NE(crime, nullptr);

  // Plays turns until the situation is in the state; the turn that got it
  // there, or -1.
  auto playUntil = [&](bool active) -> int32_t {
    // Several turns may pass before a change in Crime reaches the situation, so the exact turn is
    // not fixed. The limit of six turns makes a situation that never changes fail instead of
    // looping for ever.
    for (int32_t i = 0; i < 6; ++i) {
      // Read before playing, because log entries carry the number of the turn being played and the
      // counter is moved on only afterwards.
      const int32_t turn = SIM_GetGameplay()->GetCurrentTurn();
      sim->NextTurn();
      SIM_GetGameplay()->SetCurrentTurn(turn + 1);
      // Checked after the turn, so at least one turn is played even if the situation is already in
      // the wanted state.
      if (wave->IsActive() == active) return turn;
    }
    return -1;
  };
  // Crime is held at either end of its range.
  crime->SetBaseValue(-5.0f);
  // Brings the game to a known inactive state. The log is emptied after it, so later indexes count
  // from the start provoked below.
  ASSERT_NE(playUntil(false), -1);
  SIM_GetChangelog()->Clear();

  crime->SetBaseValue(5.0f);
  const int32_t started = playUntil(true);
  ASSERT_NE(started, -1);
  EXPECT_EQ(IssuesAbout(wave), std::vector<ISSUETYPE>{ISSUE_SITSTART});
  std::vector<const SIM_ChangeEvent*> log = EntriesAbout(wave);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]->type, SIM_ChangeEvent::SITUATION_STARTED);
  EXPECT_EQ(log[0]->turn, started);
  EXPECT_EQ(log[0]->targets, (std::vector<std::string>{"GDP", "Wages"}));

  // The situation is already active, so this plays exactly one turn and must return the number
  // after the starting one.
  ASSERT_EQ(playUntil(true), started + 1);
  EXPECT_TRUE(IssuesAbout(wave).empty()) << "each turn's report starts empty";
  // The equation is 0-0.1*x, so any value above zero passed on by the situation gives a negative
  // effect on GDP.
  EXPECT_LT(Effect("CrimeWave", "GDP")->GetEffect(), 0.0f) << "an active situation acts";

  crime->SetBaseValue(-5.0f);
  const int32_t ended = playUntil(false);
  ASSERT_NE(ended, -1);
  EXPECT_EQ(IssuesAbout(wave), std::vector<ISSUETYPE>{ISSUE_SITEND});
  log = EntriesAbout(wave);
  // The log was not cleared since the start, so entry 0 is the start and entry 1 the end.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1]->type, SIM_ChangeEvent::SITUATION_ENDED);
  EXPECT_EQ(log[1]->turn, ended);
  // One turn beyond the ending is played before the effect is read, so the neural pass has run
  // with the situation inactive.
  sim->NextTurn();
  EXPECT_FLOAT_EQ(Effect("CrimeWave", "GDP")->GetEffect(), 0.0f) << "an ended situation is silent";
}

}  // namespace
