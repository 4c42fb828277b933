// The shell on a real window: start-up as the program runs it (the user
// folder, the options, the window, the 3D engine), the main loop's passes
// with events pushed through SDL as a player and the desktop send them,
// resizing, the first-run guard, shut-down while a job runs, and the
// presenter installed for the game rules.
#include <gtest/gtest.h>

#include <SDL.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "APP_Game.h"
#include "APP_Main.h"
#include "APP_Settings.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GUITestSupport.h"
#include "GUI_FrontEndModes.h"
#include "GUI_Message.h"
#include "GUI_MusicManager.h"
#include "GUI_PleaseWait.h"
#include "GUI_ShaderManager.h"
#include "GUI_Sounds.h"
#include "GUI_SplashScreen.h"
#include "GUI_Transitions.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "HttpsTestServer.h"
#include "InternetCURL.h"
#include "PlatformUtils.h"
#include "RecordingModes.h"
#include "SIM_CabinetPresenter.h"
#include "SIM_CampaignPresenter.h"
#include "SIM_ElectionPresenter.h"
#include "SIM_EventsPresenter.h"
#include "SIM_Gameplay.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_MenusPresenter.h"
#include "SIM_Presenter.h"
#include "SIM_Script.h"
#include "SIM_ThreadManager.h"
#include "SIM_TutorialPresenter.h"
#include "ShellTestSupport.h"
#include "SigningKey.h"
#include "SoundTones.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

using gltest::Pixel;
using shelltest::gJournal;
using shelltest::gModes;
using shelltest::JournalWith;
using shelltest::ShellWindowTest;
using testsupport::HttpsTestServer;
using testsupport::ReadFile;
using testsupport::WriteFile;

// A window that writes its resizes into the modes' journal.
class ResizeWindow : public GUI_WindowBase {
 public:
  ResizeWindow() { AddToGUI(); }
  void Resize() override {
    gJournal.push_back("window:resize");
    GUI_WindowBase::Resize();
  }
};

bool IsDark(const Pixel& pixel) { return pixel.r < 128 && pixel.g < 128 && pixel.b < 128; }

// The plain mode's frame, in a window of the size chosen from the desktop:
// white, with the version text in the box the main menu keeps for it, top
// right, and nothing else.
TEST_F(ShellWindowTest, ThePlainModeIsWhiteWithTheVersionText) {
  ASSERT_TRUE(StartPlain());
  GEngine* engine = GEngine::GetEngine();
  int32_t width = 0, height = 0;
  WindowSize(&width, &height);
  ASSERT_EQ(engine->GetWidth(), width);
  ASSERT_EQ(engine->GetHeight(), height);
  std::vector<Pixel> screen;
  {
    gltest::ScopedRendererLock hold;
    engine->BeginRender();
    GetGame()->GetCurrentMode()->Draw();
    engine->EndRender();
    screen = gltest::ReadPixels(width, height, height);
  }
  const std::string folder = VELMORANT_SCREENS_DIR;
  mkdir(folder.c_str(), 0755);
  EXPECT_TRUE(gltest::WritePng(folder + "/shell-first-frame.png", screen, width, height));
  const int boxLeft = width - 300, boxRight = width - 10;
  int inside = 0, outside = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Pixel& pixel = screen[static_cast<size_t>(y) * width + x];
      if (!IsDark(pixel)) continue;
      if (x >= boxLeft && x < boxRight && y >= 10 && y < 40)
        ++inside;
      else
        ++outside;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(screen[static_cast<size_t>(400) * width + 512], (Pixel{255, 255, 255, 255}));
}

