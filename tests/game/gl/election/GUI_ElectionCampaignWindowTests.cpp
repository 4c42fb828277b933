// Election night's campaign layout in the real shell, on the default game
// played with the tests' campaign mod (tests/fixtures/campaign/stumpora),
// opened by the flow and driven by events: the start button starts the
// count and the queue with it, a clock stepped at 60 frames a second runs
// both, the sidebar follows the count, figures leave the queue for the
// graph's columns and the last has landed when the count ends, and the
// tabs show only after the end. The breakdown tab then shows a card for
// every voter group. The pictures go to screens/election-campaign.png
// (mid-count) and screens/election-breakdown.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_ModSupport.h"
#include "ElectionPanelWindow.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ElectionResults.h"
#include "GUI_ElectionSidebar.h"
#include "GUI_ElectionVoterQueue.h"
#include "GUI_NextTurn.h"
#include "GUI_ResultsByType.h"
#include "GUI_ResultsGraph.h"
#include "GUI_ResultsProgress.h"
#include "PlatformCore.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_GameState.h"
#include "SIM_Presenter.h"
#include "SIM_VoterManager.h"
#include "TestSupport.h"

namespace {

using gltest::Pixel;
using Icon = GUI_ElectionVoterIcon;
using R = GUI_ElectionResults;
using Side = GUI_ElectionSidebar;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool Shown(const GUI_ButtonText* b) { return b->BVisible && b->BEnabled; }

int32_t Counted() {
  const SIM_ElectionResults* r = SIM_GetElectionResults();
  return r->GetPlayerVotes() + r->GetOppositionVotes() + r->GetAbstentions();
}

bool AnyTabShown(const R* screen) {
  for (const GUI_ButtonText* tab : screen->PTabButtons)
    if (Shown(tab)) return true;
  return false;
}

// The default game with the campaign on, after one turn (its report put
// away), its election night opened by the flow; the clock stepped by the
// test from the start button on.
class CampaignNightTest : public electiontest::ElectionWindowTest {
 protected:
  void SetUp() override {
    ElectionWindowTest::SetUp();
    if (HasFatalFailure()) return;
    StartTheCampaignAfterATurn();
    if (HasFatalFailure()) return;
    SIM_GetElections()->ProcessElection();
    screen_ = R::PTheWindow;
    ASSERT_NE(screen_, nullptr);
    tab_ = dynamic_cast<GUI_NewElectionScreen*>(screen_->PCountPanel);
    ASSERT_NE(tab_, nullptr);
    game_->Frame(2);
  }
  void TearDown() override {
    R::Close(0);
    SetClockSource(nullptr);
    ElectionWindowTest::TearDown();
  }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    game_->ClickThroughTheLoop();
  }
  // One frame 1/60 s after the last on the stepped clock.
  void Step() {
    clock_.AdvanceMs(1000.0 / 60.0);
    game_->Frame();
  }
  int32_t Figures(int32_t state) const {
    int32_t n = 0;
    for (const Icon* icon : tab_->PQueue->Icons) n += icon->State == state;
    return n;
  }

  testsupport::HandClock clock_;
  R* screen_ = nullptr;
  GUI_NewElectionScreen* tab_ = nullptr;  // the screen's child
};

