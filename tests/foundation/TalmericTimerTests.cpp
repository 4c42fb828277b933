// The timer under a clock the test moves by hand: no test waits for real time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PlatformUtils.h"
#include "TalmericTimer.h"

namespace {

// Checks a timer against a clock that moves only when a test moves it, so elapsed times are exact
// and repeatable. The fixture installs the clock before the test body builds its timer and removes
// it afterwards. A test then starts or unpauses the timer, advances the clock, calls Update and
// reads the public results. The formatting tests need no clock and call the static formatter
// directly.
class HandClock : public GClockSource {
 public:
  void Now(int64_t* seconds, int32_t* nanoseconds) const override {
    *seconds = 1700000000;
    *nanoseconds = 0;
  }
  uint64_t MonotonicNanoseconds() const override { return nanoseconds_; }

  // Milliseconds become whole nanoseconds, so 50.0 adds 50,000,000. Any fraction of a nanosecond
  // is dropped by the cast.
  void AdvanceMs(double ms) { nanoseconds_ += static_cast<uint64_t>(ms * 1e6); }
  void SetNanoseconds(uint64_t ns) { nanoseconds_ = ns; }

 private:
  // Starting at five seconds rather than zero leaves room for a test to set the clock back.
  uint64_t nanoseconds_ = 5000000000u;
};

class TalmericTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClockSource(&clock_); }
  // The timer code holds a pointer to the fixture's member, so it must be cleared before the
  // fixture is destroyed.
  void TearDown() override { SetClockSource(nullptr); }
  HandClock clock_;
};

TEST_F(TalmericTimerTest, NewTimerIsPausedAndCountsNothing) {
  TalmericTimer timer;
  EXPECT_TRUE(timer.IsPaused());
  EXPECT_EQ(timer.GetMultiplier(), 1.0f);
  clock_.AdvanceMs(100);
  timer.Update();
  EXPECT_EQ(timer.Total, 0.0);
  EXPECT_EQ(timer.FrameFactor, 0.0f);
  EXPECT_EQ(timer.LastFrame, 0.0f);
}

