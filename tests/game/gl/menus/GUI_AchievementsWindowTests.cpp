// The achievements window on a real window. Its tiles drawn over a known
// background: a locked tile's picture through the grey effect (equal
// luminance, the picture's see-through parts still see-through), its texts
// faint and its long description without a scroll bar, beside the same
// picture unlocked. Then in the real shell, full screen on the 1920 x 1080
// display, on the default game with a few achievements unlocked in the
// player's file: opened from the control panel behind a transition,
// scrolled with the wheel, closed by its cross; and as the achievements
// mode, which opens it without a transition and always leaves on Escape.
// Leaves screens/achievements.png, achievements-scrolled.png and
// achievements-1366.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../ChromeTestSupport.h"
#include "APP_Game.h"
#include "GUIDriver.h"
#include "GUI_AchievementProgress.h"
#include "GUI_Achievements.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ControlPanel.h"
#include "GUI_Host.h"
#include "GUI_Message.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_ShaderManager.h"
#include "GUI_TextContainer.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "RendererLock.h"
#include "SIM_Achievements.h"
#include "SIM_Presenter.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "TextEngineUTF8.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;
using Window = GUI_Achievements;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

int Luminance(const Pixel& p) {
  return static_cast<int>(0.299 * p.r + 0.587 * p.g + 0.114 * p.b + 0.5);
}

// --- Tiles over a known background ---------------------------------------------------------

// The picture: its left half an opaque orange, its right half see-through.
constexpr Pixel kOrange = {200, 60, 30, 255};
const char kHalfPicture[] = "ach_fixture_half.dds";
// The background (colour word, red in the low byte) and its pixel.
constexpr uint32_t kBackgroundWord = 0xFFDCA028;
constexpr Pixel kBackground = {0x28, 0xA0, 0xDC, 255};

std::string Row(const std::string& description) {
  return std::string("#,half,Half and Half,") + kHalfPicture + "," + description + ",\"*\"";
}

class AchievementTileTest : public chrometest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    const std::string bitmaps = UseBitmapFolder();
    ASSERT_TRUE(testsupport::WriteDdsPicture(
        bitmaps + "/" + kHalfPicture, 128, 128, [](int32_t x, int32_t) {
          return x < 64 ? 0xFF000000u | uint32_t{kOrange.r} << 16 | uint32_t{kOrange.g} << 8 |
                              kOrange.b
                        : 0x00FFFFFFu;
        }));
    engine_->AddBitmapDirectories(std::string(VELMORANT_BUILD_DATA) + "/bitmaps");
    gltest::ScopedRendererLock hold;
    GUI_GetShaderManager()->LoadShaders(std::string(VELMORANT_SOURCE_DIR) + "/data/shaders/*.fx");
  }
  void TearDown() override {
    if (engine_ && engine_->GetWindow()) {
      gltest::ScopedRendererLock hold;
      GUI_GetShaderManager()->Release();
    }
    ScreenTest::TearDown();
  }
};

