// Small helpers shared by every test program: a temporary folder that cleans
// up after itself, whole-file reads and writes, and a clock the test moves.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "PlatformCore.h"

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with all its
// contents when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Path() + "/" + relative.
  std::string operator/(const std::string& relative) const;

 private:
  std::string path_;
};

// Puts an environment variable back as it was when the object goes away.
class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string value_;
};

// Switches the whole process to a desktop locale (by default one that
// writes decimals with a comma) and back when the object goes away. A switch
// that fails fails the test: a number test that quietly ran in the C locale
// would prove nothing.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name = "de_DE.UTF-8");
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // For tests that must stop at once without the locale:
  //   ASSERT_TRUE(locale.Switched());
  bool Switched() const { return switched_; }

 private:
  std::string previous_;
  bool switched_ = false;
};

// Makes a folder the working folder (as the game makes its install folder)
// and goes back when the object goes away.
class ScopedWorkingDir {
 public:
  explicit ScopedWorkingDir(const std::string& folder);
  ~ScopedWorkingDir();
  ScopedWorkingDir(const ScopedWorkingDir&) = delete;
  ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

 private:
  std::string previous_;
};

// Writes past a file-size limit fail (SIGXFSZ ignored), so a save breaks off
// while its temporary file is being written; the limit is lifted again at the
// end of the scope.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return ok_; }

 private:
  uint64_t savedSoft_ = 0;
  uint64_t savedHard_ = 0;
  void (*oldHandler_)(int) = nullptr;
  bool ok_ = false;
};

// A monotonic clock that moves only when the test moves it (any thread may
// read it); the wall clock stands at 14 November 2023, 22:13 UTC.
class HandClock : public GClockSource {
 public:
  void Now(int64_t* seconds, int32_t* nanoseconds) const override {
    *seconds = 1700000000;
    *nanoseconds = 0;
  }
  uint64_t MonotonicNanoseconds() const override { return nanoseconds_.load(); }
  void AdvanceMs(double ms) { nanoseconds_ += static_cast<uint64_t>(ms * 1e6); }

 private:
  std::atomic<uint64_t> nanoseconds_{5000000000u};
};

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes the bytes, creating missing parent folders; false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
// Folder holding the small fixture files of the tests.
std::string FixturePath(const std::string& relative);
// The per-user data folder the test program was given (its XDG_DATA_HOME).
std::string TestDataHome();

}  // namespace testsupport