TEST_F(ShellWindowTest, KeysCharactersClicksAndTheWheelReachTheMode) {
  shelltest::RegisterRecordingModes(GetGame());
  ASSERT_TRUE(Start());
  PushKey(SDL_SCANCODE_A);
  PushText("x");
  PushButton(SDL_BUTTON_LEFT);
  PushButton(SDL_BUTTON_RIGHT);
  PushWheel(1);
  PushWheel(-1);
  PushKey(SDL_SCANCODE_F8);
  PushKey(SDL_SCANCODE_RETURN);
  mainLoop();
  // Alt is read as the key is handled.
  SDL_SetModState(KMOD_LALT);
  PushKey(SDL_SCANCODE_RETURN);
  mainLoop();
  SDL_SetModState(KMOD_NONE);
  std::vector<std::string> input;
  for (const std::string& entry : gJournal)
    if (entry != "0:draw" && entry != "0:input") input.push_back(entry);
  EXPECT_EQ(input, (std::vector<std::string>{"0:key4", "0:charx", "0:click", "0:right", "0:wheelup",
                                             "0:wheeldown", "0:key40"}));
  // F8 took a screenshot at the frame's end instead.
  bool shot = false;
  for (const auto& file : std::filesystem::directory_iterator(user("screenshots")))
    shot = shot || file.path().extension() == ".png";
  EXPECT_TRUE(shot);
}

TEST_F(ShellWindowTest, AQuitDispatchesNothingQueuedWithIt) {
  shelltest::RegisterRecordingModes(GetGame());
  ASSERT_TRUE(Start());
  PushKey(SDL_SCANCODE_A);
  PushText("x");
  PushButton(SDL_BUTTON_LEFT);
  PushQuit();
  mainLoop();
  EXPECT_FALSE(BActive);
  EXPECT_EQ(gJournal, std::vector<std::string>{"0:deactivate"});
  // The quit that shut-down posted ends a pass and nothing more.
  mainLoop();
  EXPECT_EQ(gJournal, std::vector<std::string>{"0:deactivate"});
}

TEST_F(ShellWindowTest, AKeyThatQuitsDropsTheKeysBehindIt) {
  shelltest::RegisterRecordingModes(GetGame());
  ASSERT_TRUE(Start());
  gModes[0]->OnSlot = [](const std::string& slot) {
    if (slot == "key41") GetGame()->ReleaseResources();
  };
  PushKey(SDL_SCANCODE_ESCAPE);
  PushKey(SDL_SCANCODE_A);
  PushKey(SDL_SCANCODE_B);
  mainLoop();
  EXPECT_FALSE(BActive);
  EXPECT_EQ(JournalWith("key"), std::vector<std::string>{"0:key41"});
  EXPECT_TRUE(JournalWith("draw").empty());
}

// A screen asks the shell to quit through the host (the main menu's quit):
// the keys behind it and the frame still run, then the loop ends, once.
TEST_F(ShellWindowTest, AQuitRequestEndsTheLoopAfterTheFrame) {
  shelltest::RegisterRecordingModes(GetGame());
  ASSERT_TRUE(Start());
  gModes[0]->OnSlot = [](const std::string& slot) {
    if (slot == "key41") GUI_GetHost()->RequestQuit();
  };
  PushKey(SDL_SCANCODE_ESCAPE);
  PushKey(SDL_SCANCODE_A);
  mainLoop();
  EXPECT_FALSE(BActive);
  EXPECT_FALSE(GetGame()->QuitPending);
  EXPECT_EQ(GEngine::GetEngine()->GetWindow(), nullptr);
  EXPECT_EQ(gJournal,
            (std::vector<std::string>{"0:key41", "0:key4", "0:input", "0:draw", "0:deactivate"}));
  gJournal.clear();
  mainLoop();
  EXPECT_TRUE(gJournal.empty());
}

// Without the focus input still reaches the mode, but no frame runs and
// the sounds are paused; the focus back, frames run again.
TEST_F(ShellWindowTest, UnfocusedPassesDispatchInputButDrawNothing) {
  shelltest::RegisterRecordingModes(GetGame());
  ASSERT_TRUE(Start());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  mainLoop();
  EXPECT_FALSE(BHasFocus);
  PushKey(SDL_SCANCODE_A);
  mainLoop();
  EXPECT_EQ(gJournal, std::vector<std::string>{"0:key4"});
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  mainLoop();
  EXPECT_TRUE(BHasFocus);
  EXPECT_EQ(JournalWith("draw").size(), 1u);
}

