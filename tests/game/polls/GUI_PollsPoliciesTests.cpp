// The polls' policy-popularity tab without a window on screen: the columns
// and bubble widths by screen width, which bubbles a scroll position shows
// (a position left past the end by a cancellation brought back), how a
// popularity looks (circle size and colour, the truncated percentage),
// where a bubble's pieces lie, and on the default game the grid of every
// policy in force, most popular first, built again without a policy the
// policy window cancelled; a click asks the opener table for the policy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_PollsPolicies.h"
#include "GUI_PollsPopularity.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "RectExpect.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "TestSupport.h"

namespace {

using Tab = GUI_PollsPolicies;
using Bubble = GUI_PollsPopularity;

bool Same(const LibColor& a, const LibColor& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The polls window's panel rectangle on a screen of that size: its frame
// (1024, 1240 or 1500 wide; 740, 840 or 1040 high) centred, less the tab
// strip above and the margin below.
RECT PanelOn(int32_t width, int32_t height) {
  const int32_t halfWidth = width >= 1600 ? 750 : width >= 1280 ? 620 : 512;
  const int32_t halfHeight = height >= 1200 ? 520 : height >= 1000 ? 420 : 370;
  return {width / 2 - halfWidth, height / 2 - halfHeight + 50, width / 2 + halfWidth,
          height / 2 + halfHeight - 13};
}

// --- The grid -----------------------------------------------------------------------

TEST(PollsPoliciesLayoutTest, ColumnsAndBubbleWidthsFollowTheScreensWidth) {
  // clang-format off
  const struct { int32_t screen; bool wide; int32_t columns, bubbleWidth; } kCases[] = {
    // screen  wide   columns width
    {  1024,   false,  3,     321},
    {  1279,   false,  3,     321},  // the narrow frame still
    {  1280,   true,   4,     295},
    {  1500,   true,   5,     236},  // five columns, the frame still 1240 wide
    {  1600,   true,   5,     288},
    {  1920,   true,   5,     288},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.screen);
    const int32_t columns = Tab::ColumnsFor(c.wide, c.screen);
    EXPECT_EQ(columns, c.columns);
    const RECT panel = PanelOn(c.screen, 1080);
    const Tab::Arrangement a = Tab::ArrangementFor(panel, columns, 12, 0);
    EXPECT_EQ(a.columnWidth, c.bubbleWidth);
    ASSERT_EQ(a.bubbles.size(), 12u);
    // Left to right, then down a row of 95 px; the first row 40 px below
    // the panel's top, the grid 20 px in from its left edge.
    for (const Tab::Placement& p : a.bubbles) {
      const int32_t column = p.index % columns;
      const int32_t row = p.index / columns;
      const int32_t left = panel.left + 20 + column * c.bubbleWidth;
      const int32_t top = panel.top + 40 + row * 95;
      EXPECT_RECT(p.rect, {left, top, left + c.bubbleWidth, top + 95});
    }
  }
  // No polls window open: the narrow layout.
  EXPECT_EQ(Tab::ColumnsIn(nullptr), 3);
  EXPECT_RECT(Tab::BarFor({210, 170, 1710, 947}), {1665, 210, 1695, 937});
}

TEST(PollsPoliciesLayoutTest, AScrollPositionShowsItsRowsAndTheRowsThatFitAreCounted) {
  // The 1500 x 777 panel of a 1920 x 1080 screen holds seven whole rows
  // and the top of an eighth; five bubbles a row.
  const RECT panel = PanelOn(1920, 1080);
  ASSERT_EQ(panel.right - panel.left, 1500);
  ASSERT_EQ(panel.bottom - panel.top, 777);
  // clang-format off
  const struct { const char* what; int32_t bubbles, position; size_t placed; int32_t first, fitting, total, maxScroll, shownAt; } kCases[] = {
    //                                                    bubbles pos placed first fit total max shown
    {"no policy in force: nothing to show or scroll",        0,    0,    0,    -1,   0,   0,   0,   0},
    {"twelve bubbles in three rows",                         12,   0,   12,     0,   3,   3,   0,   0},
    {"eight rows: the eighth is cut by the foot",            40,   0,   40,     0,   7,   8,   1,   0},
    {"ten rows from the top",                                50,   0,   40,     0,   7,  10,   3,   0},
    {"ten rows scrolled to the end",                         50,   3,   35,    15,   7,  10,   3,   3},
    {"a negative position is the top",                       50,  -2,   40,     0,   7,  10,   3,   0},
    {"a cancellation left the position past the end",        35,   1,   35,     0,   7,   7,   0,   0},
    {"the end moved up a row",                               45,   3,   35,    10,   7,   9,   2,   2},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Tab::Arrangement a = Tab::ArrangementFor(panel, 5, c.bubbles, c.position);
    ASSERT_EQ(a.bubbles.size(), c.placed);
    EXPECT_EQ(a.fittingRows, c.fitting);
    EXPECT_EQ(a.totalRows, c.total);
    EXPECT_EQ(a.maxScroll, c.maxScroll);
    EXPECT_EQ(a.position, c.shownAt);
    if (a.bubbles.empty()) continue;
    EXPECT_EQ(a.bubbles.front().index, c.first);
    EXPECT_EQ(a.bubbles.front().rect.top, panel.top + 40);
    for (size_t k = 0; k < a.bubbles.size(); ++k) {
      EXPECT_EQ(a.bubbles[k].index, c.first + static_cast<int32_t>(k));
      // No bubble starts below the panel; only the last row may be cut.
      EXPECT_LE(a.bubbles[k].rect.top, panel.bottom);
    }
  }
  // A panel narrower than its margins has columns of no width, not
  // negative ones.
  EXPECT_EQ(Tab::ArrangementFor({0, 0, 40, 500}, 3, 6, 0).columnWidth, 0);
}

// --- A bubble -----------------------------------------------------------------------

TEST(PollsPopularityLookTest, TheCircleGrowsAwayFromAnEvenSplitAndTakesItsColour) {
  const LibColor red = Bubble::kUnpopularColour;
  const LibColor green = Bubble::kPopularColour;
  const LibColor grey = Bubble::kSplitColour;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // clang-format off
  const struct { const char* what; float popularity; float circle; LibColor colour; } kCases[] = {
    //                                              p        circle   colour
    {"exactly 0.33 is red",                         0.33f,   65.68f,  red},
    {"just above 0.33 is grey",                     0.34f,   64.64f,  grey},
    {"an even split: the smallest circle, grey",    0.5f,    48.0f,   grey},
    {"just below 0.66 is grey",                     0.65f,   63.6f,   grey},
    {"exactly 0.66 is green",                       0.66f,   64.64f,  green},
    {"nobody in favour: the largest circle",        0.0f,    100.0f,  red},
    {"everybody in favour: the largest circle",     1.0f,    100.0f,  green},
    {"above 1 is held to 1",                        1.5f,    100.0f,  green},
    {"below 0 is held to 0",                       -0.2f,    100.0f,  red},
    {"no number is an even split",                  nan,     48.0f,   grey},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Bubble::Look look = Bubble::LookFor(c.popularity);
    EXPECT_NEAR(look.circle, c.circle, 1e-3f);
    EXPECT_NEAR(look.icon, 0.75f * c.circle, 1e-3f);
    EXPECT_TRUE(Same(look.colour, c.colour));
  }
}

TEST(PollsPopularityLookTest, ThePercentageIsTruncatedNotRounded) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // clang-format off
  const struct { float popularity; int32_t percent; } kCases[] = {
    {0.669f, 66}, {0.999f, 99}, {0.5f, 50}, {0.33f, 33}, {1.0f, 100}, {0.0f, 0},
    {0.004f, 0}, {1.3f, 100}, {-0.1f, 0}, {nan, 50},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.popularity);
    EXPECT_EQ(Bubble::Percent(c.popularity), c.percent);
  }
  EXPECT_EQ(Bubble::PopularityText("In favour", 0.669f), "In favour: 66%");
  EXPECT_EQ(Bubble::PopularityText("", 1.0f), ": 100%");
}

