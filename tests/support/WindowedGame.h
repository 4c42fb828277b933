// The game driver's window mode: the game played as HeadlessGame plays it
// (a new game set up as the customise dialog does, turns, saves and loads,
// through the real game flow), but in front of the real shell in a real
// window, started as the program starts it: the user folder and options,
// the window and the 3D engine, the shell's presenter and every screen
// area's registration (their game modes, presenters and openers). The game
// is read from the build's install folder: the shipped content and the
// built art. A test plays to a state, then looks: a frame is a pass of the
// main loop, events come through SDL as a player's do (tests/support/
// GUIDriver.h), and a picture is what the current game mode draws.
//
// The loading screen is played as a player plays it: frames until the job
// has been handed back, then a click. While no screen serves the loading
// screen's mode (the shell's plain mode does), the driver ends each job
// itself as the loading screen would, with the functions the flow handed
// to the menus' presenter. An election turn's night belongs to the
// election screen: the driver counts no votes, a test counts them through
// the screen's own buttons.
//
// Needs SDL's video started and no engine open (gltest::EngineStartTest);
// one at a time. Destroy it before the fixture's teardown.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "HeadlessGame.h"
#include "SIM_MenusPresenter.h"
#include "TestSupport.h"

namespace headless {

class WindowedGame : public HeadlessGame {
 public:
  // A job's loading screen, and the transition after it, take at most this
  // long in frames before the driver gives up.
  static constexpr int32_t kSettleSeconds = 5;
  // The mission every window test plays: the first of the shipped content
  // by its GUID.
  static constexpr const char* kDefaultMission = "ostreval";

  // Starts the shell: windowed at the size the shell chooses for the
  // desktop (1440 x 900 on ./test's 1920 x 1080 display), or full screen
  // on the desktop's size. See Started. (A full-screen start under Xvfb
  // keeps drawing into the window's first size until the first resize.)
  // The install folder's campaign add-on is turned off, as a player turns
  // it off in the mods screen, unless the test asks for the shipped
  // campaign: the window tests play the base game, or bring the tests'
  // own campaign mod.
  explicit WindowedGame(bool windowed = true, bool shippedCampaign = false);
  // Lets the game go while the shell still stands, then lets the shell go
  // and puts the process's folders, working folder and focus filter back.
  ~WindowedGame() override;
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  // What lives across games in the process (the sliders' settings, the
  // achievements, the string table, the simulation's tuning) read again by
  // the next game; a test calls it before its game and after.
  static void ResetCaches();

  // False when the shell did not start; nothing else may be asked then.
  bool Started() const { return started_; }

  // A new game of the default mission, as the player leaves it at its
  // defaults.
  bool NewDefaultGame();
  // Frames until the job is handed back, then the player's click (or, while
  // the plain mode serves the loading screen, the job ended by the driver);
  // then frames until the transition to the next screen has ended. A new
  // game's briefing, once on screen, is put away with Escape as a player
  // who has read it does, unless the test leaves it open. False when the
  // job did not end in time.
  bool PlayLoadingScreen() override;
  // The driver starts as a player who has seen every tutorial; from this
  // call on, the tutorials show as they do to a new player (nothing seen
  // in the fresh user folder).
  void ShowTutorials();
  // The driver plays as one who has unlocked every achievement (set again
  // as each job of the driver is asked for), so no pop-up stands over the
  // screens under test after a turn; false plays as a new player.
  void HaveEveryAchievement(bool have) { everyAchievement_ = have; }
  // The next new games keep their briefing on screen.
  void LeaveBriefingOpen(bool leave) { leaveBriefing_ = leave; }

  // Passes of the main loop: the pending events, then one frame each.
  void Frame(int32_t count = 1);
  // Frames until the state holds; false when it still does not after that
  // many seconds.
  bool FramesUntil(const std::function<bool()>& state, int32_t seconds);
  // Frames until no screen transition is under way. False when one still
  // runs after kSettleSeconds.
  bool SettleTransition();
  // True when a screen area serves the loading screen's game mode.
  static bool LoadingScreenIsReal();
  // A click where the pointer is (the left button unless another is
  // named), through SDL's queue and one pass of the main loop, as a
  // player's click comes.
  void ClickThroughTheLoop(uint8_t button = SDL_BUTTON_LEFT);
  // A key pressed (by SDL scancode), through SDL's queue and one pass of
  // the main loop, as a player's key comes.
  void KeyThroughTheLoop(SDL_Scancode scancode);
  // The window out of full screen and at that size, as a player resizes
  // it: frames until the back buffer has followed (a second at most), then
  // three more for the screens to lay themselves out again.
  void ResizeWindow(int32_t width, int32_t height);

  // What the current game mode shows, drawn once as a frame draws it (the
  // mode, then the transition) and read back, rows top first.
  std::vector<gltest::Pixel> Look();
  // The pixels of Look as <build>/screens/<name>.png.
  bool SavePicture(const std::string& name, const std::vector<gltest::Pixel>& pixels) const;
  int32_t Width() const;
  int32_t Height() const;

  // The per-user folder the shell writes to (options, logs, saves).
  std::string UserFolder() const;

 protected:
  // The player's options of Settings() go to the shell's settings, and the
  // menus' presenter is tapped while the plain mode serves the loading
  // screen.
  void StartingJob() override;

 private:
  // Learns the functions the flow hands to the loading screen and passes
  // every call on to the presenter the menus' area installed.
  class LoadingScreenTap : public SIM_MenusPresenter {
   public:
    explicit LoadingScreenTap(SIM_MenusPresenter* area) : area_(area) {}
    void InitialiseLoadingScreen(ScreenFunction end, ScreenFunction click) override;
    void OpenStartScreen() override { area_->OpenStartScreen(); }
    void ShowAchievementUnlocked(SIM_Achievement* achievement) override {
      area_->ShowAchievementUnlocked(achievement);
    }
    SIM_MenusPresenter* Area() const { return area_; }
    ScreenFunction End() const { return end_; }
    ScreenFunction Click() const { return click_; }

   private:
    SIM_MenusPresenter* area_;  // not owned
    ScreenFunction end_ = nullptr;
    ScreenFunction click_ = nullptr;
  };

  // The job ended as the loading screen ends it, under the renderer lock
  // as a frame holds it.
  void HandOver();
  static int KeepTheFocus(void*, SDL_Event* event);

  testsupport::TempDir data_;
  testsupport::ScopedEnv keepData_{"XDG_DATA_HOME"};
  testsupport::ScopedWorkingDir keepWorking_{std::filesystem::current_path().string()};
  // Installed from a job's start while the plain mode serves the loading
  // screen.
  std::unique_ptr<LoadingScreenTap> tap_;
  bool started_ = false;
  bool everyAchievement_ = true;
  bool leaveBriefing_ = false;
};

}  // namespace headless
