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
#include "GUIDriver.h"
#include "GUI_BaseElement.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ElectionResults.h"
#include "GUI_FrontEndModes.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MainMenu.h"
#include "GUI_NextTurn.h"
#include "GUI_SplashScreen.h"
#include "GUI_StartScreen.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "HeadlessGame.h"
#include "SIM_ElectionResults.h"
#include "SIM_Gameplay.h"
#include "SIM_Presenter.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using Mode = SIM_Presenter::GAMEMODE;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class EndToEndTest : public gltest::EngineStartTest {
 protected:
  // The longest any one screen may take to come after the input that asks
  // for it (a job's loading screen included).
  static constexpr int32_t kScreenSeconds = 300;

  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
  }
  void TearDown() override {
    game_.reset();
    WindowedGame::ResetCaches();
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

  // The customise dialog's Play for the player's choices: the game set up
  // and asked for as the game flow's driver does it.
  void StartTheGameAsPlayDoes() {
    ASSERT_TRUE(headless::SetUpGame(Choices()));
    ASSERT_TRUE(SIM_GetGameplay()->NewGame());
    ExpectMode(SIM_Presenter::GAMEMODE_LOADING);
  }

  // The loading screen works until the job is handed back; the player's
  // click leaves it.
  void ClickThroughTheLoadingScreen(const char* picture) {
    ASSERT_EQ(CurrentMode(), SIM_Presenter::GAMEMODE_LOADING);
    ASSERT_TRUE(FramesUntil([] { return GUI_GetLoadingScreen()->IsReady(); }))
        << "the job is handed back";
    if (picture) Picture(picture);
    PushClick();
    game_->Frame();
    ExpectMode(SIM_Presenter::GAMEMODE_GAME);
  }
  void LeaveTheFirstLoadingScreen() { ClickThroughTheLoadingScreen("loading"); }

  // The briefing stands over the map with the mission's figures; its OK
  // puts it away.
  void ReadTheBriefing() {
    ASSERT_NE(GUI_StartScreen::PTheWindow, nullptr);
    const std::string& text = GUI_StartScreen::PTheWindow->Dialog->BriefingText;
    EXPECT_NE(text.find("First Warden"), std::string::npos) << text;
    EXPECT_NE(text.find("2,400,000"), std::string::npos) << text;
    Picture("briefing");
    ClickNamed("STARTDIALOG_CLOSE");
    EXPECT_EQ(GUI_StartScreen::PTheWindow, nullptr);
    ExpectMode(SIM_Presenter::GAMEMODE_GAME);
    ASSERT_NE(GUI_TopStrip::PTheWindow, nullptr);
    Picture("main");
  }

  // The next-turn button, the loading screen and its click, and the report
  // put away with Continue, turn after turn until a turn ends on election
  // night.
  void PlayToTheElection() {
    for (int32_t turn = 1; !GUI_ElectionResults::PTheWindow; ++turn) {
      SCOPED_TRACE("turn " + std::to_string(turn));
      ASSERT_LE(turn, kMostTurns) << "no election came";
      ClickNamed("NEXTTURNBUTTON");
      ASSERT_EQ(CurrentMode(), SIM_Presenter::GAMEMODE_LOADING) << "the turn began";
      ClickThroughTheLoadingScreen(nullptr);
      if (HasFatalFailure()) return;
      if (GUI_ElectionResults::PTheWindow) break;
      ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr) << "the turn ends on its report";
      if (turn == 1) Picture("report");
      ClickOn(GUI_NextTurn::PTheWindow->PContinueButton->Rect);
      EXPECT_EQ(GUI_NextTurn::PTheWindow, nullptr);
      ExpectMode(SIM_Presenter::GAMEMODE_GAME);
    }
  }

  // The start button opens the ballot boxes; the count runs until a way
  // out shows; the breakdown tab shows who voted how.
  void CountTheVotes() {
    GUI_ElectionResults* night = GUI_ElectionResults::PTheWindow;
    ASSERT_NE(night, nullptr);
    ExpectMode(SIM_Presenter::GAMEMODE_GAME);
    ClickOn(night->PStartButton->Rect);
    ASSERT_EQ(SIM_GetElectionResults()->GetState(), SIM_ElectionResults::STATE_COUNTING);
    ASSERT_TRUE(FramesUntil([] { return SIM_GetElectionResults()->GetPlayerVotes() > 0; }, 60));
    Picture("count");
    ASSERT_TRUE(FramesUntil(
        [night] { return night->PContinueButton->BVisible || night->PMainMenuButton->BVisible; },
        60))
        << "the count ends";
    EXPECT_EQ(SIM_GetElectionResults()->GetState(), SIM_ElectionResults::STATE_COUNTED);
    ClickOn(night->PTabButtons[GUI_ElectionResults::TAB_BREAKDOWN]->Rect);
    EXPECT_EQ(night->CurrentTab, GUI_ElectionResults::TAB_BREAKDOWN);
    Picture("results");
    const SIM_ElectionResults* results = SIM_GetElectionResults();
    votes_ = {results->GetPlayerVotes(), results->GetOppositionVotes(), results->GetAbstentions()};
    ExpectMode(SIM_Presenter::GAMEMODE_GAME);
  }

  // The player's choices for the game.
  static headless::GameSetup Choices() {
    headless::GameSetup setup;
    setup.mission = WindowedGame::kDefaultMission;
    return setup;
  }
  // A turn's loading screen and report take a few seconds; a term of the
  // first mission is sixteen turns.
  static constexpr int32_t kMostTurns = 40;

  struct Votes {
    int32_t player = 0, opposition = 0, abstentions = 0;
  };
  Votes votes_;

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

// Until the mission browser and the customise dialog are played by input,
// the game after them starts as their Play starts it; from there on the
// player's input alone plays it to its first election, whose count must
// equal the headless driver's for the same seed and choices.
TEST_F(EndToEndTest, FromPlayToTheFirstElectionByInputCountingAsTheHeadlessDriver) {
  Play({
      {"the splash gives way to the menu at a click", &EndToEndTest::LeaveTheSplash},
      {"the game starts as the customise dialog's Play starts it",
       &EndToEndTest::StartTheGameAsPlayDoes},
      {"the loading screen's click", &EndToEndTest::LeaveTheFirstLoadingScreen},
      {"the briefing read and put away", &EndToEndTest::ReadTheBriefing},
      {"next turn and the report, turn after turn", &EndToEndTest::PlayToTheElection},
      {"the count and the results", &EndToEndTest::CountTheVotes},
  });
  if (HasFailure()) return;
  const Votes played = votes_;
  EXPECT_GT(played.player + played.opposition, 0);
  game_.reset();
  WindowedGame::ResetCaches();

  testsupport::ScopedWorkingDir install(VELMORANT_BUILD_DIR);
  testsupport::TempDir user;
  headless::HeadlessGame driver;
  driver.Settings().options[SIM_Gameplay::kAutoSaveOption] = 1.0f;
  driver.Settings().userFolder = user.Path();
  ASSERT_TRUE(driver.NewGame(Choices()));
  for (int32_t turn = 1; driver.ElectionsCounted() == 0; ++turn) {
    ASSERT_LE(turn, kMostTurns);
    ASSERT_TRUE(driver.NextTurn());
  }
  const SIM_ElectionResults* results = SIM_GetElectionResults();
  EXPECT_EQ(played.player, results->GetPlayerVotes());
  EXPECT_EQ(played.opposition, results->GetOppositionVotes());
  EXPECT_EQ(played.abstentions, results->GetAbstentions());
}

}  // namespace
