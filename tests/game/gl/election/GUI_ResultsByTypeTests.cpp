// The breakdown by voter group of election night alone, in a plain window
// of its own where the results screen puts its tab, over the default game
// after a whole count: each card's three bars read back in their colours
// and lengths, and a picture in screens/election-breakdown.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_ResultsByType.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionResults.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

// The results screen's panel on a 1920 x 1080 screen, and its breakdown
// tab.
constexpr RECT kPanel = {448, 170, 1472, 910};
constexpr RECT kTab = {448, 260, 1472, 820};

class BreakdownWindow : public GUI_WindowBase {
 public:
  BreakdownWindow() {
    Frame.SetTexture("window_background.dds");
    Frame.AddShadow();
    SetPosition(static_cast<float>(kPanel.left), static_cast<float>(kPanel.top),
                static_cast<float>(kPanel.right), static_cast<float>(kPanel.bottom));
    Frame.SetPosition(Rect, 32.0f, true);
    Tab = new GUI_ResultsByType();
    AddChild(Tab);
    Tab->SetPosition(static_cast<float>(kTab.left), static_cast<float>(kTab.top),
                     static_cast<float>(kTab.right), static_cast<float>(kTab.bottom));
    Tab->Initialise();
  }
  void Draw() override {
    if (!BVisible) return;
    Frame.Draw();
    DrawChildren();
  }

  GUI_WindowBackground Frame;
  GUI_ResultsByType* Tab = nullptr;  // a child
};

// The default game's first turn, full screen on the 1920 x 1080 display,
// counted to the end as the count tab counts it; the breakdown's window open
// over the map.
class BreakdownWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    SIM_ElectionResults* results = SIM_GetElectionResults();
    results->Reset();
    results->CountToProgress(1.0f);
    ASSERT_EQ(results->GetState(), SIM_ElectionResults::STATE_COUNTED);
    SIM_GetVoterManager()->CalculateElectionData();
    window_ = new BreakdownWindow();
    window_->AddToGUI();
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(3);
  }
  void TearDown() override {
    if (window_) GUI_GetWindowManager()->DeleteWindow(window_);
    if (game_) game_->Frame();
    SIM_GetElectionResults()->Reset();
    SIM_GetElectionResults()->SetState(SIM_ElectionResults::STATE_IDLE);
    SIM_Voter::BCountingVotes = false;
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  gltest::Pixel At(const std::vector<gltest::Pixel>& screen, int32_t x, int32_t y) const {
    return screen[static_cast<size_t>(y) * game_->Width() + x];
  }

  std::unique_ptr<WindowedGame> game_;
  BreakdownWindow* window_ = nullptr;  // the window manager's
};

// Along the middle row of each card's bar, the pixels run green, then red,
// then grey, each for its part of the 20-px-short card width, and each in
// the middle of its gradient.
TEST_F(BreakdownWindowTest, EachCardsBarReadsBackInItsThreeColoursAndLengths) {
  const std::vector<gltest::Pixel> screen = game_->Look();
  EXPECT_TRUE(game_->SavePicture("election-breakdown", screen));
  ASSERT_FALSE(window_->Tab->Cards.empty());
  enum Kind { GREEN, RED, GREY, OTHER };
  // The gradients' middles: (26, 160, 26), (160, 26, 26), (130, 130, 130).
  auto kind = [](const gltest::Pixel& p) {
    auto near = [&p](int r, int g, int b) {
      return std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - b) <= 8;
    };
    if (near(26, 160, 26)) return GREEN;
    if (near(160, 26, 26)) return RED;
    if (near(130, 130, 130)) return GREY;
    return OTHER;
  };
  int32_t cardsWithBothParties = 0;
  for (const GUI_VoterTypeResults* card : window_->Tab->Cards) {
    if (card->Rect.bottom > game_->Height()) continue;
    SCOPED_TRACE(card->PVoterType->GetName());
    const float s = card->PVoterType->GetElectionShare();
    const float t = card->PVoterType->GetElectionTurnout();
    const float length = static_cast<float>(card->Width - 20);
    const float expected[3] = {s * t * length, t * (1.0f - s) * length,
                               (1.0f - s * t - t * (1.0f - s)) * length};
    int32_t counted[4] = {};
    const int32_t y = card->Rect.bottom - 15;
    for (int32_t x = card->Rect.left + 10; x < card->Rect.right - 10; ++x)
      ++counted[kind(At(screen, x, y))];
    for (int32_t k = 0; k < 3; ++k) EXPECT_NEAR(counted[k], expected[k], 2.0f) << "part " << k;
    EXPECT_LE(counted[OTHER], 2);
    if (counted[GREEN] > 0 && counted[RED] > 0) ++cardsWithBothParties;
  }
  EXPECT_GT(cardsWithBothParties, 0) << "a count that split no group tests little";
}

}  // namespace
