// A tutorial note over the window it explains, in the real shell full screen
// on the 1920 x 1080 display, on the shipped game with its campaign add-on:
// the campaign office opened by the control panel's button starts its
// chain, whose note stands modal above the office (itself modal). Only the
// note can be clicked, so nothing of the office may look alive: a tab and
// the close cross under the pointer stay as they are with the pointer
// elsewhere, the pointer keeps its arrow, and a left or a right click on the
// tab changes nothing. Once the chain has been read, the same tab lights
// and answers. Picture: screens/tutorial-note-over-campaign-tab.png, the
// note over the office with the pointer on a tab.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_Input.h"
#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ControlPanel.h"
#include "GUI_Cursor.h"
#include "GUI_Stumpora.h"
#include "GUI_TopStrip.h"
#include "GUI_Tutorial.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_TutorialWindow.h"
#include "GUI_WindowManager.h"
#include "SIM_Gameplay.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;
using Office = GUI_Stumpora;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class TutorialNoteOverAWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(false, /*shippedCampaign=*/true);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(SIM_Gameplay::IsCampaignOn());
    ASSERT_TRUE(game_->SettleTransition());
    // A new player from here on: the office's chain is unseen.
    game_->ShowTutorials();
  }
  void TearDown() override {
    GUI_GetTutorialHighlighter()->Clear();
    GUI_GetTutorial()->QuitTutorial();
    Office::Replace();
    game_.reset();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  // Passes until the state holds; false when it did not in a minute.
  bool WaitFor(const std::function<bool()>& state) {
    return game_->FramesUntil(state, kMostSeconds);
  }
  // The pointer onto the point, then passes until one has run with it at
  // rest, as a tooltip's wait counts.
  void PointAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame();
    ASSERT_TRUE(WaitFor([] { return GetInput()->RestCount >= 1; }));
  }
  // The rectangle's pixels as the frame shows them.
  std::vector<Pixel> PixelsOf(const RECT& r) {
    const std::vector<Pixel> screen = game_->Look();
    std::vector<Pixel> part;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x)
        part.push_back(screen[static_cast<size_t>(y) * game_->Width() + x]);
    return part;
  }
  // What the office shows: the toggled tab, -1 for none.
  static int32_t ShownTab() {
    for (int32_t k = 0; k < Office::kTabs; ++k)
      if (Office::PTheWindow->PTabButtons[k]->Toggled) return k;
    return -1;
  }

  static constexpr int32_t kMostSeconds = 60;
  static constexpr int32_t kLongestChain = 20;
  std::unique_ptr<WindowedGame> game_;
};

TEST_F(TutorialNoteOverAWindowTest, TheWindowUnderANoteLightsNothingAndTakesNoClick) {
  const GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
  ASSERT_TRUE(strip && strip->PControlPanel);
  PointAt(Centre(strip->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_PARTIES]->Rect));
  game_->ClickThroughTheLoop();
  ASSERT_TRUE(WaitFor([] { return Office::PTheWindow && GUI_TutorialWindow::PTheWindow; }))
      << "the office opens with no note";
  ASSERT_TRUE(game_->SettleTransition());
  const GUI_TutorialWindow* note = GUI_TutorialWindow::PTheWindow;
  ASSERT_TRUE(note->BModal && Office::PTheWindow->BModal);
  const GUI_WindowManager* manager = GUI_GetWindowManager();
  ASSERT_EQ(manager->ModalWindows.back(), note) << "the note is not above the office";

  // A tab the note leaves in view, other than the one on show.
  const int32_t before = ShownTab();
  GUI_ButtonText* tab = nullptr;
  for (GUI_ButtonText* each : Office::PTheWindow->PTabButtons)
    if (!each->Toggled && !Overlap(each->Rect, note->Rect)) tab = each;
  ASSERT_NE(tab, nullptr) << "the note hides every tab";
  const RECT cross = Office::PTheWindow->PCloseButton->Rect;
  ASSERT_FALSE(Overlap(cross, note->Rect));

  // What the tab and the cross look like with the pointer away from them.
  PointAt({note->Rect.left + 4, note->Rect.top + 4});
  const std::vector<Pixel> tabAlone = PixelsOf(tab->Rect);
  const std::vector<Pixel> crossAlone = PixelsOf(cross);

  PointAt(Centre(tab->Rect));
  EXPECT_EQ(tab->HoverState, 0) << "the tab is lit under the note";
  EXPECT_TRUE(PixelsOf(tab->Rect) == tabAlone) << "the tab looks lit under the note";
  EXPECT_EQ(GUI_GetCursor()->GetCursorStyle(), GUI_Cursor::CURSOR_ARROW)
      << "the pointer offers a click under the note";
  EXPECT_TRUE(game_->SavePicture("tutorial-note-over-campaign-tab", game_->Look()));
  for (const uint8_t button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT}) {
    SCOPED_TRACE(button == SDL_BUTTON_LEFT ? "a left click" : "a right click");
    game_->ClickThroughTheLoop(button);
    EXPECT_FALSE(tab->Toggled);
    EXPECT_EQ(ShownTab(), before) << "the office moved to another tab";
    EXPECT_EQ(GUI_TutorialWindow::PTheWindow, note) << "the click reached the note";
    EXPECT_NE(Office::PTheWindow, nullptr);
  }

  PointAt(Centre(cross));
  EXPECT_TRUE(PixelsOf(cross) == crossAlone) << "the close cross lights under the note";
  game_->ClickThroughTheLoop();
  EXPECT_NE(Office::PTheWindow, nullptr) << "the cross closed the office under the note";

  // The chain read to its end, the same tab lights and answers.
  const GUI_Tutorial* tutorial = GUI_GetTutorial();
  for (int32_t step = 0; step < kLongestChain && GUI_TutorialWindow::PTheWindow; ++step) {
    const uint64_t serial = GUI_TutorialWindow::PTheWindow->Serial;
    ASSERT_TRUE(GUI_TutorialWindow::PTheWindow->PNextButton->BVisible);
    PointAt(Centre(GUI_TutorialWindow::PTheWindow->PNextButton->Rect));
    game_->ClickThroughTheLoop();
    ASSERT_TRUE(WaitFor([serial] {
      return !GUI_TutorialWindow::PTheWindow || GUI_TutorialWindow::PTheWindow->Serial != serial;
    }));
  }
  ASSERT_EQ(GUI_TutorialWindow::PTheWindow, nullptr);
  EXPECT_FALSE(tutorial->BActive);
  PointAt(Centre(tab->Rect));
  EXPECT_EQ(tab->HoverState, 1);
  EXPECT_FALSE(PixelsOf(tab->Rect) == tabAlone) << "the tab does not light at all";
  game_->ClickThroughTheLoop();
  EXPECT_TRUE(tab->Toggled);
}

}  // namespace
