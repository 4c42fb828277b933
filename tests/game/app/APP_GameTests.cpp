// The application object without a window: the folders it makes, the
// window size a desktop chooses, the video preferences, the first-run
// guard, the first game mode after a restart, switching modes, the
// keyboard-handler window, the keys the shell keeps, screenshot names and
// the frame's pacing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "APP_Game.h"
#include "APP_Main.h"
#include "APP_Options.h"
#include "APP_PlainMode.h"
#include "GCommandLine.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_GameModeBase.h"
#include "GUI_WindowBase.h"
#include "PlatformUtils.h"
#include "RecordingModes.h"
#include "TalmericTimer.h"
#include "TestSupport.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

using shelltest::gJournal;
using shelltest::gModes;
using shelltest::ModeAccessor;
using shelltest::RegisterRecordingModes;

// A window that records the keys and characters it is handed.
class KeyWindow : public GUI_WindowBase {
 public:
  void HandleKey(uint32_t scancode) override { keys.push_back(scancode); }
  void HandleCharacter(char c) override { text += c; }
  std::vector<uint32_t> keys;
  std::string text;
};

// The logs in a folder of the test's own, and a shell object of its own
// with every mode recording.
class ShellRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    RegisterRecordingModes(&game_);
  }
  void TearDown() override {
    gModes.clear();
    GetDebug()->Initialise("");
  }
  std::string ErrorLog() const { return ReadFile(logs_ / "debug/errors.txt"); }
  std::string DebugLog() const { return ReadFile(logs_ / "debug/debug.txt"); }

  testsupport::TempDir logs_;
  APP_Game game_;
};

TEST(APP_GameFolders, TheUserFolderFollowsTheEnvironment) {
  testsupport::ScopedEnv keepXdg("XDG_DATA_HOME");
  testsupport::ScopedEnv keepHome("HOME");
  testsupport::TempDir root;
  testsupport::ScopedWorkingDir keepWorking(root.Path());
  struct Given {
    bool xdg, home;
  };
  struct Expect {
    bool made;
    const char* userFolder;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                          xdg    home      made   user folder under root
    {"XDG_DATA_HOME names the data folder",   { true,  true  }, { true,  "/xdg/velmorant3"}},
    {"HOME alone: its .local/share",          { false, true  }, { true,  "/home/.local/share/velmorant3"}},
    {"neither: no folder at all",             { false, false }, { false, ""}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.given.xdg)
      setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    if (c.given.home)
      setenv("HOME", (root / "home").c_str(), 1);
    else
      unsetenv("HOME");
    PlatformUtils::ResetFolderCache();
    APP_Game game;
    game.InstallFolder = root / "install";
    mkdir(game.InstallFolder.c_str(), 0755);
    EXPECT_EQ(game.InitDirectories(), c.expect.made);
    if (!c.expect.made) {
      EXPECT_EQ(game.UserFolder, "");
      EXPECT_FALSE(IsFolder("/velmorant3"));
      continue;
    }
    const std::string user = root.Path() + c.expect.userFolder;
    EXPECT_EQ(game.UserFolder, user);
    EXPECT_EQ(game.AppDataFolder, user);
    const struct {
      const std::string& member;
      const char* name;
    } kFolders[] = {{game.ModFolder, "mods"},
                    {game.SaveGameFolder, "savegames"},
                    {game.ScreenshotFolder, "screenshots"},
                    {game.SteamFriendsFolder, "steamfriends"},
                    {game.PatchFolder, "patches"},
                    {game.WebDebugFolder, "webdebug"},
                    {game.OverridesFolder, "overrides"}};
    for (const auto& folder : kFolders) {
      EXPECT_EQ(folder.member, user + "/" + folder.name);
      EXPECT_TRUE(IsFolder(folder.member)) << folder.name;
    }
    char working[4096];
    ASSERT_NE(getcwd(working, sizeof(working)), nullptr);
    EXPECT_EQ(std::string(working), game.InstallFolder);
  }
  PlatformUtils::ResetFolderCache();
}

