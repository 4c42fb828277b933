// The operating-system pieces that report nothing: the clock every log stamp
// and timer reads, the date, the system's name, and the making of folders.
// The debug log stands on these, so none of them may log or report; the
// rest of the platform layer (PlatformUtils.h) builds on them.
#pragma once

#include <cstdint>
#include <string>

// The current date and time as seven 32-bit integers.
struct TimeParts {
  int32_t Millisecond;  // 0-999
  int32_t Second;
  int32_t Minute;
  int32_t Hour;
  int32_t Day;    // 1-31
  int32_t Month;  // 1-12
  int32_t Year;   // four digits
};

// The system clock every log stamp and timer reads. Tests may install a
// replacement; passing null restores the system clock.
struct GClockSource {
  virtual ~GClockSource() = default;
  // Wall-clock time: seconds and nanoseconds since the epoch.
  virtual void Now(int64_t* seconds, int32_t* nanoseconds) const = 0;
  // A monotonic counter in nanoseconds, for timers and GetTicks.
  virtual uint64_t MonotonicNanoseconds() const = 0;
};
void SetClockSource(const GClockSource* clock);
const GClockSource& GetClockSource();

namespace PlatformUtils {

TimeParts GetTimePartsForNow(bool local);
uint32_t GetTicks();         // milliseconds since start
std::string GetOSDetails();  // "linux"

}  // namespace PlatformUtils

// Makes the folder and every missing folder above it ("/" and "\" both
// separate folders). Each folder that cannot be made is handed to `failed`
// (when given) with errno telling why, and the walk goes on. False when any
// folder could not be made.
bool MakeFolderPath(const char* path, void (*failed)(const char* folder));
