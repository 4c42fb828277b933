// The polls window in the real shell, full screen on the 1920 x 1080
// display, over the default game after three turns: opened from the control
// panel on its voter-group lines, each tab drawing its own panel alone, a
// swatch click hiding a line and writing the options file, a row click
// opening the voter-group window, a hovered row's thicker line, and a
// marker stack under the chart fanning out under the pointer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "APP_Options.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ControlPanel.h"
#include "GUI_Host.h"
#include "GUI_IconTextButton.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Polls.h"
#include "GUI_PollsVoterTypes.h"
#include "GUI_TimelineCollection.h"
#include "GUI_TopStrip.h"
#include "GUI_VoterDetails.h"
#include "SIM_Achievements.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"
#include "TextEngineUTF8.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using Panel = GUI_PollsVoterTypes;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class PollsWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    // The player raises the income tax in the first quarter, as the policy
    // window does, so the chart's last turns hold a marker whatever the
    // country's dilemmas and events do.
    SIM_Policy* tax = SIM_GetPolicyManager()->GetPolicy("IncomeTax");
    ASSERT_NE(tax, nullptr);
    tax->SetSlider(tax->GetInputNeuron()->GetValue() + 0.1f);
    RecordPolicyChange(tax, true, false);
    for (int turn = 0; turn < 3; ++turn) {
      ASSERT_TRUE(game_->NextTurn());
      GUI_NextTurn::Close();
      game_->SettleTransition();
    }
    ParkMouse();
    game_->Frame(2);
  }
  void TearDown() override {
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
  void OpenFromControlPanel() {
    ClickAt(Centre(
        GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_POLLS]->Rect));
  }
  // Pixels of the frame's inside that differ between two looks.
  int32_t Differing(const std::vector<gltest::Pixel>& a, const std::vector<gltest::Pixel>& b,
                    const RECT& r) const {
    int32_t count = 0;
    const int32_t width = game_->Width();
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x)
        if (!(a[y * width + x] == b[y * width + x])) ++count;
    return count;
  }
  // The look, top row first as the window's pixels are numbered.
  std::vector<gltest::Pixel> LookNow() {
    game_->Frame(2);
    return game_->Look();
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(PollsWindowTest, TheControlPanelOpensTheLinesAndEachTabShowsItsPanelAlone) {
  OpenFromControlPanel();
  GUI_Polls* window = GUI_Polls::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->CurrentTab, GUI_Polls::TAB_VOTERTYPES);
  EXPECT_TRUE(window->BWideLayout);
  EXPECT_EQ(window->Frame.right - window->Frame.left, 1500);
  EXPECT_EQ(window->Frame.bottom - window->Frame.top, 840);
  ASSERT_NE(Panel::PTheWindow, nullptr);
  const Panel* panel = Panel::PTheWindow;
  ASSERT_FALSE(panel->Rows().empty());
  // The 1500 x 840 frame: a 900 x 680 chart beside the key.
  EXPECT_EQ(panel->Places().graph.right - panel->Places().graph.left, 900);
  EXPECT_EQ(panel->Places().graph.bottom - panel->Places().graph.top, 680);
  // The shipped key names its three columns, and each heading fits over
  // its figures; a name ends before the first of them.
  ASSERT_EQ(panel->KeyHeadings.size(), 3u) << panel->KeyHeading;
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  LibTextEngineUTF8* text = GetTextEngine();
  const Panel::KeyColumns& columns = panel->Columns();
  for (int32_t i = 0; i < Panel::kKeyColumns; ++i)
    EXPECT_LE(text->GetStringLength(panel->KeyHeadings[i].c_str()), columns.widths[i])
        << panel->KeyHeadings[i];
  for (const GUI_PollsVoterType* row : panel->Rows()) {
    EXPECT_TRUE(row->BFigures);
    EXPECT_FALSE(row->Name.empty());
    const float nameEnd = row->Rect.left + 50.0f + text->GetStringLength(row->Name.c_str());
    EXPECT_LT(nameEnd, row->Rect.right - columns.room) << row->Name;
  }
  // Every shown group's line is drawn, 3 px wide with no row hovered.
  for (const auto& toggle : panel->Toggles())
    if (toggle.BShown) {
      EXPECT_EQ(panel->DrawnWidth(toggle.Group), 3.0f);
    }
  const std::vector<gltest::Pixel> lines = LookNow();
  EXPECT_TRUE(game_->SavePicture("polls-lines", lines));

  // Each tab shows its panel alone, and the frame's inside changes.
  const RECT inside = window->Places.panel;
  std::vector<gltest::Pixel> previous = lines;
  for (int32_t tab = GUI_Polls::TAB_FOCUSGROUP; tab <= GUI_Polls::TAB_COMPASS; ++tab) {
    SCOPED_TRACE(tab);
    ClickAt(Centre(window->PTabButtons[tab]->Rect));
    ASSERT_EQ(GUI_Polls::PTheWindow, window);
    EXPECT_EQ(window->CurrentTab, tab);
    for (int32_t k = 0; k < GUI_Polls::kTabs; ++k) {
      const auto t = static_cast<GUI_Polls::TAB>(k);
      EXPECT_EQ(window->Panel(t)->BVisible, k == tab) << k;
      EXPECT_EQ(window->PTabButtons[k]->Toggled, k == tab) << k;
    }
    ParkMouse();
    const std::vector<gltest::Pixel> now = LookNow();
    // The lines are gone from the panel's room, and the frame (its tabs
    // at least) differs from the tab before.
    EXPECT_GT(Differing(lines, now, inside), 0);
    EXPECT_GT(Differing(previous, now, window->Frame), 0);
    previous = now;
  }
  // Back to the lines: the first picture again, within the markers'
  // animation.
  ClickAt(Centre(window->PTabButtons[GUI_Polls::TAB_VOTERTYPES]->Rect));
  EXPECT_TRUE(window->Panel(GUI_Polls::TAB_VOTERTYPES)->BVisible);

  // Opening again gives a fresh window on tab 0.
  GUI_Polls::ClickTab(GUI_Polls::TAB_CHANGES);
  GUI_Host::OpenWindow(GUI_Host::OPENER_POLLS, 0, GUI_Polls::TAB_VOTERTYPES);
  game_->SettleTransition();
  game_->Frame(2);
  ASSERT_NE(GUI_Polls::PTheWindow, nullptr);
  EXPECT_EQ(GUI_Polls::PTheWindow->CurrentTab, GUI_Polls::TAB_VOTERTYPES);
  // And the entry's tab is honoured.
  GUI_Host::OpenWindow(GUI_Host::OPENER_POLLS, 0, GUI_Polls::TAB_POLICIES);
  game_->SettleTransition();
  game_->Frame(2);
  EXPECT_EQ(GUI_Polls::PTheWindow->CurrentTab, GUI_Polls::TAB_POLICIES);
}

