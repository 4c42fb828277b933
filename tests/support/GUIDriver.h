// Drives the interface as a player and the shell do, for the window tests
// and the benchmarks: events made as a player makes them (the pointer warped
// in the real window, buttons, wheel, keys and text pushed into SDL's queue
// and drained under the renderer lock into the input object), and a frame in
// the order the shell runs one. Needs the engine open and the text engine
// started; nothing here depends on the test framework.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

namespace guidrive {

// What one frame draws besides the windows.
struct FrameOptions {
  // The game mode's own screen, drawn first (nothing by default).
  std::function<void()> DrawScreen;
  // Tooltips painted all (the main screen) or only the first that paints.
  bool AllTooltips = false;
  // Drawn last, over the tooltips, before the frame ends (the screen
  // transition's place).
  std::function<void()> DrawLast;
};

// One frame: the input object reads the mouse, the pointer goes back to the
// arrow, the music and the sound player do their housekeeping; then under
// the renderer lock the window manager processes input, the frame begins,
// the screen, the windows, the cursor, the tooltips and the last drawing
// draw, and the frame ends (no swap, so the back buffer can be read); last the pointer's shape
// is applied.
void Frame(const FrameOptions& options = FrameOptions());
// Several frames.
void Frames(int32_t count, const FrameOptions& options = FrameOptions());

// Hands one SDL event to the input object as the shell does: keys and text
// to its keyboard side, motion, buttons and wheel to its mouse side.
void HandleEvent(const SDL_Event& event);
// Every queued SDL event, under the renderer lock.
void DrainEvents();

// The pointer to (x, y) in the window's pixels; true once SDL reports it
// there.
bool MoveMouse(int32_t x, int32_t y);
// A button press or release (1 left, 2 middle, 3 right), pushed and drained.
void Press(uint8_t button);
void Release(uint8_t button);
// Press and release of the left button.
void Click();
// A wheel turn of y steps (positive away from the player), optionally as a
// device with flipped direction reports it.
void Wheel(int32_t y, bool flipped = false);
// A key press (down only: the game acts on the press) by SDL scancode.
void Key(SDL_Scancode scancode);
// Text typed, as one text event (at most 31 bytes).
void Text(const char* utf8);

}  // namespace guidrive
