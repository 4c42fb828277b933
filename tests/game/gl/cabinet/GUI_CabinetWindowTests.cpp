// The cabinet in the real shell, full screen on the 1920 x 1080 display,
// over the default game, played by the pointer: opened from the control
// panel, a post picked, the pointer resting on Dismiss for its tooltip,
// its minister fired, a new one hired from the
// candidates, the cabinet reshuffled (the next-turn button then leads back
// to it), the candidates browsed and closed, and the window closed. Every
// click goes through the main loop, so each callback that closes its own
// window or its ancestor runs inside the window manager's dispatch.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cabinet.h"
#include "GUI_ControlPanel.h"
#include "GUI_Minister.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_PotentialMinisters.h"
#include "GUI_SelectedMinister.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "GUI_ValueBars.h"
#include "SIM_Achievements.h"
#include "SIM_Minister.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Statistics.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class CabinetWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    capital_ = GetSettings()->GetOption(kCapitalOption);
    GetSettings()->SetOption(kCapitalOption, 1.0f);
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    game_->Settings().options[kCapitalOption] = 1.0f;
    ASSERT_TRUE(game_->NewDefaultGame());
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
  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    game_->ClickThroughTheLoop();
    game_->SettleTransition();
    ParkMouse();
    game_->Frame(2);
  }
  void ClickButton(const GUI_ButtonBase* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->BVisible);
    ClickAt(Centre(button->Rect));
  }
  void OpenFromControlPanel() {
    ClickButton(
        GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_CABINET]);
  }
  static SIM_PolicyGroup* Group(size_t index) {
    return SIM_GetPolicyGroupManager()->GetGroups().at(index).get();
  }
  static bool Near(gltest::Pixel p, uint32_t argb) {
    const auto close = [](int a, int b) { return a - b <= 3 && b - a <= 3; };
    return close(p.r, (argb >> 16) & 0xff) && close(p.g, (argb >> 8) & 0xff) &&
           close(p.b, argb & 0xff);
  }
  gltest::Pixel At(const std::vector<gltest::Pixel>& pixels, int32_t x, int32_t y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(game_->Width()) +
                  static_cast<size_t>(x)];
  }
  // A value bar's fill is red, yellow or green: little blue, much of one.
  static bool IsBarFill(gltest::Pixel p) { return p.b < 110 && (p.r > 100 || p.g > 100); }

  std::unique_ptr<WindowedGame> game_;
  float capital_ = 0.0f;
};

