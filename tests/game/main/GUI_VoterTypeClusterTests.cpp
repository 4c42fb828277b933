// The voter-group cluster without a window: what a strip shows for its
// group's happiness now and last turn and for its share of the electorate,
// the strip's hover test, where the cluster puts its strips (a 22nd group
// included), which clicks it keeps from the map and what they reach, and
// its life as the game flow opens and closes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBars.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_WindowManager.h"
#include "MainScreens.h"
#include "MapTestSupport.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_Voter.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"

namespace {

using maptest::MouseAt;
using maptest::Place;

// A group of its own, outside any voter manager, with the happiness it has
// now and had a turn ago.
struct Group {
  explicit Group(const char* name, float now = 0.0f, float before = 0.0f) {
    type.SetName(name);
    type.SetGUIName(std::string("The ") + name);
    type.SetValue(now);
    type.SetHistory(1, before);
  }
  SIM_VoterType type;
};

// What a click reaches: the tutorial's notice through the host, and the
// windows asked for through the opener table, in one list.
class ClickHost : public GUI_Host {
 public:
  void NotifyTutorial(const std::string& name) override { heard.push_back(name); }
  std::vector<std::string> heard;
  maptest::OpenerLog openers{&heard};
};

using MapIcon = maptest::CountingIcon;

// The mouse, the gate and the registry as a frame leaves them; the logs in
// a folder of the test's own; no cluster left behind.
class ClusterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    // Windows let their children go only while the manager lives, as it
    // does whenever the game runs.
    GUI_GetWindowManager();
    ASSERT_TRUE(GUI_GetIconManager()->All.empty());
    Reset();
  }
  void TearDown() override {
    GUI_VoterTypeCluster::Close();
    GUI_GetWindowManager()->Release();
    Reset();
    GUI_SetHost(nullptr);
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
    GetDebug()->Shutdown();
  }
  static void Reset() { maptest::ResetMap(); }

  testsupport::TempDir logs_;
};

// --- What a strip shows ------------------------------------------------------------

