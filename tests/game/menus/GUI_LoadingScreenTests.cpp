// The loading screen without a window, on a clock the test moves: the
// messages it reads and how they come and scroll, the random tables it
// must leave alone, the hand-over of a finished job in its order, the
// clicks, and real jobs of a small country handed over by the real screen
// through the game flow's starters.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GDebugEngine.h"
#include "GRandom.h"
#include "GTranslation.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_LoadingScreen.h"
#include "GUI_PolicySliderManager.h"
#include "HeadlessGame.h"
#include "MenusScreens.h"
#include "PlatformCore.h"
#include "SIM_Achievements.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"
#include "SIM_SimulationConfig.h"
#include "SIM_ThreadManager.h"
#include "TestSupport.h"

namespace {

// Milliseconds between two frames of the tests' screens.
constexpr double kFrameMs = 10.0;
// The longest a test waits for a job's worker.
constexpr auto kJobWait = std::chrono::seconds(120);

// Waits until the running job has raised its finished flag.
bool WaitForFinish() {
  const auto deadline = std::chrono::steady_clock::now() + kJobWait;
  while (!SIM_GetThreadManager()->IsJobFinished()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Where a text first stands in the log, or npos.
size_t At(const std::string& log, const std::string& text) { return log.find(text); }

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    SetClockSource(&clock_);
    GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  }
  void TearDown() override {
    SIM_ThreadManager* threads = SIM_GetThreadManager();
    if (threads->IsThreadRunning()) {
      threads->AbandonThread();
      threads->EndThread();
    }
    threads->ClearJobFinished();
    threads->SetJobReady(false);
    SetClockSource(nullptr);
    GetDebug()->Shutdown();
  }

  // Writes the file the messages come from into the test's own folder.
  void WriteMessages(const std::string& text) {
    ASSERT_TRUE(testsupport::WriteFile(folder_ / GUI_LoadingScreen::kMessagesFile, text));
  }
  // Frames, the clock moving a frame's time before each.
  void Frames(GUI_LoadingScreen* screen, int count, double ms = kFrameMs) {
    for (int i = 0; i < count; ++i) {
      clock_.AdvanceMs(ms);
      screen->Update();
    }
  }
  std::string DebugLog() const { return testsupport::ReadFile(logs_ / "debug/debug.txt"); }

  testsupport::TempDir logs_;
  testsupport::TempDir folder_;
  testsupport::ScopedWorkingDir here_{folder_.Path()};
  testsupport::HandClock clock_;
};

// --- The messages --------------------------------------------------------------------

TEST_F(LoadingScreenTest, MessagesAreTheSectionsValuesInFileOrderCutAt255Bytes) {
  const std::string a254(254, 'a'), a252(252, 'a'), a300(300, 'a');
  struct Expect {
    std::vector<std::string> messages;
  };
  // clang-format off
  const struct { const char* what; const char* file; std::string section; Expect expect; } kCases[] = {
    {"no file: no message",                    nullptr, "",                                                        {{}}},
    {"no such section: no message",            "[strings]\nA = b\n", "",                                        {{}}},
    {"values in file order, keys ignored",     "",      "z = Second thoughts\na = First things\n",               {{"Second thoughts", "First things"}}},
    {"a duplicate key is a message of its own", "",     "k = one\nk = two\n",                                     {{"one", "two"}}},
    {"a long value cut at 255 bytes",          "",      "k = " + a300 + "\n",                                     {{std::string(255, 'a')}}},
    {"a character across the cut goes whole",  "",      "k = " + a254 + "\xc3\xa9z\n",                            {{a254}}},
    {"a character ending at the cut stays",    "",      "k = " + a252 + "\xe2\x82\xac" + "z\n",                   {{a252 + "\xe2\x82\xac"}}},
    {"a 3000-byte line still gives 255 bytes", "",      "k = " + std::string(3000, 'b') + "\n",                   {{std::string(255, 'b')}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::remove(GUI_LoadingScreen::kMessagesFile);
    if (c.file != nullptr)
      WriteMessages(std::string(c.file) +
                    (c.section.empty() ? "" : "[loading_messages]\n" + c.section) +
                    "[other]\nx = y\n");
    const GUI_LoadingScreen screen;
    EXPECT_EQ(screen.Messages, c.expect.messages);
  }
}

// Ten messages, one more each second after the first, at most eight lines,
// the newest lowest; a used-up list scrolls away line by line. Each new
// message needs a little over a second from the frame that brought the
// last, so with frames every 10 ms the k-th comes at k x 1.01 s.
TEST_F(LoadingScreenTest, TenMessagesComeOneASecondAndScrollAwayEightAtMost) {
  testsupport::ScopedWorkingDir fixture(testsupport::FixturePath("loading"));
  GUI_LoadingScreen screen;
  ASSERT_EQ(screen.Messages.size(), 10u);
  screen.Resize();
  screen.Initialise(nullptr, nullptr);
  // clang-format off
  const struct { const char* what; double at; int first, last; } kTimeline[] = {
    //                                                   ms  lines (from 1; 0 0: none)
    {"the first line stands alone at once",              0,     1,  1},
    {"a second after not quite a second: still one",  1000,     1,  1},
    {"a second line after a little more",             1010,     1,  2},
    {"lines 1 to 8 after about 7 s",                  7070,     1,  8},
    {"still 1 to 8 just before the ninth",            8070,     1,  8},
    {"the ninth pushes the first out",                8080,     2,  9},
    {"lines 3 to 10 after about 9 s",                 9090,     3, 10},
    {"line 10 alone after about 16 s",               16160,    10, 10},
    {"none from about 17 s",                         17170,     0,  0},
    {"and none after",                               30000,     0,  0},
  };
  // clang-format on
  double now = 0.0;
  for (const auto& step : kTimeline) {
    SCOPED_TRACE(step.what);
    const int frames = static_cast<int>((step.at - now) / kFrameMs + 0.5);
    Frames(&screen, frames);
    now += frames * kFrameMs;
    const std::vector<GUI_LoadingScreen::MessageLine> lines = screen.MessageLines();
    if (step.first == 0) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), static_cast<size_t>(step.last - step.first + 1));
    for (size_t k = 0; k < lines.size(); ++k) {
      EXPECT_EQ(lines[k].index, step.first - 1 + static_cast<int>(k));
      EXPECT_EQ(lines[k].x, screen.GearX + 140.0f);
      EXPECT_EQ(lines[k].y, screen.GearY - 90.0f + 24.0f * static_cast<float>(k));
    }
  }
}

// A frame that comes late brings one message, not the ones it missed; the
// hand-over stops the block where it stands.
TEST_F(LoadingScreenTest, OneMessageAFrameAtMostAndNoneAfterTheHandOver) {
  testsupport::ScopedWorkingDir fixture(testsupport::FixturePath("loading"));
  GUI_LoadingScreen screen;
  screen.Initialise(nullptr, nullptr);
  Frames(&screen, 1, 5000.0);
  EXPECT_EQ(screen.MessagesShown, 1);
  Frames(&screen, 1, 5000.0);
  EXPECT_EQ(screen.MessagesShown, 2);
  SIM_GetThreadManager()->SetJobReady(true);
  const float small = screen.SmallGearAngle, large = screen.LargeGearAngle;
  Frames(&screen, 500);
  EXPECT_EQ(screen.MessagesShown, 2);
  EXPECT_EQ(screen.SmallGearAngle, small) << "the gears stand";
  EXPECT_EQ(screen.LargeGearAngle, large);
}

TEST_F(LoadingScreenTest, AnEmptyListDrawsNoLineAtAnyTime) {
  GUI_LoadingScreen screen;
  screen.Initialise(nullptr, nullptr);
  for (int second = 0; second < 12; ++second) {
    EXPECT_TRUE(screen.MessageLines().empty()) << second;
    Frames(&screen, 101);
  }
}

// The shuffle and the gears draw from the interface's table alone: a
// seeded game behind the screen replays the same, and the C library's
// generator (the names' draws) is not moved either.
TEST_F(LoadingScreenTest, TheScreenLeavesTheSimulationsTableAndTheCLibrarysGeneratorAlone) {
  testsupport::ScopedWorkingDir fixture(testsupport::FixturePath("loading"));
  GUI_LoadingScreen screen;
  const std::vector<std::string> inFileOrder = screen.Messages;
  for (int i = 0; i < 5; ++i) GRandom::RandUnitFloat();
  const int32_t position = GRandom::GetSimulationPosition();
  srand(77);
  screen.Initialise(nullptr, nullptr);
  const std::vector<std::string> first = screen.Messages;
  const float small = screen.SmallGearAngle, large = screen.LargeGearAngle;
  Frames(&screen, 2000);
  screen.Initialise(nullptr, nullptr);
  Frames(&screen, 2000);
  EXPECT_EQ(GRandom::GetSimulationPosition(), position);
  const int next = rand();
  srand(77);
  EXPECT_EQ(next, rand()) << "the C library's generator moved";

  // The draws happened, from the interface's table.
  std::vector<std::string> sorted = first, expected = inFileOrder;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected) << "a shuffle, nothing lost";
  EXPECT_NE(first, inFileOrder);
  EXPECT_NE(screen.Messages, first) << "every job shuffles again";
  EXPECT_NE(small, large);
  for (float angle : {small, large}) {
    EXPECT_GE(angle, 0.0f);
    EXPECT_LT(angle, 360.0f);
  }
}

