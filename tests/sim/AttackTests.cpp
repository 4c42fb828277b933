// Attacks: which viable attack is launched, the pause between attempts on
// the leader, the two rolls of an attempt and the cap on security, the
// prerequisites' window, the voter group that shields its government, what
// a foiled attempt and a plot leave behind, and an attack of no group.
#include "OrganisationTestSupport.h"

#include <cstdlib>
#include <thread>

#include "GRandom.h"
#include "RecordingPresenter.h"
#include "SIM_Attack.h"
#include "SIM_Changelog.h"
#include "SIM_Gameplay.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Perceptions.h"
#include "SIM_Script.h"
#include "SIM_Statistics.h"

namespace {

using organisationtest::OrganisationTest;
using simtest::SimulationTable;

const char kTuning[] =
    "ATTACK_BLOCKED_ABOVE = 0.5\n"
    "EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT = 40\n"
    "ELECT_PERCEPTION_TOTAL_IMPACT = 0.5\n";

// An attack file of the extremist group "Cell".
std::string Attack(const std::string& name, const std::string& type, const std::string& more) {
  return "[config]\nName = " + name + "\nGUIName = " + name +
         " GUI\nUsedBy = Cell\nType = " + type + "\n" + more;
}

// The live grudges of that name.
int Grudges(const std::string& name) {
  int n = 0;
  for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges()) n += grudge->GetName() == name;
  return n;
}

class AttackTest : public OrganisationTest {
 protected:
  void TearDown() override {
    SIM_GetGrudgeManager()->ClearGrudges();
    SIM_GetChangelog()->Clear();
    SIM_GetGameplay()->SetCurrentTurn(0);
    SIM_GetStatistics()->Release();
    OrganisationTest::TearDown();
  }
  // The attacks beside a protest group "Union" and its extremists "Cell"
  // (four members, strength 100, their voter group unhappy).
  void Open(const std::map<std::string, std::string>& attacks) {
    Sim()->Release();
    UseCountry(kTuning,
               Protest("Union", "Socialist", "0.5", "0", "0.5") +
                   Extremist("Cell", "Socialist", "0", "1", "0.5", "0.25", "Union"),
               attacks);
    NewElectorate();
    Groups()->Open();
    cell_ = PressureGroup("Cell");
    for (size_t i = 0; i < 4; ++i) cell_->Join(Voter(i));
    cell_->SetStrength(100.0f);
    Group("Socialist")->SetValue(0.0f);
  }
  static SIM_Attack* Named(const std::string& name) {
    SIM_Attack* attack = SIM_GetAttackManager()->GetByName(name);
    EXPECT_NE(attack, nullptr) << name;
    return attack;
  }

  SIM_PressureGroupBase* cell_ = nullptr;
};

