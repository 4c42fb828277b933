// The new-policies screen and its panel without a screen: the panel's
// height for the back buffer, the tabs' pitch for the number of ministries,
// which policies the list holds and in what order (on the policy fixture's
// small country), the strips' colours, the panel's lines and button for a
// policy's figures; then, on the default game, the screen as built, a group
// without policies, a game without groups, browsing that leaves the
// simulation's randomness alone, and introducing a policy.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "GDebugEngine.h"
#include "GLanguageSpecificFilenames.h"
#include "GRandom.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_NewPolicies.h"
#include "GUI_NewPolicyDetails.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "PoliciesScreens.h"
#include "SIM_Changelog.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_SituationManager.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

using S = GUI_NewPolicies;
using Strip = GUI_NewPolicyStrip;
using D = GUI_NewPolicyDetails;

// Key into the settings' options map. Option() stores 1 or 0 under it and TearDown erases it, so a
// test that doesn't call Option() runs with whatever an absent entry means.
const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";

// The text depends on the working directory and language in force at the call, so tests call this
// only once those are set up.
std::string T(const char* key) { return GTranslation::GetString(key); }

// Alpha counts too: two colours that differ only in opacity are not the same.
bool Same(const LibColor& a, const LibColor& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Reads the whole file afresh on each call, so lines written since the last call are seen. The
// suite's log keeps growing, so callers take a count before the action and compare the difference,
// not the total. The search moves on by one character, so overlapping matches would each count.
int CountIn(const std::string& file, const std::string& text) {
  const std::string log = testsupport::ReadFile(file);
  int count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

// --- Layout from plain numbers ------------------------------------------------------------

TEST(NewPoliciesLayout, ThePanelIsTheTallestStepThatLeavesAHundredPixels) {
  // clang-format off
  const struct { int32_t back; int32_t height; int32_t top, bottom; } kCases[] = {
    // back  height  top  bottom
    { 839,   740,    49,  789},   // nothing fits: the smallest, over the edge room
    { 840,   740,    50,  790},   // 740 is not below 740
    { 900,   795,    52,  847},   // 795 < 800; the half pixel is cut
    {1170,  1015,    77, 1092},   // 1070 is not below 1070
    {1200,  1070,    65, 1135},
    {2000,  1070,   465, 1535},   // never taller than the last step
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.back);
    // The heights climb from 740 by 55 px, and a step is taken only if it is strictly below the
    // back buffer less 100. At 900 the limit is 800, so 795 fits; at 1170 the limit is 1070, so
    // 1070 itself is refused and 1015 is left.
    EXPECT_EQ(S::PanelHeightFor(c.back), c.height);
    // The panel is 1024 px wide and centred both ways. At 900 the top is (900 - 795) / 2 = 52.5,
    // cut to 52, and the bottom is that cut top plus the height, 847, so the height stays exact.
    const RECT panel = S::PanelFor(1920, c.back);
    EXPECT_EQ(panel.left, 960 - 512);
    EXPECT_EQ(panel.right, 960 + 512);
    EXPECT_EQ(panel.top, c.top);
    EXPECT_EQ(panel.bottom, c.bottom);
  }
}

TEST(NewPoliciesLayout, TheTabsShareTheRowAndTheDetailsStopAtTheSmallestHeight) {
  // A back buffer of 1080 leaves 980, so the step is 960 and the top (1080 - 960) / 2 = 60. The
  // absolute pixels in the table below all rest on this rectangle.
  const RECT panel = S::PanelFor(1920, 1080);  // 448..1472, 60..1020 (960 high)
  // clang-format off
  const struct { int32_t groups; float pitch; RECT first, last; } kCases[] = {
    //  n   pitch          first tab                  last tab
    {  1, 920.0f,         {470, 110, 1386, 140},     {470,  110, 1386, 140}},
    {  7, 920.0f / 7.0f,  {470, 110, 597,  140},     {1258, 110, 1386, 140}},
    { 11, 920.0f / 11.0f, {470, 110, 549,  140},     {1306, 110, 1385, 140}},  // 83.6 apart
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.groups);
    // The row is 920 px: the panel's 1024 less 104. The first tab begins 20 px inside the panel
    // plus its own 2 px gap, 448 + 22 = 470. With 7 groups the pitch is 131.43, so the first right
    // edge is 468 + 131.43 - 2 = 597.43, cut to 597.
    EXPECT_FLOAT_EQ(S::TabPitch(panel, c.groups), c.pitch);
    const RECT first = S::TabFor(panel, c.groups, 0);
    const RECT last = S::TabFor(panel, c.groups, c.groups - 1);
    EXPECT_EQ((std::vector<int32_t>{first.left, first.top, first.right, first.bottom}),
              (std::vector<int32_t>{c.first.left, c.first.top, c.first.right, c.first.bottom}));
    // In exact arithmetic the last tab ends at 468 + 920 - 2 = 1386 for any number of groups. With
    // 11 groups the expected edge is 1385, one pixel less, so rearranging the float sums in TabFor
    // can move this value.
    EXPECT_EQ((std::vector<int32_t>{last.left, last.top, last.right, last.bottom}),
              (std::vector<int32_t>{c.last.left, c.last.top, c.last.right, c.last.bottom}));
    // Each tab is the pitch less 2 px at either end, to the pixel's cut.
    EXPECT_NEAR(static_cast<float>(first.right - first.left), c.pitch - 4.0f, 1.0f);
  }
  EXPECT_EQ(S::TabPitch(panel, 0), 0.0f) << "no group: no tab and no division by zero";
  // The list lies 20 px inside the panel's left and bottom edges, starts 85 px below its top and
  // is 380 px wide. The details begin 10 px to its right and run to 20 px before the panel's right
  // edge.
  const RECT list = S::ListFor(panel);
  const RECT details = S::DetailsFor(panel);
  EXPECT_EQ((std::vector<int32_t>{list.left, list.top, list.right, list.bottom}),
            (std::vector<int32_t>{468, 145, 848, 1000}));
  EXPECT_EQ((std::vector<int32_t>{details.left, details.top, details.right, details.bottom}),
            (std::vector<int32_t>{858, 145, 1452, 800}))
      << "the details end at top + 740 on a tall panel";
  // The details end at the nearer of top + 740 and the panel's bottom less 20. Here the panel is
  // 740 high from 14 to 754, so the second limit wins with 734; on the tall panel above, 60 + 740
  // = 800 wins over 1000.
  const RECT small = S::PanelFor(1024, 768);
  EXPECT_EQ(S::DetailsFor(small).bottom, small.bottom - 20);
}

