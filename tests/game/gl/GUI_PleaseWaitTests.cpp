// The please-wait dialog on a real window: the bar steps at most once a
// frame once 30 ms have passed on the game's clock, and wraps; a second
// Create is reported and leaves one dialog; SetText with none open does
// nothing; a worker changes the text while the main thread draws and closes
// it. A picture of the dialog goes to screens/.
#include <atomic>
#include <string>
#include <thread>

#include "ChromeTestSupport.h"
#include "GUI_GameBackground.h"
#include "GUI_PleaseWait.h"
#include "GUI_WindowManager.h"

using chrometest::ChromeTest;
using chrometest::ScreenTest;
using gltest::Pixel;

namespace {

class PleaseWaitTest : public ChromeTest {
 protected:
  void SetUp() override {
    ChromeTest::SetUp();
    if (HasFatalFailure()) return;
    SetClockSource(&clock_);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    ChromeTest::TearDown();
  }

  testsupport::HandClock clock_;
};

const Pixel kActive{0x2c, 0x9e, 0xff, 255};
const Pixel kIdle{0x20, 0x20, 0x2a, 255};

}  // namespace

TEST_F(PleaseWaitTest, TheBarStepsOnceAFrameAfter30Ms) {
  GUI_PleaseWait::Create();
  GUI_PleaseWait* wait = GUI_PleaseWait::PTheWindow;
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(wait->BModal);
  EXPECT_EQ(wait->Text, "GUI_PLEASEWAIT");
  EXPECT_EQ(wait->Rect.left, 1024 / 2 - 330);
  EXPECT_EQ(wait->Rect.bottom, 768 - 20);
  // clang-format off
  const struct { const char* what; double ms; int32_t frames, segment; } kSteps[] = {
    {"30 ms is not enough",              30.0, 1,  0},
    {"past 30 ms: one step",              1.0, 1,  1},
    {"a long pause still steps once",   500.0, 1,  2},
    {"frames with no time: no step",      0.0, 3,  2},
  };
  // clang-format on
  guidrive::Frame();
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.what);
    clock_.AdvanceMs(s.ms);
    guidrive::Frames(s.frames);
    EXPECT_EQ(wait->ActiveSegment, s.segment);
  }
  const RECT& active = wait->Segments[2];
  EXPECT_EQ(At(active.left + 2, active.top + 2), kActive);
  EXPECT_EQ(At(wait->Segments[3].left + 2, active.top + 2), kIdle);
  // Segment 35 steps on to 0.
  wait->ActiveSegment = 35;
  clock_.AdvanceMs(31.0);
  guidrive::Frame();
  EXPECT_EQ(wait->ActiveSegment, 0);
  GUI_PleaseWait::Close();
  EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
  EXPECT_TRUE(GUI_GetWindowManager()->Windows.empty());
}

TEST_F(PleaseWaitTest, ASecondCreateIsReportedAndLeavesOne) {
  GUI_PleaseWait::SetText("nobody listens");
  EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
  GUI_PleaseWait::Close();

  GUI_PleaseWait::Create();
  GUI_PleaseWait* first = GUI_PleaseWait::PTheWindow;
  EXPECT_EQ(ErrorLog().find("!PTheWindow"), std::string::npos);
  GUI_PleaseWait::Create();
  EXPECT_NE(ErrorLog().find("!PTheWindow"), std::string::npos) << ErrorLog();
  EXPECT_NE(GUI_PleaseWait::PTheWindow, nullptr);
  EXPECT_EQ(GUI_GetWindowManager()->Windows.size(), 1u);
  EXPECT_EQ(GUI_GetWindowManager()->Windows.front(), GUI_PleaseWait::PTheWindow);
  (void)first;
  GUI_PleaseWait::SetText("Checking for updates...");
  EXPECT_EQ(GUI_PleaseWait::PTheWindow->Text, "Checking for updates...");
}

// Escape deletes the dialog late, inside the frame's dispatch; from then on
// a worker's text reaches nothing.
TEST_F(PleaseWaitTest, AClosedDialogTakesNoMoreText) {
  GUI_PleaseWait::Create();
  GUI_PleaseWait* wait = GUI_PleaseWait::PTheWindow;
  {
    GUI_WindowManager::Dispatch dispatch;
    GUI_PleaseWait::Close();
    EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr) << "forgotten at once";
    GUI_PleaseWait::SetText("too late");
    EXPECT_EQ(wait->Text, "GUI_PLEASEWAIT");
  }
  EXPECT_TRUE(GUI_GetWindowManager()->Windows.empty());
}

// The update worker writes the text while the main thread draws frames and
// finally closes the dialog (run under ./test --tsan too).
TEST_F(PleaseWaitTest, AWorkerWritesTheTextWhileFramesDrawAndClose) {
  GUI_PleaseWait::Create();
  std::atomic<bool> stop{false};
  std::atomic<int> writes{0};
  std::thread worker([&] {
    while (!stop) {
      GUI_PleaseWait::SetText(writes % 2 ? "Checking for updates..."
                                         : "Downloading the new update...");
      GUI_PleaseWait::SetDetailsText(std::to_string(writes.load()));
      ++writes;
    }
  });
  for (int frame = 0; frame < 20; ++frame) {
    clock_.AdvanceMs(31.0);
    guidrive::Frame();
  }
  GUI_PleaseWait::Close();
  for (int frame = 0; frame < 5; ++frame) guidrive::Frame();
  stop = true;
  worker.join();
  EXPECT_GT(writes.load(), 0);
  EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
}

TEST_F(ScreenTest, PictureOfPleaseWait) {
  testsupport::HandClock clock;
  SetClockSource(&clock);
  {
    gltest::ScopedRendererLock hold;
    GUI_PleaseWait::Create();
  }
  GUI_PleaseWait::SetText("Checking for updates...");
  GUI_PleaseWait::SetDetailsText("Connecting to the update server");
  for (int frame = 0; frame < 9; ++frame) {
    clock.AdvanceMs(31.0);
    guidrive::Frame({[] { GUI_GetGameBackground()->Draw(); }, false, nullptr});
  }
  EXPECT_TRUE(SaveScreen("gui-pleasewait"));
  SetClockSource(nullptr);
}
