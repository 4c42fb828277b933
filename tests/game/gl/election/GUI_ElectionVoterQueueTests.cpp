// The election night's queue of voters in the real shell on the default
// game, alone in a plain window of the test's own where the campaign
// layout puts it at 1920 x 1080, beside three stand-in columns where the
// count graph stands: a count run frame by frame on a stepped clock, as the
// graph runs it. Before the start every figure shows; half way the head of
// the queue has gone, figures fly and sink into the columns and the emptied
// places show only the shade; the last figure has landed when the count
// ends. The picture, half way, goes to screens/election-queue.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../../election/StandingGraph.h"
#include "BaseSprite.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ElectionVoterQueue.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_ResultsGraph.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "PlatformCore.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionResults.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;
using Icon = GUI_ElectionVoterIcon;
using Queue = GUI_ElectionVoterQueue;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

// Where the campaign layout puts things at 1920 x 1080: its count tab, the
// queue at the tab's right, and the graph's three columns.
const RECT kCountTab = {448, 260, 1472, 860};
const RECT kQueue = {1272, 260, 1462, 860};
const RECT kColumns[3] = {{785, 270, 941, 810}, {941, 270, 1097, 810}, {1097, 270, 1253, 810}};

// A light panel under the tab and, for the graph, a bar in each column as
// tall as the votes counted for it, in the graph's colours.
class CountTab : public GUI_WindowBase {
 public:
  void Draw() override {
    if (!BVisible) return;
    GEngine* engine = GEngine::GetEngine();
    engine->FillRect(&kCountTab, BaseSprite::PackColour({232, 228, 216, 255}));
    const SIM_ElectionResults* results = SIM_GetElectionResults();
    const int32_t votes[3] = {results->GetPlayerVotes(), results->GetOppositionVotes(),
                              results->GetAbstentions()};
    const LibColor colours[3] = {{32, 200, 32, 255}, {200, 32, 32, 255}, {200, 200, 200, 255}};
    const float voters = static_cast<float>(SIM_GetVoterManager()->GetVoters().size());
    for (int i = 0; i < 3; ++i) {
      const RECT& column = kColumns[i];
      const int32_t inset = (column.right - column.left) / 8;
      const int32_t height = static_cast<int32_t>(
          votes[i] / voters * static_cast<float>(column.bottom - column.top - 40));
      const RECT bar = {column.left + inset, column.bottom - height, column.right - inset,
                        column.bottom};
      engine->FillRect(&bar, BaseSprite::PackColour(colours[i]));
    }
    DrawChildren();
  }
};

int Difference(const Pixel& a, const Pixel& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A figure's colours stand out from the panel; the shade alone does not.
constexpr int kFigureContrast = 90;

// The default game's first turn, full screen on the 1920 x 1080 display,
// its election count armed; the clock moves only when the test moves it.
class VoterQueueWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_EQ(game_->Width(), 1920);
    ASSERT_EQ(game_->Height(), 1080);
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->SettleTransition();
    SetClockSource(&clock_);
    graph_ = std::make_unique<electiontest::StandingGraph>(kColumns);

    // As the results screen builds the campaign layout: the queue fills,
    // the graph arms the count, the tab lays itself out.
    SIM_GetElectionResults()->SetState(SIM_ElectionResults::STATE_IDLE);
    window_ = new CountTab();
    window_->SetPosition(0.0f, 0.0f, 1920.0f, 1080.0f);
    queue_ = new Queue();
    window_->AddChild(queue_);
    queue_->SetPosition(static_cast<float>(kQueue.left), static_cast<float>(kQueue.top),
                        static_cast<float>(kQueue.right), static_cast<float>(kQueue.bottom));
    queue_->Initialise();
    SIM_GetElectionResults()->Reset();
    queue_->Resize();
    window_->AddToGUI();
    game_->Frame(2);
  }
  void TearDown() override {
    if (window_) GUI_GetWindowManager()->DeleteWindow(window_);
    window_ = nullptr;
    queue_ = nullptr;
    graph_.reset();
    SetClockSource(nullptr);
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // Frames of a 60-Hz count from where it stands to the time given, the
  // count moved on before each as the graph moves it.
  void CountTo(double ms) {
    while (elapsed_ + 1e-6 < ms) {
      const double step = std::min(1000.0 / 60.0, ms - elapsed_);
      clock_.AdvanceMs(step);
      elapsed_ += step;
      SIM_GetElectionResults()->CountToProgress(
          static_cast<float>(elapsed_ / SIM_ElectionResults::kCountDuration));
      game_->Frame();
    }
  }

  // The frame with the queue, and without it, at the same moment: the
  // clock stands still between the two.
  void LookBothWays(std::vector<Pixel>* with, std::vector<Pixel>* without) {
    *with = game_->Look();
    queue_->BVisible = false;
    *without = game_->Look();
    queue_->BVisible = true;
  }
  Pixel At(const std::vector<Pixel>& pixels, float x, float y) const {
    return pixels[static_cast<size_t>(static_cast<int32_t>(y) * game_->Width() +
                                      static_cast<int32_t>(x))];
  }

  int32_t Count(int32_t state) const {
    int32_t n = 0;
    for (const Icon* icon : queue_->Icons) n += icon->State == state;
    return n;
  }

  std::unique_ptr<WindowedGame> game_;
  testsupport::HandClock clock_;
  double elapsed_ = 0.0;
  GUI_WindowBase* window_ = nullptr;  // the window manager's
  Queue* queue_ = nullptr;            // the window's child
  std::unique_ptr<electiontest::StandingGraph> graph_;
};

