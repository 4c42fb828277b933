// The screen transition on a real window with the game's own circle and
// dissolve effects: the old screen's snapshot over the new one, uncovered by
// a growing circle on a clock the test moves, the whoosh, the option that
// switches it off, held and repeated snapshots, a resized window, the other
// two styles, and a worker that may not start one.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "DdsPictures.h"
#include "GSettings.h"
#include "GUITestSupport.h"
#include "GUI_ShaderManager.h"
#include "GUI_Sounds.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "PlatformCore.h"
#include "SmartTexture.h"
#include "SoundTones.h"
#include "TestPaths.h"

using gltest::ScopedRendererLock;
using guitest::GUIWindowTest;
using guitest::Pixel;
using guitest::PixelOf;
using guitest::TestWindow;

namespace {

class TransitionOption : public GSettings {
 public:
  float GetOption(const std::string& key) const override {
    return key == "OPTIONS_TRANSITIONS" ? transitions : GSettings::GetOption(key);
  }
  float transitions = 1.0f;
};

bool Playing(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class TransitionTest : public GUIWindowTest {
 protected:
  void SetUp() override {
    GUIWindowTest::SetUp();
    if (HasFatalFailure()) return;
    SetClockSource(&clock_);
    SetSettings(&settings_);
    // The circle's mask: clear inside the circle inscribed in the square,
    // opaque outside, over a soft edge of a few texels.
    const std::string bitmaps = UseBitmapFolder();
    ASSERT_TRUE(testsupport::WriteDdsPicture(
        bitmaps + "/circular_wipe.dds", 256, 256, [](int32_t x, int32_t y) {
          const double d = std::hypot(x + 0.5 - 128.0, y + 0.5 - 128.0);
          const double alpha = std::min(1.0, std::max(0.0, (d - 125.0) / 3.0));
          return static_cast<uint32_t>(alpha * 255.0) << 24 | 0xFFFFFFu;
        }));
    ASSERT_TRUE(testsupport::WriteFile(install_ / "data/sounds/vq_transition.ogg",
                                       testsupport::OggTone(0.3, 2)));
    ScopedRendererLock hold;
    MakeSnapshotTarget();
    GUI_GetShaderManager()->LoadShaders(std::string(VELMORANT_SOURCE_DIR) + "/data/shaders/*.fx");
  }

  void TearDown() override {
    GUI_ReleaseTransition();
    if (engine_ && engine_->GetWindow()) {
      ScopedRendererLock hold;
      GUI_GetShaderManager()->Release();
    }
    SetSettings(nullptr);
    SetClockSource(nullptr);
    GUIWindowTest::TearDown();
  }

  // "rt_transition" as the shell's 3D set-up makes it.
  void MakeSnapshotTarget() {
    engine_->CreateRenderTarget(GEngine::GetRenderTargetDimension(engine_->GetWidth()),
                                GEngine::GetRenderTargetDimension(engine_->GetHeight()),
                                GUI_Transition::kSnapshotTarget, false);
  }

  // The whole screen in one colour, as a window.
  TestWindow* FullWindow(const std::string& name, uint32_t colour) {
    return new TestWindow(name, RECT{0, 0, engine_->GetWidth(), engine_->GetHeight()}, colour);
  }

  // What a screen does when it changes: the snapshot of what shows now,
  // then the old screen goes and the new one comes.
  void Change(TestWindow*& shown, const std::string& name, uint32_t colour) {
    {
      ScopedRendererLock hold;
      GUI_GetTransition()->InitiateTransition();
    }
    if (shown) GUI_GetWindowManager()->DeleteWindow(shown);
    shown = FullWindow(name, colour);
  }

  // A frame with the transition drawn last, after the clock moved.
  void FrameAfter(double ms) {
    clock_.AdvanceMs(ms);
    guidrive::FrameOptions options;
    options.DrawLast = [] { GUI_GetTransition()->Draw(); };
    guidrive::Frame(options);
  }

  testsupport::HandClock clock_;
  TransitionOption settings_;
};

const Pixel kRed = PixelOf(guitest::kRed);
const Pixel kBlue = PixelOf(guitest::kBlue);
const Pixel kGreen = PixelOf(guitest::kGreen);

}  // namespace

// Half-diagonal 640 on 1024 x 768: at t = 0.5 the circle has radius 320.
TEST_F(TransitionTest, TheCircleUncoversTheNewScreenFromTheCentre) {
  TestWindow* shown = FullWindow("old", guitest::kRed);
  Change(shown, "new", guitest::kBlue);
  EXPECT_TRUE(GUI_GetTransition()->BArmed);

  FrameAfter(0.0);  // t = 0: the snapshot everywhere
  for (const auto& point : {std::make_pair(512, 384), {0, 0}, {1023, 767}, {700, 300}})
    EXPECT_EQ(At(point.first, point.second), kRed) << point.first << "," << point.second;

  FrameAfter(275.0);  // t = 0.5
  // clang-format off
  const struct { const char* what; int x, y; Pixel expect; } kPoints[] = {
    {"the centre",                          512, 384, kBlue},
    {"inside, near the circle's edge",      812, 384, kBlue},
    {"inside, straight up",                 512,  84, kBlue},
    {"in the square, outside the circle",   200,  70, kRed },
    {"right of the square, in a band",      860, 384, kRed },
    {"a corner",                              0,   0, kRed },
    {"the other corner",                   1023, 767, kRed },
  };
  // clang-format on
  for (const auto& p : kPoints) EXPECT_EQ(At(p.x, p.y), p.expect) << p.what;
  EXPECT_TRUE(SaveScreen("gui-transition"));

  FrameAfter(247.5);  // t = 0.95: the corners still hold the old screen
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  EXPECT_EQ(At(0, 0), kRed);
  FrameAfter(27.5);  // t = 1: nothing drawn, disarmed
  EXPECT_FALSE(GUI_GetTransition()->BArmed);
  for (const auto& point : {std::make_pair(512, 384), {0, 0}, {1023, 767}})
    EXPECT_EQ(At(point.first, point.second), kBlue);
  FrameAfter(100.0);
  EXPECT_EQ(At(0, 0), kBlue);
}

// The whoosh starts with the first drawn frame, not with the snapshot, and
// plays once; the 550 ms count from that frame too.
TEST_F(TransitionTest, TheWhooshPlaysOnceOnTheFirstDrawnFrame) {
  const guitest::SoundClockStopped soundClock;
  TestWindow* shown = FullWindow("old", guitest::kRed);
  Change(shown, "new", guitest::kBlue);
  EXPECT_FALSE(Playing(PlayingSounds(), GUI_Transition::kWhoosh));
  clock_.AdvanceMs(2000.0);  // time before the first frame does not count
  FrameAfter(0.0);
  EXPECT_TRUE(Playing(PlayingSounds(), GUI_Transition::kWhoosh));
  EXPECT_EQ(At(0, 0), kRed);
  GUI_GetSounds()->StopSounds(GUI_Transition::kWhoosh);
  FrameAfter(100.0);
  FrameAfter(100.0);
  EXPECT_FALSE(Playing(PlayingSounds(), GUI_Transition::kWhoosh));
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
}

TEST_F(TransitionTest, WithTheOptionOffTheNewScreenShowsAtOnceInSilence) {
  settings_.transitions = 0.0f;
  TestWindow* shown = FullWindow("old", guitest::kRed);
  Change(shown, "new", guitest::kBlue);
  EXPECT_FALSE(GUI_GetTransition()->BArmed);
  FrameAfter(0.0);
  FrameAfter(100.0);
  EXPECT_EQ(At(512, 384), kBlue);
  EXPECT_EQ(At(0, 0), kBlue);
  EXPECT_FALSE(Playing(PlayingSounds(), GUI_Transition::kWhoosh));
}

// Two snapshots in one click show the screen as drawn after the first
// change; with hold set between them the first snapshot stays.
TEST_F(TransitionTest, HoldKeepsTheFirstSnapshotOfASeries) {
  // clang-format off
  const struct { const char* what; bool hold; Pixel corner; } kCases[] = {
    {"two calls, two snapshots",   false, kGreen},
    {"held: the first stays",      true,  kRed  },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_GetWindowManager()->Release();
    GUI_ReleaseTransition();
    TestWindow* shown = FullWindow("old", guitest::kRed);
    Change(shown, "middle", guitest::kGreen);
    GUI_GetTransition()->BHold = c.hold;
    Change(shown, "new", guitest::kBlue);
    GUI_GetTransition()->BHold = false;
    FrameAfter(0.0);
    EXPECT_EQ(At(0, 0), c.corner);
    EXPECT_EQ(At(512, 384), c.corner);
    FrameAfter(550.0);
    EXPECT_EQ(At(0, 0), kBlue);
  }
}

// After the window changes size (and the shell makes the snapshot's target
// again), the circle reaches exactly the new corners at t = 1.
TEST_F(TransitionTest, AfterAResizeTheCircleReachesTheNewCorners) {
  {
    // Made, with its mask, in a frame before the resize.
    ScopedRendererLock hold;
    GUI_GetTransition();
  }
  SDL_SetWindowSize(engine_->GetWindow(), 800, 600);
  SDL_PumpEvents();
  {
    ScopedRendererLock hold;
    engine_->NotifyResized();
    engine_->ReleaseTexture(GUI_Transition::kSnapshotTarget);
    MakeSnapshotTarget();
    GUI_GetTransition()->Resize();
    GUI_GetWindowManager()->Resize();
  }
  ASSERT_EQ(engine_->GetWidth(), 800);
  EXPECT_FLOAT_EQ(GUI_GetTransition()->HalfDiagonalRadius, 500.0f);
  EXPECT_FLOAT_EQ(GUI_GetTransition()->UScale, 800.0f / 1024.0f);
  TestWindow* shown = FullWindow("old", guitest::kRed);
  Change(shown, "new", guitest::kBlue);
  FrameAfter(0.0);
  FrameAfter(550.0 * 0.97);
  auto at = [](int x, int y) {
    ScopedRendererLock hold;
    return gltest::ReadPixel(x, y, 600);
  };
  // r = 485: the corners (500 away) still old, points 450 along the
  // diagonals already new.
  EXPECT_EQ(at(0, 0), kRed);
  EXPECT_EQ(at(799, 599), kRed);
  EXPECT_EQ(at(400 - 360, 300 - 270), kBlue);
  EXPECT_EQ(at(400 + 360, 300 + 270), kBlue);
  FrameAfter(550.0 * 0.03 + 1.0);
  EXPECT_EQ(at(0, 0), kBlue);
}

// The dissolve and the diagonal wipe, drawn when a caller sets the style;
// the style goes back to the circle when the transition ends.
TEST_F(TransitionTest, TheDissolveAndTheDiagonalWipeByPixels) {
  auto redShare = [this] {
    const std::vector<Pixel> pixels = Screen();
    return std::count(pixels.begin(), pixels.end(), kRed) / double(pixels.size());
  };
  TestWindow* shown = FullWindow("old", guitest::kRed);
  GUI_GetTransition()->Style = GUI_Transition::STYLE_DISSOLVE;
  Change(shown, "new", guitest::kBlue);
  FrameAfter(0.0);
  EXPECT_DOUBLE_EQ(redShare(), 1.0);
  FrameAfter(275.0);
  EXPECT_NEAR(redShare(), 0.5, 0.1);
  FrameAfter(270.0);
  EXPECT_LT(redShare(), 0.05);
  FrameAfter(5.0);
  EXPECT_EQ(GUI_GetTransition()->Style, GUI_Transition::STYLE_CIRCULAR);

  // The edge runs from (e + W, 0) to (e, H), e = W (1 - 2t).
  GUI_GetTransition()->Style = GUI_Transition::STYLE_DIAGONAL;
  Change(shown, "newer", guitest::kGreen);
  FrameAfter(0.0);
  EXPECT_EQ(At(1023, 767), kBlue) << "e = W: the rectangle covers the screen";
  EXPECT_EQ(At(1000, 20), kBlue);
  FrameAfter(137.5);  // t = 0.25, e = 512
  // clang-format off
  const struct { const char* what; int x, y; Pixel expect; } kPoints[] = {
    {"left of e: the rectangle",          100, 700, kBlue },
    {"above the edge line",               900,  10, kBlue },
    {"below the edge's fade",            1000, 700, kGreen},
    {"left of the line near the bottom",  520, 740, kBlue },
  };
  // clang-format on
  for (const auto& p : kPoints) EXPECT_EQ(At(p.x, p.y), p.expect) << p.what;
  // Across the 64-pixel edge the old screen fades out.
  const Pixel mid = At(635, 700);
  EXPECT_GT(mid.b, 60);
  EXPECT_LT(mid.b, 200);
  EXPECT_GT(mid.g, 60);
}

// The attack report is made on the worker and starts a transition there:
// nothing is armed and nothing drawn from that thread.
TEST_F(TransitionTest, AWorkersCallArmsNothing) {
  GUI_Transition* transition = nullptr;
  {
    ScopedRendererLock hold;
    transition = GUI_GetTransition();
  }
  std::thread worker([transition] { transition->InitiateTransition(); });
  worker.join();
  EXPECT_FALSE(transition->BArmed);
  EXPECT_FALSE(transition->BFirstFrame);
}
