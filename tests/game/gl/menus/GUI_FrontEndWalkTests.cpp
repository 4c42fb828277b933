// The front end walked as a player walks it, in the real shell and a real
// window: started without "-silent", the built art and the shipped string
// table in the install folder, and nothing but events pushed through SDL,
// the shell's own main-loop passes and a stepped clock. The splash gives way
// to the main menu; each of the five buttons that lead to a front-end mode
// goes there and Escape comes back behind a transition; the load button
// opens the load-game screen and Escape comes back; the credits line opens the credits, Escape
// closes them and a second Escape ends the program once the frame is over. Leaves
// screens/walk-splash.png, walk-mainmenu.png and walk-credits.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../ShellTestSupport.h"
#include "APP_Game.h"
#include "APP_Main.h"
#include "APP_Settings.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_Credits.h"
#include "GUI_FrontEndModes.h"
#include "GUI_LoadGame.h"
#include "GUI_MainMenu.h"
#include "GUI_MissionBrowser.h"
#include "GUI_SplashScreen.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "PlatformCore.h"
#include "SIM_Presenter.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

using gltest::Pixel;

// Past the transition's time, so the next pass ends it.
constexpr double kPastTransitionMs = 1000.0;

// This build names no update server: the check the menu's arrival starts
// only logs.
class NoUpdateHost : public APP_Settings {
 public:
  std::string UpdateHost() const override { return std::string(); }
};

// The current mode's own frame, as the shell draws it under the transition,
// read back from the back buffer.
std::vector<Pixel> ModeFrame() {
  GEngine* engine = GEngine::GetEngine();
  gltest::ScopedRendererLock hold;
  engine->BeginRender();
  GetGame()->DrawGameMode();
  engine->EndRender();
  return gltest::ReadPixels(engine->GetWidth(), engine->GetHeight(), engine->GetHeight());
}

// The share of a box's pixels, in thousandths, that pass the test (given
// the pixel's index in a frame).
int PerMille(const RECT& box, const std::function<bool(size_t)>& counts) {
  const int32_t width = GEngine::GetEngine()->GetWidth();
  int counted = 0, all = 0;
  for (int32_t y = box.top; y < box.bottom; ++y)
    for (int32_t x = box.left; x < box.right; ++x) {
      ++all;
      counted += counts(static_cast<size_t>(y) * static_cast<size_t>(width) + x) ? 1 : 0;
    }
  return all == 0 ? 0 : counted * 1000 / all;
}
int DifferingPerMille(const std::vector<Pixel>& a, const std::vector<Pixel>& b, const RECT& box) {
  return PerMille(box, [&](size_t at) {
    return std::abs(a[at].r - b[at].r) > 2 || std::abs(a[at].g - b[at].g) > 2 ||
           std::abs(a[at].b - b[at].b) > 2;
  });
}
int DarkPerMille(const std::vector<Pixel>& frame, const RECT& box) {
  return PerMille(
      box, [&](size_t at) { return frame[at].r < 16 && frame[at].g < 16 && frame[at].b < 16; });
}
int WhitePerMille(const std::vector<Pixel>& frame, const RECT& box) {
  return PerMille(
      box, [&](size_t at) { return frame[at].r > 240 && frame[at].g > 240 && frame[at].b > 240; });
}

RECT Centred(int32_t width, int32_t height) {
  const GEngine* engine = GEngine::GetEngine();
  const int32_t left = (engine->GetWidth() - width) / 2, top = (engine->GetHeight() - height) / 2;
  return RECT{left, top, left + width, top + height};
}

// The shell as main starts it; its install folder holds the built art and
// shaders and the string table that ships.
class FrontEndWalkTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    LinkBuiltData();
    std::filesystem::create_symlink(std::string(VELMORANT_SOURCE_DIR) + "/data/strings.ini",
                                    install_ / "data/strings.ini");
    SetClockSource(&clock_);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    ShellTest::TearDown();
  }

  // A pass, then the transition it armed (if any) run out by the clock.
  void PassAndSettle() {
    mainLoop();
    clock_.AdvanceMs(kPastTransitionMs);
    mainLoop();
  }

  // The pointer over the point, a pass so the screen sees it there, then a
  // press and its release, which the next pass takes.
  void PushClickAt(int32_t x, int32_t y) {
    ASSERT_TRUE(guidrive::MoveMouse(x, y));
    mainLoop();
    PushButton(SDL_BUTTON_LEFT);
  }
  void PushClickOn(const RECT& r) { PushClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

  testsupport::HandClock clock_;
};

}  // namespace

