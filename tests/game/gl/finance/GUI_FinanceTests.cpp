// The finance window in the real shell, full screen on the 1920 x 1080
// display, over the default game after two turns: opened from the control
// panel and the money box, its tabs switched and their pies grown again,
// a slice under the pointer (lit, at the full radius, its tooltip), a
// policy's slice and a situation's key row leading to their windows, the
// interest's slice and key row to the chart tab, the filler leading
// nowhere, a policy cancelled in its window taken off the open finance
// window, and the narrow and wide panels either side of 1600 px.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ChartKey.h"
#include "GUI_ControlPanel.h"
#include "GUI_Finance.h"
#include "GUI_FinanceChart.h"
#include "GUI_FinanceSummary.h"
#include "GUI_FinanceTabs.h"
#include "GUI_IconTextButton.h"
#include "GUI_NextTurn.h"
#include "GUI_PieChart.h"
#include "GUI_PieSegment.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_SituationDetails.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_SimulationConfig.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";
constexpr float kDegrees = 3.14159265f / 180.0f;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The middle of a slice, halfway out.
POINT Inside(const GUI_PieChart& pie, const GUI_PieSegment& s) {
  const float a = (s.StartAngle + s.EndAngle) * 0.5f * kDegrees;
  const float r = pie.Radius() * 0.5f;
  return {static_cast<int32_t>(std::lround(pie.CentreX() + r * std::sin(a))),
          static_cast<int32_t>(std::lround(pie.CentreY() - r * std::cos(a)))};
}

class FinanceScreenTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    capital_ = GetSettings()->GetOption(kCapitalOption);
    GetSettings()->SetOption(kCapitalOption, 0.0f);
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    for (int turn = 0; turn < 2; ++turn) {
      ASSERT_TRUE(game_->NextTurn());
      GUI_NextTurn::Close();
      game_->SettleTransition();
    }
    ParkMouse();
    game_->Frame(2);
  }
  void TearDown() override {
    GetSettings()->SetOption(kCapitalOption, capital_);
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }
  static void ResetCaches() {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetAchievements()->Release();
    GTranslation::Close();
    SIM_GetSimConfig()->Reset();
  }
  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }
  void MoveTo(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
  }
  void ClickAt(POINT at) {
    MoveTo(at);
    game_->ClickThroughTheLoop();
    game_->SettleTransition();
    game_->Frame(2);
  }
  void Escape() {
    guidrive::Key(SDL_SCANCODE_ESCAPE);
    game_->Frame();
    game_->SettleTransition();
    game_->Frame(2);
  }
  void OpenFromControlPanel() {
    ClickAt(Centre(
        GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_FINANCE]->Rect));
  }
  // The first slice of the pie standing for a neuron of that type.
  static GUI_PieSegment* SliceOf(const GUI_PieChart& pie, int32_t type) {
    for (const auto& s : pie.Segments())
      if (s->PNeuron && s->PNeuron->GetType() == type && s->PTooltip) return s.get();
    return nullptr;
  }

  std::unique_ptr<WindowedGame> game_;
  float capital_ = 0.0f;
};