// The gears turn 0.64 degrees a frame, the small one forward and the large
// one back, always within 0 up to 360.
TEST_F(LoadingScreenTest, TheGearsTurnOppositeWaysAndStayWithinATurn) {
  GUI_LoadingScreen screen;
  screen.Initialise(nullptr, nullptr);
  // clang-format off
  const struct { const char* what; float small, large; float expectSmall, expectLarge; } kCases[] = {
    {"a frame's step",               10.0f,    10.0f,   10.64f,   9.36f},
    {"past a turn comes round",     359.9f,   200.0f,    0.54f, 199.36f},
    {"below 0 comes round",         100.0f,     0.3f,  100.64f, 359.66f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    screen.SmallGearAngle = c.small;
    screen.LargeGearAngle = c.large;
    Frames(&screen, 1);
    EXPECT_NEAR(screen.SmallGearAngle, c.expectSmall, 1e-3f);
    EXPECT_NEAR(screen.LargeGearAngle, c.expectLarge, 1e-3f);
    EXPECT_EQ(screen.SmallGear.Angle, screen.SmallGearAngle);
    EXPECT_EQ(screen.LargeGear.Angle, screen.LargeGearAngle);
    EXPECT_EQ(GUI_GetCursor()->GetCursorStyle(), GUI_Cursor::CURSOR_WAIT);
  }
}

// --- The hand-over -------------------------------------------------------------------

std::atomic<bool> gRelease{false};
int gClicks = 0;
uintptr_t gFinishValue = 99;

int QuickJob(void*) {
  SIM_GetThreadManager()->SetJobFinished();
  return 0;
}
int HeldJob(void*) {
  while (!gRelease) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  SIM_GetThreadManager()->SetJobFinished();
  return 0;
}
void EndWork() { GetDebug()->DebugOut("the job's end function"); }
void Finish(uintptr_t value) {
  gFinishValue = value;
  GetDebug()->DebugOut("the screen's end function");
}
void Click(uintptr_t) { ++gClicks; }

// Jobs started as the game flow starts them, through the front end's
// presenter, so the one real screen is prepared.
class HandOverTest : public LoadingScreenTest {
 protected:
  void SetUp() override {
    LoadingScreenTest::SetUp();
    RegisterMenusScreens(GUI_GetHost());
    gRelease = false;
    gClicks = 0;
    gFinishValue = 99;
  }
  void TearDown() override {
    gRelease = true;
    ReleaseMenusScreens();
    LoadingScreenTest::TearDown();
  }
  GUI_LoadingScreen* Screen() const { return GUI_GetLoadingScreen(); }
};

// A job that ends before the first frame: the first frame hands it over in
// the binding order, the first message shows and the gears never turn.
TEST_F(HandOverTest, AJobDoneBeforeTheFirstFrameIsHandedOverInOrderOnIt) {
  ASSERT_TRUE(SIM_Gameplay::StartLoadingScreenJob("Quick Job", QuickJob, EndWork, Finish, Click));
  ASSERT_TRUE(WaitForFinish());
  EXPECT_FALSE(Screen()->IsReady());
  const float small = Screen()->SmallGearAngle, large = Screen()->LargeGearAngle;
  Frames(Screen(), 1);

  EXPECT_TRUE(Screen()->IsReady());
  EXPECT_FALSE(SIM_GetThreadManager()->IsJobFinished()) << "never both raised";
  EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
  EXPECT_EQ(gFinishValue, 0u);
  EXPECT_EQ(Screen()->MessagesShown, 0);
  EXPECT_EQ(Screen()->SmallGearAngle, small);
  EXPECT_EQ(Screen()->LargeGearAngle, large);
  EXPECT_EQ(GUI_GetCursor()->GetCursorStyle(), GUI_Cursor::CURSOR_ARROW);
  const std::string log = DebugLog();
  const std::vector<std::string> order = {
      "Thread finish detected by loading screen", "Quick Job thread Ended OK",
      "the job's end function", "the screen's end function", "Setting loading screen ready"};
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_NE(At(log, order[i]), std::string::npos) << order[i];
    if (i > 0) {
      EXPECT_LT(At(log, order[i - 1]), At(log, order[i])) << order[i];
    }
  }
  // Later frames hand nothing over again.
  Frames(Screen(), 100);
  EXPECT_EQ(testsupport::ReadFile(logs_ / "debug/debug.txt"), log);
}