// Only the attacks that need the most strength are candidates; one of them
// is drawn with the C library, which moves one draw even for one candidate.
TEST_F(AttackTest, OneOfTheViableAttacksNeedingTheMostStrengthIsLaunched) {
  struct Given {
    const char* secondStrength;
    unsigned seed;
  };
  struct Expect {
    bool drawn;  // the 60s are drawn between; else the only 60 is launched
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                          second seed     drawn
    {"40 and 60: the 60",                      {"40",  1},      {false}},
    {"40 and 60, another seed: the 60",        {"40",  2},      {false}},
    {"60 and 60: the draw decides",            {"60",  1},      {true}},
    {"60 and 60, another seed",                {"60",  7},      {true}},
    {"60 and 60, a third",                     {"60",  12345},  {true}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The costs tell which attack went.
    Open({{"a.txt", Attack("First", "ACTION", "MinStrength = 60\nCost = 1\n")},
          {"b.txt",
           Attack("Second", "ACTION",
                  std::string("MinStrength = ") + c.given.secondStrength + "\nCost = 2\n")}});
    ASSERT_EQ(SIM_GetAttackManager()->GetAttacks().size(), 2u);
    srand(c.given.seed);
    const int32_t choice = GRandom::RandomChoice(2);
    const int afterOneDraw = rand();
    srand(c.given.seed);
    SIM_GetAttackManager()->NextTurn();
    EXPECT_EQ(rand(), afterOneDraw) << "one draw of the C library";
    // Files are listed in directory order: find which attack is which.
    const auto& attacks = SIM_GetAttackManager()->GetAttacks();
    float spent = 0.0f;
    if (c.expect.drawn) {
      spent = attacks[static_cast<size_t>(choice)]->GetCost();
    } else {
      spent = 1.0f;
    }
    EXPECT_EQ(cell_->GetStrength(), 100.0f - spent);
  }
}

TEST_F(AttackTest, AnAttemptOnTheLeaderWaitsThreeTurnsAfterTheLastButPlotsAndActionsDoNot) {
  Open({{"shot.txt", Attack("Shot", "ASSASSINATION", "SuccessChance = 0\n")},
        {"plot.txt", Attack("Plot", "PLOT", "")},
        {"act.txt", Attack("Act", "ACTION", "")}});
  SIM_GetGameplay()->SetCurrentTurn(10);
  ASSERT_TRUE(Named("Shot")->IsViable());
  Named("Shot")->Trigger();
  EXPECT_EQ(SIM_GetAttackManager()->GetLastAssassinationTurn(), 10);
  struct Expect {
    bool shot, others;
  };
  // clang-format off
  const struct { int32_t turn; Expect expect; } kCases[] = {
    // turn   shot   plots and actions
    {11,     {false, true}},
    {12,     {false, true}},
    {13,     {false, true}},
    {14,     {true,  true}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.turn);
    SIM_GetGameplay()->SetCurrentTurn(c.turn);
    EXPECT_EQ(Named("Shot")->IsViable(), c.expect.shot);
    EXPECT_EQ(Named("Plot")->IsViable(), c.expect.others);
    EXPECT_EQ(Named("Act")->IsViable(), c.expect.others);
  }
}

// The first roll asks whether the attempt is made, the second whether the
// security services foil it, at most nine times in ten.
TEST_F(AttackTest, AnAttemptIsMadeThenFoiledBySecurityAtMostNineTimesInTen) {
  const std::vector<float> table = SimulationTable(2000);
  // An entry between the cap and the security: foiled only without the cap.
  size_t between = 1;
  while (between < table.size() && !(table[between] >= 0.9f && table[between] < 0.95f)) ++between;
  size_t below = 1;
  while (below < table.size() && !(table[below] < 0.9f)) ++below;
  ASSERT_LT(between, table.size());
  struct Given {
    const char* chance;
    size_t secondRoll;  // the table entry of the second roll
  };
  struct Expect {
    bool success;
    size_t used;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                                 chance  second roll     success used
    {"made, and the roll lies between 0.9 and 0.95: not foiled",     {"1",    between},       {true,   2}},
    {"made, and the roll lies below 0.9: foiled",                    {"1",    below},         {false,  2}},
    {"not made: a failure, and the security is never asked",         {"0",    between},       {false,  1}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Open({{"shot.txt", Attack("Shot", "ASSASSINATION",
                              std::string("SuccessChance = ") + c.given.chance +
                                  "\nOnSuccess = CreateGrudge(hit,hit,Socialist,0.1,0.5)\n"
                                  "OnFailure = CreateGrudge(miss,miss,Socialist,0.1,0.5)\n")}});
    Sim()->GetGlobal(SIM_Simulation::GLOBAL_SECURITY)->SetValue(0.95f);
    SIM_GetGrudgeManager()->ClearGrudges();
    GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
    const size_t first = c.given.secondRoll - 1;
    for (size_t i = 0; i < first; ++i) GRandom::RandUnitFloat();
    Named("Shot")->Trigger();
    EXPECT_EQ(Grudges("hit"), c.expect.success ? 1 : 0);
    EXPECT_EQ(Grudges("miss"), c.expect.success ? 0 : 1);
    EXPECT_EQ(GRandom::RandUnitFloat(), table[first + c.expect.used]);
  }
}

TEST_F(AttackTest, APrerequisiteCountsForTwelveTurnsAndAContentVoterGroupShieldsItsGovernment) {
  struct Given {
    int32_t plotTurn;  // -1: never
    float happiness;
  };
  struct Expect {
    bool viable;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                      plot turn happiness   viable
    {"the plot 12 turns ago",                              {8,        0.0f},      {true}},
    {"the plot 13 turns ago",                              {7,        0.0f},      {false}},
    {"no plot at all",                                     {-1,       0.0f},      {false}},
    {"the voter group exactly at the blocking level",      {8,        0.5f},      {false}},
    {"just below it",                                      {8,        0.4375f},   {true}},
  };
  // clang-format on
  Open({{"follow.txt", Attack("Follow", "ACTION", "\n[prereqs]\nRaid = 1\n")}});
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetChangelog()->Clear();
    if (c.given.plotTurn >= 0) {
      SIM_GetGameplay()->SetCurrentTurn(c.given.plotTurn);
      SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::ATTACK, "Raid", nullptr);
    }
    SIM_GetGameplay()->SetCurrentTurn(20);
    Group("Socialist")->SetValue(c.given.happiness);
    EXPECT_EQ(Named("Follow")->IsViable(), c.expect.viable);
  }
}

