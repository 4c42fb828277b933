// What the screens ask of the shell without including it: the options
// store, restarts, the quit, the video preferences, the mods and the folders,
// asked through the host (GUI_Host) and the settings (GSettings) as a screen
// asks them, answered by the shell's own objects; and, with no shell
// installed, answers that do nothing and write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../ModTestSupport.h"
#include "APP_Game.h"
#include "APP_ModSupport.h"
#include "APP_Options.h"
#include "APP_Settings.h"
#include "GEngine.h"
#include "GSettings.h"
#include "GUI_Host.h"
#include "PlatformUtils.h"
#include "TestSupport.h"

namespace {

using Names = std::vector<std::string>;
using testsupport::ReadFile;

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The shell's host and settings installed over the mod tests' folders: the
// shell object's user folder is the test's.
class ShellServicesTest : public modtest::ModFolderTest {
 protected:
  void SetUp() override {
    ModFolderTest::SetUp();
    APP_Game* game = GetGame();
    keptUser_ = game->UserFolder;
    keptSaves_ = game->SaveGameFolder;
    game->UserFolder = UserFolder();
    game->SaveGameFolder = User("savegames");
    SetSettings(&settings_);
    GUI_SetHost(game);
    APP_ReleaseOptions();
  }
  void TearDown() override {
    APP_Game* game = GetGame();
    game->UserFolder = keptUser_;
    game->SaveGameFolder = keptSaves_;
    game->RestartPending = false;
    game->QuitPending = false;
    GUI_SetHost(nullptr);
    APP_ReleaseOptions();
    ModFolderTest::TearDown();
  }

  std::string Config() const { return ReadFile(User("config.txt")); }

  APP_Settings settings_;