TEST_F(AchievementTileTest, ALockedTileIsGreyOfEqualLuminanceFaintAndItsDescriptionStill) {
  // Long enough to need the description's scroll bar.
  std::string longText;
  for (int k = 0; k < 12; ++k)
    longText += "Hold the line a little longer than anyone thought you could. ";
  SIM_Achievement unlockedOne(Row(longText));
  SIM_Achievement lockedOne(Row(longText));
  unlockedOne.SetUnlocked(true);
  GUI_Achievement unlocked(&unlockedOne);
  GUI_Achievement locked(&lockedOne);
  const RECT clip = {0, 0, engine_->GetWidth(), engine_->GetHeight()};
  const RECT upper = {20, 20, 507, 180};
  const RECT lower = {20, 300, 507, 460};
  const int32_t drop = lower.top - upper.top;
  {
    gltest::ScopedRendererLock hold;
    unlocked.Place(upper, clip);
    locked.Place(lower, clip);
  }
  EXPECT_TRUE(unlocked.BUnlocked);
  EXPECT_FALSE(locked.BUnlocked);
  ASSERT_FALSE(unlocked.PDescription->BFits) << "the text is long enough to scroll";
  EXPECT_TRUE(unlocked.PDescription->PScrollBar->BVisible);
  EXPECT_FALSE(locked.PDescription->PScrollBar->BVisible);
  DrawOver(kBackgroundWord, [&] {
    unlocked.Draw();
    locked.Draw();
  });
  const std::vector<Pixel> screen = Screen();
  const int32_t width = engine_->GetWidth();
  auto at = [&](int32_t x, int32_t y) { return screen[static_cast<size_t>(y) * width + x]; };
  EXPECT_TRUE(SavePicture("achievement-tiles", screen));

  // The picture: the opaque half orange when unlocked, grey of the same
  // luminance when locked; the see-through half shows the background in
  // both.
  const GUI_Achievement::Places places = GUI_Achievement::PlacesFor(upper);
  const RECT icon = places.icon;
  const int32_t grey = Luminance(kOrange);
  for (int32_t y = icon.top + 4; y < icon.bottom - 4; y += 9) {
    for (int32_t x = icon.left + 4; x < icon.left + 60; x += 7) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      EXPECT_TRUE(chrometest::Near(at(x, y), kOrange, 3));
      const Pixel p = at(x, y + drop);
      EXPECT_NEAR(p.r, grey, 3);
      EXPECT_NEAR(p.g, p.r, 1);
      EXPECT_NEAR(p.b, p.r, 1);
    }
    for (int32_t x = icon.left + 68; x < icon.right - 4; x += 7) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      EXPECT_TRUE(chrometest::Near(at(x, y), kBackground, 2));
      EXPECT_TRUE(chrometest::Near(at(x, y + drop), kBackground, 2));
    }
  }

  // The texts: dark when unlocked; when locked black at alpha 32, so no
  // pixel of the name or the description is darker than an eighth below
  // the background.
  auto darkest = [&](const RECT& r, int32_t dy) {
    int least = 255;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) least = std::min(least, int(at(x, y + dy).g));
    return least;
  };
  const int32_t nameX = static_cast<int32_t>(places.nameX);
  const int32_t nameY = static_cast<int32_t>(places.nameY);
  const RECT name = {nameX, nameY, nameX + 120, nameY + 18};
  RECT text = places.description;
  text.right -= GUI_TextContainer::kBarWidth + 2;
  EXPECT_LT(darkest(name, 0), 60);
  EXPECT_LT(darkest(text, 0), 60);
  const int faintest = kBackground.g * 7 / 8;
  EXPECT_GE(darkest(name, drop), faintest);
  EXPECT_GE(darkest(text, drop), faintest);
  EXPECT_LT(darkest(name, drop), kBackground.g) << "the locked name is drawn, faintly";

  // The scroll bar's strip: drawn beside the unlocked text, empty beside
  // the locked one.
  const RECT bar = {places.description.right - GUI_TextContainer::kBarWidth, places.description.top,
                    places.description.right, places.description.bottom};
  int barPixels = 0, lockedBarPixels = 0;
  for (int32_t y = bar.top; y < bar.bottom; ++y)
    for (int32_t x = bar.left; x < bar.right; ++x) {
      barPixels += chrometest::Near(at(x, y), kBackground, 4) ? 0 : 1;
      lockedBarPixels += chrometest::Near(at(x, y + drop), kBackground, 4) ? 0 : 1;
    }
  EXPECT_GT(barPixels, 100);
  EXPECT_EQ(lockedBarPixels, 0);
}

TEST_F(AchievementTileTest, ANameLongerThanItsRoomEndsInDotsAShortOneStaysWhole) {
  // clang-format off
  const struct { const char* name; bool whole; } kCases[] = {
    {"Half and Half",                                                      true},
    {"The Longest Serving and Most Thoroughly Unremarkable Administration", false},
  };
  // clang-format on
  const RECT tileRect = {20, 20, 487, 180};
  const GUI_Achievement::Places at = GUI_Achievement::PlacesFor(tileRect);
  const int32_t room = at.description.right - static_cast<int32_t>(at.nameX);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SIM_Achievement achievement(std::string("#,long,") + c.name + "," + kHalfPicture +
                                ",Short.,\"*\"");
    GUI_Achievement tile(&achievement);
    gltest::ScopedRendererLock hold;
    tile.Place(tileRect, {0, 0, engine_->GetWidth(), engine_->GetHeight()});
    EXPECT_EQ(tile.Name, c.name);
    EXPECT_EQ(tile.ShownName == tile.Name, c.whole);
    GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
    EXPECT_LE(GetTextEngine()->GetStringLength(tile.ShownName.c_str()), room);
    if (!c.whole) {
      ASSERT_GT(tile.ShownName.size(), 3u);
      EXPECT_EQ(tile.ShownName.substr(tile.ShownName.size() - 3), "...");
    }
  }
}

