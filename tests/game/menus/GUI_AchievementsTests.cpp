// The achievements window without a window on screen: the panel, the
// tiles' room and the columns for the screen's size (the three columns
// kept once the screen was wide), which tiles a scroll position shows and
// how many rows count as visible, where a tile's pieces lie, the progress
// text; and the window itself on a small table of achievements written by
// each test: a tile per achievement in the table's order, the locked ones
// faint and still, the wheel moving the grid a row a step, and an empty
// table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_AchievementProgress.h"
#include "GUI_Achievements.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextContainer.h"
#include "GUI_Transitions.h"
#include "GUI_ValueBars.h"
#include "GUI_WindowManager.h"
#include "RectExpect.h"
#include "SIM_Achievements.h"
#include "TestSupport.h"

namespace {

// The window manager for a test's lifetime: a window deleted while none
// stands keeps its children.
struct WindowManagerOn {
  WindowManagerOn() { GUI_GetWindowManager(); }
  ~WindowManagerOn() { GUI_GetWindowManager()->Release(); }
};

using Window = GUI_Achievements;
using Tile = GUI_Achievement;

// --- The panel ------------------------------------------------------------------------

TEST(AchievementsLayoutTest, ThePanelFollowsTheScreenAndTheThreeColumnsStayOnceSet) {
  // clang-format off
  const struct { int32_t width, height; bool wideBefore; int32_t panelWidth, panelHeight; bool wide; } kCases[] = {
    // screen       wide before  panel        wide after
    {1920, 1200,   false,        1536, 1084,  true},
    {1680, 1184,   false,        1536, 1084,  true},
    {1679, 1183,   false,        1423,  924,  false},
    {1366,  768,   false,        1110,  764,  false},
    {1280, 1024,   false,        1024,  924,  false},
    {1279, 1023,   false,        1024,  764,  false},
    {1024,  768,   false,        1024,  764,  false},
    // A window that was once wide keeps its three columns on a smaller
    // screen, in the smaller panel.
    {1366,  768,   true,         1110,  764,  true},
    {1024,  768,   true,         1024,  764,  true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                 (c.wideBefore ? ", wide before" : ""));
    const Window::Layout l = Window::LayoutFor(c.width, c.height, c.wideBefore);
    EXPECT_EQ(l.panel.right - l.panel.left, c.panelWidth);
    EXPECT_EQ(l.panel.bottom - l.panel.top, c.panelHeight);
    EXPECT_EQ(l.wide, c.wide);
    // Centred on the integer halves of the screen.
    EXPECT_EQ(l.panel.left, c.width / 2 - c.panelWidth / 2);
    EXPECT_EQ(l.panel.top, c.height / 2 - c.panelHeight / 2);
  }
}

TEST(AchievementsLayoutTest, TheProgressTilesScrollBarAndCrossStandInsideThePanel) {
  // clang-format off
  const struct { int32_t width, height; Window::Layout expect; } kCases[] = {
    //                       panel                   progress                client                  scroll bar              close
    {1920, 1200, {true,  {192,  58, 1728, 1142}, {272, 118, 1648, 158}, {212, 162, 1728, 1122}, {1683, 172, 1718, 1112}, {1654,  68, 1718, 132}}},
    {1366,  768, {false, {128,   2, 1238,  766}, {208,  62, 1158, 102}, {148, 106, 1238,  746}, {1193, 116, 1228,  736}, {1164,  12, 1228,  76}}},
    {1024,  768, {false, {  0,   2, 1024,  766}, { 80,  62,  944, 102}, { 20, 106, 1024,  746}, { 979, 116, 1014,  736}, { 950,  12, 1014,  76}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const Window::Layout l = Window::LayoutFor(c.width, c.height, false);
    EXPECT_EQ(l.wide, c.expect.wide);
    EXPECT_RECT(l.panel, c.expect.panel);
    EXPECT_RECT(l.progress, c.expect.progress);
    EXPECT_RECT(l.client, c.expect.client);
    EXPECT_RECT(l.scrollBar, c.expect.scrollBar);
    EXPECT_RECT(l.close, c.expect.close);
  }
}

// --- The grid ---------------------------------------------------------------------------

// The tiles' room of a 1920 x 1080 screen: 1516 x 800, five rows whole.
constexpr RECT kWideClient = {212, 182, 1728, 982};
// Of a 1366 x 768 screen: 1090 x 640, four rows whole.
constexpr RECT kNarrowClient = {148, 106, 1238, 746};
// A room whose foot cuts its fourth row.
constexpr RECT kCutClient = {0, 0, 455, 500};

TEST(AchievementsGridTest, AScrollPositionShowsTheTilesFromItsRowWhileRowsStartInTheRoom) {
  // clang-format off
  const struct { const char* what; RECT client; bool wide; int32_t tiles, position; struct { int32_t shownAt, first, placed, rows, visible, max; } expect; } kCases[] = {
    //                                                                    tiles  pos    at first placed rows vis max
    {"no achievements: no rows, nothing to scroll",  kWideClient,   true,    0,   0,  {0,  -1,    0,    0,   0,  0}},
    {"no achievements, asked to scroll",             kWideClient,   true,    0,   3,  {0,  -1,    0,    0,   0,  0}},
    {"fewer tiles than the room holds",              kWideClient,   true,    7,   0,  {0,   0,    7,    3,   3,  0}},
    {"a hundred from the top: five rows of three",   kWideClient,   true,  100,   0,  {0,   0,   15,   34,   5, 29}},
    {"scrolled one row",                             kWideClient,   true,  100,   1,  {1,   3,   15,   34,   5, 29}},
    {"scrolled to the end: the last row of one",     kWideClient,   true,  100,  29,  {29, 87,   13,   34,   5, 29}},
    {"past the end comes back to the last rows",     kWideClient,   true,  100,  40,  {29, 87,   13,   34,   5, 29}},
    {"a negative position is the top",               kWideClient,   true,  100,  -2,  {0,   0,   15,   34,   5, 29}},
    {"two columns in the narrow room",               kNarrowClient, false,  20,   2,  {2,   4,    8,   10,   4,  6}},
    {"a row cut by the foot is placed, not counted", kCutClient,    false,  20,   0,  {0,   0,    8,   10,   3,  7}},
    {"the cut row at the end",                       kCutClient,    false,  20,   7,  {7,  14,    6,   10,   3,  7}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Window::Grid g = Window::GridFor(c.client, c.tiles, c.wide, c.position);
    EXPECT_EQ(g.position, c.expect.shownAt);
    EXPECT_EQ(g.rows, c.expect.rows);
    EXPECT_EQ(g.visibleRows, c.expect.visible);
    EXPECT_EQ(g.maxScroll, c.expect.max);
    ASSERT_EQ(static_cast<int32_t>(g.tiles.size()), c.expect.placed);
    EXPECT_EQ(g.columns, c.wide ? 3 : 2);
    EXPECT_EQ(g.columnWidth, (c.client.right - c.client.left - 55) / g.columns);
    for (size_t k = 0; k < g.tiles.size(); ++k) {
      const Window::Tile& t = g.tiles[k];
      // In the list's order from the first shown, row by row, 160 high.
      EXPECT_EQ(t.index, c.expect.first + static_cast<int32_t>(k));
      const int32_t row = static_cast<int32_t>(k) / g.columns;
      const int32_t column = static_cast<int32_t>(k) % g.columns;
      EXPECT_RECT(t.rect,
                  {c.client.left + column * g.columnWidth, c.client.top + row * 160,
                   c.client.left + (column + 1) * g.columnWidth, c.client.top + (row + 1) * 160});
      // No tile starts below the room; only the last row may run past it.
      EXPECT_LT(t.rect.top, c.client.bottom);
    }
  }
}

TEST(AchievementsGridTest, ATilesPictureIsCentredAtItsLeftAndItsTextsBesideIt) {
  const Tile::Places at = Tile::PlacesFor({212, 182, 699, 342});
  EXPECT_RECT(at.icon, {222, 198, 350, 326});
  EXPECT_FLOAT_EQ(at.nameX, 360.0f);
  EXPECT_FLOAT_EQ(at.nameY, 192.0f);
  EXPECT_RECT(at.description, {360, 212, 689, 340});
  // An odd height halves downwards, whole pixels.
  EXPECT_RECT(Tile::PlacesFor({0, 1, 400, 162}).icon, {10, 17, 138, 145});
}

// --- The progress text -----------------------------------------------------------------------

TEST(AchievementProgressTest, TheShareReadsAsAWholePercentageAfterTheLabel) {
  // clang-format off
  const struct { float progress; const char* text; } kCases[] = {
    {0.333f,  "Unlocked: 33%"},
    {1.0f / 3.0f, "Unlocked: 33%"},
    {0.666f,  "Unlocked: 67%"},
    {0.0f,    "Unlocked: 0%"},
    {1.0f,    "Unlocked: 100%"},
    {NAN,     "Unlocked: 0%"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.progress);
    EXPECT_EQ(GUI_AchievementProgress::TextFor("Unlocked:", c.progress), c.text);
  }
}

TEST(AchievementProgressTest, ALongLabelIsCutAt255BytesOnACharacterBoundary) {
  std::string label;
  for (int i = 0; i < 200; ++i) label += "\xC3\xA9";  // two bytes each
  const std::string text = GUI_AchievementProgress::TextFor(label, 0.5f);
  EXPECT_EQ(text.size(), 254u);
  EXPECT_EQ(text, label.substr(0, 254));
}

// The pop-up places the panel after building it: the bar follows the panel
// whether or not a resize comes after.
TEST(AchievementProgressTest, TheBarCoversThePanelBelowTheTextWhereverItIsPut) {
  SIM_GetAchievements()->Release();
  // Windows let their children go only while the manager stands.
  const WindowManagerOn manager;
  GUI_AchievementProgress panel;
  panel.Initialise();
  ASSERT_NE(panel.PBar, nullptr);
  EXPECT_EQ(panel.Children, std::vector<GUI_WindowBase*>{panel.PBar});
  // clang-format off
  const struct { RECT panel; RECT bar; } kCases[] = {
    {{ 80,  60, 1456, 100}, { 80,  80, 1456, 100}},
    {{ 16, 224,  584, 264}, { 16, 244,  584, 264}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    panel.SetPosition(static_cast<float>(c.panel.left), static_cast<float>(c.panel.top),
                      static_cast<float>(c.panel.right), static_cast<float>(c.panel.bottom));
    EXPECT_RECT(panel.PBar->Rect, c.bar);
  }
  // With no achievements at all the share is nothing, not a division by
  // zero.
  EXPECT_FLOAT_EQ(panel.PBar->Value, 0.0f);
  EXPECT_EQ(panel.Text.substr(panel.Text.size() - 3), " 0%");
}

// --- The window on a table of achievements ----------------------------------------------------

class AchievementsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GUI_GetWindowManager();
    Reset();
    // The destructor's transition is taken as armed: no picture headless.
    armed_ = GUI_GetTransition()->BArmed;
    GUI_GetTransition()->BArmed = true;
    GetInput()->MouseX = GetInput()->MouseY = 0.0f;
  }
  void TearDown() override {
    Window::CloseScreen();
    GUI_GetWindowManager()->Release();
    Reset();
    GUI_GetTransition()->BArmed = armed_;
  }
  static void Reset() {
    SIM_GetAchievements()->Release();
    GTranslation::Close();
  }

  // A table of `count` achievements, "a0", "a1", ...; those named in
  // `unlocked` unlocked. Loaded before the window opens.
  void Load(int32_t count, const std::vector<int32_t>& unlocked) {
    std::string table = "Achievements of the test.\n";
    for (int32_t k = 0; k < count; ++k) {
      const std::string n = std::to_string(k);
      table += "#,a" + n + ",Deed " + n + ",ach_" + n + ".dds,What deed " + n + " takes.,\"*\"\n";
    }
    ASSERT_TRUE(testsupport::WriteFile(folder_ / SIM_Achievements::kTable, table));
    SIM_GetAchievements()->Initialise();
    ASSERT_EQ(static_cast<int32_t>(SIM_GetAchievements()->GetAchievements().size()), count);
    for (int32_t k : unlocked) SIM_GetAchievements()->GetAchievements()[k]->SetUnlocked(true);
  }
  static Window* Open() {
    Window::CreateScreen();
    return Window::PTheWindow;
  }

  testsupport::TempDir folder_;
  testsupport::ScopedWorkingDir root_{folder_.Path()};
  bool armed_ = false;
};

TEST_F(AchievementsWindowTest, ATilePerAchievementInTheListsOrderTheLockedOnesFaintAndStill) {
  Load(5, {1, 3});
  Window* window = Open();
  ASSERT_NE(window, nullptr);
  const auto& list = SIM_GetAchievements()->GetAchievements();
  ASSERT_EQ(window->Tiles.size(), list.size());
  for (size_t k = 0; k < list.size(); ++k) {
    SCOPED_TRACE(k);
    const Tile* tile = window->Tiles[k].get();
    EXPECT_EQ(tile->PAchievement, list[k].get());
    EXPECT_EQ(tile->Name, list[k]->GetGUIName());
    const bool unlocked = k == 1 || k == 3;
    EXPECT_EQ(tile->BUnlocked, unlocked);
    EXPECT_EQ(tile->TextColour, unlocked ? 0xff000000u : 0x20000000u);
    EXPECT_EQ(tile->PDescription->TextColour, tile->TextColour);
    EXPECT_EQ(tile->PDescription->Text, list[k]->GetDescription());
    if (!unlocked) {
      EXPECT_FALSE(tile->PDescription->PScrollBar->BVisible);
    }
    EXPECT_FLOAT_EQ(tile->Icon.Width, 128.0f);
  }
  // The grid of the window's own room; the shown tiles are its children.
  const Window::Grid g =
      Window::GridFor(window->ClientRect, 5, window->BWide, window->PScrollBar->ScrollPos);
  ASSERT_EQ(window->Shown.size(), g.tiles.size());
  for (size_t k = 0; k < g.tiles.size(); ++k) {
    EXPECT_EQ(window->Shown[k], window->Tiles[static_cast<size_t>(g.tiles[k].index)].get());
    EXPECT_RECT(window->Shown[k]->Rect, g.tiles[k].rect);
    EXPECT_EQ(window->Shown[k]->PParent, window);
  }
  EXPECT_FLOAT_EQ(window->PScrollBar->ContentSize, static_cast<float>(g.rows));
  EXPECT_FLOAT_EQ(window->PScrollBar->VisibleSize, static_cast<float>(g.visibleRows));
  EXPECT_EQ(window->PScrollBar->MaxScrollPos, g.maxScroll);
  // Two of five.
  EXPECT_EQ(window->PProgress->Text, GUI_AchievementProgress::TextFor(
                                         GTranslation::GetString("ACHIEVEMENTS_PROGRESS"), 0.4f));
  EXPECT_FLOAT_EQ(window->PProgress->PBar->Value, 0.4f);
}

TEST_F(AchievementsWindowTest, OneOfThreeUnlockedReads33Percent) {
  Load(3, {2});
  Window* window = Open();
  ASSERT_NE(window, nullptr);
  const std::string label = GTranslation::GetString("ACHIEVEMENTS_PROGRESS");
  EXPECT_EQ(window->PProgress->Text, label + " 33%");
  // The bar's fill is grey, whatever the share.
  const LibColor top = window->PProgress->PBar->TopColour;
  const LibColor bottom = window->PProgress->PBar->BottomColour;
  EXPECT_EQ(top.r, 128);
  EXPECT_EQ(top.g, 128);
  EXPECT_EQ(top.b, 128);
  EXPECT_EQ(bottom.r, 64);
  EXPECT_EQ(bottom.g, 64);
  EXPECT_EQ(bottom.b, 64);
}

TEST_F(AchievementsWindowTest, WithNoAchievementsTheGridIsEmptyAndCannotScroll) {
  Load(0, {});
  Window* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Tiles.empty());
  EXPECT_TRUE(window->Shown.empty());
  EXPECT_FLOAT_EQ(window->PScrollBar->ContentSize, 0.0f);
  EXPECT_EQ(window->PScrollBar->MaxScrollPos, 0);
  window->MouseWheelDown();
  EXPECT_EQ(window->PScrollBar->ScrollPos, 0);
  // The scroll bar is the only child.
  EXPECT_EQ(window->Children, std::vector<GUI_WindowBase*>{window->PScrollBar});
  EXPECT_EQ(window->PProgress->Text,
            GTranslation::GetString("ACHIEVEMENTS_PROGRESS") + std::string(" 0%"));
}

TEST_F(AchievementsWindowTest, TheWheelMovesTheGridARowAStepAndDetachesTheRest) {
  Load(30, {0});
  Window* window = Open();
  ASSERT_NE(window, nullptr);
  const Window::Grid top = Window::GridFor(window->ClientRect, 30, window->BWide, 0);
  ASSERT_GT(top.maxScroll, 1);
  const int32_t columns = top.columns;
  // clang-format off
  const struct { const char* what; int32_t down, up; int32_t position; } kSteps[] = {
    {"one step down",               1, 0, 1},
    {"two more",                    2, 0, 3},
    {"one back up",                 0, 1, 2},
    {"far past the end stops there", 40, 0, top.maxScroll},
    {"far past the top stops there", 0, 40, 0},
  };
  // clang-format on
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.what);
    for (int32_t k = 0; k < s.down; ++k) window->MouseWheelDown();
    for (int32_t k = 0; k < s.up; ++k) window->MouseWheelUp();
    EXPECT_EQ(window->PScrollBar->ScrollPos, s.position);
    window->ArrangeIcons();
    ASSERT_FALSE(window->Shown.empty());
    EXPECT_EQ(window->Shown.front(),
              window->Tiles[static_cast<size_t>(s.position * columns)].get());
    // Every tile not shown is detached: the children are the bar and the
    // shown tiles alone.
    size_t attached = 0;
    for (const auto& tile : window->Tiles) attached += tile->PParent == window ? 1 : 0;
    EXPECT_EQ(attached, window->Shown.size());
    EXPECT_EQ(window->Children.size(), window->Shown.size() + 1);
  }
}

TEST_F(AchievementsWindowTest, ASecondOpeningReplacesTheFirstAndClosingEmptiesTheWindow) {
  Load(2, {});
  Window* first = Open();
  ASSERT_NE(first, nullptr);
  Window* second = Open();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Window::PTheWindow, second);
  EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.size(), 1u);
  Window::CloseScreen();
  EXPECT_EQ(Window::PTheWindow, nullptr);
  EXPECT_TRUE(GUI_GetWindowManager()->FullScreenWindows.empty());
  // Closing with nothing open changes nothing.
  Window::CloseScreen();
  Window::Close(0);
  EXPECT_EQ(Window::PTheWindow, nullptr);
}

}  // namespace
