// The whole program played by input alone: the shell started as main starts
// it (its own start-up, a fresh user folder, the shipped content and the
// built art of the build's install folder, full screen on the private
// display), then nothing but the player's pointer and the button, key and
// text events pushed into SDL's queue, which the shell's own main-loop
// passes take and hand on as they take a player's. The game is played as a
// row of stages, each starting where the one before left the program; each
// checks the game mode it must end in and leaves a picture of what the
// player sees, screens/e2e-<stage>.png. A stage that fails ends the game
// there: the stages after it would start from the wrong screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "APP_Game.h"
#include "APP_Main.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_BaseElement.h"
#include "GUI_FrontEndModes.h"
#include "GUI_MainMenu.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_SplashScreen.h"
#include "GUI_Transitions.h"
#include "SIM_Achievements.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using Mode = SIM_Presenter::GAMEMODE;

// What lives across games in the process, read again for each.
void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class EndToEndTest : public gltest::EngineStartTest {
 protected:
  // The longest any one screen may take to come after the input that asks
  // for it (a job's loading screen included).
  static constexpr int32_t kScreenSeconds = 300;

  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
  }
  void TearDown() override {
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // ---- The player's input --------------------------------------------------

  // An event of the type for the game's window, as SDL would report it.
  static SDL_Event EventOf(uint32_t type) {
    SDL_Event event = {};
    event.type = type;
    event.common.timestamp = SDL_GetTicks();
    event.window.windowID = SDL_GetWindowID(GEngine::GetEngine()->GetWindow());
    return event;
  }

  // The pointer to the point, and a pass so the screens see it there.
  void MoveTo(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y)) << "the pointer reaches " << at.x << "," << at.y;
    game_->Frame();
  }
  // A press and a release of the left button where the pointer is; the
  // next pass takes both.
  void PushClick() {
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event = EventOf(type);
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      SDL_GetMouseState(&event.button.x, &event.button.y);
      SDL_PushEvent(&event);
    }
  }
  void ClickAt(POINT at) {
    MoveTo(at);
    if (HasFatalFailure()) return;
    PushClick();
    game_->Frame();
  }
  void ClickOn(const RECT& r) { ClickAt(Centre(r)); }
  // The element the screens registered under the name, clicked in its
  // middle; a failure when no such element stands.
  void ClickNamed(const char* name) {
    const GUI_BaseElement* element = GUI_BaseElement::GetByName(name);
    ASSERT_NE(element, nullptr) << "no element is named " << name;
    ClickOn(element->Rect);
  }
  // Steps of the wheel (positive: away from the player) where the pointer
  // is.
  void Wheel(int32_t steps) {
    SDL_Event event = EventOf(SDL_MOUSEWHEEL);
    event.wheel.y = steps;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
    game_->Frame();
  }
  // A key pressed and let go.
  void Key(SDL_Scancode scancode) {
    for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event = EventOf(type);
      event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.scancode = scancode;
      event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
      SDL_PushEvent(&event);
    }
    game_->Frame();
  }
  // Text typed into whatever takes the keyboard, one event per character
  // as a keyboard sends it.
  void Type(const std::string& text) {
    size_t at = 0;
    while (at < text.size()) {
      size_t bytes = 1;
      while (at + bytes < text.size() &&
             (static_cast<unsigned char>(text[at + bytes]) & 0xC0) == 0x80)
        ++bytes;
      SDL_Event event = EventOf(SDL_TEXTINPUT);
      std::snprintf(event.text.text, sizeof(event.text.text), "%s", text.substr(at, bytes).c_str());
      SDL_PushEvent(&event);
      at += bytes;
    }
    game_->Frame();
  }
  // The pointer where no screen has anything, so no hover shows in a
  // picture.
  void ParkPointer() { MoveTo(POINT{2, game_->Height() - 2}); }

  // ---- Passes, modes and pictures ----------------------------------------------

  // Passes of the main loop until the condition holds; false when it did
  // not within the seconds.
  bool FramesUntil(const std::function<bool()>& done, int32_t seconds = kScreenSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline || !BActive) return false;
      game_->Frame();
    }
    return true;
  }
  static int32_t CurrentMode() { return GetGame()->ModeId(); }
  // The game mode a step must have reached, with the transition into it
  // played out.
  void ExpectMode(Mode mode) {
    ASSERT_EQ(CurrentMode(), mode);
    ASSERT_TRUE(game_->SettleTransition()) << "the transition into mode " << mode << " ends";
  }
  // What the player sees now, as screens/e2e-<stage>.png.
  void Picture(const char* stage) {
    ParkPointer();
    EXPECT_TRUE(game_->SavePicture(std::string("e2e-") + stage, game_->Look()));
  }

  std::unique_ptr<WindowedGame> game_;

 public:
  // ---- The stages ------------------------------------------------------------------

  // The program starts on the splash; a click leaves it for the main menu
  // at once, long before its five seconds are up.
  void LeaveTheSplash() {
    ASSERT_EQ(CurrentMode(), SIM_Presenter::GAMEMODE_SPLASH);
    ASSERT_EQ(GetGame()->GetCurrentMode(), GUI_GetSplashScreen());
    PushClick();
    game_->Frame();
    ASSERT_EQ(CurrentMode(), SIM_Presenter::GAMEMODE_MAINMENU) << "the click left the splash";
    ExpectMode(SIM_Presenter::GAMEMODE_MAINMENU);
    Picture("menu");
  }

  // New Game leaves the menu for the choice of a mission.
  void AskForANewGame() {
    const GUI_MainMenu::Layout layout = GUI_MainMenu::LayoutFor(game_->Width(), game_->Height());
    ClickOn(layout.Buttons[GUI_MainMenu::BUTTON_NEWGAME]);
    ExpectMode(SIM_Presenter::GAMEMODE_CHOOSEMISSION);
    const auto* mode = dynamic_cast<const GUI_FrontEndMode*>(GetGame()->GetCurrentMode());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->Mode(), SIM_Presenter::GAMEMODE_CHOOSEMISSION);
    Picture("browser");
  }

  struct Stage {
    const char* what;
    void (EndToEndTest::*play)();
  };
  // Plays the stages in order, up to the first that fails.
  void Play(std::initializer_list<Stage> stages) {
    for (const Stage& stage : stages) {
      SCOPED_TRACE(stage.what);
      (this->*stage.play)();
      if (HasFailure()) return;
    }
  }
};

TEST_F(EndToEndTest, TheFrontEndPlayedByInputAlone) {
  Play({
      {"the splash gives way to the menu at a click", &EndToEndTest::LeaveTheSplash},
      {"New Game opens the mission browser", &EndToEndTest::AskForANewGame},
  });
}

}  // namespace