TEST_F(FrontEndWalkTest, FromTheSplashToEachModeAndBackThenOut) {
  // Lives past the test's body: the way out, in TearDown, lets it go.
  static NoUpdateHost settings;
  ASSERT_TRUE(Start());
  SetSettings(&settings);
  GEngine* engine = GEngine::GetEngine();
  const int32_t width = engine->GetWidth(), height = engine->GetHeight();

  // The splash, faded in: its logo in the middle of a black screen.
  ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_SPLASH);
  ASSERT_EQ(GetGame()->GetCurrentMode(), GUI_GetSplashScreen());
  clock_.AdvanceMs(1000.0);
  mainLoop();
  const std::vector<Pixel> splash = ModeFrame();
  EXPECT_TRUE(shelltest::SavePicture("walk-splash", splash));
  {
    SCOPED_TRACE("the splash");
    const RECT logo = Centred(560, 260);
    EXPECT_LT(DarkPerMille(splash, logo), 200) << "the logo shows";
    EXPECT_LT(WhitePerMille(splash, logo), 200) << "its picture, not a blank sprite";
    EXPECT_EQ(DarkPerMille(splash, RECT{0, 0, 100, 100}), 1000) << "the black around it";
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_SPLASH);
  }

  // Past five seconds the next pass leaves for the menu, behind a
  // transition.
  clock_.AdvanceMs(4001.0);
  mainLoop();
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_SPLASH);
  mainLoop();
  ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  GUI_MainMenu* menu = GUI_GetMainMenu();
  ASSERT_EQ(GetGame()->GetCurrentMode(), menu);
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  clock_.AdvanceMs(kPastTransitionMs);
  mainLoop();
  EXPECT_FALSE(GUI_GetTransition()->BArmed);

  // The menu, the pointer resting away from its buttons.
  const GUI_MainMenu::Layout layout = GUI_MainMenu::LayoutFor(width, height);
  ASSERT_TRUE(guidrive::MoveMouse(width / 2, layout.Title.top + 40));
  mainLoop();
  const std::vector<Pixel> mainMenu = ModeFrame();
  EXPECT_TRUE(shelltest::SavePicture("walk-mainmenu", mainMenu));

  // clang-format off
  const struct { const char* what; int32_t button; SIM_Presenter::GAMEMODE mode; size_t hosted; } kModes[] = {
    //                                                                                       hosted windows
    {"new game",     GUI_MainMenu::BUTTON_NEWGAME,      SIM_Presenter::GAMEMODE_CHOOSEMISSION, 1},
    {"options",      GUI_MainMenu::BUTTON_OPTIONS,      SIM_Presenter::GAMEMODE_OPTIONS,       1},
    {"compass",      GUI_MainMenu::BUTTON_COMPASS,      SIM_Presenter::GAMEMODE_COMPASS,       1},
    {"achievements", GUI_MainMenu::BUTTON_ACHIEVEMENTS, SIM_Presenter::GAMEMODE_ACHIEVEMENTS,  0},
    {"mods",         GUI_MainMenu::BUTTON_MODS,         SIM_Presenter::GAMEMODE_MODS,          1},
  };
  // clang-format on
  RECT row = layout.Buttons[0];
  row.right = layout.Buttons[GUI_MainMenu::kButtonCount - 1].right;
  // A strip down the left edge, outside the title, the row, the version
  // text, the credits line and the add-on bar: the backdrop alone.
  const RECT leftEdge = {0, height / 4, 8, height * 3 / 4};
  for (const auto& m : kModes) {
    SCOPED_TRACE(m.what);
    PushClickOn(layout.Buttons[m.button]);
    mainLoop();
    ASSERT_EQ(GetGame()->ModeId(), m.mode);
    const auto* mode = dynamic_cast<const GUI_FrontEndMode*>(GetGame()->GetCurrentMode());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->Mode(), m.mode);
    EXPECT_TRUE(GUI_GetTransition()->BArmed);
    clock_.AdvanceMs(kPastTransitionMs);
    mainLoop();
    // The menu's backdrop with none of the menu over it: no title art, no
    // buttons; the same backdrop beside them.
    const std::vector<Pixel> backdrop = ModeFrame();
    EXPECT_GT(DifferingPerMille(mainMenu, backdrop, layout.Title), 250);
    EXPECT_GT(DifferingPerMille(mainMenu, backdrop, row), 300);
    EXPECT_EQ(DifferingPerMille(mainMenu, backdrop, leftEdge), 0);
    EXPECT_EQ(GUI_GetWindowManager()->Windows.size(), m.hosted)
        << "the mission browser, the options dialog, the compass and the mods dialog are the "
           "hosted windows";

    PushKey(SDL_SCANCODE_ESCAPE);
    mainLoop();
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
    EXPECT_EQ(GetGame()->GetCurrentMode(), menu);
    EXPECT_EQ(GUI_MissionBrowser::PTheWindow, nullptr) << "the browser went with its mode";
    EXPECT_TRUE(GUI_GetTransition()->BArmed);
    clock_.AdvanceMs(kPastTransitionMs);
    mainLoop();
    EXPECT_TRUE(BActive);
    // The pointer went back up, away from the row, before the picture.
    ASSERT_TRUE(guidrive::MoveMouse(width / 2, layout.Title.top + 40));
    mainLoop();
    EXPECT_EQ(DifferingPerMille(mainMenu, ModeFrame(), layout.Title), 0) << "the title is back";
  }

  // The load button opens the load-game screen behind a transition, with
  // its list on the window stack; Escape comes back the same way.
  PushClickOn(layout.Buttons[GUI_MainMenu::BUTTON_LOADGAME]);
  mainLoop();
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADGAME);
  EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetLoadGame());
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  clock_.AdvanceMs(kPastTransitionMs);
  mainLoop();
  EXPECT_EQ(GUI_GetWindowManager()->Windows.size(), 1u) << "the list of saves";
  PushKey(SDL_SCANCODE_ESCAPE);
  PassAndSettle();
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_EQ(GetGame()->GetCurrentMode(), menu);
  EXPECT_FALSE(GUI_GetTransition()->BArmed);
  for (const GUI_WindowBase* window : GUI_GetWindowManager()->Windows)
    EXPECT_NE(window, GUI_LoadGameList::PTheWindow) << "the list left with its mode";
  EXPECT_TRUE(BActive);

  // The credits line opens the credits over the menu, centred.
  PushClickOn(layout.Credits);
  mainLoop();
  ASSERT_NE(GUI_Credits::PTheWindow, nullptr);
  ASSERT_TRUE(guidrive::MoveMouse(width / 2, layout.Title.top + 40));
  mainLoop();
  const std::vector<Pixel> credits = ModeFrame();
  EXPECT_TRUE(shelltest::SavePicture("walk-credits", credits));
  const RECT dialog = Centred(GUI_Credits::kWidth, GUI_Credits::kHeight);
  const RECT inside = {dialog.left + 20, dialog.top + 40, dialog.right - 20, dialog.bottom - 20};
  EXPECT_GT(DifferingPerMille(mainMenu, credits, inside), 500);
  EXPECT_EQ(DifferingPerMille(mainMenu, credits, leftEdge), 0);

  // Escape closes them; the menu stays.
  PushKey(SDL_SCANCODE_ESCAPE);
  mainLoop();
  EXPECT_EQ(GUI_Credits::PTheWindow, nullptr);
  EXPECT_TRUE(BActive);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);

  // A second Escape ends the program once its frame is over.
  PushKey(SDL_SCANCODE_ESCAPE);
  mainLoop();
  EXPECT_FALSE(BActive);
  EXPECT_NE(GameLog().find("Shut-down: game mode"), std::string::npos);
}