// --- The strips' colours ----------------------------------------------------------------------

TEST(NewPolicyStripColours, AffordabilityFollowsTheOptionAndSelectionShowsOnlyWhenAffordable) {
  const LibColor white = Strip::kAffordable, green = Strip::kAffordableHover;
  const LibColor red = Strip::kUnaffordable, lightRed = Strip::kUnaffordableHover;
  const LibColor grey = Strip::kSelected;
  // clang-format off
  const struct { bool option; int32_t points, cost; bool hover, selected; bool affordable; LibColor colour; } kCases[] = {
    // option points cost  hover  selected  affordable colour
    {true,   10,   10,   false, false,     true,      white},
    {true,   10,   10,   true,  false,     true,      green},
    {true,   10,   10,   false, true,      true,      grey},
    {true,   10,   10,   true,  true,      true,      grey},
    {true,   9,    10,   false, false,     false,     red},
    {true,   9,    10,   true,  false,     false,     lightRed},
    {true,   9,    10,   false, true,      false,     red},       // shown, never grey
    {true,   9,    10,   true,  true,      false,     lightRed},
    {false,  9,    10,   false, false,     true,      white},     // the option off: all affordable
    {false,  9,    10,   true,  false,     true,      green},
    {false,  9,    10,   false, true,      true,      grey},
    {false,  9,    10,   true,  true,      true,      grey},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.option << " " << c.points << "/" << c.cost << " hover "
                                    << c.hover << " selected " << c.selected);
    // The verdict is passed on to the colour, as one rule feeds the other: with the option on, 10
    // points cover a cost of 10 and 9 don't; with it off the points don't matter. Grey replaces
    // the affordable colours even under the mouse, but an unaffordable strip keeps its red whether
    // selected or not.
    const bool affordable = Strip::AffordableFor(c.option, c.points, c.cost);
    EXPECT_EQ(affordable, c.affordable);
    EXPECT_TRUE(Same(Strip::FrameColourFor(affordable, c.hover, c.selected), c.colour));
  }
}