TEST_F(CampaignNightTest, TheStartButtonRunsCountQueueAndSidebarAndTheTabsWaitForTheEnd) {
  ASSERT_TRUE(screen_->BCampaignLayout);
  ASSERT_NE(tab_->PSidebar, nullptr);
  ASSERT_NE(tab_->PQueue, nullptr);
  ASSERT_NE(tab_->PGraph, nullptr);
  GUI_ElectionVoterQueue* queue = tab_->PQueue;
  // Side by side inside the count tab: sidebar, graph, queue.
  EXPECT_LE(tab_->PSidebar->Rect.right, tab_->PGraph->Rect.left);
  EXPECT_LE(tab_->PGraph->Rect.right, queue->Rect.left);
  EXPECT_LE(queue->Rect.right, tab_->Rect.right);
  const size_t figures = queue->Icons.size();
  ASSERT_GT(figures, 100u);
  EXPECT_EQ(Counted(), 0);
  EXPECT_FALSE(AnyTabShown(screen_));

  // Nothing moves before the start, however long the player waits.
  SetClockSource(&clock_);
  for (int32_t f = 0; f < 30; ++f) Step();
  EXPECT_EQ(Counted(), 0);
  EXPECT_EQ(Figures(Icon::STATE_QUEUED), static_cast<int32_t>(figures));

  ClickAt(Centre(screen_->PStartButton->Rect));
  ASSERT_EQ(R::PTheWindow, screen_);
  EXPECT_FALSE(Shown(screen_->PStartButton));
  EXPECT_FALSE(queue->QueueTimer.IsPaused()) << "the queue starts with the count";

  // Half way: the queue has gone on with the count, into the real
  // graph's columns, and the sidebar shows the count's turnouts.
  const int32_t voters = static_cast<int32_t>(SIM_GetVoterManager()->GetVoters().size());
  const SIM_ElectionResults* results = SIM_GetElectionResults();
  std::string turnoutBefore;
  for (int32_t f = 0; f < 4 * 60; ++f) {
    // The sidebar, drawn before the graph moves the count on, reads the
    // count as the last frame left it.
    turnoutBefore = Side::PercentText(results->GetPlayerTurnout(), false);
    Step();
    ASSERT_FALSE(AnyTabShown(screen_)) << "frame " << f;
  }
  EXPECT_GT(Counted(), voters / 3);
  EXPECT_LT(Counted(), voters);
  EXPECT_GT(Figures(Icon::STATE_GONE), 0);
  EXPECT_LT(Figures(Icon::STATE_QUEUED), static_cast<int32_t>(figures) * 2 / 3);
  for (const Icon* icon : queue->Icons) {
    if (icon->State != Icon::STATE_SINKING) continue;
    const GUI_ElectionColumn* column = tab_->PGraph->PColumns[icon->Destination];
    EXPECT_FLOAT_EQ(icon->GetDestX(), (column->Rect.left + column->Rect.right) * 0.5f);
  }
  const GUI_SidebarIndicator* turnout = tab_->PSidebar->Indicators[Side::INDICATOR_PLAYER_TURNOUT];
  EXPECT_EQ(turnout->ValueText, turnoutBefore);
  EXPECT_NE(turnout->ShownText, Side::PercentText(0.0f, false)) << "the sidebar follows the count";
  const std::vector<Pixel> midCount = game_->Look();
  EXPECT_TRUE(game_->SavePicture("election-campaign", midCount));

  // The end: every figure has landed, and only now the tabs show.
  int32_t frames = 0;
  while (!AnyTabShown(screen_) && frames < 10 * 60) {
    Step();
    ++frames;
  }
  EXPECT_EQ(Counted(), voters);
  EXPECT_EQ(results->GetState(), SIM_ElectionResults::STATE_COUNTED);
  EXPECT_EQ(Figures(Icon::STATE_GONE), static_cast<int32_t>(figures));
  for (const GUI_ButtonText* tab : screen_->PTabButtons) EXPECT_TRUE(Shown(tab));
  EXPECT_NE(Shown(screen_->PContinueButton), Shown(screen_->PMainMenuButton));

  // The breakdown tab: a card for every voter group, the count tab hidden.
  ClickAt(Centre(screen_->PTabButtons[R::TAB_BREAKDOWN]->Rect));
  ASSERT_EQ(screen_->CurrentTab, R::TAB_BREAKDOWN);
  ASSERT_NE(screen_->PBreakdownPanel, nullptr);
  EXPECT_TRUE(screen_->PBreakdownPanel->BVisible);
  EXPECT_FALSE(screen_->PCountPanel->BVisible);
  EXPECT_EQ(static_cast<int32_t>(screen_->PBreakdownPanel->Cards.size()),
            SIM_GetVoterManager()->GetVoterTypeCount());
  game_->Frame();
  const std::vector<Pixel> breakdown = game_->Look();
  EXPECT_TRUE(game_->SavePicture("election-breakdown", breakdown));
  // Each card's bar shows: its first share's colour differs from the page.
  int32_t drawn = 0;
  for (const GUI_VoterTypeResults* card : screen_->PBreakdownPanel->Cards) {
    if (card->Rect.bottom > game_->Height()) continue;
    const Pixel bar = At(breakdown, static_cast<int32_t>(card->PlayerBar.GetCenterX()),
                         static_cast<int32_t>(card->PlayerBar.GetCenterY()));
    const Pixel page = At(breakdown, card->Rect.left + 2, card->Rect.top + 2);
    drawn += std::abs(bar.r - page.r) + std::abs(bar.g - page.g) + std::abs(bar.b - page.b) > 60;
  }
  EXPECT_GT(drawn, 0);
}

}  // namespace
