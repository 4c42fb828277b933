// The change log: what each entry carries, and the look-ups that cynicism,
// attacks and achievements make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SIM_Changelog.h"
#include "SIM_Gameplay.h"
#include "SIM_Policy.h"
#include "SIM_Situation.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace {

using CT = SIM_ChangeEvent;

// Sets a turn, adds events and reads back the stored entries or the answers of the look-ups. The
// log and the gameplay object are reached through global accessors and outlive a test, so the
// fixture empties the log and puts the turn back to 0 both before and after each one. The turn has
// to be set before AddEvent, because an entry is stamped with the turn current at that moment;
// HasEvent later measures ages from the turn current when it is asked.
class ChangelogTest : public simtest::NetworkTest {
 protected:
  void SetUp() override {
    SIM_GetChangelog()->Clear();
    SIM_GetGameplay()->SetCurrentTurn(0);
  }
  void TearDown() override {
    SIM_GetChangelog()->Clear();
    SIM_GetGameplay()->SetCurrentTurn(0);
    NetworkTest::TearDown();
  }
  SIM_Changelog* Log() const { return SIM_GetChangelog(); }
};

TEST_F(ChangelogTest, AnEntryNamesTheTargetsOfItsPolicyOrSituation) {
  SIM_Policy* tax = Make<SIM_Policy>("IncomeTax", SIM_Neuron::NEURON_POLICY);
  SIM_Policy* idle = Make<SIM_Policy>("Idle", SIM_Neuron::NEURON_POLICY);
  SIM_Situation* riots = Make<SIM_Situation>("Riots", SIM_Neuron::NEURON_SITUATION, false);
  SIM_Neuron* poverty = Make("Poverty");
  SIM_Neuron* crime = Make("Crime");
  Link(tax, poverty, "0-(0.2*x)");
  Link(tax, crime, "0+(0.1*x)");
  Link(tax, poverty, "0+(0.05*x)");
  Link(riots, crime, "0+(0.3*x)");
  Link(poverty, tax, "0+(0.1*x)");  // an input names no target

  // In the order the links were made, and not merged: the third link gives Poverty a second place
  // in the list.
  const std::vector<std::string> taxTargets = {"Poverty", "Crime", "Poverty"};
  const std::vector<std::string> none;
  struct Given {
    int32_t turn;
    CT::CHANGETYPE type;
    const char* name;
    // Untyped, so the change type alone tells the log whether this is a policy or a situation. A
    // row must pair policy kinds with a policy and situation kinds with a situation; kind 42 may
    // carry the tax because no targets are read for it.
    const void* object;
  };
  // clang-format off
  const struct { const char* what; Given given; std::vector<std::string> targets; } kCases[] = {
    //                                                   turn  type                              name         object    targets
    {"a policy introduced: its effects, a repeat twice", {3,   CT::POLICY_INTRODUCED,            "IncomeTax", tax},     taxTargets},
    {"cancelled",                                        {3,   CT::POLICY_CANCELLED,             "IncomeTax", tax},     taxTargets},
    {"raised",                                           {4,   CT::POLICY_RAISED,                "IncomeTax", tax},     taxTargets},
    {"raised again in the same turn: a second entry",    {4,   CT::POLICY_RAISED,                "IncomeTax", tax},     taxTargets},
    {"lowered",                                          {5,   CT::POLICY_LOWERED,               "IncomeTax", tax},     taxTargets},
    {"a policy without effects",                         {5,   CT::POLICY_INTRODUCED,            "Idle",      idle},    none},
    {"without an object",                                {6,   CT::POLICY_RAISED,                "IncomeTax", nullptr}, none},
    {"a situation started",                              {6,   CT::SITUATION_STARTED,            "Riots",     riots},   {"Crime"}},
    {"and ended",                                        {9,   CT::SITUATION_ENDED,              "Riots",     riots},   {"Crime"}},
    {"an attack has no targets",                         {9,   CT::ATTACK,                       "Bombing",   nullptr}, none},
    {"a kind outside the list is kept as it is",         {9,   static_cast<CT::CHANGETYPE>(42),  "Odd",       tax},     none},
  };
  // clang-format on
  size_t count = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetGameplay()->SetCurrentTurn(c.given.turn);
    Log()->AddEvent(c.given.type, c.given.name, c.given.object);
    // Goes up by one for each row, so equal events are not merged: the two POLICY_RAISED rows of
    // turn 4 bring it to 3 and then 4. An ASSERT, since back() on an empty log would be undefined.
    ASSERT_EQ(Log()->GetEvents().size(), ++count);
    const SIM_ChangeEvent& entry = Log()->GetEvents().back();
    EXPECT_EQ(entry.type, c.given.type);
    EXPECT_EQ(entry.name, c.given.name);
    EXPECT_EQ(entry.turn, c.given.turn);
    EXPECT_EQ(entry.targets, c.targets);
  }
  const SIM_ChangeEvent& first = Log()->GetEvents().front();
  EXPECT_TRUE(first.HasTarget("Crime"));
  EXPECT_FALSE(first.HasTarget("crime")) << "exact names only";
  // A policy is no target of its own entry, although Poverty does link into the tax.
  EXPECT_FALSE(first.HasTarget("IncomeTax"));
}

