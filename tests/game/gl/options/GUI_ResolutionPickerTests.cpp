// The resolution picker in the real shell and a real window, made by the
// test (nothing in the game opens it) over the main menu, with mode lists
// of the test's own, driven by a player's events: the modes it offers and
// the rows that fit; rows and the full-screen box writing "prefs.ini" at
// once and switching Apply on only for a change; a click on the sliver of a
// row hanging below the list reaching nothing; the wheel; Apply after a
// change closing the picker and restarting the program after the frame.
// Leaves screens/resolution-picker.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_Main.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_CheckButton.h"
#include "GUI_ResolutionPicker.h"
#include "GUI_ScrollingWindow.h"
#include "SIM_Presenter.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using P = GUI_ResolutionPicker;
using Mode = GEngine::VideoMode;

// What the test's display offers this time.
std::vector<Mode> gOffered;
std::vector<Mode> Offered() { return gOffered; }

Mode MakeMode(int32_t width, int32_t height, int32_t display = 0) {
  Mode mode;
  mode.Width = width;
  mode.Height = height;
  mode.Display = display;
  mode.Name = std::to_string(width) + " x " + std::to_string(height);
  return mode;
}

// A display with a 1280 x 1024 desktop listing three modes, named as the
// engine names them.
std::vector<Mode> SmallDisplay() {
  GEngine::DisplayInfo display;
  display.Desktop = MakeMode(1280, 1024);
  display.Modes = {MakeMode(1280, 1024), MakeMode(1024, 768), MakeMode(800, 600)};
  return GEngine::BuildDisplayModes({display});
}

// Twenty modes of the smallest screen's height or more.
std::vector<Mode> TwentyModes() {
  std::vector<Mode> modes;
  for (int32_t i = 0; i < 20; ++i) modes.push_back(MakeMode(1024 + 40 * i, 768));
  return modes;
}

// Modes the picker passes over: too small, and the same size and display
// twice.
std::vector<Mode> WithRepeatsAndSmallOnes() {
  return {MakeMode(1440, 900), MakeMode(800, 600),     MakeMode(1024, 600),
          MakeMode(1440, 900), MakeMode(1440, 900, 1), MakeMode(1024, 768)};
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

int32_t Brightness(const std::vector<gltest::Pixel>& frame, int32_t width, POINT at) {
  const gltest::Pixel& p = frame[static_cast<size_t>(at.y) * static_cast<size_t>(width) + at.x];
  return (p.r + p.g + p.b) / 3;
}

class ResolutionPickerTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(true);
    ASSERT_TRUE(game_->Started());
    GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
    game_->SettleTransition();
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(2);
  }
  void TearDown() override {
    P::Replace();
    P::SetModeSource(nullptr);
    if (game_ && BActive) game_->Frame(2);
    game_.reset();
    BSilentRestart = false;
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  // The picker as a caller makes one: a rectangle, the window manager,
  // then Initialise; drawn once, so its rows are laid out.
  P* Open(const std::vector<Mode>& offered, int32_t height) {
    gOffered = offered;
    P::SetModeSource(&Offered);
    auto* picker = new P();
    picker->SetPosition(kLeft, kTop, kLeft + kWidth, static_cast<float>(kTop + height));
    picker->AddToGUI();
    picker->Initialise();
    return picker;
  }
  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    guidrive::Click();
    game_->Frame();
    // Away again, so no row is lit by the pointer.
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame();
  }
  // The first row shown of that size.
  const GUI_ResolutionStrip* RowOf(int32_t width, int32_t height) const {
    for (const GUI_ResolutionStrip* strip : P::PTheWindow->Strips)
      if (strip->ModeWidth == width && strip->ModeHeight == height) return strip;
    return nullptr;
  }
  std::string Prefs() const { return testsupport::ReadFile(Prefs_()); }
  std::string Prefs_() const { return game_->UserFolder() + "/" + APP_Game::kPrefsFile; }

  static constexpr float kLeft = 100.0f;
  static constexpr float kTop = 100.0f;
  static constexpr float kWidth = 400.0f;
  std::unique_ptr<WindowedGame> game_;
};

}  // namespace

