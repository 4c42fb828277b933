// The voting intentions in the real shell on the 1920 x 1080 display, over
// the default game after two turns, driven by events: opened by a click on
// the polls bar under the voter groups, centred and modal, its lines as the
// polls stood when it opened, its chart's red line at one half and the
// share's line running from the oldest turn on the left to the newest on
// the right; its polls button leaving no voting-intentions window and
// asking for the polls on their first tab; Escape and the close cross; a
// second opening replacing the first; and the quarterly report's polls item
// opening it in place of the report.
// Picture: screens/voting-intentions.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_TextContainer.h"
#include "GUI_Transitions.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_VotingIntentions.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_PollsManager.h"
#include "SIM_ReportManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_TutorialPresenter.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;
using W = GUI_VotingIntentions;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The tutorial events the screens start.
class TutorialTap : public SIM_TutorialPresenter {
 public:
  void StartTutorial(const std::string& name) override { started.push_back(name); }
  std::vector<std::string> started;
};

// What the polls entry was asked for; the polls window is another screen's.
struct PollsAsked {
  uintptr_t value;
  int32_t tab;
};
std::vector<PollsAsked> gPollsAsked;
bool gVotingIntentionsOpenAtPolls = false;

GUI_WindowBase* RecordPolls(uintptr_t value, int32_t tab, GUI_WindowBase* /*parent*/) {
  gPollsAsked.push_back({value, tab});
  gVotingIntentionsOpenAtPolls = W::PTheWindow != nullptr;
  return nullptr;
}

int32_t CountOnStacks(const GUI_WindowBase* window) {
  const GUI_WindowManager* manager = GUI_GetWindowManager();
  int32_t count = 0;
  for (const auto* stack : {&manager->Windows, &manager->ModalWindows, &manager->FullScreenWindows})
    count += static_cast<int32_t>(std::count(stack->begin(), stack->end(), window));
  return count;
}

// The voting-intentions windows the manager holds on any stack.
int32_t OpenWindows() {
  const GUI_WindowManager* manager = GUI_GetWindowManager();
  int32_t count = 0;
  for (const GUI_WindowBase* window : manager->Windows)
    if (dynamic_cast<const W*>(window)) ++count;
  for (const GUI_WindowBase* window : manager->FullScreenWindows)
    if (dynamic_cast<const W*>(window)) ++count;
  return count;
}

bool Reddish(const Pixel& p) { return p.r > 200 && p.g < 120 && p.b < 120; }
bool Bluish(const Pixel& p) { return p.b > 200 && p.r < 140 && p.g < 140; }

class VotingIntentionsTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    gPollsAsked.clear();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    for (int turn = 0; turn < 2; ++turn) {
      ASSERT_TRUE(game_->NextTurn());
      if (turn == 0) GUI_NextTurn::Close();
      game_->SettleTransition();
    }
    ASSERT_TRUE(GUI_Host::HasOpener(GUI_Host::OPENER_VOTINGINTENTIONS));
    GUI_Host::SetOpener(GUI_Host::OPENER_POLLS, RecordPolls);
    ParkMouse();
    game_->Frame(3);
  }
  void TearDown() override {
    W::Replace();
    if (game_) game_->Frame(2);
    game_.reset();
    GUI_Host::ClearOpeners();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }
  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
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
  // The report of the second turn is still open: it goes first.
  void CloseTheReport() {
    GUI_NextTurn::Close();
    game_->SettleTransition();
    game_->Frame(2);
  }
  W* OpenFromThePollsBar() {
    const GUI_VoterTypeCluster* cluster = GUI_VoterTypeCluster::PTheWindow;
    if (!cluster || !cluster->PPollsBar) return nullptr;
    ClickAt(Centre(cluster->PPollsBar->Rect));
    return W::PTheWindow;
  }
  Pixel At(const std::vector<Pixel>& pixels, int32_t x, int32_t y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(game_->Width()) +
                  static_cast<size_t>(x)];
  }

  // The chart's points for the polls as they stand.
  static std::array<V2, W::kHistoryPoints> PointsNow(const RECT& chart) {
    std::array<float, W::kHistoryPoints> shares{};
    for (int32_t i = 0; i < W::kHistoryPoints; ++i)
      shares[i] = SIM_GetPollsManager()->GetHistory(i);
    return W::PointsFor(chart, shares);
  }
  // The share of the red line's row that shows red, looked at every few
  // pixels where the share's line does not run close to it.
  float RedAcross(const std::vector<Pixel>& pixels, const W::Layout& l,
                  const std::array<V2, W::kHistoryPoints>& points) const {
    const float half = static_cast<float>(l.halfLineY);
    int32_t red = 0, checked = 0;
    for (int32_t x = l.chart.left + 2; x < l.chart.right - 2; x += 5) {
      const float fx = static_cast<float>(x);
      bool near = false;
      for (int32_t i = 0; i + 1 < W::kHistoryPoints; ++i) {
        const V2& newer = points[i];
        const V2& older = points[i + 1];
        if (fx > newer.x + 8.0f || fx < older.x - 8.0f) continue;
        const float t = (newer.x - fx) / (newer.x - older.x);
        const float y = newer.y + (older.y - newer.y) * std::min(std::max(t, 0.0f), 1.0f);
        near = near || std::fabs(y - half) < 10.0f || std::fabs(newer.y - half) < 10.0f ||
               std::fabs(older.y - half) < 10.0f;
      }
      if (near) continue;
      ++checked;
      if (Reddish(At(pixels, x, l.halfLineY))) ++red;
    }
    return checked > 0 ? static_cast<float>(red) / static_cast<float>(checked) : 0.0f;
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(VotingIntentionsTest, ThePollsBarOpensTheShareAndItsTwentyTurns) {
  CloseTheReport();
  const SIM_PollsManager* polls = SIM_GetPollsManager();
  SIM_TutorialPresenter* area = SIM_GetTutorialPresenter();
  TutorialTap tutorial;
  SIM_SetTutorialPresenter(&tutorial);
  W* window = OpenFromThePollsBar();
  SIM_SetTutorialPresenter(area);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(tutorial.started, std::vector<std::string>{W::kTutorial});

  // Centred, modal, one of its kind, found by its name.
  const W::Layout l = W::LayoutFor(game_->Width(), game_->Height());
  EXPECT_EQ(window->Rect.left, l.window.left);
  EXPECT_EQ(window->Rect.top, l.window.top);
  EXPECT_EQ(window->Width, W::kWidth);
  EXPECT_EQ(window->Height, W::kHeight);
  ASSERT_FALSE(GUI_GetWindowManager()->ModalWindows.empty());
  EXPECT_EQ(GUI_GetWindowManager()->ModalWindows.back(), window);
  EXPECT_EQ(OpenWindows(), 1);
  EXPECT_EQ(GUI_BaseElement::GetByName(W::kElementName), window);
  EXPECT_EQ(window->PPollsButton->Rect.left, l.polls.left);
  EXPECT_EQ(window->PPollsButton->Rect.bottom, l.polls.bottom);
  EXPECT_EQ(window->PDescriptionBox->BoxRect.top, l.description.top);
  EXPECT_EQ(window->PDescriptionBox->TextColour, GUI_Host::TextColourGrey);
  EXPECT_TRUE(window->PDescriptionBox->BFits) << "the description needs no scroll bar";

  // The lines as the polls stand, with two decimals.
  const float share = polls->GetVoteShare();
  EXPECT_GT(share, 0.0f);
  EXPECT_EQ(window->CurrentLine,
            W::ShareLine(GTranslation::GetString(W::kCurrentKey), polls->GetVoteShare()));
  EXPECT_EQ(window->PeakLine, W::ShareLine(GTranslation::GetString(W::kPeakKey), polls->GetPeak()));
  EXPECT_EQ(window->CurrentLine.back(), '%');
  EXPECT_EQ(window->CurrentLine[window->CurrentLine.size() - 4], '.');

  // The chart: the red line at half its height, the share's line through
  // the twenty turns, newest at the right edge.
  ParkMouse();
  game_->Frame(2);
  const std::vector<Pixel> pixels = game_->Look();
  EXPECT_TRUE(game_->SavePicture("voting-intentions", pixels));
  const auto points = PointsNow(l.chart);
  EXPECT_GE(RedAcross(pixels, l, points), 0.9f) << "the half-way line runs red across the chart";
  for (int32_t i : {0, 9, W::kHistoryPoints - 1}) {
    SCOPED_TRACE(i);
    // The newest dot is half outside the chart's right edge: its inner half.
    const Pixel p = At(pixels, static_cast<int32_t>(std::lround(points[i].x)) - (i == 0 ? 2 : 0),
                       static_cast<int32_t>(std::lround(points[i].y)));
    EXPECT_TRUE(Bluish(p)) << p;
  }

  // The lines stay as they were while the window is open.
  const std::string current = window->CurrentLine;
  SIM_GetPollsManager()->SetVoteShare(share < 0.5f ? 0.75f : 0.25f);
  game_->Frame(2);
  EXPECT_EQ(window->CurrentLine, current);
  SIM_GetPollsManager()->SetVoteShare(share);

  // The close cross.
  ClickAt(Centre(window->PCloseButton->Rect));
  EXPECT_EQ(W::PTheWindow, nullptr);
  EXPECT_EQ(OpenWindows(), 0);
  EXPECT_EQ(CountOnStacks(window), 0);
  EXPECT_TRUE(gPollsAsked.empty()) << "the cross opens nothing";

  // Escape, the same.
  window = OpenFromThePollsBar();
  ASSERT_NE(window, nullptr);
  Escape();
  EXPECT_EQ(W::PTheWindow, nullptr);
  EXPECT_EQ(OpenWindows(), 0);
  EXPECT_NE(GUI_VoterTypeCluster::PTheWindow, nullptr) << "the map is still there";
}

TEST_F(VotingIntentionsTest, ThePollsButtonLeavesNoneBehindAndAsksForThePollsOnTheirFirstTab) {
  CloseTheReport();
  W* window = OpenFromThePollsBar();
  ASSERT_NE(window, nullptr);
  ClickAt(Centre(window->PPollsButton->Rect));
  ASSERT_EQ(gPollsAsked.size(), 1u);
  EXPECT_EQ(gPollsAsked[0].tab, 0);
  EXPECT_EQ(gPollsAsked[0].value, 0u);
  EXPECT_FALSE(gVotingIntentionsOpenAtPolls) << "gone before the polls are asked for";
  EXPECT_EQ(W::PTheWindow, nullptr);
  EXPECT_EQ(OpenWindows(), 0);
  EXPECT_TRUE(GUI_GetWindowManager()->ModalWindows.empty());
}

// A caller that wants a transition starts it itself (the report does).
TEST_F(VotingIntentionsTest, ASecondOpeningReplacesTheFirstWithTheNewFiguresAndNoTransition) {
  CloseTheReport();
  W* first = OpenFromThePollsBar();
  ASSERT_NE(first, nullptr);
  const uint64_t firstSerial = first->Serial;
  const float share = SIM_GetPollsManager()->GetVoteShare();
  SIM_GetPollsManager()->SetVoteShare(0.4567f);
  ASSERT_FALSE(GUI_GetTransition()->BArmed);
  GUI_Host::OpenWindow(GUI_Host::OPENER_VOTINGINTENTIONS);
  EXPECT_FALSE(GUI_GetTransition()->BArmed) << "opening it starts no transition";
  W* second = W::PTheWindow;
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->Serial, firstSerial) << "a new window (maybe at the same address)";
  game_->Frame(2);
  EXPECT_EQ(OpenWindows(), 1);
  EXPECT_EQ(GUI_GetWindowManager()->ModalWindows.size(), 1u);
  EXPECT_EQ(second->CurrentLine, std::string(GTranslation::GetString(W::kCurrentKey)) + ": 45.67%");
  SIM_GetPollsManager()->SetVoteShare(share);
}