// The plain mode's Escape closes the top dialog, and with none ends the
// program; the window's close button ends it too, once.
TEST_F(ShellWindowTest, EscapeAndTheCloseButtonEndTheLoop) {
  ASSERT_TRUE(StartPlain());
  new guitest::TestWindow("dialog", RECT{100, 100, 300, 200}, guitest::kBlue,
                          guitest::TestWindow::kDialog);
  PushKey(SDL_SCANCODE_ESCAPE);
  mainLoop();
  EXPECT_TRUE(BActive);
  EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());
  PushKey(SDL_SCANCODE_ESCAPE);
  mainLoop();
  EXPECT_FALSE(BActive);
  EXPECT_EQ(GEngine::GetEngine()->GetWindow(), nullptr);

  GetGame()->ReleaseApp();
  ASSERT_TRUE(Start());
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  mainLoop();
  EXPECT_FALSE(BActive);
  const std::string log = GameLog();
  EXPECT_NE(log.find("Window close"), std::string::npos);
  EXPECT_EQ(log.find("Window close"), log.rfind("Window close"));
}

// A new size rebuilds both screen-sized targets at the new size, then the
// mode, then the windows resize.
TEST_F(ShellWindowTest, AResizeRebuildsTheTargetsAndResizesInOrder) {
  shelltest::RegisterRecordingModes(GetGame());
  ASSERT_TRUE(Start());
  GEngine* engine = GEngine::GetEngine();
  // 1440 x 900.
  EXPECT_EQ(GetGame()->RenderTargetWidth, 2048);
  EXPECT_EQ(GetGame()->RenderTargetHeight, 1024);
  new ResizeWindow();
  gJournal.clear();
  SDL_SetWindowSize(engine->GetWindow(), 1024, 600);
  for (int i = 0; i < 200 && JournalWith("resize").size() < 2; ++i) {
    mainLoop();
    SDL_Delay(5);
  }
  EXPECT_EQ(JournalWith("resize"), (std::vector<std::string>{"0:resize", "window:resize"}));
  EXPECT_EQ(GetGame()->RenderTargetWidth, 1024);
  EXPECT_EQ(GetGame()->RenderTargetHeight, 1024);
  for (const char* name : {"rt_transition", "rt_iconcache"}) {
    GEngine::ITexture* target = engine->GetTexture(name);
    ASSERT_NE(target, nullptr) << name;
    EXPECT_EQ(target->GetWidth(), 1024u) << name;
    EXPECT_EQ(target->GetHeight(), 1024u) << name;
    target->Release();
  }
  EXPECT_NE(GameLog().find("Window Size Changed: 1024, 600"), std::string::npos);
}

// A marker left by a start that died opens a window, says so in the error
// log and writes new preferences; once GL works the marker goes.
TEST_F(ShellWindowTest, ALeftoverMarkerStartsWindowed) {
  ASSERT_TRUE(WriteFile(user("prefs.ini"), APP_Game::PrefsText(1280, 1024, 0, false)));
  ASSERT_TRUE(WriteFile(user("firstruncrash.txt"), ""));
  ASSERT_TRUE(Start());
  EXPECT_TRUE(GEngine::GetEngine()->IsWindowed());
  EXPECT_NE(ReadFile(user("debug/errors.txt")).find("First run crash detected"), std::string::npos);
  int32_t width = 0, height = 0;
  WindowSize(&width, &height);
  EXPECT_EQ(ReadFile(user("prefs.ini")), APP_Game::PrefsText(width, height, 0, true));
  EXPECT_FALSE(std::filesystem::exists(user("firstruncrash.txt")));
}

std::atomic<bool> gJobHoldsLock{false};
std::atomic<bool> gJobDone{false};

// A job that draws: it holds the renderer lock for a while.
int DrawingJob(void*) {
  GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__);
  gJobHoldsLock = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  gJobDone = true;
  GEngine::GetEngine()->UnlockRenderer();
  SIM_GetThreadManager()->SetJobFinished();
  return 0;
}