TEST_F(TalmericTimerTest, OneUpdateMeasuresTheElapsedTimeTimesTheMultiplier) {
  // clang-format off
  struct Given  { float multiplier; double elapsedMs; };
  struct Expect { float frameFactor, lastFrame; double total; };
  // The multiplier scales the frame factor and the total but not the last frame, which is the raw
  // time capped at 36 ms. Half speed over 36 ms gives 18 for the total, 18 / 12 = 1.5 for the
  // factor, and still 36 for the last frame.
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                   multiplier  ms      frame factor    last frame  total
    {"a long frame: last frame capped", {1.0f,       50.0}, {50.0f / 12.0f,  36.0f,      50.0}},
    {"twice as fast",                   {2.0f,       50.0}, {100.0f / 12.0f, 36.0f,      100.0}},
    {"a short frame",                   {1.0f,       10.0}, {10.0f / 12.0f,  10.0f,      10.0}},
    {"half as fast",                    {0.5f,       36.0}, {1.5f,           36.0f,      18.0}},
    {"no time",                         {1.0f,       0.0},  {0.0f,           0.0f,       0.0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TalmericTimer timer;
    // The multiplier is set before the start, so the case also shows that StartTimer keeps it.
    timer.SetMultiplier(c.given.multiplier);
    timer.StartTimer();
    EXPECT_FALSE(timer.IsPaused());
    clock_.AdvanceMs(c.given.elapsedMs);
    timer.Update();
    EXPECT_NEAR(timer.FrameFactor, c.expect.frameFactor, 1e-4);
    EXPECT_FLOAT_EQ(timer.LastFrame, c.expect.lastFrame);
    EXPECT_NEAR(timer.Total, c.expect.total, 1e-4);
  }
}

TEST_F(TalmericTimerTest, TotalAddsUpAcrossUpdatesAndRestartsAtStart) {
  TalmericTimer timer;
  timer.StartTimer();
  for (int i = 0; i < 10; ++i) {
    clock_.AdvanceMs(16);
    timer.Update();
  }
  EXPECT_NEAR(timer.Total, 160.0, 1e-3);
  EXPECT_FLOAT_EQ(timer.LastFrame, 16.0f);

  timer.StartTimer();
  EXPECT_EQ(timer.Total, 0.0);
  EXPECT_EQ(timer.LastFrame, 0.0f);
  clock_.AdvanceMs(5);
  timer.Update();
  EXPECT_NEAR(timer.Total, 5.0, 1e-4);
}

TEST_F(TalmericTimerTest, PausedTimeIsNeverCounted) {
  TalmericTimer timer;
  timer.StartTimer();
  clock_.AdvanceMs(10);
  timer.Update();
  clock_.AdvanceMs(20);
  // Pausing takes a last measurement of the 20 ms since the update.
  timer.PauseTimer();
  EXPECT_TRUE(timer.IsPaused());
  EXPECT_NEAR(timer.Total, 30.0, 1e-4);
  // The 20 ms went into the total, yet pausing leaves the last frame at zero.
  EXPECT_EQ(timer.LastFrame, 0.0f);

  clock_.AdvanceMs(5000);
  timer.Update();
  EXPECT_NEAR(timer.Total, 30.0, 1e-4);

  // Unpausing measures from now on: the next 10 ms bring the total to 40, not 5040.
  timer.UnPauseTimer();
  EXPECT_FALSE(timer.IsPaused());
  clock_.AdvanceMs(10);
  timer.Update();
  EXPECT_NEAR(timer.Total, 40.0, 1e-4);

  // Pausing twice takes no second measurement.
  timer.PauseTimer();
  clock_.AdvanceMs(100);
  timer.PauseTimer();
  EXPECT_NEAR(timer.Total, 40.0, 1e-4);
}

TEST_F(TalmericTimerTest, ClockSteppingBackCountsNoTime) {
  TalmericTimer timer;
  timer.StartTimer();
  clock_.AdvanceMs(10);
  timer.Update();
  // The clock falls from 5.01 s to 1000 ns. An unsigned difference would wrap to a huge time; the
  // total must stay at 10.
  clock_.SetNanoseconds(1000);
  timer.Update();
  EXPECT_NEAR(timer.Total, 10.0, 1e-4);
  EXPECT_EQ(timer.LastFrame, 0.0f);
}

// A timer unpaused without StartTimer reads the whole-millisecond clock.
TEST_F(TalmericTimerTest, UnstartedTimerCountsWholeMilliseconds) {
  clock_.SetNanoseconds(1000400000u);  // 1000.4 ms
  TalmericTimer timer;
  timer.UnPauseTimer();
  clock_.SetNanoseconds(1010900000u);  // 1010.9 ms
  timer.Update();
  // Each reading is cut to whole milliseconds before subtracting: 1010 - 1000 = 10, where the
  // exact difference is 10.5.
  EXPECT_EQ(timer.LastFrame, 10.0f);
  EXPECT_EQ(timer.Total, 10.0);
}

TEST(TalmericTimerFormat, WritesMinutesSecondsAndMilliseconds) {
  struct Case {
    double milliseconds;
    const char* text;
  };
  // 605009 ms is 10 minutes, 5 seconds and 9 ms. A negative time is written as zero.
  const Case cases[] =
      {
          {83456.0, "1:23:456"},  {83405.0, "1:23:45"},  // the zero before the 5 is not written
          {83450.0, "1:23:450"},  {83009.0, "1:23:09"},
          {83456.9, "1:23:456"},  // parts are rounded down
          {0.0, "0:00:00"},       {59999.0, "0:59:999"},
          {605009.0, "10:05:09"}, {-1500.0, "0:00:00"},
      };
  for (const Case& c : cases) {
    char buffer[64];
    TalmericTimer::FormatAsTime(buffer, sizeof buffer, c.milliseconds);
    EXPECT_STREQ(buffer, c.text) << c.milliseconds << " ms";
  }
}

TEST(TalmericTimerFormat, StaysInsideTheCallersBuffer) {
  char buffer[8];
  memset(buffer, 'X', sizeof buffer);
  // Five bytes hold four characters and the terminator, so byte 5 must keep its fill.
  TalmericTimer::FormatAsTime(buffer, 5, 83456.0);
  EXPECT_STREQ(buffer, "1:23");
  EXPECT_EQ(buffer[5], 'X');

  char large[64];
  TalmericTimer::FormatAsTime(large, sizeof large, 1e300);
  // The minutes stop at the largest 32-bit int instead of overflowing.
  EXPECT_STREQ(large, "2147483647:59:999");
}

}  // namespace
