// A millisecond stopwatch for animations, fades and other effects that run
// on time, with pause and a speed multiplier. It reads the game's clock
// source, so tests can drive it without waiting.
#pragma once

#include <cstddef>
#include <cstdint>

class TalmericTimer {
 public:
  // The frame length the frame factor is measured in, and the longest frame
  // that LastFrame reports (a stall must not make animations jump).
  static constexpr float REFERENCE_FRAME_MS = 12.0f;
  static constexpr float MAX_LAST_FRAME_MS = 36.0f;

  // Paused, multiplier 1, every time 0.
  TalmericTimer();

  // Total and last frame back to 0, running, measuring from now.
  void StartTimer();
  // Adds the time since the previous measurement; nothing while paused.
  void Update();
  // Takes a last measurement when running, then stops counting.
  void PauseTimer();
  // Counts again from now; the paused time is never counted.
  void UnPauseTimer();
  void SetMultiplier(float multiplier);

  float GetMultiplier() const { return multiplier_; }
  bool IsPaused() const { return paused_; }

  // Writes "m:ss:mmm" into the buffer (at most size bytes, always ended):
  // minutes, two digits of seconds, the tenths digit and then the remaining
  // milliseconds below 100 without a leading zero. Negative times read 0.
  static void FormatAsTime(char* buffer, size_t size, double milliseconds);

  // Read (and set back to 0) directly by the owners.
  // Elapsed milliseconds times the multiplier since StartTimer.
  double Total = 0.0;
  // The last measurement's milliseconds / REFERENCE_FRAME_MS x multiplier.
  float FrameFactor = 0.0f;
  // The last measurement's milliseconds, at most MAX_LAST_FRAME_MS.
  float LastFrame = 0.0f;

 private:
  void RestartReference();
  // Milliseconds since the previous measurement; moves the reference on.
  float Measure();

  float multiplier_ = 1.0f;
  bool paused_ = true;
  double lastTick_ = 0.0;
  bool highResolution_ = false;
  uint64_t counterFrequency_ = 0;
  uint64_t lastCounter_ = 0;
};