TEST_F(ShellWindowTest, ClosingWhileAJobRunsWaitsForItThenReleasesInOrder) {
  shelltest::RegisterRecordingModes(GetGame());
  ASSERT_TRUE(Start());
  bool doneAtDeactivate = false, windowAtDeactivate = false;
  size_t shadersAtDeactivate = 0;
  gModes[0]->OnSlot = [&](const std::string& slot) {
    if (slot != "deactivate") return;
    doneAtDeactivate = gJobDone;
    windowAtDeactivate = GEngine::GetEngine()->GetWindow() != nullptr;
    shadersAtDeactivate = GUI_GetShaderManager()->Count();
  };
  ASSERT_NE(SIM_GetThreadManager()->StartNewThread(DrawingJob, "DrawingJob", nullptr), nullptr);
  while (!gJobHoldsLock) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  mainLoop();
  EXPECT_FALSE(BActive);
  EXPECT_TRUE(doneAtDeactivate);
  EXPECT_TRUE(windowAtDeactivate);
  EXPECT_EQ(shadersAtDeactivate, 4u);
  EXPECT_EQ(GUI_GetShaderManager()->Count(), 0u);
  EXPECT_EQ(GEngine::GetEngine()->GetWindow(), nullptr);
  const std::string log = GameLog();
  const size_t mode = log.find("Shut-down: game mode");
  const size_t shaders = log.find("Shut-down: shaders");
  const size_t engine = log.find("Shut-down: engine");
  const size_t released = log.find("GEngine Released");
  ASSERT_NE(mode, std::string::npos);
  EXPECT_LT(mode, shaders);
  EXPECT_LT(shaders, engine);
  EXPECT_LT(engine, released);
  EXPECT_NE(released, std::string::npos);
}

// What the game rules ask of the screens reaches the real player and music
// manager once the shell has installed its presenter: the flow's mood
// replaces the splash screen's title theme.
TEST_F(ShellWindowTest, AScriptsSoundAndTheFlowsMoodReachTheRealPlayer) {
  const guitest::SoundClockStopped soundClock;
  ASSERT_TRUE(WriteFile(install_ / "data/sounds/vq_fanfare.ogg", testsupport::OggTone(0.2, 1)));
  ASSERT_TRUE(Start());
  SIM_GetScript()->RunScript("PlaySound(vq_fanfare.ogg)");
  bool playing = false;
  for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
    playing = playing || sound.Name == "vq_fanfare.ogg";
  EXPECT_TRUE(playing);
  EXPECT_EQ(GUI_GetMusic()->GetWantedMode(), GUI_MusicManager::MUSIC_THEME);
  SIM_GetGameplay()->ChooseMusic();
  EXPECT_EQ(GUI_GetMusic()->GetWantedMode(), GUI_MusicManager::MoodOf(0.0f));
}

