// The modal progress dialog of the update check: an animated bar of 36
// segments and two centred lines. The main thread opens, draws and closes
// it; a worker may change its lines meanwhile, so the lines and the pointer
// to the open dialog are kept under a lock of the dialog's own, always
// taken inside the renderer lock and never around it. It holds nothing of
// the game, so it stays open when a new game, a turn or a load replaces the
// game's objects.
#pragma once

#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"
#include "Mutex.h"
#include "TalmericTimer.h"

#include <cstdint>
#include <string>

// Holds the dialog's own lock (GUI_PleaseWait::Crit1) while it lives.
class GUI_PleaseWaitHold {
 public:
  GUI_PleaseWaitHold();
  ~GUI_PleaseWaitHold();
  GUI_PleaseWaitHold(const GUI_PleaseWaitHold&) = delete;
  GUI_PleaseWaitHold& operator=(const GUI_PleaseWaitHold&) = delete;
};

class GUI_PleaseWait : public GUI_Dialog,
                       public GUI_SingleInstance<GUI_PleaseWait, GUI_PleaseWaitHold> {
 public:
  static constexpr int32_t kSegments = 36;
  static constexpr int32_t kWidth = 660;
  static constexpr int32_t kHeight = 148;
  // Room left below the dialog.
  static constexpr int32_t kBottomGap = 20;
  // The bar advances one segment a frame at most, once this many
  // milliseconds have passed.
  static constexpr double kStepMs = 30.0;
  static constexpr uint32_t kActiveColour = 0xffff9e2c;
  static constexpr uint32_t kIdleColour = 0xff2a2020;

  // Where everything lies on a screen of width x height.
  struct Layout {
    RECT Window;
    RECT Client;
    RECT Bar;
    RECT Segments[kSegments];
  };
  static Layout LayoutFor(int32_t screenWidth, int32_t screenHeight);

  // Main thread. An open dialog is reported ("!PTheWindow") and replaced.
  static void Create();
  // Any thread: the main line of the open dialog; nothing when none is open.
  static void SetText(const std::string& text);
  static void SetDetailsText(const std::string& text);
  // Main thread: the open dialog goes, and no later SetText reaches it even
  // while its deletion waits for the end of a dispatch.
  static void Close();

  GUI_PleaseWait();
  ~GUI_PleaseWait() override;

  void Draw() override;
  // Centred, just above the bottom of the screen; the bar laid out again.
  void Resize() override;

  std::string Text;
  std::string DetailsText;
  TalmericTimer StepTimer;
  int32_t ActiveSegment = 0;
  RECT Segments[kSegments] = {};
  RECT BarRect = {0, 0, 0, 0};

  static Mutex Crit1;
};
