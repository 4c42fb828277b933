// The policy manager: the base table, the mods' tables and their language
// copies in order; the uncancellable policies a new government starts with.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PolicyTablesSupport.h"

namespace {

// Each test loads the policy tables that the shared fixture lays out and then inspects the policy
// manager. The base table gives five policies and the mod two more after them, so positions 0 to 4
// are the base game's and 5 and 6 the mod's. Mission, language and mod folders are read from
// shared state, so a test sets them before it loads.
class PolicyManagerTest : public simtest::PolicyTablesTest {};

TEST_F(PolicyManagerTest, LanguageCopyGivesTheTextsOfTheRowAtTheSamePosition) {
  // The language has to be chosen before Load(), since the texts are taken while the tables are
  // read.
  GLanguageSpecificFilenames::SetLanguageId("French");
  Load();
  struct Expect {
    const char* guiName;
    const char* description;
  };
  // clang-format off
  const struct { const char* what; size_t row; Expect expect; } kCases[] = {
    //                                                       row   GUI name                      description
    {"the copy's first row, whatever its other cells",      0,   {"Imp\xC3\xB4t sur le revenu",  "Un imp\xC3\xB4t sur les gains"}},
    {"its second row",                                      1,   {"Retraite d'\xC3\x89tat",      "De l'argent pour les vieux"}},
    {"a row the copy lacks keeps its own texts",            2,   {"Bus Subsidy",                 "Cheap buses"}},
    {"a mod's table has its own copy",                      5,   {"P\xC3\xA9" "ages",            "Payer pour rouler"}},
    {"a mod's row its copy lacks keeps its texts",          6,   {"Mod Income Tax",              "A mod's own tax"}},
  };
  // clang-format on
  const std::vector<SIM_Policy*>& policies = SIM_GetPolicyManager()->GetPolicies();
  // The cases index this list directly, up to row 6, so a wrong count must stop the test here.
  ASSERT_EQ(policies.size(), 7u);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Policy* policy = policies[c.row];
    EXPECT_EQ(policy->GetGUIName(), c.expect.guiName);
    EXPECT_EQ(policy->GetDescription(), c.expect.description);
    // The names of the cost and income neurons are the policy's display name plus an English
    // ending, so they have to be built from the translated name and not from the base row's.
    EXPECT_EQ(policy->GetCostNeuron()->GetGUIName(),
              std::string(c.expect.guiName) + " (running cost)");
    EXPECT_EQ(policy->GetIncomeNeuron()->GetGUIName(),
              std::string(c.expect.guiName) + " (revenue)");
  }
  // Everything else is the base table's.
  SIM_Policy* tax = policies[0];
  // The internal name, cost, group, slider and effects must not follow the copy, because other
  // tables and look-ups refer to policies by these.
  EXPECT_EQ(tax->GetName(), "IncomeTax");
  EXPECT_EQ(tax->GetIntroduceCost(), 10);
  EXPECT_TRUE(tax->IsCancellable());
  EXPECT_EQ(tax->GetGroup(), Group("Economy"));
  EXPECT_EQ(tax->GetSliderName(), "three");
  EXPECT_NE(Effect("IncomeTax", "GDP"), nullptr);
  EXPECT_EQ(reports_.Errors("PSliderConfig"), 1) << "only the base table's broken row";
  EXPECT_EQ(reports_.ErrorLines("Failed to find policy group [Nowhere]").size(), 1u);
}

TEST_F(PolicyManagerTest, ReadingAgainReplacesEveryPolicy) {
  Load();
  // Taken as the baseline: if the old policies left their neurons behind, the count would grow
  // with the second reading.
  const size_t neurons = SIM_GetSimulation()->GetNeurons().size();
  SIM_GetSimulation()->BuildNetwork([] { SIM_GetPolicyManager()->Initialise(); });
  EXPECT_EQ(SIM_GetPolicyManager()->GetPolicies().size(), 7u);
  EXPECT_EQ(SIM_GetSimulation()->GetNeurons().size(), neurons)
      << "the old policies' neurons left the simulation";
  // The folder list is consulted at each reading, so emptying it takes the mod's two rows away and
  // leaves five.
  settings_.folders.clear();
  SIM_GetSimulation()->BuildNetwork([] { SIM_GetPolicyManager()->Initialise(); });
  EXPECT_EQ(SIM_GetPolicyManager()->GetPolicies().size(), 5u) << "no mod, no mod rows";
  SIM_GetPolicyManager()->Release();
  EXPECT_TRUE(SIM_GetPolicyManager()->GetPolicies().empty());
  // A look-up by name after the release must give null and not a pointer to a deleted policy.
  EXPECT_EQ(SIM_GetPolicyManager()->GetPolicy("IncomeTax"), nullptr);
}

