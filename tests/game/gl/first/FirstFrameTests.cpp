// The game's first frame, started as the program starts it on the built
// content: the splash screen, drawn. It runs in every build and is the one
// window test of the 32-bit x86 run (label arch), which shows that the
// 32-bit game opens its window and draws; the picture is
// screens/<build>-first-frame.png (i386 or x86-64).
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_Main.h"
#include "GLTestSupport.h"
#include "GUI_SplashScreen.h"
#include "SIM_Presenter.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;

const char* ThisBuild() { return sizeof(void*) == 4 ? "i386" : "x86-64"; }

class FirstFrameTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    WindowedGame::ResetCaches();
  }
  void TearDown() override {
    game_.reset();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(FirstFrameTest, TheGameOpensOnItsSplashScreen) {
  game_ = std::make_unique<WindowedGame>();
  ASSERT_TRUE(game_->Started());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_SPLASH);
  EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetSplashScreen());
  const std::vector<Pixel> picture = game_->Look();
  ASSERT_EQ(picture.size(), static_cast<size_t>(game_->Width()) * game_->Height());
  EXPECT_TRUE(game_->SavePicture(std::string(ThisBuild()) + "-first-frame", picture));
  // The splash's picture sits in the middle of the black window, an eighth
  // of it or so.
  size_t drawn = 0;
  for (const Pixel& pixel : picture) drawn += !pixel.IsBlack();
  EXPECT_GT(drawn, picture.size() / 20) << "the first frame is black";
  const Pixel middle = picture[picture.size() / 2 + static_cast<size_t>(game_->Width()) / 2];
  EXPECT_FALSE(middle.IsBlack()) << "nothing is drawn in the middle of the window";
}

}  // namespace
