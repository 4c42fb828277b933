// The engine's window for the frame and interface benchmarks: opened once
// on the private X server ./bench starts, at 1024 x 768 (benchmarks that
// want another size set it and put it back), and kept to the end.
#pragma once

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

}  // namespace benchwindow