TEST_F(VoterQueueWindowTest, TheQueueEmptiesIntoTheColumnsAsTheCountRunsAndEndsWithIt) {
  ASSERT_EQ(queue_->Icons.size(), 130u);
  std::vector<Pixel> with, without;

  // Before the start every figure stands in the grid, drawn.
  LookBothWays(&with, &without);
  int32_t drawn = 0;
  for (const Icon* icon : queue_->Icons)
    drawn += Difference(At(with, icon->Figure.GetCenterX(), icon->Figure.GetCenterY()),
                        At(without, icon->Figure.GetCenterX(), icon->Figure.GetCenterY())) >
             kFigureContrast;
  EXPECT_GE(drawn, 120) << "of 130 figures";

  // Half way through the count.
  queue_->StartCounting();
  CountTo(4000.0);
  EXPECT_EQ(SIM_GetElectionResults()->GetPlayerVotes() +
                SIM_GetElectionResults()->GetOppositionVotes() +
                SIM_GetElectionResults()->GetAbstentions(),
            1000);
  const int32_t left = 130 - Count(Icon::STATE_QUEUED);
  EXPECT_NEAR(left, 4000.0 / queue_->StepInterval, 1.0) << "one figure an interval";
  EXPECT_GT(Count(Icon::STATE_GONE), 0);
  LookBothWays(&with, &without);
  EXPECT_TRUE(game_->SavePicture("election-queue", with));

  // The figures on their way are drawn where they are.
  int32_t onTheWay = 0, seen = 0;
  for (const Icon* icon : queue_->Icons) {
    if (icon->State != Icon::STATE_FLYING) continue;
    ++onTheWay;
    seen += Difference(At(with, icon->Figure.GetCenterX(), icon->Figure.GetCenterY()),
                       At(without, icon->Figure.GetCenterX(), icon->Figure.GetCenterY())) >
            kFigureContrast;
  }
  EXPECT_GT(onTheWay, 0);
  EXPECT_EQ(seen, onTheWay);

  // The bottom rows have emptied: only the shade, a touch darker than the
  // panel.
  for (int32_t row = queue_->Rows - 3; row < queue_->Rows; ++row) {
    for (int32_t column = 0; column < queue_->Columns; ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
      const Pixel shaded = At(with, queue_->GridX(column), queue_->GridY(row));
      const Pixel bare = At(without, queue_->GridX(column), queue_->GridY(row));
      EXPECT_GT(Difference(shaded, bare), 0);
      EXPECT_LE(Difference(shaded, bare), kFigureContrast);
      EXPECT_LE(shaded.r, bare.r);
    }
  }

  // The last figure lands as the count ends.
  CountTo(SIM_ElectionResults::kCountDuration);
  EXPECT_EQ(SIM_GetElectionResults()->GetState(), SIM_ElectionResults::STATE_COUNTED);
  EXPECT_EQ(Count(Icon::STATE_GONE), 130);
}

}  // namespace
