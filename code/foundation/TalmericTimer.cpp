#include "TalmericTimer.h"

#include "PlatformCore.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr uint64_t NANOSECONDS_PER_SECOND = 1000000000u;
constexpr uint64_t NANOSECONDS_PER_MILLISECOND = 1000000u;

// The high-resolution counter: the clock source's monotonic nanoseconds.
uint64_t CounterNow() { return GetClockSource().MonotonicNanoseconds(); }

// The millisecond clock, in whole milliseconds.
double TicksNow() {
  return static_cast<double>(GetClockSource().MonotonicNanoseconds() / NANOSECONDS_PER_MILLISECOND);
}

}  // namespace

TalmericTimer::TalmericTimer() = default;

void TalmericTimer::StartTimer() {
  Total = 0.0;
  LastFrame = 0.0f;
  paused_ = false;
  highResolution_ = true;
  counterFrequency_ = NANOSECONDS_PER_SECOND;
  RestartReference();
}

void TalmericTimer::Update() {
  if (paused_) return;
  float elapsed = Measure();
  FrameFactor = elapsed / REFERENCE_FRAME_MS * multiplier_;
  LastFrame = elapsed;
  Total += static_cast<double>(elapsed * multiplier_);
  // Animations step by LastFrame and must not leap after a stall; the total
  // and the frame factor keep the full time.
  if (elapsed > MAX_LAST_FRAME_MS) LastFrame = MAX_LAST_FRAME_MS;
}

void TalmericTimer::PauseTimer() {
  if (!paused_) Update();
  paused_ = true;
  LastFrame = 0.0f;
  RestartReference();
}

void TalmericTimer::UnPauseTimer() {
  paused_ = false;
  RestartReference();
}

void TalmericTimer::SetMultiplier(float multiplier) { multiplier_ = multiplier; }

void TalmericTimer::RestartReference() {
  lastTick_ = TicksNow();
  lastCounter_ = CounterNow();
}

float TalmericTimer::Measure() {
  if (highResolution_) {
    uint64_t now = CounterNow();
    // A clock that steps back (a replaced clock source) counts as no time.
    uint64_t ticks = now >= lastCounter_ ? now - lastCounter_ : 0;
    lastCounter_ = now;
    float seconds =
        static_cast<float>(static_cast<double>(ticks) / static_cast<double>(counterFrequency_));
    return seconds * 1000.0f;
  }
  double now = TicksNow();
  double elapsed = now >= lastTick_ ? now - lastTick_ : 0.0;
  lastTick_ = now;
  return static_cast<float>(elapsed);
}

void TalmericTimer::FormatAsTime(char* buffer, size_t size, double milliseconds) {
  if (buffer == nullptr || size == 0) return;
  // No time reads as zero rather than as negative digits; the minutes stop
  // at the largest whole number they can show.
  constexpr double LONGEST = 2147483647.0 * 60000.0 + 59999.0;
  if (!(milliseconds > 0.0)) milliseconds = 0.0;
  if (milliseconds > LONGEST) milliseconds = LONGEST;
  double wholeMilliseconds = std::floor(milliseconds);
  double minutes = std::floor(wholeMilliseconds / 60000.0);
  int rest = static_cast<int>(wholeMilliseconds - minutes * 60000.0);
  int seconds = rest / 1000;
  int millis = rest % 1000;
  snprintf(buffer, size, "%d:%d%d:%d%d", static_cast<int>(minutes), seconds / 10, seconds % 10,
           millis / 100, millis % 100);
}
