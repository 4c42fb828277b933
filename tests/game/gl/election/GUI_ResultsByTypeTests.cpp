// The breakdown by voter group of election night alone, in a plain window
// of its own where the results screen puts its tab, over the default game
// after a whole count: each card's three bars read back in their colours
// and lengths, and a picture in screens/election-breakdown-alone.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "ElectionPanelWindow.h"
#include "GUIDriver.h"
#include "GUI_ResultsByType.h"
#include "SIM_ElectionResults.h"
#include "SIM_Presenter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"

namespace {

using BreakdownWindow = electiontest::PanelWindow<GUI_ResultsByType>;

// The breakdown tab of the results screen.
constexpr RECT kTab = {448, 260, 1472, 820};

// The default game's first turn, counted to the end as the count tab counts
// it; the breakdown's window open over the map.
class BreakdownWindowTest : public electiontest::ElectionWindowTest {
 protected:
  void SetUp() override {
    ElectionWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    SIM_ElectionResults* results = SIM_GetElectionResults();
    results->Reset();
    results->CountToProgress(1.0f);
    ASSERT_EQ(results->GetState(), SIM_ElectionResults::STATE_COUNTED);
    SIM_GetVoterManager()->CalculateElectionData();
    breakdown_ = new BreakdownWindow(kTab);
    Open(breakdown_);
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(3);
  }

  BreakdownWindow* breakdown_ = nullptr;  // the window manager's
};

// Along the middle row of each card's bar, the pixels run green, then red,
// then grey, each for its part of the 20-px-short card width, and each in
// the middle of its gradient.
TEST_F(BreakdownWindowTest, EachCardsBarReadsBackInItsThreeColoursAndLengths) {
  const std::vector<gltest::Pixel> screen = game_->Look();
  EXPECT_TRUE(game_->SavePicture("election-breakdown-alone", screen));
  ASSERT_FALSE(breakdown_->PTab->Cards.empty());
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
  for (const GUI_VoterTypeResults* card : breakdown_->PTab->Cards) {
    if (card->Rect.bottom > game_->Height()) continue;
    SCOPED_TRACE(card->PVoterType->GetName());
    const float s = card->PVoterType->GetElectionShare();
    const float t = card->PVoterType->GetElectionTurnout();
    const float length = static_cast<float>(card->Width - 20);
    const float expected[3] = {s * t * length, t * (1.0f - s) * length,
                               (1.0f - s * t - t * (1.0f - s)) * length};
    int32_t counted[4] = {};
    const int32_t y = card->Rect.bottom - 15;
    // Where the first pixel of no part's colour was, and what it was: the
    // message says what covered the bar.
    std::string firstOther;
    for (int32_t x = card->Rect.left + 10; x < card->Rect.right - 10; ++x) {
      const gltest::Pixel& p = At(screen, x, y);
      const Kind k = kind(p);
      if (k == OTHER && firstOther.empty())
        firstOther = "x " + std::to_string(x) + ": (" + std::to_string(p.r) + ", " +
                     std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
      ++counted[k];
    }
    for (int32_t k = 0; k < 3; ++k) EXPECT_NEAR(counted[k], expected[k], 2.0f) << "part " << k;
    EXPECT_LE(counted[OTHER], 2) << "first at " << firstOther << ", row y " << y;
    if (counted[GREEN] > 0 && counted[RED] > 0) ++cardsWithBothParties;
  }
  EXPECT_GT(cardsWithBothParties, 0) << "a count that split no group tests little";
}

}  // namespace
