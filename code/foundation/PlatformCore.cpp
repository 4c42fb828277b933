#include "PlatformCore.h"

#include <errno.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <atomic>

namespace {

class SystemClock : public GClockSource {
 public:
  void Now(int64_t* seconds, int32_t* nanoseconds) const override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    *seconds = static_cast<int64_t>(now.tv_sec);
    *nanoseconds = static_cast<int32_t>(now.tv_nsec);
  }
  uint64_t MonotonicNanoseconds() const override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
  }
};

const SystemClock gSystemClock;
std::atomic<const GClockSource*> gClock{&gSystemClock};
// GetTicks counts from the program's start on the system clock.
const uint64_t gStartNanoseconds = gSystemClock.MonotonicNanoseconds();

bool PathExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// A folder that is there already, or that another thread made first, counts
// as made.
bool MakeFolder(const std::string& path, void (*failed)(const char* folder)) {
  if (PathExists(path)) return true;
  if (mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) return true;
  if (failed) failed(path.c_str());
  return false;
}

}  // namespace

void SetClockSource(const GClockSource* clock) { gClock.store(clock ? clock : &gSystemClock); }

const GClockSource& GetClockSource() { return *gClock.load(); }

namespace PlatformUtils {

TimeParts GetTimePartsForNow(bool local) {
  int64_t seconds = 0;
  int32_t nanoseconds = 0;
  GetClockSource().Now(&seconds, &nanoseconds);
  time_t whole = static_cast<time_t>(seconds);
  struct tm parts {};
  if (local)
    localtime_r(&whole, &parts);
  else
    gmtime_r(&whole, &parts);
  TimeParts result;
  result.Millisecond = nanoseconds / 1000000;
  result.Second = parts.tm_sec;
  result.Minute = parts.tm_min;
  result.Hour = parts.tm_hour;
  result.Day = parts.tm_mday;
  result.Month = parts.tm_mon + 1;
  result.Year = parts.tm_year + 1900;
  return result;
}

uint32_t GetTicks() {
  const GClockSource& clock = GetClockSource();
  uint64_t now = clock.MonotonicNanoseconds();
  // An installed clock's counter is read as it is, so tests choose the ticks.
  uint64_t origin = (&clock == &gSystemClock) ? gStartNanoseconds : 0;
  return static_cast<uint32_t>((now - origin) / 1000000ull);
}

std::string GetOSDetails() { return "linux"; }

}  // namespace PlatformUtils

bool MakeFolderPath(const char* path, void (*failed)(const char* folder)) {
  if (path == nullptr || path[0] == '\0') return true;
  std::string walk = path;
  if (PathExists(walk)) return true;
  bool made = true;
  // From the second character on, so an absolute path never tries to make
  // the empty folder before its leading "/".
  for (std::size_t i = 1; i < walk.size(); ++i) {
    if (walk[i] != '/' && walk[i] != '\\') continue;
    walk[i] = '/';
    made = MakeFolder(walk.substr(0, i), failed) && made;
  }
  return MakeFolder(walk, failed) && made;
}
