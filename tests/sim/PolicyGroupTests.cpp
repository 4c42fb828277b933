// A policy group's lists of statistics and active situations, and finding a
// group by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_SimValue.h"
#include "SIM_Situation.h"
#include "SimTestSupport.h"

namespace {

TEST(PolicyGroupTest, ListsKeepEveryAdditionAndARemovalTakesEveryEntry) {
  simtest::Reports reports;
  SIM_Situation riots;
  SIM_Situation smog;
  SIM_SimValue gdp;
  SIM_PolicyGroup group;

  group.AddSituation(&riots);
  group.AddSituation(&smog);
  group.AddSituation(&riots);
  EXPECT_EQ(group.GetSituations(), (std::vector<SIM_Situation*>{&riots, &smog, &riots}));
  group.RemoveSituation(&riots);
  EXPECT_EQ(group.GetSituations(), std::vector<SIM_Situation*>{&smog});

  group.AddSimValue(&gdp);
  EXPECT_EQ(group.GetSimValues(), std::vector<SIM_SimValue*>{&gdp});
  group.RemoveSimValue(&gdp);
  EXPECT_TRUE(group.GetSimValues().empty());

  // Nothing is listed for nothing.
  group.AddSituation(nullptr);
  group.RemoveSituation(nullptr);
  group.AddSimValue(nullptr);
  EXPECT_EQ(group.GetSituations(), std::vector<SIM_Situation*>{&smog});
  EXPECT_TRUE(group.GetSimValues().empty());
  EXPECT_EQ(reports.Errors("psit"), 2);
  EXPECT_EQ(reports.Errors("psim"), 1);
}

TEST(PolicyGroupTest, GroupsAreFoundByTheirExactName) {
  simtest::Reports reports;
  SIM_PolicyGroupManager* groups = SIM_GetPolicyGroupManager();
  groups->Release();
  for (const char* name : {"Economy", "Law And Order", "Economy"}) {
    auto group = std::make_unique<SIM_PolicyGroup>();
    group->SetName(name);
    groups->AddGroup(std::move(group));
  }
  ASSERT_EQ(groups->GetGroups().size(), 3u);
  EXPECT_EQ(groups->GetGroupByName("Economy"), groups->GetGroups()[0].get())
      << "the first of a name";
  EXPECT_EQ(groups->GetGroupByName("Law And Order"), groups->GetGroups()[1].get());
  EXPECT_EQ(groups->GetGroupByName("economy"), nullptr);
  EXPECT_EQ(groups->GetGroupByName("HIDDEN"), nullptr);
  EXPECT_EQ(reports.DebugLines("Failed to find policy group: [economy]").size(), 1u);

  groups->Release();
  EXPECT_TRUE(groups->GetGroups().empty());
  EXPECT_EQ(groups->GetGroupByName("Economy"), nullptr);
}

}  // namespace
