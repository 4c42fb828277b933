// The finance chart and the fundraising chart in the real shell, full
// screen on the 1920 x 1080 display, each in a plain framed window of its
// own where its screen will put it. The finance chart over the default
// game after a few turns: the grid, the lines (faded before the first
// turn, GDP on top), the key and the figure table, and the turn's change
// markers fanning out under the pointer; screens/finance-chart.png. The
// fundraising chart over the default game with the tests' campaign mod
// (tests/fixtures/campaign/stumpora): its lines revealed from the left
// over the first second on a stepped clock, the boxes and pies;
// screens/fundraising-chart.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../election/ElectionPanelWindow.h"
#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_FinanceChart.h"
#include "GUI_FundraisingChart.h"
#include "GUI_NextTurn.h"
#include "GUI_TimelineCollection.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowManager.h"
#include "PlatformCore.h"
#include "SIM_Changelog.h"
#include "SIM_FinanceManager.h"
#include "SIM_Fundraising.h"
#include "SIM_Gameplay.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_TutorialPresenter.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;

// The finance window's chart tab on the 1920 x 1080 screen: its 1024 x 740
// panel less the 50 px of tab buttons.
constexpr RECT kChartTab = {448, 220, 1472, 910};
// The fundraising tab's upper part in the campaign dialog's panel.
constexpr RECT kFundraising = {458, 230, 1462, 590};

int Distance(const Pixel& a, int r, int g, int b) {
  return std::abs(a.r - r) + std::abs(a.g - g) + std::abs(a.b - b);
}

// --- The finance chart -------------------------------------------------------------------

// The finance window's framed panel with the chart in its chart tab, as the
// window will hold it.
class ChartWindow : public GUI_WindowBase {
 public:
  ChartWindow() {
    Frame.SetTexture("window_background.dds");
    Frame.AddShadow();
    const RECT& p = electiontest::kPanel;
    SetPosition(static_cast<float>(p.left), static_cast<float>(p.top), static_cast<float>(p.right),
                static_cast<float>(p.bottom));
    Frame.SetPosition(Rect, 32.0f, true);
    PChart = new GUI_FinanceChart();
    AddChild(PChart);
    PChart->Initialise(kChartTab);
  }
  void Draw() override {
    if (!BVisible) return;
    Frame.Draw();
    DrawChildren();
  }

  GUI_WindowBackground Frame;
  GUI_FinanceChart* PChart = nullptr;  // a child
};

// Writes down the tutorial events started.
class TutorialLog : public SIM_TutorialPresenter {
 public:
  void StartTutorial(const std::string& name) override { started.push_back(name); }
  std::vector<std::string> started;
};

class FinanceChartWindowTest : public electiontest::ElectionWindowTest {
 protected:
  void SetUp() override {
    ElectionWindowTest::SetUp();
    if (HasFatalFailure()) return;
    previous_ = SIM_GetTutorialPresenter();
    ASSERT_TRUE(game_->NewDefaultGame());
    for (int turn = 0; turn < 3; ++turn) {
      ASSERT_TRUE(game_->NextTurn());
      GUI_NextTurn::Close();
      game_->SettleTransition();
    }
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    // Three changes this turn, so its stack has something to fan out.
    const int32_t turn = SIM_GetGameplay()->GetCurrentTurn();
    const std::string policy = SIM_GetPolicyManager()->GetPolicies().front()->GetName();
    for (int k = 0; k < 3; ++k) {
      SIM_ChangeEvent entry;
      entry.type = SIM_ChangeEvent::POLICY_RAISED;
      entry.name = policy;
      entry.turn = turn;
      SIM_GetChangelog()->LoadEvent(entry);
    }
    SIM_SetTutorialPresenter(&tutorial_);
    auto* window = new ChartWindow();
    chart_ = window->PChart;
    Open(window);
    game_->Frame(2);
  }
  void TearDown() override {
    if (previous_) SIM_SetTutorialPresenter(previous_);
    ElectionWindowTest::TearDown();
  }

