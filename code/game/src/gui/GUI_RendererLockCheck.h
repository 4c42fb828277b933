// The check a screen operation makes when its callers promise to hold the
// renderer lock: windows made off the main thread without it race the frame
// for the one GL context. A broken promise is reported once for each place
// that checks, and the operation goes on; it never stops the game.
#pragma once

#include <cstdint>

// Reports when the calling thread does not hold the renderer lock.
void GUI_ExpectRendererLock(const char* file, int32_t line);
// The same, for operations the main thread may call without the lock.
void GUI_ExpectRendererLockOffMainThread(const char* file, int32_t line);
// Every place may report once more (the places reported live for the
// process; tests start afresh).
void GUI_ForgetRendererLockReports();
