// The loading screen on a real window. In the real shell: a new game of the
// shipped content's first mission handed over by the real screen (the
// frames mid-job and after the hand-over left in screens/loading.png and
// screens/loading-ready.png), the player's clicks through the shell's
// events, and the starters that must not leave the player on a screen that
// waits for ever. On a window of its own: a resize moving the backdrop, the
// gears and the messages.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../ChromeTestSupport.h"
#include "../ShellTestSupport.h"
#include "APP_Game.h"
#include "APP_Main.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GRandom.h"
#include "GUIDriver.h"
#include "GUI_LoadingScreen.h"
#include "HeadlessGame.h"
#include "PlatformCore.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Presenter.h"
#include "SIM_ThreadManager.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

using gltest::Pixel;

// The longest a test waits for a job's worker.
constexpr auto kJobWait = std::chrono::seconds(120);

// The fixture's loading messages, from their section's header on.
std::string FixtureMessages() {
  const std::string file =
      testsupport::ReadFile(testsupport::FixturePath("loading/data/strings.ini"));
  return file.substr(file.find("[loading_messages]"));
}

// A string table with the fixture's loading messages in place of its own:
// a second section of the same name would not be read.
std::string WithFixtureMessages(const std::string& strings) {
  return strings.substr(0, strings.find("[loading_messages]")) + "\n" + FixtureMessages();
}

// The back buffer after one frame's drawing, under the renderer lock.
std::vector<Pixel> DrawnFrame(const std::function<void()>& draw) {
  GEngine* engine = GEngine::GetEngine();
  gltest::ScopedRendererLock hold;
  engine->BeginRender();
  draw();
  engine->EndRender();
  return gltest::ReadPixels(engine->GetWidth(), engine->GetHeight(), engine->GetHeight());
}

// What the backdrop alone leaves: the screen cleared white, the picture
// over it.
std::vector<Pixel> BackdropAlone(GUI_LoadingScreen* screen) {
  return DrawnFrame([screen] {
    GEngine::GetEngine()->ClearScreen(0xffffffff);
    screen->Backdrop.Draw();
  });
}

// How a frame differs from the backdrop alone inside a box: pixels made
// lighter (the gears never do that), and pixels darkened as black at
// alpha 32 darkens (to 223/255 of the backdrop, give or take the rounding
// of a dark pixel), where one gear's teeth stand. A pixel too dark to
// tell is not counted.
struct Tint {
  int lightened = 0;
  int tinted = 0;
};
Tint TintInside(const std::vector<Pixel>& frame, const std::vector<Pixel>& backdrop,
                const RECT& box) {
  const int32_t width = GEngine::GetEngine()->GetWidth();
  Tint tint;
  for (int32_t y = std::max(box.top, 0); y < box.bottom; ++y)
    for (int32_t x = std::max(box.left, 0); x < std::min(box.right, width); ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + x;
      if (at >= frame.size()) continue;
      const Pixel& f = frame[at];
      const Pixel& b = backdrop[at];
      if (f.r > b.r + 2 || f.g > b.g + 2 || f.b > b.b + 2) ++tint.lightened;
      if (b.r < 32 || b.g < 32 || b.b < 32) continue;
      auto ratio = [](uint8_t over, uint8_t under) { return float(over) / float(under); };
      bool tinted = true;
      for (float r : {ratio(f.r, b.r), ratio(f.g, b.g), ratio(f.b, b.b)})
        tinted = tinted && r > 0.8f && r < 0.95f;
      tint.tinted += tinted ? 1 : 0;
    }
  return tint;
}

// The box the large gear turns in.
RECT GearBox(const GUI_LoadingScreen& screen) {
  const int32_t x = static_cast<int32_t>(screen.GearX), y = static_cast<int32_t>(screen.GearY);
  return RECT{x - 112, y - 112, x + 112, y + 112};
}

// Pixels that differ between two frames inside a box.
int Differing(const std::vector<Pixel>& a, const std::vector<Pixel>& b, const RECT& box) {
  const int32_t width = GEngine::GetEngine()->GetWidth();
  int differing = 0;
  for (int32_t y = box.top; y < box.bottom; ++y)
    for (int32_t x = box.left; x < box.right; ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + x;
      differing += chrometest::Near(a[at], b[at], 2) ? 0 : 1;
    }
  return differing;
}