// Without any data folder the program says so and ends with 1, having
// written nothing anywhere.
TEST(APP_GameFolders, NoDataFolderEndsStartUpWithOne) {
  testsupport::ScopedEnv keepXdg("XDG_DATA_HOME");
  testsupport::ScopedEnv keepHome("HOME");
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  PlatformUtils::ResetFolderCache();
  testing::internal::CaptureStderr();
  const char* argv[] = {"velmorant3"};
  EXPECT_EQ(APP_Start(1, argv), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("neither XDG_DATA_HOME nor HOME is set"), std::string::npos);
  EXPECT_FALSE(BActive);
  EXPECT_FALSE(IsFolder("/velmorant3"));
  PlatformUtils::ResetFolderCache();
}

TEST(APP_GameRules, TheDesktopChoosesTheWindowSize) {
  // clang-format off
  const struct { int32_t desktopW, desktopH, width, height; } kCases[] = {
    // desktop         window
    {1920, 1080,      1440, 900},
    {1440,  900,      1280, 800},
    {1280, 1024,      1024, 768},
    {1600, 1200,      1280, 960},
    {1024,  768,      1024, 768},
    {1920,    0,      1024, 768},  // no height: no ratio to take
    {   0,    0,      1024, 768},
  };
  // clang-format on
  for (const auto& c : kCases) {
    int32_t width = 0, height = 0;
    APP_Game::ChooseWindowSize(c.desktopW, c.desktopH, &width, &height);
    EXPECT_EQ(width, c.width) << c.desktopW << "x" << c.desktopH;
    EXPECT_EQ(height, c.height) << c.desktopW << "x" << c.desktopH;
  }
}