TEST_F(FinanceScreenTest, TheControlPanelOpensTheExpensesAndTheTabsSwitchAndRegrow) {
  OpenFromControlPanel();
  GUI_Finance* window = GUI_Finance::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Tab, GUI_Finance::TAB_EXPENSES);
  EXPECT_TRUE(window->BWide);
  EXPECT_EQ(window->Places.panel.right - window->Places.panel.left, 1500);
  GUI_PieChart* pie = window->PExpenses->PPie;
  ASSERT_GE(pie->Segments().size(), 2u);

  // The largest slice under the pointer: lit, drawn whole, its tooltip up.
  GUI_PieSegment* largest = pie->Segments().front().get();
  ASSERT_NE(largest->PTooltip, nullptr);
  MoveTo(Inside(*pie, *largest));
  SDL_Delay(600);
  game_->Frame(20);
  EXPECT_TRUE(largest->BHighlighted);
  for (size_t k = 1; k < pie->Segments().size(); ++k)
    EXPECT_FALSE(pie->Segments()[k]->BHighlighted) << k;
  EXPECT_GT(largest->PTooltip->Alpha, 0.0f);
  ASSERT_FALSE(largest->PTooltip->Lines.empty());
  const std::string tip = largest->PTooltip->Lines.front();
  EXPECT_EQ(tip.rfind(largest->SegmentName, 0), 0u) << tip;
  EXPECT_NE(tip.find("%)"), std::string::npos) << tip;
  EXPECT_TRUE(game_->SavePicture("finance-expenses", game_->Look()));

  // The income tab: shown alone, its pie growing again from the centre.
  ClickAt(Centre(window->PTabButtons[GUI_Finance::TAB_INCOME]->Rect));
  ASSERT_EQ(GUI_Finance::PTheWindow, window);
  EXPECT_EQ(window->Tab, GUI_Finance::TAB_INCOME);
  EXPECT_FALSE(window->PExpenses->BVisible);
  EXPECT_TRUE(window->PIncome->BVisible);
  EXPECT_TRUE(window->PTabButtons[GUI_Finance::TAB_INCOME]->Toggled);
  EXPECT_FALSE(window->PTabButtons[GUI_Finance::TAB_EXPENSES]->Toggled);
  ParkMouse();
  SDL_Delay(800);
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("finance-income", game_->Look()));
  // Back to the expenses: the pie starts over (its timers restarted), so
  // its timer counts no more than the time since the click began; one run
  // on from before would count the income tab's time as well.
  const auto beforeTheClick = std::chrono::steady_clock::now();
  ClickAt(Centre(window->PTabButtons[GUI_Finance::TAB_EXPENSES]->Rect));
  const double sinceTheClick = std::chrono::duration<double, std::milli>(
                                   std::chrono::steady_clock::now() - beforeTheClick)
                                   .count();
  EXPECT_TRUE(window->PExpenses->BVisible);
  EXPECT_LE(pie->Segments().front()->GrowTimer.Total, sinceTheClick);

  // The chart tab, and Escape closes the window.
  ClickAt(Centre(window->PTabButtons[GUI_Finance::TAB_CHART]->Rect));
  EXPECT_TRUE(window->PChart->BVisible);
  // The history chart fills the tab: its grid lies inside the panel.
  const RECT grid = window->PChart->Places().grid;
  const RECT& panel = window->Places.panel;
  EXPECT_GE(grid.left, panel.left);
  EXPECT_LE(grid.right, panel.right);
  EXPECT_GE(grid.top, window->Places.content.top);
  EXPECT_LE(grid.bottom, panel.bottom);
  EXPECT_GT(grid.right - grid.left, 0);
  ParkMouse();
  SDL_Delay(300);
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("finance-chart-tab", game_->Look()));
  Escape();
  EXPECT_EQ(GUI_Finance::PTheWindow, nullptr);
}

TEST_F(FinanceScreenTest, TheMoneyBoxOpensTheTabOfItsColumn) {
  GUI_FinanceSummary* money = GUI_TopStrip::PTheWindow->PFinanceSummary;
  ASSERT_NE(money, nullptr);
  // clang-format off
  const struct { int column; uint32_t tab; } kCases[] = {{0, 1}, {1, 0}, {2, 2}};
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.column);
    ClickAt(Centre(money->ClickRects[c.column]));
    ASSERT_NE(GUI_Finance::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Finance::PTheWindow->Tab, c.tab);
    Escape();
    ASSERT_EQ(GUI_Finance::PTheWindow, nullptr);
  }
}

