// The splash screen on a real window with the game's own art and a stepped
// clock: the black cover fades over the first second, the menu follows the
// first frame past five seconds (a click or Escape at once, even mid-fade),
// the logo and its line stay centred through a resize. Leaves
// screens/splash.png, fully shown.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../ChromeTestSupport.h"
#include "GEngine.h"
#include "GUI_MusicManager.h"
#include "GUI_SplashScreen.h"
#include "RecordingPresenter.h"

using gltest::Pixel;

namespace {

const std::vector<std::string> kToMenu = {"InitiateTransition()", "SetGameMode(3)"};

class SplashScreenTest : public chrometest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    SetClockSource(&clock_);
    {
      gltest::ScopedRendererLock hold;
      splash_ = GUI_GetSplashScreen();
      splash_->Resize();
      splash_->Activate();
    }
    presenter_.ClearCalls();
  }
  void TearDown() override {
    SetClockSource(nullptr);
    ScreenTest::TearDown();
  }

  // One frame as the shell runs it: input first, then the drawing.
  void Frame() {
    {
      gltest::ScopedRendererLock hold;
      splash_->ProcessInput();
    }
    guidrive::FrameOptions frame;
    frame.DrawScreen = [this] { splash_->Draw(); };
    guidrive::Frame(frame);
  }
  // A pixel of the logo's sky, near its top left corner.
  Pixel LogoSky() {
    return At(GEngine::GetEngine()->GetWidth() / 2 - 260,
              GEngine::GetEngine()->GetHeight() / 2 - 130);
  }

  testsupport::HandClock clock_;
  simtest::RecordingPresenter presenter_;
  GUI_SplashScreen* splash_ = nullptr;
};

}  // namespace

TEST(GUI_SplashScreenRules, TheCoverFadesOverTheFirstSecond) {
  // clang-format off
  const struct { double ms; int32_t alpha; } kCases[] = {
    {-1.0,   255},  // before the start: opaque
    {0.0,    255},
    {250.0,  191},
    {500.0,  127},  // truncated toward zero
    {999.0,    0},
    {1000.0,   0},
    {4000.0,   0},
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(GUI_SplashScreen::CoverAlpha(c.ms), c.alpha) << c.ms;
}

// The logo comes up from black: a pixel of it is black at 0 s,
// half its colour at 0.5 s and whole from 1 s on. The title theme plays.
TEST_F(SplashScreenTest, TheLogoFadesInFromBlack) {
  EXPECT_EQ(GUI_GetMusic()->GetWantedMode(), GUI_MusicManager::MUSIC_THEME);
  EXPECT_EQ(splash_->Logo.Width, 600.0f);
  EXPECT_EQ(splash_->Logo.Height, 300.0f);
  // clang-format off
  struct Shown { double ms; Pixel pixel; };
  // clang-format on
  std::vector<Shown> shown;
  for (double step : {0.0, 500.0, 500.0, 1000.0}) {
    clock_.AdvanceMs(step);
    Frame();
    shown.push_back({splash_->SplashTimer.Total, LogoSky()});
  }
  ASSERT_TRUE(SaveScreen("splash"));
  const Pixel whole = shown.back().pixel;
  ASSERT_GT(int(whole.r) + whole.g + whole.b, 150) << "the logo's sky is too dark to see a fade";
  // clang-format off
  const struct { size_t frame; int32_t alpha; } kCases[] = {{0, 255}, {1, 127}, {2, 0}};
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(shown[c.frame].ms);
    const Pixel got = shown[c.frame].pixel;
    auto expected = [&](uint8_t full) { return full * (255 - c.alpha) / 255; };
    EXPECT_NEAR(got.r, expected(whole.r), 3);
    EXPECT_NEAR(got.g, expected(whole.g), 3);
    EXPECT_NEAR(got.b, expected(whole.b), 3);
  }
  // Outside the logo and its line the screen stays black.
  EXPECT_EQ(At(5, 5), (Pixel{0, 0, 0, 255}));
  EXPECT_TRUE(presenter_.Calls().empty());
}