TEST(APP_GameRules, PrefsAreWrittenAndReadBack) {
  testsupport::TempDir folder;
  APP_Game game;
  game.UserFolder = folder.Path();
  GEngine::VideoMode mode;
  mode.Width = 1440;
  mode.Height = 900;
  mode.Display = 1;
  ASSERT_TRUE(game.WritePrefs(mode, true));
  EXPECT_EQ(ReadFile(folder / "prefs.ini"),
            "[prefs]\nwidth = 1440\nheight = 900\ndisplay = 1\nwindowed = 1\n");
  EXPECT_EQ(APP_Game::PrefsText(1024, 768, 0, false),
            "[prefs]\nwidth = 1024\nheight = 768\ndisplay = 0\nwindowed = 0\n");

  struct Expect {
    bool found;
    int32_t width, height, display;
    bool windowed;
  };
  // clang-format off
  const struct { const char* what; const char* file; Expect expect; } kCases[] = {
    {"all four keys",       "[prefs]\nwidth = 1440\nheight = 900\ndisplay = 1\nwindowed = 1\n",
                            {true, 1440, 900, 1, true}},
    {"missing keys read 0", "[prefs]\nwindowed = 7\n",          {true, 0, 0, 0, true}},
    {"another section",     "[other]\nwindowed = 1\n",          {true, 0, 0, 0, false}},
    {"no file",             nullptr,                            {false, 0, 0, 0, false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder / "read.ini";
    std::remove(path.c_str());
    if (c.file) {
      ASSERT_TRUE(WriteFile(path, c.file));
    }
    APP_Game::Prefs prefs;
    prefs.Width = 99;
    EXPECT_EQ(APP_Game::ReadPrefs(path, &prefs), c.expect.found);
    EXPECT_EQ(prefs.Width, c.expect.width);
    EXPECT_EQ(prefs.Height, c.expect.height);
    EXPECT_EQ(prefs.Display, c.expect.display);
    EXPECT_EQ(prefs.Windowed, c.expect.windowed);
  }
}

TEST(APP_GameRules, TheFirstRunMarkerForcesAWindow) {
  struct Given {
    bool marker, prefsWindowed;
  };
  struct Expect {
    bool windowed, rewrite, create, log;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                               marker prefs     windowed rewrite create log
    {"a clean start keeps full screen",            { false, false }, { false,  false,  true,  false}},
    {"a clean start keeps a window",               { false, true  }, { true,   false,  true,  false}},
    {"a start that died opens a window",           { true,  false }, { true,   true,   false, true }},
    {"a start that died in a window stays one",    { true,  true  }, { true,   true,   false, true }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const APP_Game::FirstRun first =
        APP_Game::DecideFirstRun(c.given.marker, c.given.prefsWindowed);
    EXPECT_EQ(first.Windowed, c.expect.windowed) << c.what;
    EXPECT_EQ(first.RewritePrefs, c.expect.rewrite) << c.what;
    EXPECT_EQ(first.CreateMarker, c.expect.create) << c.what;
    EXPECT_EQ(first.LogCrash, c.expect.log) << c.what;
  }
}

// After a restart the game opens where the old instance asked; a value it
// does not know still opens the main menu.
TEST_F(ShellRulesTest, TheFirstModeFollowsTheCommandLineAndRestartMode) {
  testsupport::ScopedEnv keepXdg("XDG_DATA_HOME");
  struct Given {
    bool silent;
    const char* restartLine;
  };
  // clang-format off
  const struct { const char* what; Given given; const char* journal; } kCases[] = {
    {"a plain start: the splash screen", {false, "RESTART_MODE = 1"}, "0:resize 0:activate"},
    {"1: the menu, then the options",    {true,  "RESTART_MODE = 1"},
        "3:resize 3:activate 3:deactivate 4:resize 4:activate"},
    {"2: the main menu",                 {true,  "RESTART_MODE = 2"}, "3:resize 3:activate"},
    {"0: the main menu",                 {true,  "RESTART_MODE = 0"}, "3:resize 3:activate"},
    {"missing: the main menu",           {true,  nullptr},            "3:resize 3:activate"},
    {"a word: the main menu",            {true,  "RESTART_MODE = abc"}, "3:resize 3:activate"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir data;
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    PlatformUtils::ResetFolderCache();
    APP_ReleaseOptions();
    std::string config = "[config]\n";
    if (c.given.restartLine) config += std::string(c.given.restartLine) + "\n";
    ASSERT_TRUE(WriteFile(data / "velmorant3/config.txt", config));
    const char* argv[] = {"velmorant3", "-silent"};
    GGetCommandLine()->Initialise(c.given.silent ? 2 : 1, argv);

    APP_Game game;
    RegisterRecordingModes(&game);
    game.ChooseFirstMode();
    std::string journal;
    for (const std::string& entry : gJournal) journal += (journal.empty() ? "" : " ") + entry;
    EXPECT_EQ(journal, c.journal);
    EXPECT_NE(game.GetCurrentMode(), nullptr);
  }
  const char* argv[] = {"velmorant3"};
  GGetCommandLine()->Initialise(1, argv);
  APP_ReleaseOptions();
  PlatformUtils::ResetFolderCache();
}

// The new mode is current before the old one is told; then it is resized
// and activated while the renderer lock is held (a thread that asks for
// the lock meanwhile has to wait, and the engine's log says so).
TEST_F(ShellRulesTest, ASwitchDeactivatesTheOldModeWithTheNewOneCurrent) {
  game_.SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
  GUI_GameModeBase* seenAtDeactivate = nullptr;
  gModes[3]->OnSlot = [&](const std::string& slot) {
    if (slot == "deactivate") seenAtDeactivate = game_.GetCurrentMode();
  };
  std::thread prober;
  gModes[4]->OnSlot = [&](const std::string& slot) {
    if (slot != "activate") return;
    prober = std::thread([] {
      GEngine::GetEngine()->LockRenderer("probe", 1);
      GEngine::GetEngine()->UnlockRenderer();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  };
  gJournal.clear();
  game_.SetGameMode(SIM_Presenter::GAMEMODE_OPTIONS);
  prober.join();
  EXPECT_EQ(seenAtDeactivate, gModes[4].get());
  EXPECT_EQ(gJournal, (std::vector<std::string>{"3:deactivate", "4:resize", "4:activate"}));
  EXPECT_NE(DebugLog().find("Waiting for render thread [probe,1]"), std::string::npos);
  EXPECT_EQ(game_.ModeId(), SIM_Presenter::GAMEMODE_OPTIONS);

  // The mode already current changes nothing.
  gJournal.clear();
  game_.SetGameMode(SIM_Presenter::GAMEMODE_OPTIONS);
  EXPECT_TRUE(gJournal.empty());
}

TEST_F(ShellRulesTest, AnIdOutsideTheModesKeepsTheCurrentMode) {
  // With no mode current yet, the shell reports that none is.
  game_.SetGameMode(12);
  EXPECT_EQ(game_.ModeId(), 12);
  EXPECT_EQ(game_.GetCurrentMode(), nullptr);
  EXPECT_NE(ErrorLog().find("PCurrentMode"), std::string::npos);

  testsupport::TempDir quiet;
  GetDebug()->Initialise(quiet.Path());
  game_.SetGameMode(SIM_Presenter::GAMEMODE_GAME);
  gJournal.clear();
  game_.SetGameMode(12);
  EXPECT_EQ(game_.ModeId(), 12);
  EXPECT_EQ(game_.GetCurrentMode(), gModes[2].get());
  EXPECT_TRUE(gJournal.empty());
  EXPECT_EQ(ReadFile(quiet / "debug/errors.txt"), "");
}

// Ids without a registered screen are served by the shell's own mode.
TEST_F(ShellRulesTest, UnregisteredIdsGetThePlainMode) {
  APP_Game bare;
  GUI_GameModeBase* plain = bare.GetModeObject(SIM_Presenter::GAMEMODE_SPLASH);
  ASSERT_NE(plain, nullptr);
  for (int32_t id = 0; id < SIM_Presenter::kModeCount; ++id)
    EXPECT_EQ(bare.GetModeObject(id), plain);
  EXPECT_EQ(bare.GetModeObject(-1), nullptr);
  EXPECT_EQ(bare.GetModeObject(SIM_Presenter::GAMEMODE_NONE), nullptr);
  bare.RegisterMode(SIM_Presenter::GAMEMODE_LOADING, ModeAccessor<8>);
  EXPECT_EQ(bare.GetModeObject(SIM_Presenter::GAMEMODE_LOADING), gModes[8].get());
  EXPECT_EQ(bare.GetModeObject(SIM_Presenter::GAMEMODE_MAINMENU), plain);
  // A screen area registers through the host it is given, as the plain mode
  // does; clearing gives every id back to the plain mode.
  GUI_Host* host = &bare;
  host->RegisterMode(SIM_Presenter::GAMEMODE_MAINMENU, ModeAccessor<3>);
  EXPECT_EQ(bare.GetModeObject(SIM_Presenter::GAMEMODE_MAINMENU), gModes[3].get());
  host->RegisterMode(SIM_Presenter::GAMEMODE_NONE, ModeAccessor<3>);
  EXPECT_EQ(bare.GetModeObject(SIM_Presenter::GAMEMODE_NONE), nullptr);
  bare.ClearModes();
  for (int32_t id = 0; id < SIM_Presenter::kModeCount; ++id)
    EXPECT_EQ(bare.GetModeObject(id), plain);
}

TEST_F(ShellRulesTest, TheKeyboardHandlerBelongsToTheCurrentMode) {
  KeyWindow field, other;
  // No mode yet: nothing is installed and nothing reaches anyone.
  game_.SetKeyboardHandler(&field);
  EXPECT_EQ(game_.GetKeyboardHandler(), nullptr);

  game_.SetGameMode(SIM_Presenter::GAMEMODE_LOADGAME);
  game_.SetKeyboardHandler(&field);
  game_.HandleKey(4);
  game_.HandleCharacter('q');
  EXPECT_EQ(field.keys, std::vector<uint32_t>{4});
  EXPECT_EQ(field.text, "q");
  // Freeing another window leaves it; freeing it clears it.
  game_.FreeKeyboardHandler(&other);
  EXPECT_EQ(game_.GetKeyboardHandler(), &field);
  game_.FreeKeyboardHandler(&field);
  EXPECT_EQ(game_.GetKeyboardHandler(), nullptr);
  game_.HandleKey(5);
  EXPECT_EQ(field.keys, std::vector<uint32_t>{4});

  // A switch away clears it, and coming back does not revive it.
  game_.SetKeyboardHandler(&field);
  game_.SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
  game_.SetGameMode(SIM_Presenter::GAMEMODE_LOADGAME);
  EXPECT_EQ(game_.GetKeyboardHandler(), nullptr);
  game_.HandleKey(6);
  EXPECT_EQ(field.keys, std::vector<uint32_t>{4});

  // A null window is reported and changes nothing.
  game_.SetKeyboardHandler(&field);
  game_.SetKeyboardHandler(nullptr);
  EXPECT_EQ(game_.GetKeyboardHandler(), &field);
  EXPECT_NE(ErrorLog().find("pwin"), std::string::npos);
}

// A screen asks whether a mode is served by a screen before it opens it:
// the plain mode in its place would end the program on Escape.
TEST(APP_GameRules, HasModeAnswersOnlyForModesAScreenRegistered) {
  APP_Game bare;
  GUI_Host* host = &bare;
  auto served = []() -> GUI_GameModeBase* { return nullptr; };
  for (int32_t id = -1; id <= SIM_Presenter::kModeCount; ++id)
    EXPECT_FALSE(host->HasMode(id)) << "the plain mode serves " << id;
  host->RegisterMode(SIM_Presenter::GAMEMODE_LOADGAME, served);
  host->RegisterMode(SIM_Presenter::GAMEMODE_NONE, served);
  for (int32_t id = -1; id <= SIM_Presenter::kModeCount; ++id)
    EXPECT_EQ(host->HasMode(id), id == SIM_Presenter::GAMEMODE_LOADGAME) << id;
  // The plain mode registered again takes the id back.
  APP_RegisterPlainMode(host);
  EXPECT_FALSE(host->HasMode(SIM_Presenter::GAMEMODE_LOADGAME));
  host->RegisterMode(SIM_Presenter::GAMEMODE_LOADGAME, served);
  bare.ClearModes();
  EXPECT_FALSE(host->HasMode(SIM_Presenter::GAMEMODE_LOADGAME));
  // Without a shell no screen serves anything.
  GUI_Host none;
  EXPECT_FALSE(none.HasMode(SIM_Presenter::GAMEMODE_MAINMENU));
}

TEST(APP_GameRules, TheShellKeepsF8AndAltReturn) {
  // clang-format off
  const struct { const char* what; uint32_t scancode; bool alt; APP_Game::KEYACTION action; } kCases[] = {
    {"F8 takes a screenshot",               65, false, APP_Game::KEY_SCREENSHOT},
    {"F8 with Alt too",                     65, true,  APP_Game::KEY_SCREENSHOT},
    {"Alt+Return toggles full screen",      40, true,  APP_Game::KEY_TOGGLE_FULLSCREEN},
    {"Return alone reaches the mode",       40, false, APP_Game::KEY_TO_MODE},
    {"Escape reaches the mode",             41, false, APP_Game::KEY_TO_MODE},
    {"Escape with Alt reaches the mode",    41, true,  APP_Game::KEY_TO_MODE},
  };
  // clang-format on
  for (const auto& c : kCases)
    EXPECT_EQ(APP_Game::ClassifyKey(c.scancode, c.alt), c.action) << c.what;
}

// A clock the test sets: the date for names, the counter for timers.
class SetClock : public GClockSource {
 public:
  void Now(int64_t* seconds, int32_t* nanoseconds) const override {
    *seconds = epochSeconds;
    *nanoseconds = 0;
  }
  uint64_t MonotonicNanoseconds() const override { return counter; }
  int64_t epochSeconds = 0;
  uint64_t counter = 1000000000u;
};

TEST(APP_GameRules, ScreenshotsAreNamedFromTheClock) {
  testsupport::ScopedEnv keepTz("TZ");
  setenv("TZ", "UTC", 1);
  tzset();
  SetClock clock;
  clock.epochSeconds = 1435932309;  // 3 July 2015, 14:05:09 UTC
  SetClockSource(&clock);
  EXPECT_EQ(APP_Game::ScreenshotName("/shots", PlatformUtils::GetTimePartsForNow(true)),
            "/shots/screenshot_03-07-2015_14-05-09.jpg");
  SetClockSource(nullptr);
  // A folder too long for the name is cut, never overrun.
  const std::string longFolder(1000, 'f');
  EXPECT_EQ(APP_Game::ScreenshotName(longFolder, TimeParts{}).size(),
            APP_Game::kScreenshotNameBytes - 1);
  tzset();
}

// A frame shorter than 16 ms sleeps 1 ms, once; a longer one does not.
TEST(APP_GameRules, ShortFramesSleepOnce) {
  SetClock clock;
  SetClockSource(&clock);
  // clang-format off
  const struct { double frameMs; bool sleeps; } kCases[] = {
    {0.0, true}, {15.0, true}, {15.9, true}, {16.0, false}, {40.0, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    TalmericTimer timer;
    timer.StartTimer();
    clock.counter += static_cast<uint64_t>(c.frameMs * 1e6);
    EXPECT_EQ(APP_Game::PaceFrame(&timer), c.sleeps) << c.frameMs << " ms";
  }
  SetClockSource(nullptr);
}

}  // namespace
