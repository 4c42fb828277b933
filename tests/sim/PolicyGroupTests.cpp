// A policy group's lists of policies in force, statistics and active
// situations; the groups' table, finding a group by name, and the cabinet's
// answers while every post is vacant.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GTranslation.h"
#include "PolicyTablesSupport.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_SimValue.h"
#include "SIM_Situation.h"
#include "SimTestSupport.h"

namespace {

// Situations and simulation values go into plain lists that keep their order of arrival and do not
// look for duplicates, unlike the policies in the next test. Adding riots twice lists it twice,
// around smog, and one removal has to strip both entries, leaving smog alone.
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
  // Adding null and removing null each make a report, which gives two for situations; simulation
  // values are given null only once, by the add.
  EXPECT_EQ(reports.Errors("psit"), 2);
  EXPECT_EQ(reports.Errors("psim"), 1);
}

// A repeated add leaves the policy at its first position, so tax stays ahead of pension, and one
// removal is enough to take it out of force.
TEST(PolicyGroupTest, APolicyIsListedOnceHoweverOftenItIsAdded) {
  simtest::Reports reports;
  SIM_Policy tax;
  SIM_Policy pension;
  SIM_PolicyGroup group;
  group.AddPolicy(&tax);
  group.AddPolicy(&pension);
  group.AddPolicy(&tax);
  EXPECT_EQ(group.GetPolicies(), (std::vector<SIM_Policy*>{&tax, &pension}));
  group.RemovePolicy(&tax);
  EXPECT_EQ(group.GetPolicies(), std::vector<SIM_Policy*>{&pension});
  // Removing a policy that is no longer listed changes nothing and makes no report; the count of
  // two below leaves room only for the two null calls.
  group.RemovePolicy(&tax);
  EXPECT_EQ(group.GetPolicies(), std::vector<SIM_Policy*>{&pension});
  group.AddPolicy(nullptr);
  group.RemovePolicy(nullptr);
  EXPECT_EQ(group.GetPolicies(), std::vector<SIM_Policy*>{&pension});
  EXPECT_EQ(reports.Errors("pol"), 2) << "one report each";
  // The text "ppol" contains "pol", so the count above takes in both reports while this one
  // singles out one of them.
  EXPECT_EQ(reports.Errors("ppol"), 1);
}

TEST(PolicyGroupTest, ANameTooLongForTheKeyBufferIsCut) {
  testsupport::TempDir root;
  ASSERT_TRUE(testsupport::WriteFile(root / "data/strings.ini", "[strings]\nOTHER = Other\n"));
  // Declared after the temporary folder and therefore destroyed before it, so the working
  // directory is restored while the folder still exists.
  testsupport::ScopedWorkingDir inRoot(root.Path());
  // Any string table already open is dropped before the look-ups, and the closing call at the end
  // keeps this one from reaching later tests.
  GTranslation::Close();
  SIM_PolicyGroup group;
  // Both prefixes are 12 characters long, so a full key would have 212. Cut at 127, it keeps the
  // prefix and the first 115 letters.
  const std::string name(200, 'a');
  group.Initialise(name, 0.0f, 90.0f, "t.dds", 1, 2);
  // No string table here: each name is its key, as far as the buffer holds.
  EXPECT_EQ(group.GetGUIName(), ("POLICY_NAME_" + name).substr(0, 127));
  EXPECT_EQ(group.GetCabinetName(), ("GUI_CABINET_" + name).substr(0, 127));
  EXPECT_EQ(group.GetName(), name) << "the name itself is kept whole";
  GTranslation::Close();
}

TEST(PolicyGroupTest, GroupsAreFoundByTheirExactName) {
  simtest::Reports reports;
  SIM_PolicyGroupManager* groups = SIM_GetPolicyGroupManager();
  // The manager is shared, so groups left by earlier tests have to go before positions and counts
  // mean anything.
  groups->Release();
  // The repeated name sits at positions 0 and 2, which shows that the manager accepts duplicates
  // and that a look-up stops at the first.
  for (const char* name : {"Economy", "Law And Order", "Economy"}) {
    auto group = std::make_unique<SIM_PolicyGroup>();
    group->SetName(name);
    // Ownership moves to the manager here; the raw pointers compared below are valid only until
    // Release().
    groups->AddGroup(std::move(group));
  }
  ASSERT_EQ(groups->GetGroups().size(), 3u);
  EXPECT_EQ(groups->GetGroupByName("Economy"), groups->GetGroups()[0].get())
      << "the first of a name";
  EXPECT_EQ(groups->GetGroupByName("Law And Order"), groups->GetGroups()[1].get());
  EXPECT_EQ(groups->GetGroupByName("economy"), nullptr);
  EXPECT_EQ(groups->GetGroupByName("HIDDEN"), nullptr);
  // A failed look-up returns null and also leaves a debug line that quotes the name as it was
  // asked for.
  EXPECT_EQ(reports.DebugLines("Failed to find policy group: [economy]").size(), 1u);

  groups->Release();
  EXPECT_TRUE(groups->GetGroups().empty());
  EXPECT_EQ(groups->GetGroupByName("Economy"), nullptr);
}