// --- Which policies the list holds ---------------------------------------------------------

// The policy fixture's small country with its mod, in its mission
// "Testland". Its Economy: IncomeTax (10 to introduce), Casinos (8, allowed
// only in other missions), and the mod's second IncomeTax (1), read last.
class PolicyListContents : public ::testing::Test {
 protected:
  // Settings that name one mod folder, so the loaders read the fixture's mod after the base game.
  // That is what produces a second policy called IncomeTax.
  class ModSettings : public GSettings {
   public:
    std::vector<std::string> ModFolders() const override { return {"mods/extra"}; }
  };

  // The order matters. Settings and language go in before the caches are dropped, so what is read
  // next comes from the fixture; the mission is current before the policies are loaded and judged
  // for it.
  void SetUp() override {
    SetSettings(&settings_);
    GLanguageSpecificFilenames::SetLanguagesFolder("translations");
    GLanguageSpecificFilenames::SetDefaultLanguageId("English");
    GLanguageSpecificFilenames::SetLanguageId("English");
    ResetCaches();
    SIM_GetSimulation()->Release();
    SIM_GetMissionOptions()->SetDifficulty(0.5f);
    mission_.Load("data/missions/testland/testland.txt");
    // The manager is handed the address of a fixture member, so TearDown has to clear it before
    // the fixture is destroyed.
    SIM_GetMissions()->SetCurrent(&mission_);
    SIM_GetFinanceManager()->Initialise();
    // All four managers are filled before the first ResolveConnections, since a connection may
    // lead to something that a later manager creates.
    SIM_GetSimulation()->BuildNetwork([] {
      SIM_GetPolicyGroupManager()->Initialise();
      SIM_GetPolicyManager()->Initialise();
      SIM_GetSimValueManager()->Initialise();
      SIM_GetSituationsManager()->Initialise();
      SIM_GetPolicyManager()->ResolveConnections();
      SIM_GetSimValueManager()->ResolveConnections();
      SIM_GetSituationsManager()->ResolveConnections();
    });
  }
  // Undoes SetUp while the members still exist: the global settings pointer must let go of
  // settings_, and the last ResetCaches keeps the fixture's texts and configuration out of the
  // tests that follow.
  void TearDown() override {
    SIM_GetSimulation()->Release();
    SIM_GetMissions()->Clear();
    SIM_GetFinanceManager()->Initialise();
    GLanguageSpecificFilenames::SetDefaultLanguageId("");
    GLanguageSpecificFilenames::SetLanguageId("");
    SetSettings(nullptr);
    ResetCaches();
  }
  // Drops what was read from files: slider configurations, translations and the simulation's
  // configuration. It runs at both ends of a test because other tests in the same program read
  // these from other folders.
  static void ResetCaches() {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    GTranslation::Close();
    SIM_GetSimConfig()->Reset();
  }
  // Gives one policy for a name, so it can't tell the two IncomeTax policies apart; the test below
  // walks the whole list for those.
  static SIM_Policy* Policy(const std::string& name) {
    return SIM_GetPolicyManager()->GetPolicy(name);
  }
  static SIM_PolicyGroup* Group(const std::string& name) {
    return SIM_GetPolicyGroupManager()->GetGroupByName(name);
  }

  // Declared first, so the working directory is changed before the other members and SetUp, and
  // changed back after TearDown. The relative paths in this fixture depend on it.
  testsupport::ScopedWorkingDir root_{testsupport::FixturePath("policies")};
  ModSettings settings_;
  SIM_Mission mission_;
};

