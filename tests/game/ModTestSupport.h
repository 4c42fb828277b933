// The folders the mod tests play in: a temporary install folder made the
// working folder, a temporary user folder answered by the shell's mod
// settings, fresh logs, the engine's texture folders holding the game's own,
// and mod archives made from listed files with the real zip tool.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "APP_ModSupport.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GSettings.h"
#include "GUI_PolicySliderManager.h"
#include "TestSupport.h"

namespace modtest {

// The settings the shell installs, with the test's user folder.
class UserSettings : public APP_ModSettings {
 public:
  explicit UserSettings(std::string folder) : folder_(std::move(folder)) {}
  std::string UserFolder() const override { return folder_; }

 private:
  std::string folder_;
};

// Relative path in the archive -> its bytes.
using Members = std::map<std::string, std::string>;

// A mod's description file.
inline std::string Description(const std::string& name, const std::string& path) {
  return "[config]\nname = " + name + "\npath = " + path + "\nguiname = " + name + "\n\n";
}

class ModFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    working_ = std::make_unique<testsupport::ScopedWorkingDir>(install_.Path());
    SetSettings(&settings_);
    // As start-up leaves them: the game's own pictures first.
    GEngine::GetEngine()->Release();
    GEngine::GetEngine()->AddBitmapDirectories("data/bitmaps");
    APP_ReleaseModSupport();
  }
  void TearDown() override {
    APP_ReleaseModSupport();
    GUI_GetPolicySliders()->ClearSliderConfigs();
    GEngine::GetEngine()->Release();
    SetSettings(nullptr);
    working_.reset();
    GetDebug()->Shutdown();
  }

  std::string Install(const std::string& relative) const { return install_ / relative; }
  std::string User(const std::string& relative) const { return user_ / relative; }
  const std::string& UserFolder() const { return user_.Path(); }
  std::string Temp(const std::string& relative) const { return temp_ / relative; }

  void Write(const std::string& path, const std::string& bytes) const {
    ASSERT_TRUE(testsupport::WriteFile(path, bytes)) << path;
  }
  // Zips the members into the archive (its folder is made). Without
  // `folderEntries` the zip tool writes no entries for folders ("zip -D").
  void Zip(const std::string& archive, const Members& members, bool folderEntries = true) {
    testsupport::TempDir staging;
    for (const auto& member : members) Write(staging / member.first, member.second);
    const std::string command = "mkdir -p \"$(dirname '" + archive + "')\" && cd '" +
                                staging.Path() + "' && zip -q -r " + (folderEntries ? "" : "-D ") +
                                "'" + archive + "' .";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  std::string DebugLog() const { return testsupport::ReadFile(logs_ / "debug/debug.txt"); }
  bool DebugLogHas(const std::string& line) const {
    return DebugLog().find("- " + line + "\n") != std::string::npos;
  }
  int Occurrences(const std::string& text) const {
    const std::string log = DebugLog();
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }

 private:
  testsupport::TempDir logs_;
  testsupport::TempDir install_;
  testsupport::TempDir user_;
  testsupport::TempDir temp_;
  std::unique_ptr<testsupport::ScopedWorkingDir> working_;
  UserSettings settings_{user_.Path()};
};

}  // namespace modtest
