// The day of the last update check: kept in "lst_chk.ini" as a UTC date, so
// a new UTC day checks again whatever the local clock says.
#include "APP_OnlineUpdater.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "APP_Game.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "PlatformCore.h"
#include "TestSupport.h"

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// A wall clock standing where the test puts it.
class StillClock : public GClockSource {
 public:
  void Now(int64_t* seconds, int32_t* nanoseconds) const override {
    *seconds = seconds_;
    *nanoseconds = 0;
  }
  uint64_t MonotonicNanoseconds() const override { return 0; }
  int64_t seconds_ = 0;
};

// 2023-11-14 00:00:00 UTC.
constexpr int64_t kMidnight = 1699920000;

class UpdateDateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "XYZ-14", 1);
    tzset();
    SetClockSource(&clock_);
    saved_ = GetGame()->UserFolder;
    GetGame()->UserFolder = user_.Path();
    GetDebug()->Initialise(user_.Path());
  }
  void TearDown() override {
    GetDebug()->Initialise("");
    GetGame()->UserFolder = saved_;
    SetClockSource(nullptr);
    tzset();
  }
  std::string DateFile() const { return user_ / "lst_chk.ini"; }

  StillClock clock_;
  std::string saved_;
  testsupport::TempDir user_;
  // Far east of UTC: local midnight comes fourteen hours early.
  testsupport::ScopedEnv zone_{"TZ"};
};

TEST_F(UpdateDateTest, TheFileHoldsTodaysUtcDate) {
  clock_.seconds_ = kMidnight + 12 * 3600;
  APP_OnlineUpdater updater;
  updater.SaveDateLastChecked();
  EXPECT_EQ(ReadFile(DateFile()), "[config]\nday = 14\nmonth = 11\nyear = 2023\n\n");
  EXPECT_TRUE(updater.CheckedToday());
  EXPECT_EQ(updater.Day, 14);
  EXPECT_EQ(updater.Month, 11);
  EXPECT_EQ(updater.Year, 2023);
}

TEST_F(UpdateDateTest, CheckedTodayOnlyOnTheSameUtcDay) {
  // clang-format off
  struct Case { const char* name; const char* file; int64_t now; bool expect; } cases[] = {
    {"no file",              nullptr,                                         kMidnight + 3600,  false},
    {"today",                "[config]\nday = 14\nmonth = 11\nyear = 2023\n", kMidnight + 3600,  true},
    {"yesterday",            "[config]\nday = 13\nmonth = 11\nyear = 2023\n", kMidnight + 3600,  false},
    {"same day a year ago",  "[config]\nday = 14\nmonth = 11\nyear = 2022\n", kMidnight + 3600,  false},
    {"a key missing",        "[config]\nday = 14\nmonth = 11\n",              kMidnight + 3600,  false},
    {"past UTC midnight",    "[config]\nday = 13\nmonth = 11\nyear = 2023\n", kMidnight + 30,    false},
    {"before UTC midnight",  "[config]\nday = 13\nmonth = 11\nyear = 2023\n", kMidnight - 30,    true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GFile::Delete(DateFile());
    if (c.file) {
      ASSERT_TRUE(WriteFile(DateFile(), c.file));
    }
    clock_.seconds_ = c.now;
    APP_OnlineUpdater updater;
    EXPECT_EQ(updater.CheckedToday(), c.expect);
    EXPECT_EQ(updater.BCheckedToday, c.expect);
  }
}

TEST_F(UpdateDateTest, ACheckJustBeforeUtcMidnightDoesNotCoverTheNextDay) {
  APP_OnlineUpdater updater;
  clock_.seconds_ = kMidnight - 30;  // 23:59:30 UTC
  updater.SaveDateLastChecked();
  EXPECT_TRUE(updater.CheckedToday());
  clock_.seconds_ = kMidnight + 30;  // 00:00:30 UTC, a minute later
  EXPECT_FALSE(updater.CheckedToday());
}

}  // namespace