 private:
  std::string keptUser_;
  std::string keptSaves_;
};

// Each row asks as a screen would and looks at what the shell did; the rows
// run in order on one game, so a later row sees what an earlier one left.
TEST_F(ShellServicesTest, TheShellAnswersWhatTheScreensAsk) {
  Write(Install("data/mods/disk.txt"), modtest::Description("disk", "mods/disk"));
  Write(Install("mods/disk/data/readme.txt"), "disk");
  Write(Install("data/dlc.txt"), "[dlc]\nfirst = pack\n");
  GUI_Host* host = GUI_GetHost();
  GSettings* settings = GetSettings();
  GEngine::VideoMode mode;
  mode.Width = 1280;
  mode.Height = 1024;
  mode.Display = 1;

  // clang-format off
  const struct { const char* what; std::function<void()> ask; std::function<void()> expect; } kRows[] = {
    {"an option set is the store's at once, not yet the file's",
      [&] { settings->SetOption("OPTIONS_MUSIC", 0.25f); },
      [&] { EXPECT_EQ(APP_GetOptions()->Get("OPTIONS_MUSIC"), 0.25f);
            EXPECT_EQ(settings->GetOption("OPTIONS_MUSIC"), 0.25f);
            EXPECT_FALSE(Holds(Config(), "OPTIONS_MUSIC = 0.25\n")); }},
    {"a text option (the language) is kept as text",
      [&] { settings->SetOptionText("OPTIONS_LANGUAGE", "Deutsch"); },
      [&] { EXPECT_EQ(APP_GetOptions()->GetString("OPTIONS_LANGUAGE"), "Deutsch"); }},
    {"saving writes both to the options file",
      [&] { EXPECT_TRUE(settings->SaveOptions()); },
      [&] { EXPECT_TRUE(Holds(Config(), "OPTIONS_MUSIC = 0.25\n"));
            EXPECT_TRUE(Holds(Config(), "OPTIONS_LANGUAGE = Deutsch\n")); }},
    {"a restart stores where to go, saves it and waits for the frame's end",
      [&] { host->ScheduleRestart(GUI_Host::RESTART_OPTIONS); },
      [&] { EXPECT_TRUE(Holds(Config(), "RESTART_MODE = 1\n"));
            EXPECT_TRUE(GetGame()->RestartPending); }},
    {"a quit waits for the frame's end",
      [&] { host->RequestQuit(); },
      [&] { EXPECT_TRUE(GetGame()->QuitPending); }},
    {"the video preferences go to prefs.ini",
      [&] { EXPECT_TRUE(host->WritePrefs(mode, false)); },
      [&] { EXPECT_EQ(ReadFile(User("prefs.ini")), APP_Game::PrefsText(1280, 1024, 1, false)); }},
    {"the mods found, as the mod support lists them",
      [] {},
      [&] { EXPECT_EQ(host->ModConfigFiles(), (Names{"data/mods/disk.txt"}));
            EXPECT_EQ(host->ModConfigFiles(), APP_GetModSupport()->ModConfigFiles);
            EXPECT_TRUE(settings->IsModEnabled("disk")); }},
    {"an add-on pack is known by name",
      [] {},
      [&] { EXPECT_TRUE(host->IsDLC("pack"));
            EXPECT_FALSE(host->IsDLC("disk")); }},
    {"a mod switched off is off, and so written",
      [&] { host->DisableMod("disk"); },
      [&] { EXPECT_FALSE(settings->IsModEnabled("disk"));
            EXPECT_TRUE(Holds(ReadFile(User(APP_ModSupport::kStatusFile)), "disk")); }},
    {"a mod switched on again is on",
      [&] { host->EnableMod("disk"); },
      [&] { EXPECT_TRUE(settings->IsModEnabled("disk")); }},
    {"a rescan finds a mod added on disk",
      [&] { Write(Install("data/mods/late.txt"), modtest::Description("late", "mods/late"));
            host->RefreshMods(); },
      [&] { const Names found = host->ModConfigFiles();
            EXPECT_EQ(found.size(), 2u);
            EXPECT_NE(std::find(found.begin(), found.end(), "data/mods/late.txt"), found.end()); }},
    {"mods are installed in the install folder's and the user's mods folders",
      [] {},
      [&] { EXPECT_EQ(host->ModInstallFolders(), (Names{"data/mods", User("mods")})); }},
    {"the version text and the folders are the shell's",
      [] {},
      [&] { EXPECT_EQ(settings->VersionText(), GetGame()->VersionText);
            EXPECT_EQ(settings->UserFolder(), UserFolder());
            EXPECT_EQ(settings->SaveGameFolder(), User("savegames")); }},
  };
  // clang-format on
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    row.ask();
    row.expect();
  }
}

// Without a shell (tools, tests, a lower room on its own) every service
// answers and nothing is kept, written, restarted or deleted.
TEST(APP_ShellServicesDefaults, WithoutAShellNothingIsKeptOrWritten) {
  testsupport::ScopedEnv keepXdg("XDG_DATA_HOME");
  testsupport::TempDir data;
  setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
  PlatformUtils::ResetFolderCache();
  GUI_SetHost(nullptr);
  SetSettings(nullptr);
  GUI_Host* host = GUI_GetHost();
  GSettings* settings = GetSettings();

  settings->SetOption("OPTIONS_MUSIC", 0.25f);
  settings->SetOptionText("OPTIONS_LANGUAGE", "Deutsch");
  EXPECT_EQ(settings->GetOption("OPTIONS_MUSIC"), 1.0f) << "the default stays";
  EXPECT_FALSE(settings->SaveOptions());
  host->ScheduleRestart(GUI_Host::RESTART_MAINMENU);
  host->RequestQuit();
  host->SilentRestart();
  EXPECT_FALSE(host->WritePrefs(GEngine::VideoMode(), true));
  host->EnableMod("disk");
  host->DisableMod("disk");
  host->RefreshMods();
  EXPECT_TRUE(host->ModConfigFiles().empty());
  EXPECT_FALSE(host->IsDLC("pack"));
  EXPECT_TRUE(host->ModInstallFolders().empty()) << "an uninstall may delete nowhere";
  EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
  PlatformUtils::ResetFolderCache();
}

}  // namespace
