// The main menu inside the real shell, in a real window: the shell serves
// mode 3 with it; quitting (the button or Escape with no dialog open) ends
// the main loop once the frame in which it was asked is over; the load
// button opens the load-game screen, which the saved games' area serves.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "../ShellTestSupport.h"
#include "APP_Game.h"
#include "APP_Main.h"
#include "GUIDriver.h"
#include "GUI_Credits.h"
#include "GUI_LoadGame.h"
#include "GUI_MainMenu.h"
#include "GUI_WindowBase.h"
#include "SIM_Presenter.h"

namespace {

// Draws nothing; notes whether a frame drew it after the quit was asked.
class FrameWitness : public GUI_WindowBase {
 public:
  FrameWitness() {
    BClaimsMouse = false;
    BConsumesClicks = false;
    AddToGUI();
  }
  void Draw() override {
    if (GetGame()->QuitPending) drawnAfterQuit = true;
  }
  bool CheckClick(float, float) override { return false; }
  static inline bool drawnAfterQuit = false;
};

class MainMenuShellTest : public shelltest::ShellWindowTest {
 protected:
  void SetUp() override {
    ShellWindowTest::SetUp();
    if (HasFatalFailure()) return;
    FrameWitness::drawnAfterQuit = false;
    ASSERT_TRUE(Start());
    GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
    mainLoop();
  }

  // The pointer over the button, a pass so the menu sees it, then a press
  // and its release, queued for the next pass.
  void PushClickOn(int32_t button) {
    const RECT r = GUI_GetMainMenu()->Button(button)->Rect;
    ASSERT_TRUE(guidrive::MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    mainLoop();
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event = EventOf(type);
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      SDL_GetMouseState(&event.button.x, &event.button.y);
      SDL_PushEvent(&event);
    }
  }
};

}  // namespace

TEST_F(MainMenuShellTest, TheShellServesTheMenuAndKnowsWhichModesScreensServe) {
  EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMainMenu());
  EXPECT_TRUE(GUI_GetMainMenu()->Initialised);
  EXPECT_TRUE(GetGame()->HasMode(SIM_Presenter::GAMEMODE_MAINMENU));
  EXPECT_TRUE(GetGame()->HasMode(SIM_Presenter::GAMEMODE_LOADGAME));
  EXPECT_NE(GUI_GetMainMenu()->DLCBar(), nullptr);
}

// Quitting only asks: the frame in which it was asked still draws, then the
// loop ends. The callbacks release nothing under their own feet (checked
// under AddressSanitizer).
TEST_F(MainMenuShellTest, QuitAndEscapeEndTheLoopAfterTheFrame) {
  // clang-format off
  const struct { const char* what; bool button; bool dialog; bool endsNow; } kCases[] = {
    {"the quit button",                     true,  false, true},
    {"Escape with no dialog open",          false, false, true},
    {"Escape with the credits open closes them", false, true, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (!BActive) {
      GetGame()->ReleaseApp();
      ASSERT_TRUE(Start());
      GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
      mainLoop();
    }
    FrameWitness::drawnAfterQuit = false;
    new FrameWitness();
    if (c.dialog) GUI_Credits::Create();
    if (c.button) {
      PushClickOn(GUI_MainMenu::BUTTON_QUIT);
    } else {
      PushKey(SDL_SCANCODE_ESCAPE);
    }
    mainLoop();
    EXPECT_EQ(BActive, !c.endsNow);
    EXPECT_EQ(FrameWitness::drawnAfterQuit, c.endsNow);
    EXPECT_EQ(GUI_Credits::PTheWindow, nullptr);
    if (c.endsNow) {
      EXPECT_NE(GameLog().find("Shut-down: game mode"), std::string::npos);
    }
  }
}

// The load button opens the load-game screen: the saved games' area
// serves mode 7, never the shell's plain mode, whose Escape would end the
// program.
TEST_F(MainMenuShellTest, TheLoadButtonOpensTheLoadGameScreen) {
  PushClickOn(GUI_MainMenu::BUTTON_LOADGAME);
  mainLoop();
  mainLoop();
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADGAME);
  EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetLoadGame());
  EXPECT_TRUE(BActive);
  EXPECT_EQ(GameLog().find("Main menu: there is no load-game screen yet; nothing opens"),
            std::string::npos);
}