TEST_F(FinanceScreenTest, SlicesAndKeyRowsLeadToWhatTheyStandFor) {
  OpenFromControlPanel();
  GUI_Finance* window = GUI_Finance::PTheWindow;
  ASSERT_NE(window, nullptr);
  GUI_PieChart* pie = window->PExpenses->PPie;

  // The filler leads nowhere.
  GUI_PieSegment* filler = pie->Segments().back().get();
  if (filler->PTooltip) {
    ClickAt(Inside(*pie, *filler));
    EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
    EXPECT_EQ(GUI_SituationDetails::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Finance::PTheWindow, window);
    EXPECT_EQ(window->Tab, GUI_Finance::TAB_EXPENSES);
  }

  // A policy's slice opens its window.
  GUI_PieSegment* policy = SliceOf(*pie, SIM_Neuron::NEURON_POLICY);
  ASSERT_NE(policy, nullptr);
  ClickAt(Inside(*pie, *policy));
  ASSERT_NE(GUI_PolicyDetails::PTheWindow, nullptr);
  EXPECT_EQ(GUI_PolicyDetails::PTheWindow->PPolicy, policy->PNeuron);
  Escape();
  ASSERT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
  ASSERT_EQ(GUI_Finance::PTheWindow, window);

  // A situation's key row opens its window, when one costs money.
  for (GUI_ChartKey* key : window->PExpenses->Keys) {
    const SIM_Neuron* n = key->PSegment->PNeuron;
    if (!n || n->GetType() != SIM_Neuron::NEURON_SITUATION) continue;
    ClickAt(Centre(key->Rect));
    ASSERT_NE(GUI_SituationDetails::PTheWindow, nullptr);
    Escape();
    break;
  }

  // The interest: its slice and its key row switch to the chart tab.
  GUI_PieSegment* interest = nullptr;
  GUI_ChartKey* interestKey = nullptr;
  for (GUI_ChartKey* key : window->PExpenses->Keys)
    if (key->PSegment->PNeuron && key->PSegment->PNeuron->GetName() == "_effectivedebt_") {
      interest = key->PSegment;
      interestKey = key;
    }
  ASSERT_NE(interest, nullptr) << "the default game carries a debt";
  EXPECT_EQ(interest->SegmentName, GTranslation::GetString("DEBT_INTEREST2"));
  if (interest->PTooltip) {
    ClickAt(Inside(*pie, *interest));
    EXPECT_EQ(window->Tab, GUI_Finance::TAB_CHART);
    GUI_Finance::SetTab(GUI_Finance::TAB_EXPENSES);
    game_->Frame(2);
  }
  ClickAt(Centre(interestKey->Rect));
  EXPECT_EQ(GUI_Finance::PTheWindow, window);
  EXPECT_EQ(window->Tab, GUI_Finance::TAB_CHART);
}

TEST_F(FinanceScreenTest, APolicyCancelledInItsWindowLeavesTheOpenFinanceWindow) {
  OpenFromControlPanel();
  GUI_Finance* window = GUI_Finance::PTheWindow;
  ASSERT_NE(window, nullptr);
  SIM_Policy* cancelled = nullptr;
  for (const auto& s : window->PExpenses->PPie->Segments()) {
    if (!s->PNeuron || s->PNeuron->GetType() != SIM_Neuron::NEURON_POLICY || !s->PTooltip) continue;
    auto* policy = static_cast<SIM_Policy*>(s->PNeuron);
    if (policy->IsCancellable()) {
      cancelled = policy;
      ClickAt(Inside(*window->PExpenses->PPie, *s));
      break;
    }
  }
  ASSERT_NE(cancelled, nullptr);
  GUI_PolicyDetails* details = GUI_PolicyDetails::PTheWindow;
  ASSERT_NE(details, nullptr);
  // What the confirmation's OK runs after the window's Cancel (the button
  // itself waits on political capital).
  GUI_PolicyDetails::CancelPolicy(0);
  game_->SettleTransition();
  game_->Frame(2);
  ASSERT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
  ASSERT_FALSE(cancelled->IsActive());
  ASSERT_EQ(GUI_Finance::PTheWindow, window) << "the finance window stays open";
  for (const auto& s : window->PExpenses->PPie->Segments()) EXPECT_NE(s->PNeuron, cancelled);
  for (const auto& item : window->PIncome->Items) EXPECT_NE(item.neuron, cancelled);
}

TEST_F(FinanceScreenTest, ThePanelIsNarrowAt1599PixelsAndWideAt1600) {
  // clang-format off
  const struct { int32_t width; bool wide; int32_t panel; } kCases[] = {
    {1599, false, 1024}, {1600, true, 1500},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.width);
    game_->ResizeWindow(c.width, 1000);
    game_->Frame(2);
    ASSERT_EQ(game_->Width(), c.width);
    OpenFromControlPanel();
    GUI_Finance* window = GUI_Finance::PTheWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->BWide, c.wide);
    EXPECT_EQ(window->Places.panel.right - window->Places.panel.left, c.panel);
    // Every key row lies inside the panel, right of the pie's disc.
    for (const GUI_ChartKey* key : window->PExpenses->Keys) {
      EXPECT_GE(key->Rect.left, window->Places.panel.left);
      EXPECT_LE(key->Rect.right, window->Places.panel.right);
      EXPECT_GE(key->Rect.top, window->Places.content.top);
      EXPECT_LE(key->Rect.bottom, window->Places.content.bottom - 40);
    }
    Escape();
  }
  game_->ResizeWindow(1920, 1080);
}

}  // namespace