// What is offered: modes of at least 1024 x 768, once each, in the
// display's order; rows while they fit, the scroll bar's range assumed for
// sixteen rows at first and worked out again from the rows laid out.
TEST_F(ResolutionPickerTest, ThePickerOffersTheModesOfTheSmallestScreenUpAndTheRowsThatFit) {
  struct Expect {
    std::vector<std::string> first;  // the first rows' names
    int32_t rangeAtFirst, rows, range;
  };
  // clang-format off
  const struct { const char* what; std::vector<Mode> (*modes)(); int32_t height; Expect expect; } kCases[] = {
    //                                                                   height   first rows                        range rows range
    {"1280x1024, 1024x768, 800x600: the desktop and 1024 x 768",  SmallDisplay, 480, {{"Full Desktop", "1024 x 768"},   0,   2,   0}},
    {"twenty modes: sixteen rows fit, four to scroll",            TwentyModes,  480, {{"1024 x 768", "1064 x 768"},     4,  16,   4}},
    {"twenty modes in a tall picker: all fit, nothing to scroll", TwentyModes,  600, {{"1024 x 768"},                   4,  20,   0}},
    {"twenty modes in a short picker: eight rows, twelve to go",  TwentyModes,  300, {{"1024 x 768"},                   4,   8,  12}},
    {"small modes left out, a mode listed twice kept once",       WithRepeatsAndSmallOnes, 480, {{"1440 x 900", "1440 x 900", "1024 x 768"}, 0, 3, 0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    P* picker = Open(c.modes(), c.height);
    EXPECT_EQ(picker->PScrollBar->MaxScrollPos, c.expect.rangeAtFirst);
    EXPECT_FALSE(picker->PApplyButton->BEnabled);
    game_->Frame();
    ASSERT_EQ(static_cast<int32_t>(picker->Strips.size()), c.expect.rows);
    EXPECT_EQ(picker->PScrollBar->MaxScrollPos, c.expect.range);
    for (size_t i = 0; i < c.expect.first.size(); ++i)
      EXPECT_EQ(picker->Strips[i]->ModeName, c.expect.first[i]) << i;
    // Every row inside the list but for a pixel at most.
    for (const GUI_ResolutionStrip* strip : picker->Strips) {
      EXPECT_GE(strip->Rect.top, picker->ListRect.top);
      EXPECT_LE(strip->Rect.bottom, picker->ListRect.bottom + 1);
    }
    P::Replace();
    game_->Frame();
  }
}

// Each click writes the choice at once; Apply is on only while the choice
// differs from the window the program runs in (1440 x 900, windowed, on
// display 0).
TEST_F(ResolutionPickerTest, RowsAndTheBoxWriteThePreferencesAndApplyFollowsTheChange) {
  P* picker = Open(WithRepeatsAndSmallOnes(), 480);
  game_->Frame();
  ASSERT_TRUE(GEngine::GetEngine()->IsWindowed());
  ASSERT_EQ(picker->CurrentMode.Width, 1440);
  ASSERT_EQ(picker->CurrentMode.Height, 900);
  EXPECT_EQ(picker->CurrentMode.Name, "1440 x 900");
  EXPECT_FALSE(picker->PFullScreenButton->Ticked);
  const RECT box = picker->PFullScreenButton->Rect;
  const POINT boxAt{box.left + static_cast<int32_t>(GUI_CheckButton::kBoxCentreX),
                    box.top + static_cast<int32_t>(GUI_CheckButton::kBoxCentreY)};
  enum Click { ROW_CURRENT, ROW_OTHER_DISPLAY, ROW_SMALLER, BOX };
  // clang-format off
  const struct { const char* what; Click click; bool apply, ticked; Mode prefs; bool windowed; } kSteps[] = {
    //                                                     click               apply  ticked  prefs                    windowed
    {"the current mode's row: Apply stays off, written",   ROW_CURRENT,        false, false,  MakeMode(1440, 900),     true},
    {"another mode: Apply on",                             ROW_SMALLER,        true,  false,  MakeMode(1024, 768),     true},
    {"the same size on another display is another mode",   ROW_OTHER_DISPLAY,  true,  false,  MakeMode(1440, 900, 1),  true},
    {"back to the current mode: Apply off",                ROW_CURRENT,        false, false,  MakeMode(1440, 900),     true},
    {"full screen: Apply on",                              BOX,                true,  true,   MakeMode(1440, 900),     false},
    {"full screen again: Apply off",                       BOX,                false, false,  MakeMode(1440, 900),     true},
  };
  // clang-format on
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.what);
    std::filesystem::remove(Prefs_());
    if (step.click == BOX) {
      ClickAt(boxAt);
    } else {
      const int32_t row = step.click == ROW_CURRENT ? 0 : step.click == ROW_OTHER_DISPLAY ? 1 : 2;
      ClickAt(Centre(picker->Strips[row]->Rect));
    }
    ASSERT_EQ(P::PTheWindow, picker);
    EXPECT_EQ(picker->PApplyButton->BEnabled, step.apply);
    EXPECT_EQ(picker->PFullScreenButton->Ticked, step.ticked);
    EXPECT_EQ(picker->BDesiredWindowed, step.windowed);
    EXPECT_TRUE(P::SameMode(picker->DesiredMode, step.prefs));
    EXPECT_EQ(Prefs(), APP_Game::PrefsText(step.prefs.Width, step.prefs.Height, step.prefs.Display,
                                           step.windowed));
  }
  // The window itself was not switched: the choice waits for a start.
  EXPECT_TRUE(GEngine::GetEngine()->IsWindowed());
}