// The same across whole rows, from top to bottom.
int DifferingRows(const std::vector<Pixel>& a, const std::vector<Pixel>& b, int32_t top,
                  int32_t bottom) {
  return Differing(a, b, RECT{0, top, GEngine::GetEngine()->GetWidth(), bottom});
}

std::atomic<bool> gRelease{false};
int gClicks = 0;

int HeldJob(void*) {
  while (!gRelease) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  SIM_GetThreadManager()->SetJobFinished();
  return 0;
}
// The second click leaves for the main menu, as a click function does.
void ClickAndLeaveOnTheSecond(uintptr_t) {
  // To the map, where the clicks left over fall on nothing (on the main
  // menu they could start a button).
  if (++gClicks == 2) SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_GAME);
}

// The shell started as main starts it, its install folder the shipped
// content with the built art, and the fixture's loading messages in place
// of the game's own.
class LoadingShellTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    LinkBuiltData();
    ASSERT_TRUE(testsupport::WriteFile(install_ / "data/strings.ini",
                                       WithFixtureMessages(testsupport::ReadFile(
                                           std::string(VELMORANT_BUILD_DATA) + "/strings.ini"))));
    gRelease = false;
    gClicks = 0;
  }

  // A held job is let go first, so the shell's end can join it.
  void TearDown() override {
    gRelease = true;
    SetClockSource(nullptr);
    ShellTest::TearDown();
  }

  // Main-loop passes until the screen has handed its job over.
  bool PlayUntilReady() {
    const auto deadline = std::chrono::steady_clock::now() + kJobWait;
    while (!GUI_GetLoadingScreen()->IsReady()) {
      if (std::chrono::steady_clock::now() > deadline || !BActive) return false;
      mainLoop();
    }
    return true;
  }

  static void PushClick() { PushButton(SDL_BUTTON_LEFT); }

  testsupport::HandClock clock_;
};

// The shipped content's first mission, seed 1, set up as the customise
// screen sets it and started by the game flow: the real screen stands in
// front of the job and hands it over, and the click goes to the main
// screen. The worker waits at its first take of the renderer lock, which
// the test holds, so the first frames are surely mid-job.
TEST_F(LoadingShellTest, ANewGameOfTheFirstMissionIsHandedOverByTheRealScreen) {
  ASSERT_TRUE(Start());
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  SIM_GetMissions()->LoadMissions();
  const SIM_Mission* first = nullptr;
  for (const auto& mission : SIM_GetMissions()->GetMissions())
    if (first == nullptr || mission->GetGUID() < first->GetGUID()) first = mission.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "ostreval");
  headless::GameSetup setup;
  setup.mission = first->GetName();
  ASSERT_TRUE(headless::SetUpGame(setup));
  SetClockSource(&clock_);

  GUI_LoadingScreen* screen = GUI_GetLoadingScreen();
  std::vector<Pixel> midJob, backdrop;
  {
    gltest::ScopedRendererLock hold;
    ASSERT_TRUE(SIM_GetGameplay()->NewGame());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADING);
    ASSERT_EQ(GetGame()->GetCurrentMode(), screen);
    for (int second = 0; second < 5; ++second) {
      clock_.AdvanceMs(1010.0);
      DrawnFrame([] { GetGame()->DrawGameMode(); });
    }
    midJob = DrawnFrame([] { GetGame()->DrawGameMode(); });
    backdrop = BackdropAlone(screen);
    EXPECT_FALSE(screen->IsReady());
    EXPECT_TRUE(SIM_GetThreadManager()->IsThreadRunning());
    EXPECT_EQ(screen->MessagesShown, 5);
  }
  EXPECT_TRUE(shelltest::SavePicture("loading", midJob));
  // The gears darken the backdrop faintly and never lighten it; above
  // them nothing but the backdrop shows.
  const Tint gears = TintInside(midJob, backdrop, GearBox(*screen));
  EXPECT_EQ(gears.lightened, 0);
  EXPECT_GT(gears.tinted, 2000);
  const int32_t height = GEngine::GetEngine()->GetHeight();
  EXPECT_EQ(DifferingRows(midJob, backdrop, 0, height / 2 - 60), 0);
  // Six lines of messages to the right of the gears, dark on the backdrop.
  const std::vector<GUI_LoadingScreen::MessageLine> lines = screen->MessageLines();
  ASSERT_EQ(lines.size(), 6u);
  const RECT messages = {static_cast<int32_t>(lines[0].x), static_cast<int32_t>(lines[0].y),
                         GEngine::GetEngine()->GetWidth(),
                         static_cast<int32_t>(lines.back().y) + 24};
  EXPECT_GT(Differing(midJob, backdrop, messages), 300);

  ASSERT_TRUE(PlayUntilReady());
  EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
  const std::vector<Pixel> ready = DrawnFrame([] { GetGame()->DrawGameMode(); });
  EXPECT_TRUE(shelltest::SavePicture("loading-ready", ready));
  // The black band across the whole width, 40 rows high, centred 20 rows
  // above the middle, with the light text in it; the backdrop around it.
  const int32_t width = GEngine::GetEngine()->GetWidth();
  const int32_t y = height / 2 - 20;
  auto at = [&](int32_t px, int32_t py) { return ready[size_t(py) * size_t(width) + px]; };
  for (int32_t row : {y - 20, y - 10, y + 10, y + 19})
    for (int32_t x : {0, 5, width / 8, width - 6, width - 1})
      EXPECT_TRUE(at(x, row).IsBlack()) << x << "," << row;
  int light = 0;
  for (int32_t row = y - 20; row < y + 20; ++row)
    for (int32_t x = width / 4; x < width * 3 / 4; ++x) light += at(x, row).r > 200 ? 1 : 0;
  EXPECT_GT(light, 200) << "the text";
  EXPECT_EQ(DifferingRows(ready, backdrop, 0, y - 21), 0);
  EXPECT_EQ(DifferingRows(ready, BackdropAlone(screen), y + 21, y + 40), 0);

  PushClick();
  mainLoop();
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
}