TEST_F(PolicyListContents, AffordableFirstInTheGamesOrderNeverActiveDisallowedOrElsewhere) {
  const std::vector<SIM_Policy*>& all = SIM_GetPolicyManager()->GetPolicies();
  // The base game is read before the mod, so its IncomeTax is at the front and the other policy of
  // that name is the mod's. The assertions on name and cost guard the table, whose points are
  // chosen around costs of 10 and 1.
  SIM_Policy* baseTax = all.front();
  SIM_Policy* modTax = nullptr;
  for (SIM_Policy* policy : all)
    if (policy->GetName() == "IncomeTax" && policy != baseTax) modTax = policy;
  ASSERT_EQ(baseTax->GetName(), "IncomeTax");
  ASSERT_NE(modTax, nullptr);
  ASSERT_EQ(baseTax->GetIntroduceCost(), 10);
  ASSERT_EQ(modTax->GetIntroduceCost(), 1);
  SIM_PolicyGroup* economy = Group("Economy");
  ASSERT_NE(economy, nullptr);
  ASSERT_NE(Policy("Casinos"), nullptr);
  // Casinos must exist and be disallowed; otherwise its absence from the expected lists would
  // prove nothing.
  ASSERT_FALSE(Policy("Casinos")->IsAllowed());
  enum Which { BASE, MOD };
  // clang-format off
  const struct { const char* what; int32_t points; bool baseActive; std::vector<Which> listed; } kCases[] = {
    {"both dear: the game's order",                 0,  false, {BASE, MOD}},
    {"only the mod's affordable: it comes first",   5,  false, {MOD, BASE}},
    {"a cost equal to the points is affordable",    10, false, {BASE, MOD}},
    {"one point short is not",                      9,  false, {MOD, BASE}},
    {"a policy in force is never listed",           99, true,  {MOD}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.baseActive) baseTax->ForceImplemented(1.0f);
    std::vector<SIM_Policy*> expected;
    for (Which w : c.listed) expected.push_back(w == BASE ? baseTax : modTax);
    // Comparing whole vectors checks order and membership together, so a listed Casinos would fail
    // every case. With 9 points the mod's tax (1) is affordable and the base one (10) is not, so
    // MOD leads; with 0 or 10 both fall on the same side and keep the game's order.
    EXPECT_EQ(GUI_PolicyList::IntroduciblePolicies(economy, c.points), expected);
    // Withdrawn again so that the policy's state doesn't leak into a case added after this one.
    if (c.baseActive) baseTax->Cancel();
  }
  for (SIM_Policy* policy : GUI_PolicyList::IntroduciblePolicies(Group("Transport"), 99))
    EXPECT_EQ(policy->GetGroup(), Group("Transport")) << "another ministry's policy listed";
}

// --- The panel's lines ----------------------------------------------------------------------