// The chosen row is lit and the others grey; a click on the pixel of a
// row that hangs below the list reaches no row; the wheel moves the rows a
// step.
TEST_F(ResolutionPickerTest, TheChosenRowIsLitAndOnlyTheListTakesClicks) {
  // 471 pixels: the sixteenth row ends a pixel below the list.
  P* picker = Open(TwentyModes(), 471);
  game_->Frame();
  ASSERT_EQ(picker->Strips.size(), 16u);
  const GUI_ResolutionStrip* last = picker->Strips.back();
  ASSERT_EQ(last->Rect.bottom, picker->ListRect.bottom + 1);
  ClickAt(Centre(picker->Strips[2]->Rect));
  ASSERT_EQ(picker->DesiredMode.Width, 1104);

  const int32_t width = game_->Width();
  const std::vector<gltest::Pixel> frame = game_->Look();
  // Away from the text, at the row's right end.
  const auto brightAt = [&](const GUI_ResolutionStrip* strip) {
    return Brightness(frame, width,
                      POINT{strip->Rect.right - 12, (strip->Rect.top + strip->Rect.bottom) / 2});
  };
  const int32_t chosen = brightAt(picker->Strips[2]);
  for (size_t i : {0u, 1u, 3u, 15u}) EXPECT_GT(chosen, brightAt(picker->Strips[i]) + 30) << i;
  EXPECT_TRUE(game_->SavePicture("resolution-picker", frame));

  std::filesystem::remove(Prefs_());
  ClickAt(POINT{(last->Rect.left + last->Rect.right) / 2, picker->ListRect.bottom});
  EXPECT_EQ(picker->DesiredMode.Width, 1104) << "the sliver below the list took the click";
  EXPECT_FALSE(std::filesystem::exists(Prefs_()));

  ASSERT_TRUE(guidrive::MoveMouse(Centre(picker->Rect).x, Centre(picker->Rect).y));
  game_->Frame();
  guidrive::Wheel(-1);
  game_->Frame(2);
  EXPECT_EQ(picker->PScrollBar->ScrollPos, 1);
  EXPECT_EQ(picker->Strips.front()->ModeWidth, 1064);
  guidrive::Wheel(1);
  game_->Frame(2);
  EXPECT_EQ(picker->PScrollBar->ScrollPos, 0);
}

// Apply after a change: the picker goes through the window manager and the
// program starts again once the frame is over, silently, "RESTART_MODE"
// left alone; the choice is already in "prefs.ini" for that start.
TEST_F(ResolutionPickerTest, ApplyAfterAChangeClosesThePickerAndRestartsAfterTheFrame) {
  P* picker = Open(SmallDisplay(), 480);
  game_->Frame();
  ClickAt(Centre(picker->Strips[1]->Rect));
  ASSERT_TRUE(picker->PApplyButton->BEnabled);
  ASSERT_TRUE(guidrive::MoveMouse(Centre(picker->PApplyButton->Rect).x,
                                  Centre(picker->PApplyButton->Rect).y));
  game_->Frame(2);
  guidrive::Click();
  game_->Frame();
  EXPECT_EQ(P::PTheWindow, nullptr);
  EXPECT_TRUE(BSilentRestart);
  EXPECT_FALSE(BActive) << "the frame's end let everything go for the new start";
  EXPECT_FALSE(GetGame()->RestartPending);
  EXPECT_EQ(testsupport::ReadFile(game_->UserFolder() + "/config.txt").find("RESTART_MODE"),
            std::string::npos);
  EXPECT_EQ(Prefs(), APP_Game::PrefsText(1024, 768, 0, true));
}