// Size and strength too: both at least what the file asks.
TEST_F(AttackTest, TheGroupMustBeLargeAndStrongEnough) {
  Open({{"big.txt", Attack("Big", "ACTION", "MinSize = 4\nMinStrength = 100\n")}});
  EXPECT_TRUE(Named("Big")->IsViable());
  cell_->SetStrength(99.5f);
  EXPECT_FALSE(Named("Big")->IsViable());
  cell_->SetStrength(100.0f);
  cell_->Leave(Voter(0));
  EXPECT_FALSE(Named("Big")->IsViable());
}

// A foiled attempt is one more survived, runs its failure script and, with
// the campaign, the campaign's own script, after which the strength
// perception shows it at once. A plot never counts.
TEST_F(AttackTest, AFoiledAttemptIsCountedWithItsScriptsAndAPlotIsNot) {
  ASSERT_TRUE(
      testsupport::WriteFile(own_ / "mods/stumpora/data/simulation/scripts/survived_attack.txt",
                             "CreateGrudge(brave,brave,_percept_strength,0.25,0.5)\n"));
  for (bool campaign : {false, true}) {
    SCOPED_TRACE(campaign ? "campaign" : "no campaign");
    settings_.mods.clear();
    settings_.modFolders.clear();
    if (campaign) {
      settings_.mods.insert("stumpora");
      settings_.modFolders.push_back(own_ / "mods/stumpora");
    }
    Open({{"shot.txt", Attack("Shot", "ASSASSINATION",
                              "OnFailure = CreateGrudge(miss,miss,Socialist,0.1,0.5)\n")},
          {"plot.txt",
           Attack("Plot", "PLOT", "OnFailure = CreateGrudge(x,x,Socialist,0.1,0.5)\n")}});
    SIM_GetStatistics()->Release();
    SIM_GetGrudgeManager()->ClearGrudges();
    Named("Shot")->Failure();
    Named("Plot")->Failure();
    EXPECT_EQ(SIM_GetStatistics()->GetStatistic("ASSASSINATIONS_SURVIVED"), 1.0f);
    EXPECT_EQ(Grudges("miss"), 1);
    EXPECT_EQ(Grudges("brave"), campaign ? 1 : 0);
    const SIM_Perception* strength =
        SIM_GetPerceptions()->GetPerception(SIM_Perceptions::PERCEPT_STRENGTH);
    EXPECT_EQ(strength->GetValue(), campaign ? 0.75f : 0.5f);
  }
  settings_.mods.clear();
  settings_.modFolders.clear();
}

// A plot's report is a window made on the worker: under the renderer's lock,
// and the plot is remembered as carried out.
TEST_F(AttackTest, APlotOpensItsReportUnderTheRenderersLockAndIsLogged) {
  simtest::RecordingPresenter screens;
  Open({{"plot.txt",
         Attack("Plot", "PLOT", "OnSuccess = CreateGrudge(won,won,Socialist,0.1,0.5)\n")},
        {"act.txt", Attack("Act", "ACTION", "MinStrength = 200\n")}});
  SIM_GetGameplay()->SetCurrentTurn(5);
  std::thread worker([] { SIM_GetAttackManager()->NextTurn(); });
  worker.join();
  EXPECT_EQ(screens.Calls(), (std::vector<std::string>{"LockRenderer()", "ShowAttackReport(Plot)",
                                                       "UnlockRenderer()"}));
  EXPECT_EQ(screens.OffMainThread(), 3);
  EXPECT_EQ(Grudges("won"), 1);
  const SIM_ChangeEvent* logged = SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::ATTACK);
  ASSERT_NE(logged, nullptr);
  EXPECT_EQ(logged->name, "Plot");
  EXPECT_EQ(logged->turn, 5);
  // An action and an attempt open nothing and log nothing.
  screens.ClearCalls();
  SIM_GetChangelog()->Clear();
  Named("Act")->Trigger();
  EXPECT_TRUE(screens.Calls().empty());
  EXPECT_EQ(SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::ATTACK), nullptr);
  // The script command ends the game for an attack it names.
  SIM_GetScript()->RunScript("GameOver(Plot)");
  EXPECT_EQ(screens.Count("ShowGameOver()"), 1);
}

TEST_F(AttackTest, AnAttackOfNoGroupIsReportedWithItsFileAndNeverLaunched) {
  Open({{"ghost.txt", "[config]\nName = Ghost\nUsedBy = Phantoms\nType = PLOT\n"}});
  SIM_Attack* ghost = Named("Ghost");
  EXPECT_EQ(ghost->GetGroup(), nullptr);
  EXPECT_FALSE(ghost->IsViable());
  SIM_GetAttackManager()->NextTurn();
  EXPECT_EQ(SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::ATTACK), nullptr);
  const std::vector<std::string> lines =
      reports_.ErrorLines("Could not find Pressure Group: Phantoms");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(simtest::EndsWith(lines[0], " (data/simulation/attacks/ghost.txt)"));
}

}  // namespace