// A normal start opens on the splash screen. With no input it gives way to
// the main menu after the first frame drawn past five seconds, behind a
// transition, and the day's update check starts exactly then, once (with
// no update server named: one log line).
TEST_F(ShellWindowTest, TheSplashGivesWayToTheMenuAndTheUpdateCheckStartsOnce) {
  class NoUpdateHost : public APP_Settings {
   public:
    std::string UpdateHost() const override { return std::string(); }
  };
  struct ClockStandIn {
    ClockStandIn() { SetClockSource(&clock); }
    ~ClockStandIn() { SetClockSource(nullptr); }
    testsupport::HandClock clock;
  } time;
  // Lives past the test's body: the way out, in TearDown, lets it go.
  static NoUpdateHost settings;
  ASSERT_TRUE(Start());
  SetSettings(&settings);
  ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_SPLASH);
  EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetSplashScreen());
  const std::string kNoServer = "Update check: this build names no update server";
  auto checks = [&] {
    const std::string log = GameLog();
    int count = 0;
    for (size_t at = log.find(kNoServer); at != std::string::npos; at = log.find(kNoServer, at + 1))
      ++count;
    return count;
  };
  // clang-format off
  const struct { const char* what; double advance; int32_t mode; int checks; } kFrames[] = {
    {"at 4999 ms",                 4999.0, SIM_Presenter::GAMEMODE_SPLASH,   0},
    {"drawn at 5001 ms",              2.0, SIM_Presenter::GAMEMODE_SPLASH,   0},
    {"the next frame leaves",         0.0, SIM_Presenter::GAMEMODE_MAINMENU, 1},
    {"a second later",             1000.0, SIM_Presenter::GAMEMODE_MAINMENU, 1},
  };
  // clang-format on
  for (const auto& f : kFrames) {
    SCOPED_TRACE(f.what);
    time.clock.AdvanceMs(f.advance);
    const bool armedBefore = GUI_GetTransition()->BArmed;
    mainLoop();
    EXPECT_EQ(GetGame()->ModeId(), f.mode);
    EXPECT_EQ(checks(), f.checks);
    // The frame that leaves arms the transition.
    if (f.mode == SIM_Presenter::GAMEMODE_MAINMENU && !armedBefore) {
      EXPECT_TRUE(GUI_GetTransition()->BArmed);
    }
  }
}

std::vector<std::string> gOptionsCalls;

// The options dialog is built for the screen's size: the shell resizes and
// then activates the mode, so entering builds it twice (the second replaces
// the first), each entry builds it afresh, and a new window size builds it
// again.
TEST_F(ShellWindowTest, TheOptionsDialogIsBuiltOnEachEntryAndAfterAResize) {
  // Over the options area's own opener, which start-up installs.
  ASSERT_TRUE(Start());
  GUI_SetHostedWindow(
      SIM_Presenter::GAMEMODE_OPTIONS,
      [](int32_t origin) { gOptionsCalls.push_back("open" + std::to_string(origin)); },
      [] { gOptionsCalls.push_back("close"); });
  gOptionsCalls.clear();
  // clang-format off
  const struct { const char* what; std::function<void()> act; std::vector<std::string> calls; } kSteps[] = {
    {"options",          [] { GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_OPTIONS); },  {"open0", "open0"}},
    {"the main menu",    [] { GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU); }, {"close"}},
    {"options again",    [] { GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_OPTIONS); },  {"open0", "open0"}},
    {"a new window size", [] {
       SDL_SetWindowSize(GEngine::GetEngine()->GetWindow(), 1024, 600);
       for (int i = 0; i < 200 && gOptionsCalls.empty(); ++i) {
         mainLoop();
         SDL_Delay(5);
       }
     },                                                                                   {"open0"}},
  };
  // clang-format on
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.what);
    gOptionsCalls.clear();
    step.act();
    EXPECT_EQ(gOptionsCalls, step.calls);
  }
  GUI_ClearHostedWindows();
}

// Start-up installs every screen area's presenter, as it installs the
// shell's, and the way out puts the silent ones back and empties the table
// of openers the areas filled.
TEST_F(ShellWindowTest, StartUpInstallsTheAreasPresentersAndTheWayOutRemovesThem) {
  // clang-format off
  const struct { const char* area; std::function<const void*()> installed; } kAreas[] = {
    {"shell",    [] { return static_cast<const void*>(SIM_GetPresenter()); }},
    {"menus",    [] { return static_cast<const void*>(SIM_GetMenusPresenter()); }},
    {"main",     [] { return static_cast<const void*>(SIM_GetMainScreenPresenter()); }},
    {"election", [] { return static_cast<const void*>(SIM_GetElectionPresenter()); }},
    {"events",   [] { return static_cast<const void*>(SIM_GetEventsPresenter()); }},
    {"tutorial", [] { return static_cast<const void*>(SIM_GetTutorialPresenter()); }},
    {"cabinet",  [] { return static_cast<const void*>(SIM_GetCabinetPresenter()); }},
    {"campaign", [] { return static_cast<const void*>(SIM_GetCampaignPresenter()); }},
  };
  // clang-format on
  std::vector<const void*> silent;
  for (const auto& a : kAreas) silent.push_back(a.installed());
  ASSERT_TRUE(Start());
  for (size_t i = 0; i < std::size(kAreas); ++i)
    EXPECT_NE(kAreas[i].installed(), silent[i]) << kAreas[i].area;
  GUI_Host::SetOpener(
      GUI_Host::OPENER_CABINET,
      [](uintptr_t, int32_t, GUI_WindowBase*) -> GUI_WindowBase* { return nullptr; });
  GetGame()->ReleaseApp();
  BActive = false;
  for (size_t i = 0; i < std::size(kAreas); ++i)
    EXPECT_EQ(kAreas[i].installed(), silent[i]) << kAreas[i].area;
  for (int32_t i = 0; i < GUI_Host::kOpenerCount; ++i)
    EXPECT_FALSE(GUI_Host::HasOpener(static_cast<GUI_Host::OPENER>(i)))
        << GUI_Host::kOpenerNames[i];
}

}  // namespace