TEST_F(ChangelogTest, AMinisterEntryNamesTheGrudgeTargetsOfItsScript) {
  testsupport::TempDir install;
  // The scripts are found by a path relative to the working folder, so it must be switched before
  // the first minister entry is added.
  testsupport::ScopedWorkingDir workingFolder(install.Path());
  simtest::Reports reports;
  // The target is the third argument of CreateGrudge. The TriggerEvent between the two grudges
  // adds nothing, so _percept_trust and Unity are expected, in script order.
  ASSERT_TRUE(testsupport::WriteFile(install / "data/simulation/scripts/minister_resigns.txt",
                                     "CreateGrudge(RESIGNED,_hidden_,_percept_trust,-0.1,0.8);\n"
                                     "TriggerEvent(Scandal);\n"
                                     "CreateGrudge(RESIGNED,_hidden_,Unity,-0.05,0.9);\n"));
  ASSERT_TRUE(testsupport::WriteFile(install / "data/simulation/scripts/fire_minister.txt",
                                     "CreateGrudge(FIRED,_hidden_,_percept_strength,0.05,0.8);\n"));

  // The change type picks the script, minister_resigns.txt or fire_minister.txt; the minister's
  // name plays no part in it and no object is needed.
  Log()->AddEvent(CT::MINISTER_RESIGNED, "Ann Other", nullptr);
  Log()->AddEvent(CT::MINISTER_FIRED, "Bo Ring", nullptr);
  ASSERT_EQ(Log()->GetEvents().size(), 2u);
  EXPECT_EQ(Log()->GetEvents()[0].targets, (std::vector<std::string>{"_percept_trust", "Unity"}));
  EXPECT_EQ(Log()->GetEvents()[1].targets, (std::vector<std::string>{"_percept_strength"}));
  EXPECT_EQ(reports.Errors("pevent"), 0) << "the scripts are read, not run";

  // Straight from a script text; without an entry nothing is added.
  SIM_ChangeEvent entry;
  Log()->AddTargetsFromScript("CreateGrudge(g,n,Crime,0.1,0.5)", &entry);
  EXPECT_EQ(entry.targets, (std::vector<std::string>{"Crime"}));
  // A null entry is tolerated: the call returns after one report, which the next line counts.
  Log()->AddTargetsFromScript("CreateGrudge(g,n,Crime,0.1,0.5)", nullptr);
  EXPECT_EQ(reports.Errors("pevent"), 1);

  // Without its script the entry is still made, with no targets.
  testsupport::TempDir empty;
  testsupport::ScopedWorkingDir noScripts(empty.Path());
  Log()->AddEvent(CT::MINISTER_FIRED, "Cy Press", nullptr);
  ASSERT_EQ(Log()->GetEvents().size(), 3u);
  EXPECT_TRUE(Log()->GetEvents()[2].targets.empty());
  EXPECT_EQ(reports.Errors("Failed to find data/simulation/scripts/fire_minister.txt"), 1);
}