TEST_F(ClusterTest, AStripShowsAnArrowPastATenthsChangeAndItsHappinessAsAHalfBar) {
  // The strip at (100, 100), 156 x 38: its bar runs from x 118 to 238,
  // y 123 to 133.
  struct Given {
    float now, before;
  };
  struct Expect {
    bool arrow;
    int32_t r, g;   // the arrow's colour
    float centreX;  // the arrow's centre
    bool mirrored;  // a fall points left
    float bar;      // the happiness bar's value
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                              now       before      arrow  r    g    centre  mirror  bar
    {"a rise of exactly a tenth shows no arrow",   { 0.1f,    0.0f},    {false, 0,   0,   0.0f,   false, 0.55f  }},
    {"a rise of 0.1001 shows a green arrow right", { 0.1001f, 0.0f},    {true,  6,   192, 248.0f, false, 0.55005f}},
    {"a fall of exactly a tenth shows no arrow",   {-0.1f,    0.0f},    {false, 0,   0,   0.0f,   false, 0.45f  }},
    {"a fall of 0.1001 shows a red arrow left",    {-0.1001f, 0.0f},    {true,  192, 6,   108.0f, true,  0.44995f}},
    {"an unhappy group: an empty bar",             {-1.0f,   -1.0f},    {false, 0,   0,   0.0f,   false, 0.0f   }},
    {"an indifferent group: half a bar",           { 0.0f,    0.0f},    {false, 0,   0,   0.0f,   false, 0.5f   }},
    {"a delighted group: a full bar",              { 1.0f,    1.0f},    {false, 0,   0,   0.0f,   false, 1.0f   }},
    {"a plunge from delight to despair",           {-1.0f,    1.0f},    {true,  192, 6,   108.0f, true,  0.0f   }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Group group("Young", c.given.now, c.given.before);
    GUI_VoterTypeStrip strip(&group.type);
    Place(strip, {100, 100, 256, 138});
    strip.Resize();
    const RECT bar = strip.PHappinessBar->Rect;
    EXPECT_EQ(std::vector<int32_t>({bar.left, bar.top, bar.right, bar.bottom}),
              std::vector<int32_t>({118, 123, 238, 133}));
    EXPECT_FLOAT_EQ(strip.PHappinessBar->Value, c.expect.bar);
    EXPECT_EQ(strip.BArrowShown, c.expect.arrow);
    if (!c.expect.arrow) continue;
    EXPECT_EQ(strip.ArrowColour.r, c.expect.r);
    EXPECT_EQ(strip.ArrowColour.g, c.expect.g);
    EXPECT_EQ(strip.ArrowColour.b, 6);
    EXPECT_FLOAT_EQ(strip.Arrow.GetCenterX(), c.expect.centreX);
    EXPECT_FLOAT_EQ(strip.Arrow.GetCenterY(), 128.0f);
    EXPECT_FLOAT_EQ(strip.Arrow.Width, 10.0f);
    // Mirrored, the left corners take the picture's right edge.
    EXPECT_EQ(
        strip.Arrow.Verts[BaseSprite::TOP_LEFT].u > strip.Arrow.Verts[BaseSprite::TOP_RIGHT].u,
        c.expect.mirrored);
  }
}

TEST_F(ClusterTest, AStripWhoseGroupTurnsRoundPointsItsArrowTheOtherWay) {
  // Taken again on a resize, a rise after a fall must not keep the mirror.
  Group group("Young", -0.5f, 0.0f);
  GUI_VoterTypeStrip strip(&group.type);
  Place(strip, {100, 100, 256, 138});
  strip.Resize();
  ASSERT_TRUE(strip.BArrowShown);
  group.type.SetValue(0.5f);
  strip.Refresh();
  EXPECT_TRUE(strip.BArrowShown);
  EXPECT_EQ(strip.ArrowColour.g, 192);
  EXPECT_LT(strip.Arrow.Verts[BaseSprite::TOP_LEFT].u, strip.Arrow.Verts[BaseSprite::TOP_RIGHT].u);
  group.type.SetValue(0.05f);
  strip.Refresh();
  EXPECT_FALSE(strip.BArrowShown);
}

TEST_F(ClusterTest, TheShareBarIsTheStripsWidthTimesTheGroupsShareOfTwoThousand) {
  // clang-format off
  const struct { const char* what; int members; float width; } kCases[] = {
    //                                      members  width
    {"a group nobody belongs to",           0,       0.0f  },
    {"a quarter of the electorate",         500,     39.0f },
    {"everyone",                            2000,    156.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Group group("Everyone");
    std::vector<std::unique_ptr<SIM_Voter>> voters;
    for (int i = 0; i < c.members; ++i) {
      voters.push_back(std::make_unique<SIM_Voter>());
      group.type.AddMember(voters.back().get());
    }
    GUI_VoterTypeStrip strip(&group.type);
    Place(strip, {100, 100, 256, 138});
    strip.Resize();
    EXPECT_FLOAT_EQ(strip.ShareBar.Width, c.width);
    // From the strip's left edge, the strip's height.
    EXPECT_FLOAT_EQ(strip.ShareBar.Verts[BaseSprite::TOP_LEFT].x, 100.0f);
    EXPECT_FLOAT_EQ(strip.ShareBar.Verts[BaseSprite::BOTTOM_RIGHT].x, 100.0f + c.width);
    EXPECT_FLOAT_EQ(strip.ShareBar.Verts[BaseSprite::TOP_LEFT].y, 100.0f);
    EXPECT_FLOAT_EQ(strip.ShareBar.Verts[BaseSprite::BOTTOM_RIGHT].y, 138.0f);
  }
}

TEST_F(ClusterTest, AStripIsNamedAfterItsGroupAndShowsTheGroupsName) {
  Group group("Retired");
  GUI_VoterTypeStrip strip(&group.type);
  Place(strip, {100, 100, 256, 138});
  strip.Resize();
  EXPECT_EQ(strip.Name, "VOTERSTRIP_Retired");
  EXPECT_EQ(strip.PNeuron, &group.type);
  EXPECT_EQ(group.type.GetMapIcon(), &strip);
  EXPECT_TRUE(GUI_IsVoterStrip(&strip));
  // The frame of a lit strip reaches 16 pixels beyond it.
  EXPECT_EQ(std::vector<int32_t>({strip.FrameRect.left, strip.FrameRect.top, strip.FrameRect.right,
                                  strip.FrameRect.bottom}),
            std::vector<int32_t>({84, 84, 272, 154}));
  EXPECT_FALSE(strip.NameText.empty());
}

// --- The strip's hover test --------------------------------------------------------------

TEST_F(ClusterTest, AStripLightsAfterSixRestingFramesAnywhereOnItsRectangle) {
  struct Given {
    float x, y;
    int32_t rest;
    bool taken, noMouseOvers;
  };
  struct Expect {
    bool lit, connectorLit, hand;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                 x    y    rest taken  off      lit    conn   hand
    {"resting five frames is not yet enough",        {150, 120,   5, false, false}, {false, false, true }},
    {"the sixth frame lights strip and lines",       {150, 120,   6, false, false}, {true,  true,  true }},
    {"the rectangle's corner counts, not a disc",    {100, 100,  60, false, false}, {true,  true,  true }},
    {"the right edge is outside",                    {256, 120,  60, false, false}, {false, false, false}},
    {"a window over the strip took the mouse",       {150, 120,  60, true,  false}, {false, false, false}},
    {"mouse-overs off: only the hand",               {150, 120,  60, false, true }, {false, false, true }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Reset();
    Group group("Young");
    GUI_VoterTypeStrip strip(&group.type);
    Place(strip, {100, 100, 256, 138});
    strip.Resize();
    MouseAt(c.given.x, c.given.y, c.given.rest);
    GetInput()->MouseTaken = c.given.taken;
    if (c.given.noMouseOvers)
      GUI_GetFeatureManager()->SetFeatureEnabled(GUI_IconBase::kMouseOversFeature, false);
    const LibColor ringBefore = strip.CurrentRing;
    strip.UnHighlight();
    strip.Update();
    EXPECT_EQ(strip.BHighlighted, c.expect.lit);
    EXPECT_EQ(strip.PConnector->BHighlighted, c.expect.connectorLit);
    EXPECT_EQ(GUI_GetCursor()->GetCursorStyle() == GUI_Cursor::CURSOR_HAND, c.expect.hand);
    // A lit strip makes the rest of the map fade.
    EXPECT_EQ(!GUI_GetIconManager()->BNoHighlight, c.expect.lit);
    // A strip never takes the icons' hover ring.
    EXPECT_EQ(strip.CurrentRing.a, ringBefore.a);
  }
}

// --- The polls bar ------------------------------------------------------------------

TEST_F(ClusterTest, ThePollsBarShowsItsTooltipAfterTwentyRestingFramesAndTakesTheMouse) {
  struct Given {
    float x, y;
    int32_t rest;
    bool taken;
  };
  struct Expect {
    bool tooltip, hand, taken;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                               x    y   rest  taken    tip    hand   taken
    {"twenty resting frames are not yet enough",   {200, 10,  20,  false}, {false, true,  true }},
    {"the 21st shows the tooltip",                 {200, 10,  21,  false}, {true,  true,  true }},
    {"beside the bar nothing",                     {200, 40,  99,  false}, {false, false, false}},
    {"a window over the bar keeps it all",         {200, 10,  99,  true }, {false, false, true }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Reset();
    GUI_PollsBar bar;
    bar.SetPosition(0.0f, 0.0f, 480.0f, 27.0f);
    MouseAt(c.given.x, c.given.y, c.given.rest);
    GetInput()->MouseTaken = c.given.taken;
    bar.ProcessInput();
    EXPECT_EQ(bar.PTooltip->Alpha > 0.0f, c.expect.tooltip);
    EXPECT_EQ(GUI_GetCursor()->GetCursorStyle() == GUI_Cursor::CURSOR_HAND, c.expect.hand);
    // The map's icons under the bar get no hover test.
    EXPECT_EQ(GetInput()->MouseTaken, c.expect.taken);
  }
}

// --- The cluster ---------------------------------------------------------------------

TEST_F(ClusterTest, StripsGoThreeToARowAndATwentySecondGroupLiesOverThePollsBar) {
  std::vector<std::unique_ptr<Group>> groups;
  for (int i = 0; i < 22; ++i)
    groups.push_back(std::make_unique<Group>(("G" + std::to_string(i)).c_str()));
  GUI_VoterTypeCluster::Open();
  GUI_VoterTypeCluster* cluster = GUI_VoterTypeCluster::PTheWindow;
  ASSERT_NE(cluster, nullptr);
  for (auto& group : groups)
    cluster->Strips.push_back(std::make_unique<GUI_VoterTypeStrip>(&group->type));
  cluster->Resize();
  const RECT r = cluster->Rect;
  EXPECT_EQ(r.right - r.left, 480);
  const RECT bar = cluster->PPollsBar->Rect;
  EXPECT_EQ(std::vector<int32_t>({bar.left, bar.top, bar.right, bar.bottom}),
            std::vector<int32_t>({r.left, r.bottom - 27, r.right, r.bottom}));
  EXPECT_EQ(std::vector<int32_t>({cluster->FrameRect.left, cluster->FrameRect.top,
                                  cluster->FrameRect.right, cluster->FrameRect.bottom}),
            std::vector<int32_t>({r.left - 15, r.top - 15, r.right + 15, r.bottom + 15}));
  // clang-format off
  const struct { const char* what; size_t index; int32_t column, row; } kCases[] = {
    //                                            index column row
    {"the first group, top left",                 0,    0,     0},
    {"the third ends the first row",              2,    2,     0},
    {"the fourth starts the second row",          3,    0,     1},
    {"the 21st fills the seventh row",            20,   2,     6},
    {"the 22nd starts an eighth row",             21,   0,     7},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const RECT s = cluster->Strips[c.index]->Rect;
    const int32_t left = r.left + c.column * 160 + 2;
    const int32_t top = r.top + c.row * 42 + 2;
    EXPECT_EQ(std::vector<int32_t>({s.left, s.top, s.right, s.bottom}),
              std::vector<int32_t>({left, top, left + 156, top + 38}));
  }
  // The seventh row ends above the polls bar; the eighth overlaps it, and
  // the block keeps its size.
  EXPECT_LE(cluster->Strips[20]->Rect.bottom, bar.top);
  EXPECT_GT(cluster->Strips[21]->Rect.bottom, bar.top);
  EXPECT_EQ(cluster->Rect.bottom, r.bottom);
  // The strips read their groups as they go.
  GUI_VoterTypeCluster::Close();
}

TEST_F(ClusterTest, TheClusterKeepsEveryClickInsideItFromTheMap) {
  ClickHost host;
  GUI_SetHost(&host);
  Group young("Young");
  GUI_VoterTypeCluster::Open();
  GUI_VoterTypeCluster* cluster = GUI_VoterTypeCluster::PTheWindow;
  ASSERT_NE(cluster, nullptr);
  cluster->Strips.push_back(std::make_unique<GUI_VoterTypeStrip>(&young.type));
  cluster->Resize();
  const RECT r = cluster->Rect;
  const RECT strip = cluster->Strips[0]->Rect;
  // A map icon lies under the whole block and beyond it.
  MapIcon icon;
  Place(icon, {r.left - 1000, r.top - 1000, r.right + 1000, r.bottom + 1000});
  auto pointInStrip = [&] { return POINT{strip.left + 5, strip.top + 5}; };
  auto pointInGap = [&] { return POINT{r.right - 5, r.top + 100}; };
  auto pointOnBar = [&] { return POINT{r.left + 5, r.bottom - 5}; };
  auto pointOutside = [&] { return POINT{r.right + 50, r.top}; };
  // clang-format off
  const struct { const char* what; int which; const char* allowed; bool windowTook; std::vector<std::string> heard; int iconClicks; } kCases[] = {
    //                                                        which allowed             window heard                icon
    {"a strip: its group's window and the tutorial",            0, nullptr,       true,  {"VOTERSTRIP_Young", "votergroup:Young/0"}, 0},
    {"a strip the gate refuses: swallowed, nothing heard",      0, "POLLSBAR",    true,  {},                        0},
    {"the gap beside the strips: swallowed",                    1, nullptr,       true,  {},                        0},
    {"the polls bar: the voting intentions",                    2, nullptr,       true,  {"votingintentions"},      0},
    {"the polls bar the gate refuses: still swallowed",         2, "VOTERSTRIP_Young", true, {},                    0},
    {"outside the block: the map icon",                         3, nullptr,       false, {},                        1},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Reset();
    host.heard.clear();
    icon.clicks = 0;
    if (c.allowed) GUI_GetFeatureManager()->AddAllowedButton(c.allowed);
    const POINT p = c.which == 0   ? pointInStrip()
                    : c.which == 1 ? pointInGap()
                    : c.which == 2 ? pointOnBar()
                                   : pointOutside();
    MouseAt(static_cast<float>(p.x), static_cast<float>(p.y), 0);
    // The main screen's order: the windows, then the icons.
    const bool windowTook = GUI_GetWindowManager()->CheckClick();
    if (!windowTook) GUI_GetIconManager()->CheckClick();
    EXPECT_EQ(windowTook, c.windowTook);
    EXPECT_EQ(host.heard, c.heard);
    EXPECT_EQ(icon.clicks, c.iconClicks);
  }
  GUI_VoterTypeCluster::Close();
}

TEST_F(ClusterTest, TheGameFlowOpensOneClusterAtATimeAndClosingLeavesNoStrip) {
  RegisterMainScreens(nullptr);
  SIM_MainScreenPresenter* screens = SIM_GetMainScreenPresenter();
  GUI_WindowManager* manager = GUI_GetWindowManager();
  screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_VOTERTYPECLUSTER);
  GUI_VoterTypeCluster* first = GUI_VoterTypeCluster::PTheWindow;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager->Windows, std::vector<GUI_WindowBase*>{first});
  // It lets the map under it have the mouse, and the flow, not the
  // window manager's sweep, closes it.
  EXPECT_FALSE(first->BClaimsMouse);
  EXPECT_FALSE(first->BCloseOnRestart);
  // The polls bar is the cluster's child only, not a window of its own.
  EXPECT_EQ(first->Children, std::vector<GUI_WindowBase*>{first->PPollsBar});
  EXPECT_EQ(first->PPollsBar->Name, "POLLSBAR");

  screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_VOTERTYPECLUSTER);
  GUI_VoterTypeCluster* second = GUI_VoterTypeCluster::PTheWindow;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(manager->Windows, std::vector<GUI_WindowBase*>{second});

  // The other widgets are not the cluster's to close.
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_POLICYGROUPS);
  EXPECT_EQ(GUI_VoterTypeCluster::PTheWindow, second);
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_VOTERTYPECLUSTER);
  EXPECT_EQ(GUI_VoterTypeCluster::PTheWindow, nullptr);
  EXPECT_TRUE(manager->Windows.empty());
  // A second close finds nothing to close.
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_VOTERTYPECLUSTER);
  ReleaseMainScreens();
}