// Clicks do nothing while the job runs; once it is handed over each one
// calls the click function (the shell stops sending them once that has
// left the mode). A job with no click function ignores clicks.
TEST_F(HandOverTest, ClicksCountOnlyOnceTheJobIsHandedOver) {
  struct Expect {
    bool ready;
    int clicks;
  };
  // clang-format off
  const struct { const char* what; void (*click)(uintptr_t); bool released; Expect expect; } kCases[] = {
    {"before the hand-over: ignored",   Click,   false, {false, 0}},
    {"after it: every click counts",    Click,   true,  {true,  3}},
    {"no click function: nothing",      nullptr, true,  {true,  0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    gRelease = false;
    gClicks = 0;
    ASSERT_TRUE(
        SIM_Gameplay::StartLoadingScreenJob("Held Job", HeldJob, nullptr, nullptr, c.click));
    Frames(Screen(), 10);
    EXPECT_FALSE(Screen()->IsReady());
    Screen()->CheckClick();
    EXPECT_EQ(gClicks, 0);
    if (c.released) {
      gRelease = true;
      ASSERT_TRUE(WaitForFinish());
      Frames(Screen(), 1);
    }
    for (int i = 0; i < 3; ++i) Screen()->CheckClick();
    EXPECT_EQ(Screen()->IsReady(), c.expect.ready);
    EXPECT_EQ(gClicks, c.expect.clicks);
    gRelease = true;
    if (!c.released) {
      ASSERT_TRUE(WaitForFinish());
      Frames(Screen(), 1);
    }
  }
}

// --- Real jobs ------------------------------------------------------------------------

// The small country of the test fixtures, its jobs started by the game
// flow's own starters and handed over by the real screen, frame after
// frame, as the shell would draw it. The recorder stands for the shell and
// the other areas; the front end's presenter is the real one.
class LoadingScreenJobsTest : public HandOverTest {
 protected:
  void SetUp() override {
    HandOverTest::SetUp();
    ResetCaches();
  }
  void TearDown() override {
    ResetCaches();
    HandOverTest::TearDown();
  }
  static void ResetCaches() {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetAchievements()->Release();
    GTranslation::Close();
    SIM_GetSimConfig()->Reset();
  }

  // Frames on the real clock until the job is handed over, then a click.
  bool PlayLoadingScreen() {
    const auto deadline = std::chrono::steady_clock::now() + kJobWait;
    while (!Screen()->IsReady()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frames(Screen(), 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Screen()->CheckClick();
    return true;
  }

  testsupport::ScopedWorkingDir root_{testsupport::FixturePath("game")};
  // Declared last: the game goes first, while its folder and logs are there.
  headless::HeadlessGame game_;
};

// A new game, a save, a load, a save again and a turn: only the load has
// an end function on the screen's side, and the save after it has none;
// every click goes back to the main screen. The game was saved before its
// first turn ended, so the load opens the briefing, as the new game did, and
// no report; the turn's end opens one.
TEST_F(LoadingScreenJobsTest, EachJobIsHandedOverWithItsOwnEndAndClickFunctions) {
  headless::GameSetup setup;
  setup.mission = "Flowland";
  ASSERT_TRUE(headless::SetUpGame(setup));
  struct Expect {
    GUI_LoadingScreen::ScreenFunction onFinish;
    bool reportOpened;
  };
  // clang-format off
  const struct { const char* what; std::function<bool()> start; Expect expect; } kJobs[] = {
    {"a new game",              [] { return SIM_GetGameplay()->NewGame(); },                    {nullptr,                    false}},
    {"a save",                  [] { return SIM_GetSaveGame()->MultithreadSaveGame("first"); }, {nullptr,                    false}},
    {"a load",                  [] { return SIM_GetLoadGame()->LoadGame("first"); },            {&SIM_LoadGame::EndLoadFunc, false}},
    {"a save after the load",   [] { return SIM_GetSaveGame()->MultithreadSaveGame("second"); },{nullptr,                    false}},
    {"a turn",                  [] { return SIM_GetGameplay()->NextTurn(); },                   {nullptr,                    true }},
  };
  // clang-format on
  for (const auto& job : kJobs) {
    SCOPED_TRACE(job.what);
    game_.Screens().ClearCalls();
    ASSERT_TRUE(job.start());
    EXPECT_EQ(game_.Screens().GetGameMode(), SIM_Presenter::GAMEMODE_LOADING);
    EXPECT_EQ(Screen()->OnFinish, job.expect.onFinish);
    ASSERT_TRUE(PlayLoadingScreen());
    EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
    EXPECT_EQ(game_.Screens().Count("OpenQuarterlyReport()"), job.expect.reportOpened ? 1 : 0);
    const std::vector<std::string>& calls = game_.Screens().Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "InitiateTransition()");
    EXPECT_EQ(calls.back(), "SetGameMode(2)");
  }
}

}  // namespace