namespace {

// Runs the program with the environment added; its exit status, or -1.
int RunProgram(const std::string& program, const std::vector<std::string>& environment) {
  // The added variables replace the test's own of the same names.
  std::vector<std::string> env = environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& added : environment)
      replaced =
          replaced || entry.compare(0, added.find('=') + 1, added, 0, added.find('=') + 1) == 0;
    if (!replaced) env.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  std::string path = program;
  char* argv[] = {&path[0], nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// ScheduleRestart(2) stores where to go, and at the frame's end the program
// ends and starts itself again with exactly its path and "-silent".
TEST(APP_Restart, AScheduledRestartStartsTheProgramAgainSilently) {
  testsupport::TempDir data;
  const std::string record = data / "record.txt";
  // No whole-program leak check under AddressSanitizer, as for the game
  // itself (tests/support/velmorant3_starts.sh says why).
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions =
      "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0";
  EXPECT_EQ(
      RunProgram(VELMORANT_RESTART_RECORDER, {"XDG_DATA_HOME=" + data.Path(),
                                              "VELMORANT_RESTART_RECORD=" + record, asanOptions}),
      0);
  for (int i = 0; i < 1000 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadFile(record), std::string(VELMORANT_RESTART_RECORDER) + "\n-silent\n");
  EXPECT_NE(ReadFile(data / "velmorant3/config.txt").find("\nRESTART_MODE = 2\n"),
            std::string::npos);
}

// Leaving the mods screen restarts the program into the main menu only
// after a mod was switched on, off or removed.
TEST(APP_Restart, LeavingTheModsRestartsOnlyAfterAChange) {
  // clang-format off
  const struct { const char* through; bool restarts; } kCases[] = {
    {"mods-changed",   true},
    {"mods-unchanged", false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.through);
    testsupport::TempDir data;
    const std::string record = data / "record.txt";
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0";
    EXPECT_EQ(RunProgram(VELMORANT_RESTART_RECORDER,
                         {"XDG_DATA_HOME=" + data.Path(), "VELMORANT_RESTART_RECORD=" + record,
                          std::string("VELMORANT_RESTART_THROUGH=") + c.through, asanOptions}),
              0);
    if (c.restarts) {
      for (int i = 0; i < 1000 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_EQ(ReadFile(record), std::string(VELMORANT_RESTART_RECORDER) + "\n-silent\n");
    } else {
      // A relaunch would have written by now.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      EXPECT_FALSE(std::filesystem::exists(record));
    }
    const std::string config = ReadFile(data / "velmorant3/config.txt");
    EXPECT_EQ(config.find("\nRESTART_MODE = 2\n") != std::string::npos, c.restarts);
  }
}

}  // namespace

// --- The daily update check ----------------------------------------------------

namespace {

// The shell started, then pointed at the test's update server with the
// test's patch key, the client's waits lowered to a second; the check
// starts as the splash screen gives way to the main menu.
class UpdateCheckTest : public ShellWindowTest {
 protected:
  class UpdateSettings : public APP_Settings {
   public:
    std::string host;
    std::string key;
    std::string UpdateHost() const override { return host; }
    std::string PatchPublicKey() const override { return key; }
  };

  void SetUp() override {
    ShellWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(server_.ok());
    ASSERT_TRUE(Start());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_SPLASH);
    settings_.host = server_.Host();
    settings_.key = key_.PublicHex();
    SetSettings(&settings_);
    GetInternet()->SetCertificateFile(server_.CertificateFile());
    GetInternet()->SetTimeouts(1, 1, 5);
  }

  void Route(const std::string& path, int status, const std::string& body,
             HttpsTestServer::Behaviour behaviour = HttpsTestServer::Behaviour::Answer) {
    server_.SetRoute(path, {status, body, behaviour, ""});
  }
  // The server names patch1.sh; its script touches the marker.
  std::string OfferPatch() {
    const std::string script = "#!/bin/sh\ntouch '" + Marker() + "'\n";
    Route("/velmorant3/server/check_update.php", 200, "status,ok\nmessage,patch1.sh\n");
    Route("/velmorant3/server/patches/patch1.sh", 200, script);
    return script;
  }
  void EnterMenu() { GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU); }
  // Main-loop passes until the condition holds or the seconds are up.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      if (BActive) {
        mainLoop();
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    return done();
  }
  bool JobEnded() const { return !SIM_GetThreadManager()->IsThreadRunning(); }
  std::string Marker() const { return install_ / "patched"; }
  std::string Patches() const { return user("patches"); }

