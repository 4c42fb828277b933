#include "GSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PlatformUtils.h"

namespace {

// Puts an environment variable back as it was when the test ends.
class EnvRestore {
 public:
  explicit EnvRestore(const char* name) : name_(name) {
    const char* value = getenv(name);
    had_ = value != nullptr;
    if (had_) value_ = value;
  }
  ~EnvRestore() {
    if (had_)
      setenv(name_, value_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string value_;
};

// The overrides are looked for in this folder: with no per-user folder it
// must stay empty, never "/overrides" at the root of the file system.
TEST(GSettingsTest, OverridesFolderFollowsTheUserFolderAndIsEmptyWithoutOne) {
  EnvRestore xdg("XDG_DATA_HOME");
  EnvRestore home("HOME");

  setenv("XDG_DATA_HOME", "/tmp/somewhere", 1);
  PlatformUtils::ResetFolderCache();
  EXPECT_EQ(GetSettings()->OverridesFolder(), "/tmp/somewhere/velmorant3/overrides");

  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  PlatformUtils::ResetFolderCache();
  EXPECT_EQ(GetSettings()->UserFolder(), "");
  EXPECT_EQ(GetSettings()->OverridesFolder(), "");
  PlatformUtils::ResetFolderCache();
}

}  // namespace