// Clicks reach the screen through the shell's events: ignored while the
// job runs, each one calls the click function once it is handed over,
// until that function has left the mode.
TEST_F(LoadingShellTest, ClicksCallTheClickFunctionFromTheHandOverUntilTheModeChanges) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SIM_Gameplay::StartLoadingScreenJob("Held Job", HeldJob, nullptr, nullptr,
                                                  ClickAndLeaveOnTheSecond));
  ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADING);
  PushClick();
  mainLoop();
  PushClick();
  mainLoop();
  EXPECT_EQ(gClicks, 0);
  gRelease = true;
  ASSERT_TRUE(PlayUntilReady());
  for (int i = 0; i < 4; ++i) PushClick();
  mainLoop();
  mainLoop();
  EXPECT_EQ(gClicks, 2);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
}

// Nothing may leave the player on a loading screen no job will end: a
// request while another job runs switches no mode, and a worker that
// cannot start takes the player back where the request came from.
TEST_F(LoadingShellTest, AStarterThatStartsNoJobLeavesThePlayerWhereTheyWere) {
  ASSERT_TRUE(Start());
  GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_CUSTOMISEMISSION);
  const GUI_GameModeBase* before = GetGame()->GetCurrentMode();
  ASSERT_NE(before, GUI_GetLoadingScreen());
  // clang-format off
  const struct { const char* what; bool otherJob; bool noStack; } kCases[] = {
    {"another job runs (the update check)", true,  false},
    {"no worker can be started",            false, true },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    gRelease = false;
    if (c.otherJob) {
      ASSERT_NE(SIM_GetThreadManager()->StartNewThread(HeldJob, "OnlineUpdateThread", nullptr),
                nullptr);
    }
    {
      testsupport::ScopedEnv stack("SDL_THREAD_STACK_SIZE");
      if (c.noStack) setenv("SDL_THREAD_STACK_SIZE", "1125899906842624", 1);
      EXPECT_FALSE(SIM_Gameplay::StartLoadingScreenJob("Refused Job", HeldJob, nullptr, nullptr,
                                                       ClickAndLeaveOnTheSecond));
    }
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_CUSTOMISEMISSION);
    EXPECT_EQ(GetGame()->GetCurrentMode(), before);
    mainLoop();
    EXPECT_EQ(GetGame()->GetCurrentMode(), before);
    if (c.otherJob) {
      EXPECT_EQ(SIM_GetThreadManager()->GetName(), "OnlineUpdateThread");
      gRelease = true;
      SIM_GetThreadManager()->AbandonThread();
      SIM_GetThreadManager()->ClearJobFinished();
      SIM_GetThreadManager()->EndThread();
    }
  }
}