// --- The window in the real shell ----------------------------------------------------------

// Unlocked in the player's file before the window first reads it.
const char* const kUnlocked[] = {"electoralsuccess", "stability", "boomtime", "greenwave"};

class AchievementsShellTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    std::string file = std::string("[") + SIM_Achievements::kSection + "]\n";
    for (const char* name : kUnlocked) file += std::string(name) + "\n";
    ASSERT_TRUE(
        testsupport::WriteFile(game_->UserFolder() + "/" + SIM_Achievements::kFileName, file));
    // Read again, with the file, by the window's opening.
    SIM_GetAchievements()->Release();
    ParkMouse();
    game_->Frame(2);
  }
  void TearDown() override {
    game_.reset();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }
  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }
  void MoveTo(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
  }
  // A click, the frame that takes it; the transition is left running.
  void ClickAt(POINT at) {
    MoveTo(at);
    game_->ClickThroughTheLoop();
  }
  int32_t Differing(const std::vector<Pixel>& a, const std::vector<Pixel>& b, const RECT& r) const {
    int32_t count = 0;
    const int32_t width = game_->Width();
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x)
        if (!(a[y * width + x] == b[y * width + x])) ++count;
    return count;
  }
  std::vector<Pixel> LookNow() {
    game_->Frame(2);
    return game_->Look();
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(AchievementsShellTest, TheControlPanelOpensItTheWheelScrollsItAndTheCrossClosesIt) {
  ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  ASSERT_NE(GUI_TopStrip::PTheWindow, nullptr);
  const RECT button =
      GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_ACHIEVEMENTS]
          ->Rect;
  ClickAt(Centre(button));
  Window* window = Window::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(GUI_GetTransition()->BArmed) << "opened behind a transition";
  ASSERT_TRUE(game_->SettleTransition());
  ParkMouse();

  // Every achievement of the shipped table, in its order, those of the
  // player's file unlocked.
  const auto& list = SIM_GetAchievements()->GetAchievements();
  ASSERT_GE(list.size(), 20u);
  ASSERT_EQ(window->Tiles.size(), list.size());
  int32_t unlockedTiles = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    const GUI_Achievement* tile = window->Tiles[k].get();
    EXPECT_EQ(tile->PAchievement, list[k].get());
    bool inFile = false;
    for (const char* name : kUnlocked) inFile = inFile || list[k]->GetName() == name;
    EXPECT_EQ(tile->BUnlocked, inFile) << list[k]->GetName();
    unlockedTiles += tile->BUnlocked ? 1 : 0;
  }
  EXPECT_EQ(unlockedTiles, 4);
  EXPECT_EQ(window->PProgress->Text,
            GUI_AchievementProgress::TextFor(GTranslation::GetString("ACHIEVEMENTS_PROGRESS"),
                                             4.0f / static_cast<float>(list.size())));
  EXPECT_NE(window->Title, Window::kTitleKey) << "the table has the title";

  // 1920 x 1080: the wide panel, 1536 x 924, three columns of five whole
  // rows.
  EXPECT_TRUE(window->BWide);
  EXPECT_EQ(window->PanelRect.right - window->PanelRect.left, 1536);
  EXPECT_EQ(window->PanelRect.bottom - window->PanelRect.top, 924);
  const int32_t rows = static_cast<int32_t>((list.size() + 2) / 3);
  EXPECT_EQ(window->Shown.size(), 15u);
  EXPECT_EQ(window->PScrollBar->MaxScrollPos, rows - 5);
  const std::vector<Pixel> top = LookNow();
  EXPECT_TRUE(game_->SavePicture("achievements", top));

  // The wheel over the grid moves it a row a step, to its end and no
  // further.
  MoveTo(Centre(window->Shown[4]->Rect));
  guidrive::Wheel(-1);
  game_->Frame(2);
  EXPECT_EQ(window->PScrollBar->ScrollPos, 1);
  ASSERT_FALSE(window->Shown.empty());
  EXPECT_EQ(window->Shown.front(), window->Tiles[3].get());
  ParkMouse();
  const std::vector<Pixel> scrolled = LookNow();
  EXPECT_GT(Differing(top, scrolled, window->ClientRect), 1000);
  EXPECT_EQ(Differing(top, scrolled,
                      {window->PanelRect.left, window->PanelRect.top, window->PanelRect.right,
                       window->ClientRect.top}),
            0)
      << "the title and the progress stay";
  EXPECT_TRUE(game_->SavePicture("achievements-scrolled", scrolled));
  MoveTo(Centre(window->Shown[4]->Rect));
  for (int step = 0; step < rows + 3; ++step) {
    guidrive::Wheel(-1);
    game_->Frame();
  }
  game_->Frame(2);
  EXPECT_EQ(window->PScrollBar->ScrollPos, rows - 5);
  EXPECT_EQ(window->Shown.back(), window->Tiles.back().get());
  for (const auto& tile : window->Tiles) {
    const bool shown =
        std::find(window->Shown.begin(), window->Shown.end(), tile.get()) != window->Shown.end();
    EXPECT_EQ(tile->PParent == window, shown) << "a tile not shown is detached";
  }

  // A smaller screen keeps the three columns, in the smaller panel; the
  // position stays, now that four rows fit.
  game_->ResizeWindow(1366, 768);
  ASSERT_EQ(Window::PTheWindow, window);
  EXPECT_TRUE(window->BWide);
  EXPECT_EQ(window->PanelRect.right - window->PanelRect.left, 1110);
  EXPECT_EQ(window->PanelRect.bottom - window->PanelRect.top, 764);
  EXPECT_EQ(window->PScrollBar->MaxScrollPos, rows - 4);
  EXPECT_EQ(window->PScrollBar->ScrollPos, rows - 5);
  ASSERT_EQ(window->Shown.size(), 12u);
  EXPECT_EQ(window->Shown.front(), window->Tiles[static_cast<size_t>(3 * (rows - 5))].get());
  EXPECT_EQ(window->Shown[2]->Rect.top, window->Shown[0]->Rect.top);
  EXPECT_GT(window->Shown[3]->Rect.top, window->Shown[0]->Rect.top);
  ParkMouse();
  EXPECT_TRUE(game_->SavePicture("achievements-1366", LookNow()));

  // The cross closes it behind a transition, back on the map.
  ClickAt(Centre(window->PCloseButton->Rect));
  EXPECT_EQ(Window::PTheWindow, nullptr);
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  ASSERT_TRUE(game_->SettleTransition());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  EXPECT_TRUE(GUI_GetWindowManager()->FullScreenWindows.empty());
}