// A slider of 3 notches starts at its middle; one of 2 at 1 (halfway snaps
// up); a percentage at 0.5. Only policies allowed in the mission start.
TEST_F(PolicyManagerTest, UncancellablePoliciesStartSnappedAndOnlyWhereAllowed) {
  struct Expect {
    bool active;
    float slider;
  };
  // clang-format off
  const struct { const char* what; const char* mission; const char* policy; Expect expect; } kCases[] = {
    //                                                  mission       policy           active  slider
    {"2 notches: 0.5 snaps up to 1",                  "Testland",   "StatePension",  {true,  1.0f}},
    {"3 notches: the middle notch",                   "Testland",   "BusSubsidy",    {true,  0.5f}},
    {"not allowed in this mission",                   "Testland",   "Casinos",       {false, 0.0f}},
    {"cancellable policies wait for the player",      "Testland",   "IncomeTax",     {false, 0.0f}},
    {"allowed in its own mission; no notches",        "Otherland",  "Casinos",       {true,  0.5f}},
  };
  // clang-format on
  testsupport::TempDir folder;
  // Owns every mission until the end of the test, because the current mission is held as a raw
  // pointer. Growing the vector moves only the owning pointers, so the missions themselves stay
  // where they are.
  std::vector<std::unique_ptr<SIM_Mission>> missions;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty simulation, so no policy put in force under the previous
    // mission carries over.
    SIM_GetSimulation()->Release();
    const std::string file = folder / (std::string(c.mission) + ".txt");
    ASSERT_TRUE(testsupport::WriteFile(
        file, std::string("[config]\nwealth_mod = 1\nname = ") + c.mission + "\n"));
    missions.push_back(std::make_unique<SIM_Mission>());
    missions.back()->Load(file);
    // The mission must be current before the policies are put in force: Casinos stays out in
    // Testland and starts in Otherland, with the same tables.
    SIM_GetMissions()->SetCurrent(missions.back().get());
    Load();
    SIM_GetPolicyManager()->ImplementUncancellablePolicies();
    // Comes after the policies are in force, because it fills each active policy's past with the
    // cost and income it has now.
    SIM_GetPolicyManager()->InitialiseFinanceHistories();

    SIM_Policy* policy = Policy(c.policy);
    EXPECT_EQ(policy->IsActive(), c.expect.active);
    EXPECT_FLOAT_EQ(policy->GetInputNeuron()->GetBaseValue(), c.expect.slider);
    EXPECT_FLOAT_EQ(policy->GetValue(), c.expect.slider);
    const std::vector<SIM_Policy*>& inGroup = policy->GetGroup()->GetPolicies();
    // Counting, instead of merely finding, also catches a policy that was put into its group's
    // list twice.
    EXPECT_EQ(std::count(inGroup.begin(), inGroup.end(), policy), c.expect.active ? 1 : 0);
    if (!c.expect.active) {
      EXPECT_FLOAT_EQ(policy->GetImplementation(), 0.0f);
      EXPECT_FLOAT_EQ(policy->GetCostHistory(0), 0.0f) << "an inactive policy keeps its history";
      continue;
    }
    // In force as if it always had been.
    EXPECT_FLOAT_EQ(policy->GetImplementation(), 1.0f);
    for (int32_t turn = 0; turn < SIM_Neuron::kHistorySize; ++turn) {
      EXPECT_FLOAT_EQ(policy->GetHistory(turn), c.expect.slider) << turn;
      EXPECT_TRUE(policy->GetActiveHistory(turn)) << turn;
    }
    for (int32_t q = 0; q < SIM_Policy::kFinanceHistorySize; ++q) {
      EXPECT_FLOAT_EQ(policy->GetCostHistory(q), policy->GetCost()) << q;
      EXPECT_FLOAT_EQ(policy->GetIncomeHistory(q), policy->GetIncome()) << q;
    }
  }
  // The last case leaves Casinos in force in Otherland. Were its income 0, the comparisons above
  // would pass on zeros alone.
  EXPECT_GT(Policy("Casinos")->GetIncomeHistory(19), 0.0f) << "a history worth checking";
  // The missions made here die with this test, so the fixture's own mission is made current again
  // first.
  SIM_GetMissions()->SetCurrent(&mission_);
}

}  // namespace
