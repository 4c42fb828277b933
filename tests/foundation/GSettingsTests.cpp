#include "GSettings.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

#include <cstdlib>
#include <string>

#include "PlatformUtils.h"

namespace {

// The overrides are looked for in this folder: with no per-user folder it
// must stay empty, never "/overrides" at the root of the file system.
TEST(GSettingsTest, OverridesFolderFollowsTheUserFolderAndIsEmptyWithoutOne) {
  testsupport::ScopedEnv xdg("XDG_DATA_HOME");
  testsupport::ScopedEnv home("HOME");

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
