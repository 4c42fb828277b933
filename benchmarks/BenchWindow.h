// The engine's window for the frame and interface benchmarks: opened once
// on the private X server ./bench starts, at 1024 x 768 (benchmarks that
// want another size set it and put it back), and kept to the end.
#pragma once

namespace benchwindow {

// False without a display.
bool Open();

}  // namespace benchwindow