TEST(NewPolicyDetailsLines, TheLinesAndTheButtonFollowTheFiguresAtSetPolicy) {
  // The real texts are read from the source tree. Closing the translations first drops any loaded
  // from another folder, and closing them at the end does the same for the next test.
  testsupport::ScopedWorkingDir root(VELMORANT_SOURCE_DIR);
  GTranslation::Close();
  const std::string quarters = T("NEWPOLICY_QUARTERS");
  const std::string quarter = T("NEWPOLICY_QUARTER");
  const std::string none = T("NEWPOLICY_NONE");
  const std::string yes = "NEWPOLICY_BUTTON_IMPLEMENT";
  const std::string no = "NEWPOLICY_BUTTON_CANTIMPLEMENT";
  // No mission: the money shows as plain whole numbers.
  // clang-format off
  const struct { const char* what; D::Facts facts; D::Lines lines; } kCases[] = {
    //                                            delay option cost points  cost lo/hi     income lo/hi       delay                capital   costs       income    enabled key rows
    {"points equal to the cost: enabled",        {4,    true,  12,  12,     4.7f,  10.2f,  0.0f,  0.4f},     {"4 " + quarters,    "12 / 12", "4 - 10",   none,     true,  yes, 4}},
    {"one point short: disabled, relabelled",    {4,    true,  12,  11,     4.7f,  10.2f,  0.0f,  0.4f},     {"4 " + quarters,    "12 / 11", "4 - 10",   none,     false, no,  4}},
    {"the option off: three rows, enabled",      {0,    false, 12,  0,      0.9f,  0.0f,   2.0f,  -3.5f},    {"0 " + quarters,    "",        none,       "2 - -3", true,  yes, 3}},
    {"one quarter takes the singular",           {1,    true,  3,   9,      4.7f,  10.2f,  0.0f,  0.4f},     {"1 " + quarter,     "3 / 9",   "4 - 10",   none,     true,  yes, 4}},
    {"a long delay and a negative one",          {-2,   true,  0,   -5,     1.0f,  1.0f,   1.0f,  1.0f},     {"-2 " + quarters,   "0 / -5",  "1 - 1",    "1 - 1",  false, no,  4}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Money is cut towards zero before it is judged and written: 4.7 and 10.2 give "4 - 10", 0.0
    // and 0.4 both become 0 and give the "none" text, and 2.0 and -3.5 give "2 - -3", in the order
    // given, not sorted. Only a delay of exactly 1 takes the singular. With the option off the
    // capital line is empty and the panel has three rows.
    const D::Lines lines = D::LinesFor(c.facts);
    EXPECT_EQ(lines.delay, c.lines.delay);
    EXPECT_EQ(lines.capital, c.lines.capital);
    EXPECT_EQ(lines.costs, c.lines.costs);
    EXPECT_EQ(lines.income, c.lines.income);
    EXPECT_EQ(lines.implementEnabled, c.lines.implementEnabled);
    EXPECT_EQ(lines.buttonKey, c.lines.buttonKey);
    EXPECT_EQ(lines.rows, c.lines.rows);
  }
  GTranslation::Close();
}

// --- On the default game ------------------------------------------------------------------

class NewPoliciesTest : public ::testing::Test {
 protected:
  // One game serves every test of the suite, so each test has to put back what it changes: the
  // points and option through TearDown, a policy by its own Cancel().
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
    points_ = SIM_GetPoliticalCapital()->GetPoints();
  }
  // The windows are released first; the static pointers are then cleared by hand so that the next
  // test doesn't take a deleted window for an open one. The option is erased rather than set to 0,
  // which brings back the absent state.
  void TearDown() override {
    GUI_GetWindowManager()->Release();
    S::PTheWindow = nullptr;
    GUI_PolicyDetails::PTheWindow = nullptr;
    SIM_GetPoliticalCapital()->SetPoints(points_);
    maptest::SuiteGame::game->Settings().options.erase(kCapitalOption);
  }
  static void Option(bool on) {
    maptest::SuiteGame::game->Settings().options[kCapitalOption] = on ? 1.0f : 0.0f;
  }
  static const std::vector<std::unique_ptr<SIM_PolicyGroup>>& Groups() {
    return SIM_GetPolicyGroupManager()->GetGroups();
  }
  // A group with at least two policies to introduce, the first of them.
  static SIM_PolicyGroup* BrowsableGroup() {
    // The points decide only the order of the list, not what is in it. 9999 is meant to make
    // everything affordable, which leaves the game's own order, so front() of the same call is a
    // stable choice. Gives null when no group has two such policies, which callers assert against.
    for (const auto& group : Groups())
      if (GUI_PolicyList::IntroduciblePolicies(group.get(), 9999).size() >= 2) return group.get();
    return nullptr;
  }
  static std::string ErrorsFile() { return maptest::SuiteGame::logs->Path() + "/debug/errors.txt"; }

  int32_t points_ = 0;
};

TEST_F(NewPoliciesTest, TheScreenOpensOnTheFirstGroupWithATabEachAndItsFirstPolicyShown) {
  S::Create();
  S* screen = S::PTheWindow;
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->Tabs.size(), Groups().size());
  for (size_t i = 0; i < Groups().size(); ++i)
    EXPECT_EQ(screen->Tabs[i]->PGroup, Groups()[i].get());
  EXPECT_EQ(screen->PCurrentGroup, Groups().front().get());
  // Worked out with the points the screen itself saw at Create(), because the order, and so the
  // first policy shown, depends on them.
  const std::vector<SIM_Policy*> listed = GUI_PolicyList::IntroduciblePolicies(
      Groups().front().get(), SIM_GetPoliticalCapital()->GetPoints());
  ASSERT_EQ(screen->PPolicyList->Strips().size(), listed.size());
  // The first group may have nothing to introduce; then there is no first policy to compare with.
  if (!listed.empty()) {
    EXPECT_EQ(screen->PDetails->PPolicy, listed.front());
  }
  EXPECT_TRUE(screen->BModal);
  EXPECT_TRUE(screen->BFullScreen);
}

