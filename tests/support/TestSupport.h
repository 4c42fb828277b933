// Small helpers shared by every test program: a temporary folder that cleans
// up after itself, and whole-file reads and writes.
#pragma once

#include <string>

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

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes the bytes, creating missing parent folders; false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
// Folder holding the small fixture files of the tests.
std::string FixturePath(const std::string& relative);
// The per-user data folder the test program was given (its XDG_DATA_HOME).
std::string TestDataHome();

}  // namespace testsupport