TEST(PollsPopularityLookTest, TheCircleSitsLeftAndTheTextsRightOfIt) {
  // A bubble of the five-column grid at 1920 x 1080.
  const RECT bubble = {230, 210, 518, 305};
  const Bubble::Geometry g = Bubble::GeometryFor(bubble);
  EXPECT_FLOAT_EQ(g.centreX, 290.0f);
  EXPECT_FLOAT_EQ(g.centreY, 257.5f);
  EXPECT_RECT(g.background, {232, 212, 516, 303});
  EXPECT_FLOAT_EQ(g.textX, 350.0f);
  EXPECT_FLOAT_EQ(g.nameY, 220.0f);
  EXPECT_FLOAT_EQ(g.popularityY, 275.0f);
  EXPECT_EQ(g.textWidth, 158);
  // The largest circle (100 px) stays left of the texts; it is taller
  // than the 95-px row by 2.5 px above and below.
  EXPECT_LE(g.centreX + 50.0f, g.textX);
}

// --- The tab on the default game ----------------------------------------------------

// The default game's first mission, one new game for the suite; the tab
// laid out on the panel of a 1920 x 1080 screen.
class PollsPoliciesGameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
    maptest::ResetMap();
    maptest::MouseAt(0.0f, 0.0f, 0);
    const RECT p = PanelOn(1920, 1080);
    tab_ = std::make_unique<Tab>();
    tab_->SetPosition(static_cast<float>(p.left), static_cast<float>(p.top),
                      static_cast<float>(p.right), static_cast<float>(p.bottom));
  }
  void TearDown() override {
    tab_.reset();
    GUI_GetWindowManager()->Release();
    maptest::ResetMap();
  }

  static std::vector<SIM_Policy*> InForce() {
    std::vector<SIM_Policy*> policies;
    for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies())
      if (policy->IsActive()) policies.push_back(policy);
    return policies;
  }
  std::vector<SIM_Policy*> Shown() const {
    std::vector<SIM_Policy*> order;
    for (const auto& bubble : tab_->Bubbles()) order.push_back(bubble->PPolicy);
    return order;
  }
  // Most popular first; equal ones in the policy manager's order.
  static void ExpectSorted(const std::vector<SIM_Policy*>& order) {
    const std::vector<SIM_Policy*>& all = SIM_GetPolicyManager()->GetPolicies();
    auto place = [&](SIM_Policy* p) { return std::find(all.begin(), all.end(), p) - all.begin(); };
    for (size_t k = 1; k < order.size(); ++k) {
      const float before = order[k - 1]->GetPopularity();
      const float after = order[k]->GetPopularity();
      EXPECT_GE(before, after) << order[k]->GetName();
      if (before == after) {
        EXPECT_LT(place(order[k - 1]), place(order[k]));
      }
    }
  }

  std::unique_ptr<Tab> tab_;
};