// --- The groups' table ---------------------------------------------------------

class PolicyGroupTableTest : public simtest::PolicyTablesTest {};

// Name, angles, texture and size come straight from the row, while the two display names are
// looked up under a prefix plus the group's name. Transport has no such strings, so its keys come
// back as the text. In these rows each group starts at the angle where the one before it ends,
// from 0 to 360.
TEST_F(PolicyGroupTableTest, EachRowIsAGroupAndNothingElseAddsOne) {
  struct Expect {
    const char* name;
    float start, end;
    const char* texture;
    int32_t width, height;
    const char* guiName;
    const char* cabinetName;
  };
  // clang-format off
  const struct { const char* what; Expect expect; } kCases[] = {
    //                                                  name         start   end     texture          w    h    GUI name                 cabinet name
    {"names from the string table",                   {"Economy",   0.0f,   120.5f, "economy.dds",   256, 128, "The Economy",           "Chancellor"}},
    {"another",                                       {"Welfare",   120.5f, 240.0f, "welfare.dds",   200, 100, "Welfare",               "Welfare Secretary"}},
    {"a name the string table lacks is its own key",  {"Transport", 240.0f, 360.0f, "transport.dds", 64,  64,  "POLICY_NAME_Transport", "GUI_CABINET_Transport"}},
  };
  // clang-format on
  // Neither a mod's table nor a language copy is read.
  GLanguageSpecificFilenames::SetLanguageId("French");
  SIM_PolicyGroupManager* groups = SIM_GetPolicyGroupManager();
  groups->Initialise();
  // This must hold before the loop, which uses a case's position as the group's index and so also
  // checks that table order is kept.
  ASSERT_EQ(groups->GetGroups().size(), std::size(kCases));
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Expect& e = kCases[i].expect;
    SCOPED_TRACE(kCases[i].what);
    const SIM_PolicyGroup* group = groups->GetGroups()[i].get();
    EXPECT_EQ(group->GetName(), e.name);
    EXPECT_FLOAT_EQ(group->GetStartAngle(), e.start);
    EXPECT_FLOAT_EQ(group->GetEndAngle(), e.end);
    EXPECT_EQ(group->GetTexture(), e.texture);
    EXPECT_EQ(group->GetTextureWidth(), e.width);
    EXPECT_EQ(group->GetTextureHeight(), e.height);
    EXPECT_EQ(group->GetGUIName(), e.guiName);
    EXPECT_EQ(group->GetCabinetName(), e.cabinetName);
    EXPECT_EQ(group->GetMinister(), nullptr) << "every post starts vacant";
    EXPECT_TRUE(group->GetPolicies().empty());
  }
  // A second reading has to drop the first one's groups, or the count would be six instead of
  // three.
  groups->Initialise();
  EXPECT_EQ(groups->GetGroups().size(), std::size(kCases)) << "read again, not added to";
}

TEST_F(PolicyGroupTableTest, AVacantCabinetHasPostsToFillAndNoFiguresToAverage) {
  SIM_PolicyGroupManager* groups = SIM_GetPolicyGroupManager();
  // Before the table is read there is no post at all.
  groups->Release();
  // With no group there is nobody to average over, and the answer has to be a plain 0 and not the
  // result of dividing by a count of zero.
  EXPECT_FALSE(groups->IsMinisterJobAvailable());
  EXPECT_FLOAT_EQ(groups->GetCabinetEffectiveness(), 0.0f);
  EXPECT_FLOAT_EQ(groups->GetCabinetLoyalty(), 0.0f);
  EXPECT_FALSE(groups->HasAngryMinisters());

  groups->Initialise();
  // Now there are posts but still no ministers, so the averages must go by ministers and not by
  // groups.
  EXPECT_TRUE(groups->IsMinisterJobAvailable()) << "every post is vacant";
  EXPECT_FLOAT_EQ(groups->GetCabinetEffectiveness(), 0.0f);
  EXPECT_FLOAT_EQ(groups->GetCabinetLoyalty(), 0.0f);
  EXPECT_FALSE(groups->HasAngryMinisters());
}

}  // namespace
