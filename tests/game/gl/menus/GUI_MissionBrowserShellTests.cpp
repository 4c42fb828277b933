// The mission browser in the real shell, full screen at 1920 x 1080 on the
// shipped default content, driven by events: the choose-mission mode opens
// it on the shipped missions in GUID order; at 1024 x 768 it fills the
// screen's height; Play, inside its own callback, switches to the customise
// mode (the browser deleted late by the window manager) and hands the
// mission on; Escape there comes back to a new browser; its cross and
// Escape go to the main menu behind a transition. Pictures:
// screens/mission-browser.png and mission-browser-1024.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_Mission.h"
#include "GUI_MissionBrowser.h"
#include "GUI_MissionDetails.h"
#include "GUI_Tooltip.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "SIM_Mission.h"
#include "SIM_Presenter.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// How many windows on the manager's stack are mission browsers.
int32_t BrowsersStanding() {
  int32_t count = 0;
  for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
    if (dynamic_cast<GUI_MissionBrowser*>(window)) ++count;
  return count;
}

class MissionBrowserShellTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(guidrive::MoveMouse(5, 5));
  }
  void TearDown() override {
    game_.reset();
    EngineStartTest::TearDown();
  }

  void Enter(SIM_Presenter::GAMEMODE mode) {
    SIM_GetPresenter()->SetGameMode(mode);
    ASSERT_TRUE(game_->SettleTransition());
    ASSERT_EQ(GetGame()->ModeId(), mode);
  }
  void ClickAt(POINT p) {
    ASSERT_TRUE(guidrive::MoveMouse(p.x, p.y));
    game_->Frame();
    game_->ClickThroughTheLoop();
  }

  std::unique_ptr<WindowedGame> game_;
};

}  // namespace

TEST_F(MissionBrowserShellTest, TheModeOpensTheShippedMissionsInGUIDOrder) {
  Enter(SIM_Presenter::GAMEMODE_CHOOSEMISSION);
  GUI_MissionBrowser* browser = GUI_MissionBrowser::PTheWindow;
  ASSERT_NE(browser, nullptr);
  std::vector<std::string> names;
  for (const GUI_Mission* icon : browser->ShownIcons) names.push_back(icon->PMission->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"ostreval", "quenmoor", "kestravia"}));
  ASSERT_NE(browser->PDetails->PCurrentMission, nullptr);
  EXPECT_EQ(browser->PDetails->PCurrentMission->GetName(), WindowedGame::kDefaultMission);
  EXPECT_EQ(browser->Places.panel.left, 448);
  EXPECT_EQ(browser->Places.panel.top, 170);
  EXPECT_EQ(browser->Rect.right, 1920) << "the browser covers the screen";
  EXPECT_EQ(browser->PDetails->StatTopsNow().size(),
            browser->PDetails->PCurrentMission->GetStats().size())
      << "the shipped statistics fit";

  // The pointer on the second icon, its name beside it.
  ASSERT_TRUE(guidrive::MoveMouse(Centre(browser->ShownIcons[1]->Rect).x,
                                  Centre(browser->ShownIcons[1]->Rect).y));
  game_->Frame(8);
  EXPECT_TRUE(game_->SavePicture("mission-browser", game_->Look()));

  game_->ResizeWindow(1024, 768);
  ASSERT_EQ(GEngine::GetEngine()->GetWidth(), 1024);
  // The name's tooltip fades out once the pointer has left its icon.
  ASSERT_TRUE(guidrive::MoveMouse(5, 5));
  game_->Frame(static_cast<int32_t>(GUI_Tooltip::kMaxAlpha / GUI_Tooltip::kFadeStep) + 1);
  ASSERT_EQ(GUI_MissionBrowser::PTheWindow, browser);
  EXPECT_EQ(browser->Places.panel.left, 0);
  EXPECT_EQ(browser->Places.panel.top, 14);
  EXPECT_EQ(browser->Places.panel.bottom, 754);
  EXPECT_EQ(browser->ShownIcons[0]->Rect.left, 65) << "the icons follow the strip";
  EXPECT_TRUE(game_->SavePicture("mission-browser-1024", game_->Look()));
}

// Play's callback switches modes: the browser is gone once the event has
// been dispatched, and the mission reached the customise dialog.
TEST_F(MissionBrowserShellTest, PlayGoesOnToCustomiseWithTheMissionAndEscapeComesBack) {
  Enter(SIM_Presenter::GAMEMODE_CHOOSEMISSION);
  GUI_MissionBrowser* browser = GUI_MissionBrowser::PTheWindow;
  ASSERT_NE(browser, nullptr);
  // Another mission chosen first: Play hands on the one shown.
  ClickAt(Centre(browser->ShownIcons[2]->Rect));
  ClickAt(Centre(browser->PDetails->Places.play));
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_CUSTOMISEMISSION);
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  EXPECT_EQ(GUI_MissionBrowser::PTheWindow, nullptr);
  EXPECT_EQ(BrowsersStanding(), 0);
  ASSERT_NE(GUI_CustomiseDialog::PTheWindow, nullptr);
  ASSERT_NE(GUI_CustomiseDialog::PTheWindow->PMission, nullptr);
  EXPECT_EQ(GUI_CustomiseDialog::PTheWindow->PMission->GetName(), "kestravia");
  ASSERT_TRUE(game_->SettleTransition());

  // Customising goes back to the browser at once, a new one.
  game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_CHOOSEMISSION);
  ASSERT_NE(GUI_MissionBrowser::PTheWindow, nullptr);
  EXPECT_EQ(BrowsersStanding(), 1);
  EXPECT_EQ(GUI_MissionBrowser::PTheWindow->PDetails->PCurrentMission->GetName(),
            WindowedGame::kDefaultMission);
}

// The cross and Escape both leave for the main menu behind a transition,
// the browser deleted with the mode.
TEST_F(MissionBrowserShellTest, TheCrossAndEscapeGoBackToTheMainMenu) {
  // clang-format off
  const struct { const char* what; bool cross; } kCases[] = {
    {"the cross", true},
    {"Escape",    false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Enter(SIM_Presenter::GAMEMODE_CHOOSEMISSION);
    GUI_MissionBrowser* browser = GUI_MissionBrowser::PTheWindow;
    ASSERT_NE(browser, nullptr);
    if (c.cross) {
      ClickAt(Centre(browser->PDetails->Places.close));
    } else {
      game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    }
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
    EXPECT_TRUE(GUI_GetTransition()->BArmed);
    EXPECT_EQ(GUI_MissionBrowser::PTheWindow, nullptr);
    EXPECT_EQ(BrowsersStanding(), 0);
    ASSERT_TRUE(game_->SettleTransition());
  }
}