  testsupport::TempDir certificates_;
  HttpsTestServer server_{certificates_.Path()};
  testsupport::SigningKey key_;
  testsupport::SigningKey stranger_;
  UpdateSettings settings_;
};

// What comes of the check, from the server's answer to the screen: the
// patch's signature decides whether it is offered and whether it runs.
TEST_F(UpdateCheckTest, APatchIsOfferedAndRunsOnlyWhenSigned) {
  enum Signature { kNone, kGood, kStranger };
  // clang-format off
  struct Case {
    const char* name; const char* answer; int scriptStatus; Signature signature;
    bool expectOffer; bool expectRun;
  } cases[] = {
    {"no patch",          "status,ok\nmessage,\n",        200, kGood,     false, false},
    {"signed",            "message,patch1.sh\n",          200, kGood,     true,  true},
    {"signed by another", "message,patch1.sh\n",          200, kStranger, true,  false},
    {"unsigned",          "message,patch1.sh\n",          200, kNone,     false, false},
    {"script missing",    "message,patch1.sh\n",          404, kGood,     false, false},
    {"not a bare name",   "message,../patch1.sh\n",       200, kGood,     false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!BActive) {
      ASSERT_TRUE(Start());
    }
    SetSettings(&settings_);
    GetInternet()->SetCertificateFile(server_.CertificateFile());
    GetInternet()->SetTimeouts(1, 1, 5);
    std::filesystem::remove_all(Patches());
    std::filesystem::create_directories(Patches());
    std::filesystem::remove(user("lst_chk.ini"));
    std::filesystem::remove(Marker());
    const std::string script = OfferPatch();
    Route("/velmorant3/server/check_update.php", 200, c.answer);
    Route("/velmorant3/server/patches/patch1.sh", c.scriptStatus, script);
    const std::string signature = c.signature == kGood ? key_.Sign(script) : stranger_.Sign(script);
    Route("/velmorant3/server/patches/patch1.sh.sig", c.signature == kNone ? 404 : 200, signature);

    GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_SPLASH);
    EnterMenu();
    ASSERT_NE(GUI_PleaseWait::PTheWindow, nullptr);
    ASSERT_TRUE(RunUntil([&] { return JobEnded(); }));
    EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
    EXPECT_TRUE(std::filesystem::exists(user("lst_chk.ini")));
    ASSERT_EQ(GUI_ConfirmDialog::PTheWindow != nullptr, c.expectOffer);
    if (!c.expectOffer) {
      EXPECT_FALSE(std::filesystem::exists(Marker()));
      continue;
    }
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow->Text, "PATCH_FOUND_MESSAGE");
    // The player says yes.
    {
      gltest::ScopedRendererLock hold;
      GUI_ConfirmDialog::Confirm(0);
    }
    if (c.expectRun) {
      EXPECT_FALSE(BActive);
      EXPECT_TRUE(RunUntil([&] { return std::filesystem::exists(Marker()); }));
      GetGame()->ReleaseApp();
      BActive = false;
    } else {
      EXPECT_TRUE(BActive);
      EXPECT_NE(GameLog().find("Applying patch failed"), std::string::npos);
      EXPECT_FALSE(std::filesystem::exists(Patches() + "/patch1.sh"));
      EXPECT_FALSE(std::filesystem::exists(Patches() + "/patch1.sh.sig"));
      RunUntil([] { return false; }, 0.3);
      EXPECT_FALSE(std::filesystem::exists(Marker()));
    }
  }
}