TEST_F(ClusterTest, StripsLeaveTheRegistryAndTheirGroupsWithTheCluster) {
  Group young("Young"), old("Old");
  MapIcon before;
  GUI_VoterTypeCluster::Open();
  GUI_VoterTypeCluster* cluster = GUI_VoterTypeCluster::PTheWindow;
  ASSERT_NE(cluster, nullptr);
  cluster->Strips.push_back(std::make_unique<GUI_VoterTypeStrip>(&young.type));
  cluster->Strips.push_back(std::make_unique<GUI_VoterTypeStrip>(&old.type));
  EXPECT_EQ(GUI_GetIconManager()->All.size(), 3u);
  EXPECT_EQ(young.type.GetMapIcon(), cluster->Strips[0].get());
  GUI_VoterTypeCluster::Close();
  EXPECT_EQ(GUI_GetIconManager()->All, std::vector<GUI_IconBase*>{&before});
  EXPECT_EQ(young.type.GetMapIcon(), nullptr);
  EXPECT_EQ(old.type.GetMapIcon(), nullptr);
  EXPECT_TRUE(GUI_GetIconConnectionManager()->AllConnectors.size() == 1u);
}

// Leaving a game from a button (game over, election night's main menu):
// the cluster is closed inside the button's dispatch, so its deletion waits,
// and the game's groups go before it. The strips let their groups go at the
// close, so the late deletion reads none of them.
TEST_F(ClusterTest, StripsLetTheirGroupsGoAtTheCloseWhenTheDeletionWaits) {
  auto young = std::make_unique<Group>("Young");
  GUI_VoterTypeCluster::Open();
  GUI_VoterTypeCluster* cluster = GUI_VoterTypeCluster::PTheWindow;
  ASSERT_NE(cluster, nullptr);
  cluster->Strips.push_back(std::make_unique<GUI_VoterTypeStrip>(&young->type));
  {
    GUI_WindowManager::Dispatch dispatch;
    GUI_VoterTypeCluster::Close();
    EXPECT_EQ(GUI_VoterTypeCluster::PTheWindow, nullptr);
    EXPECT_EQ(cluster->BKilled, 1);
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
    EXPECT_EQ(young->type.GetMapIcon(), nullptr);
    EXPECT_EQ(cluster->Strips[0]->PNeuron, nullptr);
    EXPECT_EQ(cluster->Strips[0]->PVoterType, nullptr);
    young.reset();
  }
  EXPECT_TRUE(GUI_GetWindowManager()->Windows.empty());
}

}  // namespace