TEST_F(PollsWindowTest, ASwatchClickHidesTheLineAndWritesTheOptionsFile) {
  OpenFromControlPanel();
  ASSERT_NE(Panel::PTheWindow, nullptr);
  Panel* panel = Panel::PTheWindow;
  GUI_PollsVoterType* row = panel->Rows().front();
  SIM_VoterType* group = row->Group();
  ASSERT_TRUE(row->BShown);
  const std::string key = Panel::ToggleKey(group);
  const std::string config = game_->UserFolder() + "/config.txt";
  EXPECT_NE(testsupport::ReadFile(config).find(key + " = 1\n"), std::string::npos);

  const POINT swatch = {static_cast<int32_t>(row->Swatch.GetCenterX()),
                        static_cast<int32_t>(row->Swatch.GetCenterY())};
  const std::vector<gltest::Pixel> before = LookNow();
  ClickAt(swatch);
  EXPECT_FALSE(row->BShown);
  EXPECT_FALSE(panel->GetToggle(group));
  EXPECT_EQ(panel->DrawnWidth(group), 0.0f);
  EXPECT_EQ(GUI_VoterDetails::PTheWindow, nullptr);
  ParkMouse();
  const std::vector<gltest::Pixel> after = LookNow();
  EXPECT_GT(Differing(before, after, panel->Places().graph), 0);
  // Written at once, and read back by a fresh store.
  EXPECT_NE(testsupport::ReadFile(config).find(key + " = 0\n"), std::string::npos);
  APP_Options reread(config);
  EXPECT_TRUE(reread.Has(key));
  EXPECT_FALSE(reread.GetBool(key));

  // The next window starts with the line hidden; a second click shows it.
  GUI_Polls::Create();
  game_->SettleTransition();
  game_->Frame(2);
  panel = Panel::PTheWindow;
  EXPECT_FALSE(panel->GetToggle(group));
  row = panel->GetByType(group);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->BShown);
  ClickAt({static_cast<int32_t>(row->Swatch.GetCenterX()),
           static_cast<int32_t>(row->Swatch.GetCenterY())});
  EXPECT_TRUE(row->BShown);
  EXPECT_NE(testsupport::ReadFile(config).find(key + " = 1\n"), std::string::npos);
}

