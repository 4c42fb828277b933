// The shell on a real window, started as main starts it: the fixture the
// shell's window tests and the screens' tests inside the real shell share.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "APP_Game.h"
#include "APP_Main.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "PlatformUtils.h"
#include "RecordingModes.h"
#include "SIM_ThreadManager.h"
#include "TestSupport.h"

namespace shelltest {

// The shell started as main starts it, on a user folder and an install
// folder (with the game's shaders) of the test's own, windowed at the
// private display's 1280 x 1024 desktop size choice, 1024 x 768.
class ShellWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    setenv("XDG_DATA_HOME", data_.Path().c_str(), 1);
    PlatformUtils::ResetFolderCache();
    std::filesystem::create_directories(install_ / "data/shaders");
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(VELMORANT_SOURCE_DIR) + "/data/shaders"))
      std::filesystem::copy_file(file.path(),
                                 install_ / ("data/shaders/" + file.path().filename().string()));
    ASSERT_TRUE(testsupport::WriteFile(user("prefs.ini"), APP_Game::PrefsText(0, 0, 0, true)));
    GetGame()->InstallFolder = install_.Path();
    SDL_SetEventFilter(OnlyOurFocusEvents, nullptr);
  }

  void TearDown() override {
    SDL_SetEventFilter(nullptr, nullptr);
    if (SIM_GetThreadManager()->IsThreadRunning()) SIM_GetThreadManager()->EndThread();
    GetGame()->ReleaseApp();
    GetGame()->ClearModes();
    gModes.clear();
    BActive = false;
    PlatformUtils::ResetFolderCache();
    EngineStartTest::TearDown();
  }

  // Start-up, then the flags main sets.
  bool Start() {
    const bool started = GetGame()->InitApp();
    BActive = started;
    BHasFocus = true;
    // Whatever the window system reported while the window opened.
    for (int i = 0; i < 3 && BActive; ++i) mainLoop();
    gJournal.clear();
    return started;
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
  // Other windows on the test display may take the focus at any time; only
  // the focus changes a test sends itself get through.
  static constexpr int32_t kOurs = 0x5e57;
  static int OnlyOurFocusEvents(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 1;
    const uint8_t what = event->window.event;
    if (what != SDL_WINDOWEVENT_FOCUS_LOST && what != SDL_WINDOWEVENT_FOCUS_GAINED) return 1;
    return event->window.data1 == kOurs ? 1 : 0;
  }
  static void PushQuit() {
    SDL_Event event = EventOf(SDL_QUIT);
    SDL_PushEvent(&event);
  }

  testsupport::TempDir data_;
  testsupport::TempDir install_;
  testsupport::ScopedEnv keepData_{"XDG_DATA_HOME"};
  testsupport::ScopedWorkingDir keepWorking_{G_GetCurrentDirectory()};
};

}  // namespace shelltest