// The item leaves the report behind it, and the window stands alone over
// the map.
TEST_F(VotingIntentionsTest, TheReportsPollsItemOpensItInPlaceOfTheReport) {
  GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
  ASSERT_NE(report, nullptr) << "the second turn's report is open";
  GUI_NextTurnItem* pollsItem = nullptr;
  for (GUI_NextTurnItem* item : report->Items)
    if (item->PReportItem && item->PReportItem->type == CReportableItem::TYPE_POLLS)
      pollsItem = item;
  ASSERT_NE(pollsItem, nullptr);
  const W::Layout l = W::LayoutFor(game_->Width(), game_->Height());
  ParkMouse();
  game_->Frame(2);
  EXPECT_LT(RedAcross(game_->Look(), l, PointsNow(l.chart)), 0.5f) << "the report alone";

  ClickAt(Centre(pollsItem->Rect));
  W* window = W::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GUI_NextTurn::PTheWindow, nullptr);
  EXPECT_TRUE(GUI_GetWindowManager()->FullScreenWindows.empty());
  ParkMouse();
  game_->Frame(2);
  EXPECT_GE(RedAcross(game_->Look(), l, PointsNow(l.chart)), 0.9f) << "its chart is drawn";

  Escape();
  EXPECT_EQ(W::PTheWindow, nullptr);
  EXPECT_EQ(OpenWindows(), 0);
}

}  // namespace
