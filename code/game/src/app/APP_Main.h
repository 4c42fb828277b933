// The process: the crash handler that writes "crash.log", the event pump
// with its queue of input events, the dispatcher, the relaunch after a
// restart, and the three steps of main (start, run, finish), which the
// start-up benchmark and the restart test's program run too.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

union SDL_Event;

// The main loop runs while it is true; only ReleaseResources clears it.
extern bool BActive;
// Frames run only while the window has the focus.
extern bool BHasFocus;
// When set as the loop ends, the program starts itself again.
extern bool BSilentRestart;
// Any thread may ask for the window to come to the front with 1.
extern std::atomic<int32_t> BRaiseWindow;

// Makes the texts the crash handler writes and installs it for SIGSEGV and
// SIGBUS; it then writes the stack to the file and its message to standard
// error, and the signal ends the process.
void APP_InstallCrashHandler(const std::string& crashPath);

// One pass: every pending event (input queued, the rest handled at once),
// the queued input dispatched under the renderer lock, then one frame with
// focus or a 10 ms sleep without.
void mainLoop();
void HandleSDLEvent(const SDL_Event& event);
// The executable again with "-silent"; does not wait.
void RestartGame();

// Folders, crash handler, SDL's video, the command line and start-up.
// 0 when the loop may run; 1 when the program must end (it has said why).
int APP_Start(int argc, const char** argv);
// The loop, while BActive.
void APP_Run();
// After the loop: the relaunch when asked for, the release of what start-up
// made and SDL's end. The process status.
int APP_Finish(int status);
// The whole program.
int APP_Main(int argc, const char** argv);
