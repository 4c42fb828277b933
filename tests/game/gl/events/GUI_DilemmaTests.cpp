// The dilemma dialog in the real shell on the default game, driven by
// events as a player's come: the next-turn button sends the player to the
// waiting dilemma, an option's button answers it, and the close cross puts
// it away unanswered, so the next-turn button brings it back. The picture
// goes to screens/dilemma.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "APP_Game.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ControlPanel.h"
#include "GUI_Dilemma.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_TopStrip.h"
#include "SIM_Achievements.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Gameplay.h"
#include "SIM_IssueManager.h"
#include "SIM_SimulationConfig.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using P = GUI_ControlPanel;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

GUI_Dilemma* Dialog() { return GUI_Dilemma::PTheWindow; }

// The default game after its first turn, full screen on the 1920 x 1080
// display, the turn's report put away. A dilemma waits: the first one the
// turn raised, or the first shipped one put on the issue list.
class DilemmaWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->NextTurn());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    game_->SettleTransition();
    GUI_NextTurn::Close();
    dilemma_ = SIM_GetIssueManager()->GetFirstDilemma();
    if (!dilemma_) {
      dilemma_ = SIM_GetDilemmaManager()->GetDilemmas().front().get();
      SIM_GetIssueManager()->AddIssue(dilemma_, ISSUE_DILEMMA);
      GUI_TopStrip::PTheWindow->Refresh();
    }
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(2);
  }
  void TearDown() override {
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    game_->ClickThroughTheLoop();
    game_->Frame(2);
  }

  void PressNextTurn() {
    ClickAt(Centre(GUI_TopStrip::PTheWindow->PControlPanel->PButtons[P::BUTTON_NEXTTURN]->Rect));
  }

  std::unique_ptr<WindowedGame> game_;
  SIM_Dilemma* dilemma_ = nullptr;  // not owned
};

TEST_F(DilemmaWindowTest, AnOptionsButtonAnswersTheDilemmaAndTheTurnCanEnd) {
  const int32_t turn = SIM_GetGameplay()->GetCurrentTurn();
  PressNextTurn();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->PDilemma, dilemma_);
  EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), turn);
  ASSERT_FALSE(Dialog()->Options.empty());

  const std::vector<gltest::Pixel> pixels = game_->Look();
  EXPECT_TRUE(game_->SavePicture("dilemma", pixels));
  // Each option's frame stands out from the dialog around it: the pixel
  // just inside its left edge differs from the one in the panel's margin.
  const auto at = [&](int32_t x, int32_t y) {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(game_->Width()) +
                  static_cast<size_t>(x)];
  };
  for (const GUI_DilemmaOption* panel : Dialog()->Options) {
    const RECT& inner = panel->InnerRect;
    const int32_t y = (inner.top + inner.bottom) / 2;
    EXPECT_FALSE(at(inner.left + 1, y) == at(panel->Rect.left + 1, y))
        << "no frame edge at " << inner.left << "," << y;
  }

  const size_t logged = SIM_GetChangelog()->GetEvents().size();
  ClickAt(Centre(Dialog()->Options.front()->PSelectButton->Rect));
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(SIM_GetIssueManager()->DilemmasPending());
  ASSERT_EQ(SIM_GetChangelog()->GetEvents().size(), logged + 1);
  EXPECT_EQ(SIM_GetChangelog()->GetEvents().back().type, SIM_ChangeEvent::DILEMMA_OPTION_CHOSEN);
  EXPECT_EQ(SIM_GetChangelog()->GetEvents().back().name, dilemma_->GetName());
  EXPECT_NE(GUI_TopStrip::PTheWindow->PControlPanel->Step, P::STEP_DILEMMA);
}

TEST_F(DilemmaWindowTest, TheCloseCrossLeavesTheDilemmaWaitingForTheNextTurnButton) {
  const int32_t turn = SIM_GetGameplay()->GetCurrentTurn();
  PressNextTurn();
  ASSERT_NE(Dialog(), nullptr);
  const size_t logged = SIM_GetChangelog()->GetEvents().size();
  ASSERT_NE(Dialog()->PCloseButton, nullptr);
  ClickAt(Centre(Dialog()->PCloseButton->Rect));
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(SIM_GetIssueManager()->DilemmasPending());
  EXPECT_EQ(SIM_GetChangelog()->GetEvents().size(), logged);

  PressNextTurn();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->PDilemma, dilemma_);
  EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), turn);
}

// The dilemma's text keeps as wide a margin on the right as on the left:
// with the longest text of the shipped dilemmas, the band between the end
// of the text's width and the panel's edge holds no dark pixel of text.
TEST_F(DilemmaWindowTest, TheLongestTextEndsClearOfTheRightEdge) {
  SIM_Dilemma* longest = nullptr;
  for (const auto& dilemma : SIM_GetDilemmaManager()->GetDilemmas())
    if (!longest || dilemma->GetDescription().size() > longest->GetDescription().size())
      longest = dilemma.get();
  ASSERT_NE(longest, nullptr);
  GUI_Dilemma::Create(longest);
  game_->Frame(2);
  ASSERT_NE(Dialog(), nullptr);
  ASSERT_FALSE(Dialog()->Options.empty());
  const std::vector<gltest::Pixel> pixels = game_->Look();
  EXPECT_TRUE(game_->SavePicture("dilemma-longest", pixels));
  const auto at = [&](int32_t x, int32_t y) {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(game_->Width()) +
                  static_cast<size_t>(x)];
  };
  const auto light = [](const gltest::Pixel& p) { return p.r + p.g + p.b; };
  const RECT& client = Dialog()->ClientRect;
  const int32_t inset = static_cast<int32_t>(GUI_Dilemma::kTextLeft);
  const int32_t top = client.top + static_cast<int32_t>(GUI_Dilemma::kTextTop);
  const int32_t bottom = Dialog()->Options.front()->Rect.top;
  ASSERT_LT(top, bottom);
  int32_t dark = 0;
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = client.right - inset + 2; x < client.right; ++x)
      dark += light(at(x, y)) + 90 < light(at(client.right - 1, client.top + 1));
  EXPECT_EQ(dark, 0) << "text reaches into the right margin of " << longest->GetName();
  // The text itself is there: the band just inside its width holds some.
  int32_t inside = 0;
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = client.left + inset; x < client.left + inset + 40; ++x)
      inside += light(at(x, y)) + 90 < light(at(client.right - 1, client.top + 1));
  EXPECT_GT(inside, 0) << "no text was drawn";
}

}  // namespace