TEST_F(AchievementsShellTest, TheModeOpensItWithoutATransitionAndEscapeAlwaysLeaves) {
  GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
  ASSERT_TRUE(game_->SettleTransition());
  // clang-format off
  const struct { const char* what; bool dialog; bool byCross; } kCases[] = {
    {"Escape over the window alone",      false, false},
    {"Escape over a message on it",       true,  false},
    {"its cross",                         false, true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(GUI_GetTransition()->BArmed);
    GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_ACHIEVEMENTS);
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_ACHIEVEMENTS);
    Window* window = Window::PTheWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(GUI_GetTransition()->BArmed) << "the mode's own opening takes no picture";
    game_->Frame(2);
    EXPECT_FALSE(window->Tiles.empty());
    if (c.dialog) GUI_Message::Create("Note", "A message over the achievements.");
    if (c.byCross) {
      ClickAt(Centre(window->PCloseButton->Rect));
    } else {
      game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    }
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
    EXPECT_EQ(Window::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetTransition()->BArmed) << "leaving takes a picture";
    ASSERT_TRUE(game_->SettleTransition());
    if (c.dialog) game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    game_->Frame(2);
  }

  // Asked for from the control panel's way while the mode is current, the
  // mode gives way to the main menu and the window opens behind a
  // transition.
  GetGame()->SetGameMode(SIM_Presenter::GAMEMODE_ACHIEVEMENTS);
  ASSERT_NE(Window::PTheWindow, nullptr);
  Window::Create();
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_NE(Window::PTheWindow, nullptr);
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  ASSERT_TRUE(game_->SettleTransition());
  Window::Close(0);
  ASSERT_TRUE(game_->SettleTransition());
  EXPECT_EQ(Window::PTheWindow, nullptr);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
}

}  // namespace