TEST_F(PollsPoliciesGameTest, EveryPolicyInForceGetsABubbleMostPopularFirst) {
  const std::vector<SIM_Policy*> inForce = InForce();
  ASSERT_GE(inForce.size(), 6u);
  tab_->Initialise();
  ASSERT_EQ(tab_->Bubbles().size(), inForce.size());
  const std::vector<SIM_Policy*> order = Shown();
  for (SIM_Policy* policy : inForce)
    EXPECT_NE(std::find(order.begin(), order.end(), policy), order.end()) << policy->GetName();
  ExpectSorted(order);
  // Each bubble shows what its policy's popularity is this turn.
  const std::string label = GTranslation::GetString(Bubble::kLabelKey);
  ASSERT_NE(label, Bubble::kLabelKey) << "the table has the text";
  for (const auto& bubble : tab_->Bubbles()) {
    EXPECT_FLOAT_EQ(bubble->Popularity, bubble->PPolicy->GetPopularity());
    EXPECT_EQ(bubble->Text, Bubble::PopularityText(label, bubble->PPolicy->GetPopularity()));
    EXPECT_EQ(bubble->Name, bubble->PPolicy->GetGUIName());
  }
  EXPECT_NE(tab_->Title, Tab::kTitleKey) << "the table has the title";
  // Initialise laid the bar out; the next frame lays the grid out.
  EXPECT_RECT(tab_->PScrollBar->Rect, Tab::BarFor(tab_->Rect));
  EXPECT_TRUE(tab_->PScrollBar->Changed);
  tab_->ArrangeIcons();
  const Tab::Arrangement a =
      Tab::ArrangementFor(tab_->Rect, tab_->Columns(), static_cast<int32_t>(inForce.size()), 0);
  ASSERT_EQ(tab_->Shown().size(), a.bubbles.size());
  for (size_t k = 0; k < a.bubbles.size(); ++k) {
    const Bubble* bubble = tab_->Shown()[k];
    EXPECT_EQ(bubble, tab_->Bubbles()[static_cast<size_t>(a.bubbles[k].index)].get());
    EXPECT_RECT(bubble->Rect, a.bubbles[k].rect);
    EXPECT_EQ(bubble->PParent, tab_.get()) << "a shown bubble is a child";
    // Initialised where it stands: the circle's size and colour by its
    // popularity, centred 60 px in.
    const Bubble::Look look = Bubble::LookFor(bubble->Popularity);
    EXPECT_FLOAT_EQ(bubble->Circle.Width, look.circle);
    EXPECT_FLOAT_EQ(bubble->Icon.Width, look.icon);
    EXPECT_FLOAT_EQ(bubble->Places.centreX, static_cast<float>(bubble->Rect.left + 60));
  }
  EXPECT_FLOAT_EQ(tab_->PScrollBar->ContentSize, static_cast<float>(a.totalRows));
  EXPECT_FLOAT_EQ(tab_->PScrollBar->VisibleSize, static_cast<float>(a.fittingRows));
  EXPECT_EQ(tab_->PScrollBar->MaxScrollPos, a.maxScroll);
}