  // The closest any pixel within 3 px of the point comes to the colour.
  int Nearest(const std::vector<Pixel>& screen, V2 point, LibColor colour) const {
    int best = 1000;
    for (int32_t dy = -3; dy <= 3; ++dy)
      for (int32_t dx = -3; dx <= 3; ++dx)
        best = std::min(best, Distance(At(screen, static_cast<int32_t>(point.x) + dx,
                                          static_cast<int32_t>(point.y) + dy),
                                       colour.r, colour.g, colour.b));
    return best;
  }

  GUI_FinanceChart* chart_ = nullptr;  // the window's child
  TutorialLog tutorial_;
  SIM_TutorialPresenter* previous_ = nullptr;  // not owned
};

TEST_F(FinanceChartWindowTest, DrawsGridLinesKeyAndTableAndFansTheTurnsMarkers) {
  const int32_t turn = SIM_GetGameplay()->GetCurrentTurn();
  ASSERT_LT(turn, 19);
  // The chart's tutorial starts with its first frame, once.
  EXPECT_FALSE(chart_->FirstDraw());
  EXPECT_EQ(tutorial_.started, std::vector<std::string>{"Charts"});
  const GUI_FinanceChart::Layout& l = chart_->Places();
  std::vector<Pixel> screen = game_->Look();
  // The grid's fill between its lines, at its top left where no money
  // line reaches.
  EXPECT_LE(Distance(At(screen, l.grid.left + 5, l.grid.top + 8), 0xf3, 0xf3, 0xf3), 6);
  // The key's swatches in their lines' colours.
  for (int32_t k = 0; k < GUI_FinanceChart::kLineCount; ++k) {
    const LibColor c = GUI_FinanceChart::kLineColours[k];
    EXPECT_LE(
        Distance(At(screen, kChartTab.right - 180, kChartTab.top + 115 + 40 * k), c.r, c.g, c.b),
        12)
        << GUI_FinanceChart::kLineKeys[k];
  }
  // GDP lies on top: its latest point in full colour; on the fourth turn
  // its oldest quarters are the faded past.
  const LibColor gdp = GUI_FinanceChart::kLineColours[GUI_FinanceChart::LINE_GDP];
  const V2 latest = chart_->Points(GUI_FinanceChart::LINE_GDP)[GUI_FinanceChart::kPoints - 1];
  const V2 oldest = chart_->Points(GUI_FinanceChart::LINE_GDP)[0];
  EXPECT_LE(Nearest(screen, latest, gdp), 30);
  // Faded, the oldest point is far from the full colour (a faded pixel is
  // about 260 away); another line crossing it there, with its edges blended
  // into the fade, comes nearer (about 100 in the shipped game), but never
  // as near as the line's own full colour.
  EXPECT_GT(Nearest(screen, oldest, gdp), 60);

  // The mouse rests on this turn's stack: it fans out upwards.
  GUI_TimelineCollection* stack = chart_->Markers()[0];
  ASSERT_EQ(stack->Markers().size(), 3u);
  const RECT base = stack->BaseRect();
  ASSERT_TRUE(guidrive::MoveMouse((base.left + base.right) / 2, (base.top + base.bottom) / 2));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (stack->State() != GUI_TimelineCollection::OPEN && std::chrono::steady_clock::now() < end) {
    game_->Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(stack->State(), GUI_TimelineCollection::OPEN);
  // Let the top marker's tooltip come up.
  ASSERT_TRUE(
      guidrive::MoveMouse((base.left + base.right) / 2, stack->Markers()[2]->Rect.top + 20));
  game_->Frame(30);
  const float spread = GUI_TimelineCollection::StepFor(GUI_TimelineCollection::OPEN, 1.0f, 56.0f);
  EXPECT_NEAR(stack->Markers()[2]->Rect.top, base.top - 2.0f * spread, 1.0f);
  screen = game_->Look();
  EXPECT_TRUE(game_->SavePicture("finance-chart", screen));
}

// --- The fundraising chart ---------------------------------------------------------------

class FundraisingChartWindowTest : public electiontest::ElectionWindowTest {
 protected:
  void SetUp() override {
    ElectionWindowTest::SetUp();
    if (HasFatalFailure()) return;
    StartTheCampaignAfterATurn();
    if (HasFatalFailure()) return;
    // A term of money: ours growing to the latest turn, theirs shrinking.
    SIM_Fundraising* funds = SIM_GetFundraising();
    for (int32_t i = 0; i < SIM_Fundraising::kHistorySize; ++i) {
      funds->SetPlayerHistory(i, 40.0f - 2.0f * static_cast<float>(i));
      funds->SetOpponentHistory(i, 12.0f + 1.5f * static_cast<float>(i));
    }
    funds->SetPlayerFunds(40.0f);
    funds->SetPlayerDonations(10.0f);
    funds->SetOpponentFunds(12.0f);
    funds->SetOpponentDonations(6.0f);
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame();
    SetClockSource(&clock_);
    panel_ = new electiontest::PanelWindow<GUI_FundraisingChart>(kFundraising);
    Open(panel_);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    ElectionWindowTest::TearDown();
  }

  // Pixels of the player's line colour in the grid's columns from x0 to x1.
  int32_t GreenBetween(const std::vector<Pixel>& screen, int32_t x0, int32_t x1) const {
    const RECT& g = panel_->PTab->Places().grid;
    int32_t n = 0;
    for (int32_t y = g.top - 2; y <= g.bottom + 2; ++y)
      for (int32_t x = x0; x < x1; ++x) n += Distance(At(screen, x, y), 0x18, 0xc8, 0x18) < 40;
    return n;
  }

  testsupport::HandClock clock_;
  electiontest::PanelWindow<GUI_FundraisingChart>* panel_ = nullptr;  // the window manager's
};

TEST_F(FundraisingChartWindowTest, RevealsItsLinesFromTheLeftOverTheFirstSecond) {
  GUI_FundraisingChart* chart = panel_->PTab;
  const RECT& g = chart->Places().grid;
  const int32_t middle = (g.left + g.right) / 2;
  ASSERT_EQ(chart->PointCount(), 16);
  // The first frame starts the clock: nothing of the lines yet.
  game_->Frame();
  EXPECT_EQ(chart->LineSegmentsDrawn(), 0);
  std::vector<Pixel> screen = game_->Look();
  EXPECT_EQ(GreenBetween(screen, g.left, g.right), 0);

  // Half way: the left half shows, the right half not yet.
  clock_.AdvanceMs(500.0);
  game_->Frame();
  EXPECT_EQ(chart->LineSegmentsDrawn(), 30);
  screen = game_->Look();
  EXPECT_GT(GreenBetween(screen, g.left + 40, middle - 5), 100);
  EXPECT_EQ(GreenBetween(screen, middle + 5, g.right), 0);
  EXPECT_TRUE(game_->SavePicture("fundraising-chart-half", screen));

  // After a second the whole term.
  clock_.AdvanceMs(600.0);
  game_->Frame();
  screen = game_->Look();
  EXPECT_GT(GreenBetween(screen, middle + 5, g.right), 100);
  // The richer player's box on top, in green; the opponent's below in red.
  const GUI_FundraisingChart::Layout& l = chart->Places();
  EXPECT_LT(l.boxes[GUI_FundraisingChart::SIDE_PLAYER].top,
            l.boxes[GUI_FundraisingChart::SIDE_OPPONENT].top);
  const RECT& you = l.boxes[GUI_FundraisingChart::SIDE_PLAYER];
  const int32_t cx = (you.left + you.right) / 2;
  const int32_t cy = (you.top + you.bottom) / 2;
  // A quarter from donors: the members' slice from noon to nine o'clock,
  // the donors' from nine to noon.
  EXPECT_LE(Distance(At(screen, cx + 10, cy + 10), 32, 240, 32), 40);
  EXPECT_LE(Distance(At(screen, cx - 10, cy - 10), 16, 150, 16), 40);
  EXPECT_TRUE(game_->SavePicture("fundraising-chart", screen));
}

}  // namespace
