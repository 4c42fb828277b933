// The real shell in a real window, started as main starts it, for the
// window tests that need the whole program: a user folder and an install
// folder of the test's own (empty: a test puts what the game reads there
// before Start), the window the desktop's size gives, events pushed through
// SDL as a player sends them, and focus changes only from the test.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_Main.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "PlatformUtils.h"
#include "RecordingModes.h"
#include "SIM_ThreadManager.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace shelltest {

// A frame read back from the window, left as screens/<name>.png in the
// build tree.
inline bool SavePicture(const std::string& name, const std::vector<gltest::Pixel>& pixels) {
  const std::string folder = VELMORANT_SCREENS_DIR;
  mkdir(folder.c_str(), 0755);
  const GEngine* engine = GEngine::GetEngine();
  return gltest::WritePng(folder + "/" + name + ".png", pixels, engine->GetWidth(),
                          engine->GetHeight());
}

class ShellTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    setenv("XDG_DATA_HOME", data_.Path().c_str(), 1);
    PlatformUtils::ResetFolderCache();
    ASSERT_TRUE(testsupport::WriteFile(user("prefs.ini"), APP_Game::PrefsText(0, 0, 0, true)));
    // The shipped campaign add-on turned off, as a player turns it off: the
    // shell tests play the base game, or drop the tests' own campaign mod.
    ASSERT_TRUE(testsupport::WriteFile(user("mod_status.ini"), "[config]\nstumpora\n\n"));
    GetGame()->InstallFolder = install_.Path();
    SDL_SetEventFilter(OnlyOurFocusEvents, nullptr);
  }

  // A job still running is ended (its worker joined) before the shell
  // lets go.
  void TearDown() override {
    SDL_SetEventFilter(nullptr, nullptr);
    if (SIM_GetThreadManager()->IsThreadRunning()) SIM_GetThreadManager()->EndThread();
    GetGame()->ReleaseApp();
    GetGame()->ClearModes();
    BActive = false;
    PlatformUtils::ResetFolderCache();
    EngineStartTest::TearDown();
  }

  // Start-up, then the flags main sets, and the passes that take whatever
  // the window system reported while the window opened.
  bool Start() {
    const bool started = GetGame()->InitApp();
    BActive = started;
    BHasFocus = true;
    for (int i = 0; i < 3 && BActive; ++i) mainLoop();
    return started;
  }

  // The install folder's data/ the built content and art, each entry
  // linked, all but the string table, which the test puts there itself.
  void LinkBuiltData() {
    std::filesystem::create_directories(install_ / "data");
    for (const auto& entry : std::filesystem::directory_iterator(VELMORANT_BUILD_DATA)) {
      const std::string name = entry.path().filename().string();
      if (name == "strings.ini" || name[0] == '.') continue;
      std::filesystem::create_symlink(entry.path(), install_ / ("data/" + name));
    }
  }

  std::string user(const std::string& name) const { return data_ / ("velmorant3/" + name); }
  std::string GameLog() const { return testsupport::ReadFile(user("debug/debug.txt")); }

  // An event of the type for the game's window. The window id sits at the
  // same place in every window's event record.
  static SDL_Event EventOf(uint32_t type) {
    SDL_Event event = {};
    event.type = type;
    event.common.timestamp = SDL_GetTicks();
    event.window.windowID = SDL_GetWindowID(GEngine::GetEngine()->GetWindow());
    return event;
  }
  static void PushKey(SDL_Scancode scancode) {
    SDL_Event event = EventOf(SDL_KEYDOWN);
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
  }
  static void PushText(const char* text) {
    SDL_Event event = EventOf(SDL_TEXTINPUT);
    std::snprintf(event.text.text, sizeof(event.text.text), "%s", text);
    SDL_PushEvent(&event);
  }
  // A press and its release.
  static void PushButton(uint8_t button) {
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event = EventOf(type);
      event.button.button = button;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      SDL_GetMouseState(&event.button.x, &event.button.y);
      SDL_PushEvent(&event);
    }
  }
  static void PushWheel(int32_t y) {
    SDL_Event event = EventOf(SDL_MOUSEWHEEL);
    event.wheel.y = y;
    SDL_PushEvent(&event);
  }
  static void PushWindowEvent(uint8_t what) {
    SDL_Event event = EventOf(SDL_WINDOWEVENT);
    event.window.event = what;
    event.window.data1 = kOurs;
    SDL_PushEvent(&event);
  }
  static void PushQuit() {
    SDL_Event event = EventOf(SDL_QUIT);
    SDL_PushEvent(&event);
  }
  // Other windows on the test display may take the focus at any time; only
  // the focus changes a test sends itself get through.
  static constexpr int32_t kOurs = 0x5e57;
  static int OnlyOurFocusEvents(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 1;
    const uint8_t what = event->window.event;
    if (what != SDL_WINDOWEVENT_FOCUS_LOST && what != SDL_WINDOWEVENT_FOCUS_GAINED) return 1;
    return event->window.data1 == kOurs ? 1 : 0;
  }

  testsupport::TempDir data_;
  testsupport::TempDir install_;
  testsupport::ScopedEnv keepData_{"XDG_DATA_HOME"};
  testsupport::ScopedWorkingDir keepWorking_{G_GetCurrentDirectory()};
};

// The shell with the game's shaders in its install folder, windowed at the
// private display's 1920 x 1080 desktop size choice, 1440 x 900; the test's
// recording modes, when it made them, stand in for the screen areas' own.
class ShellWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(install_ / "data/shaders");
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(VELMORANT_SOURCE_DIR) + "/data/shaders"))
      std::filesystem::copy_file(file.path(),
                                 install_ / ("data/shaders/" + file.path().filename().string()));
  }

  void TearDown() override {
    ShellTest::TearDown();
    gModes.clear();
  }

  // Start-up, then the flags main sets, with nothing of it in the journal.
  // The recording modes are registered over the areas' before the first
  // pass.
  bool Start() {
    const bool started = GetGame()->InitApp();
    if (started && !gModes.empty()) {
      RegisterRecordingAccessors(GetGame());
      GetGame()->SetGameMode(GetGame()->ModeId());
    }
    BActive = started;
    BHasFocus = true;
    // Whatever the window system reported while the window opened.
    for (int i = 0; i < 3 && BActive; ++i) mainLoop();
    gJournal.clear();
    return started;
  }

  // Start-up, then every id back to the shell's own plain mode, which
  // serves the ids no area registers.
  bool StartPlain() {
    const bool started = Start();
    if (started) {
      GetGame()->ClearModes();
      GetGame()->SetGameMode(GetGame()->ModeId());
    }
    return started;
  }
  // The window's size, chosen from the desktop's.
  static void WindowSize(int32_t* width, int32_t* height) {
    int32_t desktopWidth = 0, desktopHeight = 0;
    GEngine::GetEngine()->GetDesktopSize(0, desktopWidth, desktopHeight);
    APP_Game::ChooseWindowSize(desktopWidth, desktopHeight, width, height);
  }
};

}  // namespace shelltest
