// The lifetime walk that each screen area's window test runs under
// ./test --asan: the area's windows opened on a headless game, then each of
// the three changes that let the game's objects go (a load, a new game, a
// turn whose autosave is read back), each followed by a frame and by Escape
// as the main screen handles it. The flow closes the windows that may point
// into the game before the change; one that stays with a stale pointer is
// read by the frame or by Escape, and the sanitizer names it.
//
// The game is the small country of tests/fixtures/game, copied into the
// window test's install folder (its working folder) beside the pictures and
// sounds the test put there. The game and the walk need the engine open and
// the interface started (guitest::GUIWindowTest); destroy the walker before
// the engine goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "GUI_Host.h"
#include "HeadlessGame.h"
#include "TestSupport.h"

namespace lifetime {

// One screen area's row: opens the area's windows on the game in memory,
// on the main thread, as the area's screens open them.
struct Row {
  const char* area;
  std::function<void()> open;
  // What the area draws of its own in every frame of the walk, besides the
  // windows (none by default).
  std::function<void()> draw = nullptr;
};

// The top-level windows on the manager's stacks at each point of one change
// of game.
struct Change {
  int32_t opened = 0;   // once the row's windows were opened
  int32_t after = 0;    // once the change was played
  int32_t escaped = 0;  // after a frame and Escape
};

// The three changes of one walk, in the order they are played.
struct Walk {
  bool played = false;  // every job ran
  Change load, newGame, turn;
};

class Walker {
 public:
  // Copies the country under `install` (a folder whose data/ the game then
  // reads), installs the main screen's Escape and the shell's answer to the
  // flow's window closing, and starts a game that is saved once, after its
  // first turn.
  explicit Walker(const std::string& install);
  ~Walker();
  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;

  // False when the game could not be started and saved.
  bool Ready() const { return ready_; }
  // Opens the row's windows before each change and plays it.
  Walk Play(const Row& row);

 private:
  // The main screen's Escape: the top dialog, else the top full-screen
  // window.
  class EscapeHost : public GUI_Host {
   public:
    void HandleKey(uint32_t scancode) override;
  };

  // Opens the row's windows, draws them, plays the change, draws a frame
  // and presses Escape.
  Change PlayChange(const Row& row, const std::function<bool()>& change, bool* played);
  bool NewGame();

  testsupport::TempDir user_;
  EscapeHost host_;
  std::unique_ptr<headless::HeadlessGame> game_;
  bool ready_ = false;
};

}  // namespace lifetime
