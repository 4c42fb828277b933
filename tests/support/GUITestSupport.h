// What the interface's window tests share: the window fixture with the
// interface started as the shell starts it (the batch buffer, the text
// engine, the input object taking events, an install folder whose click
// sounds are real Ogg files), everything let go between cases, pixels read
// back, pictures written to the build's screens/ folder, and plain test
// windows and buttons that fill their rectangles and record what reaches
// them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_ButtonList.h"
#include "GUI_WindowBase.h"
#include "TestSupport.h"

namespace guitest {

using gltest::Pixel;

// Colour words (red in the low byte) the test widgets fill with.
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kYellow = 0xFF00FFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// The pixel a colour word fills with.
Pixel PixelOf(uint32_t colour);

class GUIWindowTest : public gltest::EngineWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The back buffer as the last frame left it, under the renderer lock.
  Pixel At(int32_t x, int32_t y);
  std::vector<Pixel> Screen();
  // The whole back buffer as <build>/screens/<name>.png; false when it
  // could not be written.
  bool SaveScreen(const std::string& name);
  // Screen-sized pixels, rows top first, as <build>/screens/<name>.png.
  bool SavePicture(const std::string& name, const std::vector<Pixel>& pixels);
  // The names of the sounds the player has playing.
  std::vector<std::string> PlayingSounds() const;
  // The install folder's "data/bitmaps", registered with the engine, with
  // the named texture handles started afresh (they are again at the end);
  // tests write their pictures there.
  std::string UseBitmapFolder();

  testsupport::TempDir install_;
  testsupport::ScopedWorkingDir workingFolder_{install_.Path()};
};

// While it lives the audio device mixes nothing, so every sound started
// stays in the player's playing list however long a frame takes: a check
// of what a click played cannot miss a short sound on a slow machine.
// Opens the player's device when none is open yet; does nothing when no
// device opens or it cannot pause.
class SoundClockStopped {
 public:
  SoundClockStopped();
  ~SoundClockStopped();
  SoundClockStopped(const SoundClockStopped&) = delete;
  SoundClockStopped& operator=(const SoundClockStopped&) = delete;

 private:
  void* device_ = nullptr;
};

// Who received what, in order: "name:event" entries.
using Journal = std::vector<std::string>;

// A plain window: drawn, it fills its rectangle, then its buttons and
// children draw; every call the manager or a parent makes on it is written
// to the journal (when it has one), and a hook may run on an event (to
// delete a window in the middle of a dispatch, say).
class TestWindow : public GUI_WindowBase {
 public:
  enum Kind { kPlain, kDialog, kFullScreen, kModal };

  // Registers the window as its kind asks.
  TestWindow(const std::string& name, RECT rect, uint32_t colour, Kind kind = kPlain,
             Journal* journal = nullptr);
  ~TestWindow() override;

  bool IsDialog() const override { return dialog_; }
  void Draw() override;
  void ProcessInput() override;
  bool CheckClick(float x, float y) override;
  bool CheckRightClick(float x, float y) override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;
  void HandleKey(uint32_t scancode) override;
  void HandleCharacter(char c) override;

  // Runs with the event's name ("input", "click", "right", "wheelup",
  // "wheeldown", "draw", "key", "char") before the window handles it.
  std::function<void(const std::string& event)> OnEvent;
  // Keys and characters received, in order.
  std::vector<uint32_t> Keys;
  std::string Characters;
  uint32_t Colour;

 private:
  void Note(const std::string& event);

  bool dialog_ = false;
  Journal* journal_;
};

// A plain button that fills its rectangle, in its lit colour while hovered.
class TestButton : public GUI_ButtonBase {
 public:
  TestButton(const std::string& name, RECT rect, Callback callback, uintptr_t value,
             uint32_t colour = kBlue, uint32_t lit = kYellow);
  void Draw() override;

  uint32_t Colour;
  uint32_t Lit;
};

}  // namespace guitest
