// The engine's window for the frame and interface benchmarks: opened once
// on the private X server ./bench starts, at 1024 x 768 (benchmarks that
// want another size set it and put it back), and kept to the end.
#pragma once

#include <cstdint>

namespace benchmark {
class State;
}

namespace benchwindow {

// False without a display.
bool Open();

// The window opened and made 1920 x 1080 with the batch buffer, inside the
// renderer lock; false (the benchmark skipped and the lock let go) when it
// cannot be.
bool OpenWide(benchmark::State& state);
// The batch buffer let go and the window back to 1024 x 768; the lock
// OpenWide took is let go.
void CloseWide();

// What the game's screens need to draw in the wide window: the text engine
// started at its size and the built art's bitmaps found. Inside the lock.
void StartGameDrawing();
// Every window let go, the textures, the text engine and the strings
// released, then CloseWide. Inside the lock.
void CloseGameDrawing();

// What the device did while one frame drew.
struct Drawn {
  int64_t draws = 0;
  int64_t binds = 0;
};
// One frame of the main screen's game mode as the shell runs it: the input
// object reads the mouse, the pointer goes back to the arrow, then under
// the lock the mode's input pass and its drawing, the GPU finished. The
// swap is left out.
Drawn GameFrame();

}  // namespace benchwindow