// Builds a log over turns 2 to 9 and asks from turn 9. An entry's age is 9 minus its turn, and it
// is found when that age is at most the number of turns given; -1 lifts the limit.
TEST_F(ChangelogTest, LookUpsWalkFromTheNewestEntry) {
  EXPECT_EQ(Log()->GetLastEvent(CT::POLICY_INTRODUCED), nullptr) << "an empty log";
  EXPECT_FALSE(Log()->HasEvent(CT::POLICY_INTRODUCED, "Tax", -1));

  struct Entry {
    int32_t turn;
    CT::CHANGETYPE type;
    const char* name;
  };
  const Entry kLog[] = {
      {2, CT::POLICY_INTRODUCED, "Tax"}, {5, CT::POLICY_RAISED, "Tax"}, {5, CT::ATTACK, "Bombing"},
      {7, CT::POLICY_INTRODUCED, "Tax"}, {9, CT::EVENT, "Flood"},
  };
  for (const Entry& entry : kLog) {
    SIM_GetGameplay()->SetCurrentTurn(entry.turn);
    Log()->AddEvent(entry.type, entry.name, nullptr);
  }
  // Now at turn 9.
  struct Given {
    CT::CHANGETYPE type;
    const char* name;
    int32_t turns;
  };
  // clang-format off
  const struct { const char* what; Given given; bool expect; } kCases[] = {
    //                                             type                    name        turns   found
    {"-1 takes any age",                          {CT::POLICY_INTRODUCED, "Tax",      -1},    true},
    {"two turns ago is within two",               {CT::POLICY_INTRODUCED, "Tax",      2},     true},
    {"but not within one",                        {CT::POLICY_INTRODUCED, "Tax",      1},     false},
    {"four turns ago",                            {CT::POLICY_RAISED,     "Tax",      4},     true},
    {"is not within three",                       {CT::POLICY_RAISED,     "Tax",      3},     false},
    {"0 is this turn only",                       {CT::EVENT,             "Flood",    0},     true},
    {"an older entry is not this turn's",         {CT::ATTACK,            "Bombing",  0},     false},
    {"an attack within twelve turns",             {CT::ATTACK,            "Bombing",  12},    true},
    {"names are case-sensitive",                  {CT::POLICY_RAISED,     "tax",      -1},    false},
    {"and whole",                                 {CT::ATTACK,            "Bombing ", -1},    false},
    {"the kind must match",                       {CT::POLICY_LOWERED,    "Tax",      -1},    false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The newest introduction of Tax is at turn 7, so its age is 2: asked with 2 it is found, with
    // 1 it is not. The raise at turn 5 has age 4, so 4 finds it and 3 does not.
    EXPECT_EQ(Log()->HasEvent(c.given.type, c.given.name, c.given.turns), c.expect) << c.what;
  }
  const SIM_ChangeEvent* last = Log()->GetLastEvent(CT::POLICY_INTRODUCED);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->turn, 7) << "the newest of its kind";
  EXPECT_EQ(Log()->GetLastEvent(CT::POLICY_LOWERED), nullptr);

  Log()->Clear();
  EXPECT_TRUE(Log()->GetEvents().empty());
  // Walks the kinds by number, so it covers the whole list only while POLICY_INTRODUCED has the
  // lowest value and SITUATION_ENDED the highest.
  for (int32_t type = CT::POLICY_INTRODUCED; type <= CT::SITUATION_ENDED; ++type)
    EXPECT_EQ(Log()->GetLastEvent(static_cast<CT::CHANGETYPE>(type)), nullptr) << type;
}

}  // namespace
