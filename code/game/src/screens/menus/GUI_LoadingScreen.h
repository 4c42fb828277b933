// The loading screen, game mode 8: it stands while the one worker job (a new
// game, a turn, a load or a save) runs, and it is where a finished job is
// handed back to the main thread. The job's starter switches to this mode
// and calls Initialise; the worker raises the thread manager's finished
// flag as its last step; the next frame ends the job and runs its end work
// here, on the main thread; the player's click then leaves through the
// job's click function.
//
// Reads no simulation data, so the worker and the main thread never share
// the simulation while it shows. The job's end functions, which do, run
// only after the worker has been joined. Never closed: the one screen
// lives to the end of the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BaseSprite.h"
#include "GUI_GameModeBase.h"
#include "TalmericTimer.h"

class GUI_LoadingScreen : public GUI_GameModeBase {
 public:
  // A job's end or click function; the screen calls it with 0.
  using ScreenFunction = void (*)(uintptr_t);

  // The longest loading message, in bytes; a longer one is cut at a
  // character boundary.
  static constexpr size_t kMessageBytes = 255;
  // Lines of messages on screen at most, the newest lowest.
  static constexpr int32_t kMessageLines = 8;
  // A new message comes when more than this has passed since the last.
  static constexpr double kMessageMs = 1000.0;
  // Where the messages come from: the file (or its language copy) and its
  // section, one message a value.
  static constexpr const char* kMessagesFile = "data/strings.ini";
  static constexpr const char* kMessagesSection = "loading_messages";

  // One line of messages as a frame queues it.
  struct MessageLine {
    int32_t index;  // into Messages
    float x, y;     // its left and top
  };

  // Reads the messages in file order.
  GUI_LoadingScreen();

  // Prepares the screen for one job, on the main thread after the switch
  // to this mode and before the worker starts: the messages shuffled, the
  // ready flag lowered, the two functions kept (either may be null), the
  // gears turned at random and the first message shown. The finished flag
  // is the starter's to clear.
  void Initialise(ScreenFunction onFinish, ScreenFunction onClick);

  // The frame, under the renderer lock: Update, then the backdrop, the
  // gears, the messages and, once handed over, the band asking for a click.
  void Draw() override;
  // Once handed over, every left click calls OnClick with 0.
  void CheckClick() override;
  // Places the backdrop at the screen's centre and the gears near its
  // bottom (the messages follow the gears).
  void Resize() override;

  // What a frame changes, before it draws anything: the hand-over when the
  // job has finished, then, while waiting, the gears' turn and the next
  // message.
  void Update();
  // True once the finished job has been handed over and the screen waits
  // for the click: the thread manager's ready flag, which the screen
  // lowers in Initialise and raises at the hand-over.
  bool IsReady() const;
  // The lines of messages this frame draws, oldest first.
  std::vector<MessageLine> MessageLines() const;

  // The job's end function on the screen's side, and the click function.
  ScreenFunction OnFinish = nullptr;
  ScreenFunction OnClick = nullptr;
  CTexturedSprite Backdrop;
  CTexturedSprite LargeGear;
  CTexturedSprite SmallGear;
  // Degrees, 0 up to 360.
  float SmallGearAngle = 0.0f;
  float LargeGearAngle = 0.0f;
  // The gears' common centre, in pixels.
  float GearX = 0.0f;
  float GearY = 0.0f;
  // Time since the last message came.
  TalmericTimer MessageTimer;
  // The newest message on screen (0: the first).
  int32_t MessagesShown = 0;
  std::vector<std::string> Messages;

 private:
  // The job handed back to the main thread, in its binding order.
  void HandOver();
  void DrawMessages() const;
};

// The single loading screen, made on first use.
GUI_LoadingScreen* GUI_GetLoadingScreen();
