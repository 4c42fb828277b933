// The polls' policy-popularity tab in the real shell, full screen on the
// 1920 x 1080 display, on the default game after three turns: the polls
// window opened on the tab through the host's entry, its panel 1500 x 777
// in the wide layout. Five columns of bubbles, most popular first, each
// circle coloured by its popularity; the bubble under the pointer lit; a
// bubble's click opening its policy's window, and after that policy was
// cancelled there the tab built again without it as the policy window
// goes, the rest still in order; the wheel scrolling a short grid a row a
// step, its cut row's texts clipped at the panel's foot; a long name on
// two lines.
// Picture: screens/polls-popularity.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_Host.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Polls.h"
#include "GUI_PollsPolicies.h"
#include "GUI_PollsPopularity.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimulationConfig.h"
#include "TextEngineUTF8.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;
using Tab = GUI_PollsPolicies;
using Bubble = GUI_PollsPopularity;

// The polls window's panel on a 1920 x 1080 screen: its 1500 x 840 frame
// less the tab strip and the bottom margin.
constexpr RECT kPanel = {210, 170, 1710, 947};

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class PollsPopularityTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    for (int turn = 0; turn < 3; ++turn) {
      ASSERT_TRUE(game_->NextTurn());
      GUI_NextTurn::Close();
      game_->SettleTransition();
    }
    ASSERT_EQ(game_->Width(), 1920);
    ASSERT_TRUE(GUI_Host::HasOpener(GUI_Host::OPENER_POLICY));
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(2);
  }
  void TearDown() override {
    GUI_Polls::Replace();
    if (game_) game_->Frame(2);
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // The polls window on its policy tab, as the host's entry opens it.
  Tab* Open() {
    GUI_Host::OpenWindow(GUI_Host::OPENER_POLLS, 0, GUI_Polls::TAB_POLICIES);
    game_->SettleTransition();
    game_->Frame(2);
    if (!GUI_Polls::PTheWindow) return nullptr;
    EXPECT_EQ(GUI_Polls::PTheWindow->CurrentTab, GUI_Polls::TAB_POLICIES);
    return GUI_Polls::PTheWindow->PPolicies;
  }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    guidrive::Click();
    game_->Frame();
  }

  Pixel At(const std::vector<Pixel>& screen, int32_t x, int32_t y) const {
    return screen[static_cast<size_t>(y) * static_cast<size_t>(game_->Width()) +
                  static_cast<size_t>(x)];
  }

  static std::vector<SIM_Policy*> Order(const Tab& tab) {
    std::vector<SIM_Policy*> order;
    for (const auto& bubble : tab.Bubbles()) order.push_back(bubble->PPolicy);
    return order;
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(PollsPopularityTest, BubblesShowByPopularityAndOneOpensItsPolicyUntilItIsCancelled) {
  Tab* tab = Open();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->Rect.left, kPanel.left);
  EXPECT_EQ(tab->Rect.top, kPanel.top);
  EXPECT_EQ(tab->Rect.right, kPanel.right);
  EXPECT_EQ(tab->Rect.bottom, kPanel.bottom);
  size_t inForce = 0;
  for (const SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies())
    if (policy->IsActive()) ++inForce;
  ASSERT_GE(inForce, 6u);
  ASSERT_EQ(tab->Bubbles().size(), inForce);
  ASSERT_FALSE(tab->Shown().empty());
  // Five columns of 288 px from 20 px in; the first row 40 px down.
  const Bubble* first = tab->Shown().front();
  EXPECT_EQ(first->Rect.left, kPanel.left + 20);
  EXPECT_EQ(first->Rect.top, kPanel.top + 40);
  EXPECT_EQ(first->Rect.right - first->Rect.left, 288);
  if (tab->Shown().size() > 5) {
    EXPECT_EQ(tab->Shown()[5]->Rect.top, kPanel.top + 135) << "the sixth starts the next row";
  }

  // The pointer over the second bubble lights it.
  Bubble* lit = tab->Shown()[1];
  ASSERT_TRUE(guidrive::MoveMouse(Centre(lit->Rect).x, lit->Rect.top + 6));
  game_->Frame(3);
  EXPECT_EQ(tab->PLastHovered, lit) << "the mouse-over sounded for it";
  const std::vector<Pixel> screen = game_->Look();
  EXPECT_TRUE(game_->SavePicture("polls-popularity", screen));
  // Each circle shows its colour in the ring the icon leaves free (the
  // circle's texture is light, so the tint decides the hue).
  for (const Bubble* bubble : tab->Shown()) {
    if (bubble->Rect.bottom > kPanel.bottom) continue;
    SCOPED_TRACE(bubble->Name);
    const Pixel ring =
        At(screen, static_cast<int32_t>(bubble->Places.centreX - 0.44f * bubble->Shape.circle),
           static_cast<int32_t>(bubble->Places.centreY));
    const int red = ring.r, green = ring.g;
    if (bubble->Popularity <= Bubble::kUnpopularAtMost) {
      EXPECT_GT(red, green + 40) << ring;
    } else if (bubble->Popularity >= Bubble::kPopularAtLeast) {
      EXPECT_GT(green, red + 40) << ring;
    } else {
      EXPECT_LT(std::abs(red - green), 12) << ring;
    }
  }
  // A name too long for one line takes the second: ink under the first.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const Bubble* longName = nullptr;
  for (const Bubble* bubble : tab->Shown())
    if (bubble->Rect.bottom <= kPanel.bottom &&
        GetTextEngine()->GetStringLength(bubble->Name.c_str()) > bubble->Places.textWidth) {
      longName = bubble;
      break;
    }
  ASSERT_NE(longName, nullptr) << "the default game has a long policy name";
  int ink = 0;
  for (int32_t y = static_cast<int32_t>(longName->Places.nameY) + 24;
       y < static_cast<int32_t>(longName->Places.nameY) + 42; ++y)
    for (int32_t x = static_cast<int32_t>(longName->Places.textX);
         x < static_cast<int32_t>(longName->Places.textX) + longName->Places.textWidth; ++x)
      if (At(screen, x, y).r < 100) ++ink;
  EXPECT_GT(ink, 20) << longName->Name;

  // The lit background is filled more densely than its neighbour's: over
  // the light backdrop, a darker grey.
  const Bubble* plain = tab->Shown()[0];
  const Pixel litFill = At(screen, lit->Rect.right - 8, lit->Rect.top + 6);
  const Pixel plainFill = At(screen, plain->Rect.right - 8, plain->Rect.top + 6);
  EXPECT_LT(litFill.r + litFill.g + litFill.b + 15, plainFill.r + plainFill.g + plainFill.b)
      << litFill << " " << plainFill;

  // A cancellable policy's bubble opens its window.
  Bubble* chosen = nullptr;
  for (Bubble* bubble : tab->Shown())
    if (bubble->PPolicy->IsCancellable() && bubble != tab->Shown().front()) {
      chosen = bubble;
      break;
    }
  ASSERT_NE(chosen, nullptr);
  SIM_Policy* cancelled = chosen->PPolicy;
  const std::vector<SIM_Policy*> before = Order(*tab);
  ClickAt(Centre(chosen->Rect));
  game_->SettleTransition();
  ASSERT_NE(GUI_PolicyDetails::PTheWindow, nullptr);
  EXPECT_EQ(GUI_PolicyDetails::PTheWindow->PPolicy, cancelled);

  // What the confirmation's OK runs after the window's Cancel; as the
  // policy window goes it has the polls window build its tab again.
  GUI_PolicyDetails::CancelPolicy(0);
  game_->SettleTransition();
  game_->Frame(2);
  ASSERT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
  ASSERT_FALSE(cancelled->IsActive());
  ASSERT_EQ(GUI_GetWindowManager()->FullScreenWindows.back(), GUI_Polls::PTheWindow);
  std::vector<SIM_Policy*> expected = before;
  expected.erase(std::find(expected.begin(), expected.end(), cancelled));
  EXPECT_EQ(Order(*tab), expected);
  for (size_t k = 1; k < tab->Bubbles().size(); ++k)
    EXPECT_GE(tab->Bubbles()[k - 1]->Popularity, tab->Bubbles()[k]->Popularity);
  for (const Bubble* bubble : tab->Shown()) EXPECT_NE(bubble->PPolicy, cancelled);
  ASSERT_FALSE(tab->Shown().empty());
  EXPECT_EQ(tab->Shown().front()->Rect.left, kPanel.left + 20) << "laid out again";
}