TEST_F(NewPoliciesTest, AGroupWithNothingToIntroduceKeepsThePanelOnThePreviousPolicy) {
  SIM_PolicyGroup* browsable = BrowsableGroup();
  ASSERT_NE(browsable, nullptr);
  S::Create();
  S* screen = S::PTheWindow;
  // The screen opens on the first group, which may be empty. Moving to a browsable one makes sure
  // the panel holds a policy that it can then keep.
  screen->SetCurrentGroup(browsable);
  SIM_Policy* shown = screen->PDetails->PPolicy;
  ASSERT_NE(shown, nullptr);
  // A ministry of nothing: a group no policy belongs to.
  SIM_PolicyGroup empty;
  screen->SetCurrentGroup(&empty);
  EXPECT_TRUE(screen->PPolicyList->Strips().empty());
  EXPECT_TRUE(screen->PPolicyList->Shown().empty());
  EXPECT_FALSE(screen->PPolicyList->PScrollBar->BVisible);
  EXPECT_EQ(screen->PDetails->PPolicy, shown);
}

TEST_F(NewPoliciesTest, WithoutAGroupTheListIsEmptyAndSaysSoOnce) {
  S::Create();
  S* screen = S::PTheWindow;
  // Counted after Create(), so that only the three calls below can add to the difference: three
  // null groups, one line in the log.
  const int before = CountIn(ErrorsFile(), "PGroup");
  for (int k = 0; k < 3; ++k) screen->SetCurrentGroup(nullptr);
  EXPECT_TRUE(screen->PPolicyList->Strips().empty());
  EXPECT_EQ(CountIn(ErrorsFile(), "PGroup") - before, 1);
}

TEST_F(NewPoliciesTest, ThePanelsButtonAndCapitalLineAreFixedAtSetPolicyAndKeepTheirSize) {
  SIM_PolicyGroup* group = BrowsableGroup();
  ASSERT_NE(group, nullptr);
  SIM_Policy* policy = GUI_PolicyList::IntroduciblePolicies(group, 9999).front();
  const int32_t cost = policy->GetIntroduceCost();
  // Set before the panel is given the policy, since the capital line and the button's state are
  // worked out in SetPolicy.
  Option(true);
  S::Create();
  D* details = S::PTheWindow->PDetails;
  // clang-format off
  const struct { int32_t points; bool enabled; const char* key; } kCases[] = {
    {cost,     true,  "NEWPOLICY_BUTTON_IMPLEMENT"},
    {cost - 1, false, "NEWPOLICY_BUTTON_CANTIMPLEMENT"},
  };
  // clang-format on
  std::vector<RECT> rects;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.points);
    SIM_GetPoliticalCapital()->SetPoints(c.points);
    details->SetPolicy(policy);
    EXPECT_EQ(details->PImplementButton->BEnabled, c.enabled);
    EXPECT_EQ(details->PImplementButton->LabelText, T(c.key));
    EXPECT_EQ(details->CapitalValue, std::to_string(cost) + " / " + std::to_string(c.points));
    // Kept for both labels: the two texts differ, but the button's left and right edges must not
    // move with them.
    rects.push_back(details->PImplementButton->Rect);
    // The points change; what the panel shows does not until the next policy.
    SIM_GetPoliticalCapital()->SetPoints(c.points + 100);
    // The extra 100 would turn the second case from one point short into affordable, so a button
    // that looked at the points again would be caught here.
    EXPECT_EQ(details->PImplementButton->BEnabled, c.enabled);
  }
  EXPECT_EQ(rects[0].left, rects[1].left);
  EXPECT_EQ(rects[0].right, rects[1].right);
}

TEST_F(NewPoliciesTest, BrowsingEveryGroupLeavesTheSimulationsRandomnessAlone) {
  // The first number after seeding with 77 is noted and the generator seeded again. If browsing
  // draws even one number from std::rand, the draw at the end is a later one of the sequence and
  // differs. The simulation's own generator is watched separately, by its position.
  std::srand(77);
  const int expectedRand = std::rand();
  std::srand(77);
  const int32_t position = GRandom::GetSimulationPosition();
  S::Create();
  for (const auto& group : Groups()) {
    S::PTheWindow->SetCurrentGroup(group.get());
    // The loop walks the list's own strips while it calls SetPolicy, so SetPolicy must not rebuild
    // the list.
    for (const auto& strip : S::PTheWindow->PPolicyList->Strips())
      S::PTheWindow->PDetails->SetPolicy(strip->PPolicy);
  }
  EXPECT_EQ(GRandom::GetSimulationPosition(), position);
  EXPECT_EQ(std::rand(), expectedRand);
}