TEST_F(PollsWindowTest, AHoveredRowThickensItsLineAndAClickOpensTheVoterGroup) {
  OpenFromControlPanel();
  ASSERT_NE(Panel::PTheWindow, nullptr);
  const Panel* panel = Panel::PTheWindow;
  GUI_PollsVoterType* row = panel->Rows()[panel->Rows().size() / 2];
  // Right of the swatch, over the name.
  const POINT name = {row->Rect.left + 120, Centre(row->Rect).y};
  MoveTo(name);
  EXPECT_EQ(panel->Hovered(), row);
  EXPECT_EQ(panel->DrawnWidth(row->Group()), 5.0f);
  for (const GUI_PollsVoterType* other : panel->Rows())
    if (other != row && other->BShown) {
      EXPECT_EQ(panel->DrawnWidth(other->Group()), 3.0f);
    }
  EXPECT_TRUE(game_->SavePicture("polls-lines-hovered", game_->Look()));
  ClickAt(name);
  ASSERT_NE(GUI_VoterDetails::PTheWindow, nullptr);
  EXPECT_EQ(GUI_VoterDetails::PTheWindow->PGroup, row->Group());
}

TEST_F(PollsWindowTest, AMarkerStackUnderTheChartFansOutUnderThePointer) {
  OpenFromControlPanel();
  ASSERT_NE(Panel::PTheWindow, nullptr);
  const Panel* panel = Panel::PTheWindow;
  ASSERT_EQ(panel->Markers().size(), static_cast<size_t>(Panel::kMarkerTurns));
  // The stack with the most markers among the last turns.
  GUI_TimelineCollection* stack = nullptr;
  for (GUI_TimelineCollection* column : panel->Markers())
    if (!stack || column->Markers().size() > stack->Markers().size()) stack = column;
  ASSERT_NE(stack, nullptr);
  ASSERT_GE(stack->Markers().size(), 1u) << "no change in the last nine turns";
  EXPECT_EQ(stack->State(), GUI_TimelineCollection::CLOSED);
  const int32_t closedTop = stack->Markers().back()->Rect.top;
  MoveTo(Centre(stack->BaseRect()));
  SDL_Delay(300);
  game_->Frame(3);
  EXPECT_EQ(stack->State(), GUI_TimelineCollection::OPEN);
  // A stack of more than one marker climbs above its pile.
  if (stack->Markers().size() > 1) {
    EXPECT_LT(stack->Markers().back()->Rect.top, closedTop);
  }
  EXPECT_TRUE(game_->SavePicture("polls-markers", game_->Look()));
}

}  // namespace