// --- Resizing -------------------------------------------------------------------------

class LoadingResizeTest : public chrometest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WriteFile(
        install_ / "data/strings.ini",
        WithFixtureMessages(testsupport::ReadFile(install_ / "data/strings.ini"))));
    // No message comes while the test looks.
    SetClockSource(&clock_);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    SetWindowSize(gltest::kWidth, gltest::kHeight);
    SIM_GetThreadManager()->SetJobReady(false);
    ScreenTest::TearDown();
  }
  void SetWindowSize(int32_t width, int32_t height) {
    gltest::ScopedRendererLock hold;
    SDL_SetWindowSize(engine_->GetWindow(), width, height);
    engine_->NotifyResized();
  }

  testsupport::HandClock clock_;
};

// The backdrop stays centred, the gears keep to the bottom left of the
// centre and the messages follow the gears, for a running job and for one
// handed over (whose gears stand but still move with the screen).
TEST_F(LoadingResizeTest, AResizeMovesTheBackdropTheGearsAndTheMessages) {
  GUI_LoadingScreen screen;
  ASSERT_EQ(screen.Messages.size(), 10u);
  screen.Resize();
  screen.Initialise(nullptr, nullptr);
  screen.MessagesShown = 3;
  struct Expect {
    float centreX, centreY, side, gearX, gearY;
  };
  // clang-format off
  const struct { const char* what; int32_t width, height; bool ready; Expect expect; } kCases[] = {
    //                                              size       ready    centre         side    gears
    {"smaller",                                     800,  600, false, {400.0f, 300.0f, 2048.0f, 150.0f, 480.0f}},
    {"odd sizes halve toward zero",                 901,  701, false, {450.0f, 350.0f, 2048.0f, 200.0f, 581.0f}},
    {"larger",                                     1200,  900, false, {600.0f, 450.0f, 2048.0f, 350.0f, 780.0f}},
    {"handed over, the gears still move",           640,  480, true,  {320.0f, 240.0f, 2048.0f,  70.0f, 360.0f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetThreadManager()->SetJobReady(c.ready);
    SetWindowSize(c.width, c.height);
    ASSERT_EQ(engine_->GetWidth(), c.width);
    ASSERT_EQ(engine_->GetHeight(), c.height);
    screen.Resize();
    EXPECT_FLOAT_EQ(screen.Backdrop.GetCenterX(), c.expect.centreX);
    EXPECT_FLOAT_EQ(screen.Backdrop.GetCenterY(), c.expect.centreY);
    EXPECT_FLOAT_EQ(screen.Backdrop.Width, c.expect.side);
    EXPECT_FLOAT_EQ(screen.Backdrop.Height, c.expect.side);
    EXPECT_EQ(screen.GearX, c.expect.gearX);
    EXPECT_EQ(screen.GearY, c.expect.gearY);
    for (const CTexturedSprite* gear : {&screen.SmallGear, &screen.LargeGear}) {
      EXPECT_NEAR(gear->GetCenterX(), c.expect.gearX, 0.01f);
      EXPECT_NEAR(gear->GetCenterY(), c.expect.gearY, 0.01f);
    }
    const std::vector<GUI_LoadingScreen::MessageLine> lines = screen.MessageLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].x, c.expect.gearX + 140.0f);
    EXPECT_EQ(lines[0].y, c.expect.gearY - 90.0f);
    // And the frame shows them there: the gears' tint in their new box.
    const std::vector<Pixel> frame = DrawnFrame([&screen] { screen.Draw(); });
    const Tint gears = TintInside(frame, BackdropAlone(&screen), GearBox(screen));
    EXPECT_EQ(gears.lightened, 0);
    EXPECT_GT(gears.tinted, 2000);
  }
}

}  // namespace