TEST_F(NewPoliciesTest, TheEntryOpensTheScreenOnTheGroupAskedForOrTheFirst) {
  // Installs the opener entries that the loop goes through; ReleasePoliciesScreens at the end
  // takes them out, so later tests don't find this one still registered.
  RegisterPoliciesScreens(nullptr);
  ASSERT_TRUE(GUI_Host::HasOpener(GUI_Host::OPENER_NEWPOLICIES));
  const struct {
    SIM_PolicyGroup* asked;
    SIM_PolicyGroup* current;
  } kCases[] = {{nullptr, Groups().front().get()}, {Groups().back().get(), Groups().back().get()}};
  for (const auto& c : kCases) {
    // The group travels as an integer made from its address, and null becomes 0, which stands for
    // the first group. Nothing is released between the cases, so the second request arrives while
    // the first screen is open and must still end on the group asked for.
    GUI_WindowBase* opened =
        GUI_Host::OpenWindow(GUI_Host::OPENER_NEWPOLICIES, reinterpret_cast<uintptr_t>(c.asked));
    ASSERT_NE(S::PTheWindow, nullptr);
    EXPECT_EQ(opened, S::PTheWindow);
    EXPECT_EQ(S::PTheWindow->PCurrentGroup, c.current);
  }
  ReleasePoliciesScreens();
  EXPECT_FALSE(GUI_Host::HasOpener(GUI_Host::OPENER_NEWPOLICIES));
}

// Introducing: in force, paid for, logged as an introduction, the screen
// handed to the late deletion and the policy window asked for as new. The
// test has no map, so the missing ring is said once and nothing else
// stops.
TEST_F(NewPoliciesTest, ImplementIntroducesPaysLogsClosesAndAsksForTheNewPolicysWindow) {
  SIM_PolicyGroup* group = BrowsableGroup();
  ASSERT_NE(group, nullptr);
  SIM_Policy* policy = GUI_PolicyList::IntroduciblePolicies(group, 9999).front();
  Option(true);
  // Seven points more than the cost, so the remainder of 7 shows that exactly the cost was taken,
  // not that the points were emptied.
  SIM_GetPoliticalCapital()->SetPoints(policy->GetIntroduceCost() + 7);
  // Must be in place before Implement, as it notes the windows asked for through GUI_Host; the log
  // is compared below.
  maptest::EntryRecorder recorder;
  const int ringBefore = CountIn(ErrorsFile(), "GUI_PolicyGroupManager::PTheWindow");
  S::Create();
  S* screen = S::PTheWindow;
  screen->SetCurrentGroup(group);
  screen->PDetails->SetPolicy(policy);
  // Implement is a static button callback and gets its panel as an integer, so the test passes the
  // address as a press would.
  D::Implement(reinterpret_cast<uintptr_t>(screen->PDetails));
  EXPECT_TRUE(policy->IsActive());
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 7);
  const auto& events = SIM_GetChangelog()->GetEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().type, SIM_ChangeEvent::POLICY_INTRODUCED);
  EXPECT_EQ(events.back().name, policy->GetName());
  EXPECT_EQ(S::PTheWindow, nullptr);
  // The final 1 is the tab argument, which the policy entry reads as "new policy"; with 0 the
  // window would open as for a policy already in force.
  EXPECT_EQ(maptest::EntryRecorder::Log(),
            (std::vector<maptest::Opened>{
                {GUI_Host::OPENER_POLICY, reinterpret_cast<uintptr_t>(policy), 1}}));
  EXPECT_EQ(CountIn(ErrorsFile(), "GUI_PolicyGroupManager::PTheWindow") - ringBefore, 1);
  // The game is shared by the suite, so the policy is withdrawn again. TearDown puts back only the
  // points and the option.
  policy->Cancel();
}

// A panel that never showed a policy does nothing when its button is
// pressed.
TEST_F(NewPoliciesTest, ImplementWithNoPolicyShownDoesNothing) {
  maptest::EntryRecorder recorder;
  // Built on its own, without a screen and without SetPolicy, so it has no policy to introduce.
  // The second call passes 0, a null panel, which Implement must also accept.
  D alone;
  const size_t logged = SIM_GetChangelog()->GetEvents().size();
  D::Implement(reinterpret_cast<uintptr_t>(&alone));
  D::Implement(0);
  EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), logged);
  EXPECT_TRUE(maptest::EntryRecorder::Log().empty());
}

}  // namespace