TEST_F(PollsPoliciesGameTest, WithNoPolicyInForceTheGridIsEmptyAndHasNoRows) {
  const std::vector<SIM_Policy*> inForce = InForce();
  for (SIM_Policy* policy : inForce) policy->SetActive(false);
  tab_->Initialise();
  tab_->ArrangeIcons();
  for (SIM_Policy* policy : inForce) policy->SetActive(true);
  EXPECT_TRUE(tab_->Bubbles().empty());
  EXPECT_TRUE(tab_->Shown().empty());
  EXPECT_FLOAT_EQ(tab_->PScrollBar->ContentSize, 0.0f);
  EXPECT_EQ(tab_->PScrollBar->MaxScrollPos, 0);
  // The scroll bar is the tab's only child.
  EXPECT_EQ(tab_->Children, std::vector<GUI_WindowBase*>{tab_->PScrollBar});
}

TEST_F(PollsPoliciesGameTest, ABubbleClickAsksForItsPolicysWindow) {
  maptest::EntryRecorder entries;
  tab_->Initialise();
  tab_->ArrangeIcons();
  ASSERT_GE(tab_->Shown().size(), 2u);
  Bubble* second = tab_->Shown()[1];
  const RECT r = second->Rect;
  // Outside every bubble: nothing.
  EXPECT_FALSE(second->CheckClick(static_cast<float>(r.left - 5), static_cast<float>(r.top + 40)));
  EXPECT_TRUE(entries.Log().empty());
  const float x = static_cast<float>(r.left + r.right) / 2.0f;
  const float y = static_cast<float>(r.top + r.bottom) / 2.0f;
  maptest::MouseAt(x, y, 0);
  EXPECT_TRUE(tab_->CheckClick(x, y));
  EXPECT_EQ(entries.Log(),
            (std::vector<maptest::Opened>{
                {GUI_Host::OPENER_POLICY, reinterpret_cast<uintptr_t>(second->PPolicy), 0}}));
  // Below the panel's foot, where a cut bubble does not show, a click
  // opens nothing.
  tab_->SetPosition(static_cast<float>(tab_->Rect.left), static_cast<float>(tab_->Rect.top),
                    static_cast<float>(tab_->Rect.right), static_cast<float>(r.top + 50));
  tab_->ArrangeIcons();
  entries.Log().clear();
  EXPECT_FALSE(second->CheckClick(x, static_cast<float>(r.top + 70)));
  EXPECT_TRUE(second->CheckClick(x, static_cast<float>(r.top + 30)));
  EXPECT_EQ(entries.Log().size(), 1u);
}

TEST_F(PollsPoliciesGameTest, ARefreshAfterACancellationDropsItsBubbleAndSortsTheRest) {
  tab_->Initialise();
  tab_->ArrangeIcons();
  const std::vector<SIM_Policy*> before = Shown();
  ASSERT_GE(before.size(), 3u);
  // A policy from the middle of the grid, cancelled as the policy window's
  // going cancels it.
  SIM_Policy* cancelled = nullptr;
  for (size_t k = 1; k + 1 < before.size() && !cancelled; ++k)
    if (before[k]->IsCancellable()) cancelled = before[k];
  ASSERT_NE(cancelled, nullptr);
  // The mouse had sounded over a bubble that is about to go.
  tab_->PLastHovered = tab_->Bubbles().front().get();
  const float implementation = cancelled->GetImplementation();
  cancelled->Cancel();
  ASSERT_FALSE(cancelled->IsActive());
  tab_->Refresh();
  std::vector<SIM_Policy*> expected = before;
  expected.erase(std::find(expected.begin(), expected.end(), cancelled));
  const std::vector<SIM_Policy*> after = Shown();
  cancelled->ForceImplemented(implementation);
  EXPECT_EQ(after, expected);
  ExpectSorted(after);
  EXPECT_EQ(tab_->PLastHovered, nullptr) << "no pointer into the old bubbles";
  for (const Bubble* bubble : tab_->Shown()) EXPECT_NE(bubble->PPolicy, cancelled);
  // Eight rows of five show at most, the last cut by the panel's foot.
  EXPECT_EQ(tab_->Shown().size(), std::min<size_t>(after.size(), 40));
}

}  // namespace