TEST_F(CabinetWindowTest, APlayerFiresHiresReshufflesAndClosesThroughTheLoop) {
  ASSERT_EQ(game_->Width(), 1920);
  SIM_GetPoliticalCapital()->SetPoints(200);
  OpenFromControlPanel();
  GUI_Cabinet* window = GUI_Cabinet::PTheWindow;
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->PCapital, nullptr);
  ASSERT_GE(window->PCurrentCabinet->Posts.size(), 7u);
  EXPECT_EQ(window->PSelectedMinister->PGroup, Group(0));

  // The row's strips, drawn where the posts stand: dark under the faces,
  // light under that for the capital; the selected minister's bars.
  {
    const std::vector<gltest::Pixel> pixels = game_->Look();
    ASSERT_TRUE(game_->SavePicture("cabinet", pixels));
    for (GUI_CabinetPost* post : window->PCurrentCabinet->Posts) {
      EXPECT_TRUE(Near(At(pixels, post->NameStrip.left + 2, post->NameStrip.bottom - 2),
                       GUI_CabinetPost::kNameStripColour))
          << At(pixels, post->NameStrip.left + 2, post->NameStrip.bottom - 2);
      EXPECT_TRUE(Near(At(pixels, post->CapitalStrip.left + 2, post->CapitalStrip.bottom - 2),
                       GUI_CabinetPost::kCapitalStripColour));
    }
    const RECT loyalty = window->PSelectedMinister->PLoyalty->Rect;
    EXPECT_TRUE(IsBarFill(At(pixels, loyalty.left + 10, (loyalty.top + loyalty.bottom) / 2)))
        << At(pixels, loyalty.left + 10, (loyalty.top + loyalty.bottom) / 2);
  }

  // A post picked: the panel shows it.
  ClickAt(Centre(window->PCurrentCabinet->Posts[2]->PMinisterWidget->Rect));
  ASSERT_EQ(GUI_Cabinet::PTheWindow, window);
  EXPECT_EQ(window->PSelectedMinister->PGroup, Group(2));
  SIM_Minister* sacked = Group(2)->GetMinister();
  ASSERT_NE(sacked, nullptr);

  // The pointer rests on Dismiss: its tooltip names the group the sacking
  // angers, drawn whole below the button.
  {
    const GUI_ButtonBase* dismiss = window->PSelectedMinister->PFireButton;
    const POINT at = Centre(dismiss->Rect);
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    ASSERT_TRUE(game_->FramesUntil(
        [dismiss] { return dismiss->PTooltip && dismiss->PTooltip->Alpha >= 1.0f; }, 10));
    const GUI_Tooltip* tooltip = dismiss->PTooltip.get();
    ASSERT_EQ(tooltip->Lines.size(), 1u);
    EXPECT_NE(tooltip->Lines.front().find(sacked->GetSympathyGroup1()->GetGUIName()),
              std::string::npos);
    EXPECT_GE(tooltip->Rect.top, dismiss->Rect.bottom);
    EXPECT_LE(tooltip->Rect.right, game_->Width());
    ASSERT_TRUE(game_->SavePicture("cabinet-dismiss-tooltip", game_->Look()));
    ParkMouse();
    game_->Frame(2);
  }

  // Fired: paid for, the post vacant, the panel offers to hire.
  const int32_t cost = sacked->GetFireCost();
  const float fired = SIM_GetStatistics()->GetStatistic("MINISTERS_FIRED_PER_TERM");
  ClickButton(window->PSelectedMinister->PFireButton);
  ASSERT_EQ(GUI_Cabinet::PTheWindow, window);
  EXPECT_EQ(Group(2)->GetMinister(), nullptr);
  EXPECT_EQ(sacked->GetStatus(), SIM_Minister::STATUS_FIRED);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 200 - cost);
  EXPECT_FLOAT_EQ(SIM_GetStatistics()->GetStatistic("MINISTERS_FIRED_PER_TERM"), fired + 1.0f);
  EXPECT_EQ(window->PSelectedMinister->PGroup, Group(2));
  EXPECT_TRUE(window->PSelectedMinister->PHireButton->BVisible);
  EXPECT_FALSE(window->PSelectedMinister->PFireButton->BVisible);
  EXPECT_EQ(window->PCurrentCabinet->Posts[2]->PMinisterWidget->PMinister, nullptr);

  // Hire: the candidates for that post replace the cabinet.
  ClickButton(window->PSelectedMinister->PHireButton);
  EXPECT_EQ(GUI_Cabinet::PTheWindow, nullptr);
  GUI_PotentialMinisters* list = GUI_PotentialMinisters::PTheWindow;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->PHiringGroup, Group(2));
  ASSERT_FALSE(list->Cards.empty());
  GUI_PotentialMinister* card = list->Cards.front().get();
  ASSERT_EQ(card->PParent, list);
  {
    const std::vector<gltest::Pixel> pixels = game_->Look();
    ASSERT_TRUE(game_->SavePicture("candidates", pixels));
    const RECT bar = card->PExperience->Rect;
    EXPECT_TRUE(IsBarFill(At(pixels, bar.left + 10, (bar.top + bar.bottom) / 2)))
        << At(pixels, bar.left + 10, (bar.top + bar.bottom) / 2);
  }
  SIM_Minister* chosen = card->PMinister;
  const int32_t points = SIM_GetPoliticalCapital()->GetPoints();
  ClickButton(card->PHireButton);
  EXPECT_EQ(GUI_PotentialMinisters::PTheWindow, nullptr);
  EXPECT_EQ(Group(2)->GetMinister(), chosen);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), points);
  window = GUI_Cabinet::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->PSelectedMinister->PGroup, Group(0));
  EXPECT_EQ(window->PCurrentCabinet->Posts[2]->PMinisterWidget->PMinister, chosen);

  // Reshuffled: every post vacant, the price paid; the turn's button now
  // leads to the cabinet.
  const int32_t before = SIM_GetPoliticalCapital()->GetPoints();
  ClickButton(window->PCurrentCabinet->PReshuffleButton);
  ASSERT_EQ(GUI_Cabinet::PTheWindow, window);
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups())
    EXPECT_EQ(group->GetMinister(), nullptr);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), before - cabinet::ReshuffleCost());
  for (GUI_CabinetPost* post : window->PCurrentCabinet->Posts) EXPECT_EQ(post->CapitalText, "+0");

  // Browsing and back.
  ClickButton(window->PShowPotential);
  EXPECT_EQ(GUI_Cabinet::PTheWindow, nullptr);
  list = GUI_PotentialMinisters::PTheWindow;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->PHiringGroup, nullptr);
  for (const auto& c : list->Cards) EXPECT_EQ(c->PHireButton, nullptr);
  ClickButton(list->PCloseButton);
  EXPECT_EQ(GUI_PotentialMinisters::PTheWindow, nullptr);
  window = GUI_Cabinet::PTheWindow;
  ASSERT_NE(window, nullptr);

  // Closed; the turn's button opens it again while posts are empty.
  ClickButton(window->PCloseButton);
  EXPECT_EQ(GUI_Cabinet::PTheWindow, nullptr);
  EXPECT_EQ(GUI_ControlPanel::NextTurnStep(false), GUI_ControlPanel::STEP_CABINET);
  GUI_TopStrip::PTheWindow->PControlPanel->Refresh();
  game_->Frame(2);
  ClickButton(GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_NEXTTURN]);
  ASSERT_NE(GUI_Cabinet::PTheWindow, nullptr);
  EXPECT_EQ(GUI_Cabinet::PTheWindow->PSelectedMinister->PGroup, Group(0));

  // Escape leaves as the close button does.
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  game_->Frame();
  game_->SettleTransition();
  game_->Frame(2);
  EXPECT_EQ(GUI_Cabinet::PTheWindow, nullptr);
}

}  // namespace