// The five-second test runs before the frame's drawing, so it sees the
// time the previous frame's drawing measured: the menu comes with the
// first frame after one that passed 5000 ms, once.
TEST_F(SplashScreenTest, TheMenuFollowsTheFirstFramePastFiveSeconds) {
  // clang-format off
  const struct { const char* what; double advance; size_t calls; } kFrames[] = {
    {"at the start",                     0.0, 0},
    {"at 4999 ms",                    4999.0, 0},
    {"at 5000 ms: not past",             1.0, 0},
    {"at 5001 ms: drawn past",           1.0, 0},
    {"the next frame leaves",            0.0, 2},
  };
  // clang-format on
  for (const auto& f : kFrames) {
    SCOPED_TRACE(f.what);
    clock_.AdvanceMs(f.advance);
    Frame();
    EXPECT_EQ(presenter_.Calls().size(), f.calls);
  }
  EXPECT_EQ(presenter_.Calls(), kToMenu);
}

// A click anywhere or Escape leaves at once, the fade not finished first;
// other keys do nothing.
TEST_F(SplashScreenTest, AClickOrEscapeDuringTheFadeLeavesAtOnce) {
  enum Input { kClick, kEscape, kOtherKey };
  // clang-format off
  const struct { const char* what; Input input; std::vector<std::string> calls; } kCases[] = {
    {"a click",     kClick,    kToMenu},
    {"Escape",      kEscape,   kToMenu},
    {"another key", kOtherKey, {}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    {
      gltest::ScopedRendererLock hold;
      splash_->Activate();
    }
    presenter_.ClearCalls();
    clock_.AdvanceMs(300.0);
    Frame();
    ASSERT_GT(GUI_SplashScreen::CoverAlpha(splash_->SplashTimer.Total), 0);
    {
      gltest::ScopedRendererLock hold;
      if (c.input == kClick) splash_->CheckClick();
      if (c.input == kEscape) splash_->HandleKey(SDL_SCANCODE_ESCAPE);
      if (c.input == kOtherKey) splash_->HandleKey(SDL_SCANCODE_A);
    }
    EXPECT_EQ(presenter_.Calls(), c.calls);
  }
}

// After a resize the logo is centred on the new screen (integer halves) and
// its line is drawn in its box, starting 20 pixels above the logo's bottom.
TEST_F(SplashScreenTest, AResizeKeepsTheLogoAndItsLineCentred) {
  clock_.AdvanceMs(2000.0);
  const struct { int32_t width, height; } kSizes[] = {{800, 600}, {1023, 767}, {1024, 768}};
  for (const auto& s : kSizes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    SDL_SetWindowSize(GEngine::GetEngine()->GetWindow(), s.width, s.height);
    SDL_PumpEvents();
    {
      gltest::ScopedRendererLock hold;
      GEngine::GetEngine()->NotifyResized();
      splash_->Resize();
    }
    ASSERT_EQ(GEngine::GetEngine()->GetWidth(), s.width);
    const float left = static_cast<float>(s.width / 2 - 300);
    const float top = static_cast<float>(s.height / 2 - 150);
    EXPECT_EQ(splash_->Logo.Verts[BaseSprite::TOP_LEFT].x, left);
    EXPECT_EQ(splash_->Logo.Verts[BaseSprite::TOP_LEFT].y, top);
    EXPECT_EQ(splash_->Logo.Verts[BaseSprite::BOTTOM_RIGHT].x, left + 600.0f);
    EXPECT_EQ(splash_->Logo.Verts[BaseSprite::BOTTOM_RIGHT].y, top + 300.0f);
    // The line, grey, in the 20 rows above the logo's bottom and centred
    // across the screen whatever its length; nothing grey in the rows
    // above it.
    Frame();
    const int32_t bottom = static_cast<int32_t>(top) + 300;
    int grey = 0, greyAbove = 0;
    int32_t leftmost = s.width, rightmost = -1;
    {
      gltest::ScopedRendererLock hold;
      for (int32_t y = bottom - 40; y < bottom; ++y)
        for (int32_t x = 0; x < s.width; ++x) {
          const Pixel p = gltest::ReadPixel(x, y, s.height);
          const bool isGrey = p.r > 90 && std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12;
          if (!isGrey) continue;
          if (y < bottom - 20) {
            ++greyAbove;
            continue;
          }
          ++grey;
          leftmost = std::min(leftmost, x);
          rightmost = std::max(rightmost, x);
        }
    }
    EXPECT_GT(grey, 30);
    EXPECT_EQ(greyAbove, 0);
    EXPECT_GT(leftmost, 0) << "the line runs off the screen";
    EXPECT_LT(rightmost, s.width - 1) << "the line runs off the screen";
    EXPECT_NEAR((leftmost + rightmost) / 2.0, s.width / 2.0, 4.0);
  }
}