TEST_F(PollsPopularityTest, TheWheelScrollsAShortGridARowAStepAndItsFootClipsTheTexts) {
  // The tab cut to room for one whole row and the top 60 px of a second.
  const RECT shortPanel = {kPanel.left, kPanel.top, kPanel.right, kPanel.top + 195};
  Tab* tab = Open();
  ASSERT_NE(tab, nullptr);
  tab->SetPosition(static_cast<float>(shortPanel.left), static_cast<float>(shortPanel.top),
                   static_cast<float>(shortPanel.right), static_cast<float>(shortPanel.bottom));
  tab->Resize();
  game_->Frame(2);
  ASSERT_GE(tab->Bubbles().size(), 11u) << "three rows of five";
  EXPECT_EQ(tab->Shown().size(), 10u);
  EXPECT_EQ(tab->PScrollBar->MaxScrollPos,
            static_cast<int32_t>((tab->Bubbles().size() + 4) / 5) - 1);

  // The cut row's popularity texts would stand under the foot: the window
  // shows there as it does with the tab hidden.
  const std::vector<Pixel> screen = game_->Look();
  tab->BVisible = false;
  game_->Frame(2);
  const std::vector<Pixel> without = game_->Look();
  tab->BVisible = true;
  game_->Frame(2);
  const Bubble* cut = tab->Shown()[5];
  ASSERT_GT(cut->Places.popularityY, static_cast<float>(shortPanel.bottom));
  int marked = 0;
  for (int32_t y = shortPanel.bottom + 1; y < cut->Rect.bottom; ++y)
    for (int32_t x = cut->Rect.left; x < tab->Shown()[9]->Rect.right; ++x) {
      const Pixel p = At(screen, x, y), q = At(without, x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b) ++marked;
    }
  EXPECT_EQ(marked, 0);

  const POINT over = Centre(tab->Shown()[0]->Rect);
  ASSERT_TRUE(guidrive::MoveMouse(over.x, over.y));
  game_->Frame(2);
  guidrive::Wheel(-1);
  game_->Frame(2);
  EXPECT_EQ(tab->PScrollBar->ScrollPos, 1);
  ASSERT_FALSE(tab->Shown().empty());
  EXPECT_EQ(tab->Shown().front(), tab->Bubbles()[5].get());
  EXPECT_EQ(tab->Shown().front()->Rect.top, shortPanel.top + 40);
  guidrive::Wheel(1);
  game_->Frame(2);
  EXPECT_EQ(tab->PScrollBar->ScrollPos, 0);
  EXPECT_EQ(tab->Shown().front(), tab->Bubbles()[0].get());
  guidrive::Wheel(1);
  game_->Frame(2);
  EXPECT_EQ(tab->PScrollBar->ScrollPos, 0) << "no step above the top";
}

}  // namespace