TEST_F(UpdateCheckTest, TodaysCheckOrNoServerAsksNothing) {
  OfferPatch();
  settings_.host.clear();
  EnterMenu();
  EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
  EXPECT_TRUE(JobEnded());
  EXPECT_FALSE(std::filesystem::exists(user("lst_chk.ini")));
  EXPECT_NE(GameLog().find("Update check: this build names no update server"), std::string::npos);

  // Checked once today: the next start does not ask again.
  settings_.host = server_.Host();
  GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_SPLASH);
  EnterMenu();
  ASSERT_TRUE(RunUntil([&] { return JobEnded(); }));
  const std::size_t asked = server_.Requests().size();
  EXPECT_GT(asked, 0u);
  if (GUI_ConfirmDialog::PTheWindow) GUI_ConfirmDialog::Close(0);
  GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_SPLASH);
  EnterMenu();
  EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
  EXPECT_TRUE(JobEnded());
  EXPECT_EQ(server_.Requests().size(), asked);
}

TEST_F(UpdateCheckTest, AStalledServerEndsTheCheckAtTheTimeOut) {
  Route("/velmorant3/server/check_update.php", 200, "message,patch1.sh\n",
        HttpsTestServer::Behaviour::StallBeforeHeaders);
  EnterMenu();
  ASSERT_NE(GUI_PleaseWait::PTheWindow, nullptr);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunUntil([&] { return JobEnded(); }));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
  EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
  EXPECT_TRUE(BActive);
}

TEST_F(UpdateCheckTest, ClosingTheWindowDuringAStalledRequestEndsAtOnce) {
  GetInternet()->SetTimeouts(30, 30, 120);
  Route("/velmorant3/server/check_update.php", 200, "message,patch1.sh\n",
        HttpsTestServer::Behaviour::StallBeforeHeaders);
  EnterMenu();
  ASSERT_TRUE(RunUntil([&] { return !server_.Requests().empty(); }));
  const auto start = std::chrono::steady_clock::now();
  PushQuit();
  ASSERT_TRUE(RunUntil([] { return !BActive; }));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(UpdateCheckTest, EscapeOnThePleaseWaitDialogThenLeavingStillEndsTheJob) {
  Route("/velmorant3/server/check_update.php", 200, "message,none\n",
        HttpsTestServer::Behaviour::StallMidBody);
  EnterMenu();
  ASSERT_NE(GUI_PleaseWait::PTheWindow, nullptr);
  {
    gltest::ScopedRendererLock hold;
    GUI_GetWindowManager()->HandleEscapeKey();
  }
  EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
  GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_OPTIONS);
  // The stall ends at the low-speed time-out; the options screen's frames
  // end the job, and the worker is free for the next one.
  ASSERT_TRUE(RunUntil([&] { return JobEnded(); }));
  EXPECT_TRUE(BActive);
  EXPECT_NE(SIM_GetThreadManager()->StartNewThread([](void*) { return 0; }, "next", nullptr),
            nullptr);
  SIM_GetThreadManager()->AbandonThread();
}

}  // namespace
