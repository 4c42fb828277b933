// The political compass without a window: where the dialog and its grid
// stand for a screen, where the track's grid stands in its panel, where a
// position is plotted and what its tooltip reads, the marker of a result
// whose mission is gone, and the marker sizes the grid gives.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_CompassDialog.h"
#include "GUI_CompassProgress.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "SIM_Compass.h"
#include "SIM_CompassProgress.h"
#include "SIM_MissionManager.h"
#include "TestSupport.h"

namespace {

// The window manager for a test's lifetime: a window deleted while none
// stands keeps its children.
struct WindowManagerOn {
  WindowManagerOn() { GUI_GetWindowManager(); }
  ~WindowManagerOn() { GUI_GetWindowManager()->Release(); }
};

void ExpectRect(const RECT& actual, const RECT& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

std::string Line(const char* key, const char* percent) {
  return std::string(GTranslation::GetString(key)) + " " + percent + "%";
}

}  // namespace

// The window is the screen's height less 50 tall and 400 wider than that,
// but no wider than the screen; the grid's side is the height less 140 in
// whole tens, 100 px in from the window's left and 10 px below its middle.
TEST(CompassLayout, TheDialogAndItsGridFollowTheScreen) {
  using L = GUI_CompassDialog::Layout;
  // clang-format off
  const struct { int32_t width, height; L expect; } kCases[] = {
    //           window                  grid                     quit                      clear                      local                     friends
    // 1024 + 400 is wider than 1280: the window takes the screen's width.
    {1280, 1024, {{0,   25, 1280,  999}, {100,  107, 930,  937}, {1206,  35, 1270,  99}, {950,  907, 1260, 937}, {950,  877, 1105, 907}, {1105, 877, 1260, 907}}},
    {1920, 1080, {{220, 25, 1700, 1055}, {320,  105, 1210, 995}, {1626,  35, 1690,  99}, {1230, 965, 1680, 995}, {1230, 935, 1455, 965}, {1455, 935, 1680, 965}}},
    // An odd height: 718 - 140 = 578 cut to 570.
    {1024,  768, {{0,   25, 1024,  743}, {100,  109, 670,  679}, {950,   35, 1014,  99}, {690,  649, 1004, 679}, {690,  619, 847,  649}, {847,  619, 1004, 649}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.width);
    const L at = GUI_CompassDialog::LayoutFor(c.width, c.height);
    ExpectRect(at.window, c.expect.window);
    ExpectRect(at.grid, c.expect.grid);
    ExpectRect(at.quit, c.expect.quit);
    ExpectRect(at.clear, c.expect.clear);
    ExpectRect(at.local, c.expect.local);
    ExpectRect(at.friends, c.expect.friends);
  }
  // The two sizes the compass is known by.
  const L small = GUI_CompassDialog::LayoutFor(1280, 1024);
  EXPECT_EQ(small.window.right - small.window.left, 1280);
  EXPECT_EQ(small.window.bottom - small.window.top, 974);
  EXPECT_EQ(small.grid.right - small.grid.left, 830);
  const L wide = GUI_CompassDialog::LayoutFor(1920, 1080);
  EXPECT_EQ(wide.window.right - wide.window.left, 1480);
  EXPECT_EQ(wide.window.bottom - wide.window.top, 1030);
  EXPECT_EQ(wide.grid.right - wide.grid.left, 890);
}

// The track's grid is centred across its panel and 10 px below its middle;
// a panel too short for any grid gets none.
TEST(CompassLayout, TheTracksGridIsCentredInItsPanel) {
  // clang-format off
  const struct { RECT panel; RECT grid; } kCases[] = {
    {{210, 180, 1710, 900}, {670, 260, 1250, 840}},   // 720 tall: side 580
    {{0,   0,   800,  600}, {170, 80,  630,  540}},   // 600 tall: side 460
    {{0,   0,   400,  145}, {200, 82,  200,  82}},    // 5 px of room: side 0
    {{0,   0,   400,  100}, {200, 60,  200,  60}},    // no room at all
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.panel.bottom);
    ExpectRect(GUI_CompassProgress::GridFor(c.panel), c.grid);
  }
}

// Socialism runs from the right edge (0) to the left (1), liberalism from
// the top (0) to the bottom (1); each tooltip line says how far from the
// centre the position leans, as a percent of the half-axis, the middle
// itself reading capitalism and conservatism.
TEST(CompassLayout, APositionIsPlottedAndReadAsTwoLeanings) {
  GUI_CompassGrid grid;
  grid.Place({100, 100, 900, 900});
  EXPECT_FLOAT_EQ(grid.CentreX, 500.0f);
  EXPECT_FLOAT_EQ(grid.CentreY, 500.0f);
  ExpectRect(grid.HorizontalAxis, {100, 499, 900, 501});
  ExpectRect(grid.VerticalAxis, {499, 100, 501, 900});
  // clang-format off
  const struct { float socialism, liberalism, x, y; std::vector<std::string> lines; } kCases[] = {
    {0.5f,  0.5f,  500, 500, {Line("COMPASS_CAPITALISM", "0.00"),   Line("COMPASS_CONSERVATISM", "0.00")}},
    {0.8f,  0.5f,  260, 500, {Line("COMPASS_SOCIALISM", "60.00"),   Line("COMPASS_CONSERVATISM", "0.00")}},
    {0.5f,  0.1f,  500, 180, {Line("COMPASS_CAPITALISM", "0.00"),   Line("COMPASS_CONSERVATISM", "80.00")}},
    {0.1f,  0.9f,  820, 820, {Line("COMPASS_CAPITALISM", "80.00"),  Line("COMPASS_LIBERALISM", "80.00")}},
    {1.0f,  0.0f,  100, 100, {Line("COMPASS_SOCIALISM", "100.00"),  Line("COMPASS_CONSERVATISM", "100.00")}},
    {0.0f,  1.0f,  900, 900, {Line("COMPASS_CAPITALISM", "100.00"), Line("COMPASS_LIBERALISM", "100.00")}},
    {0.51f, 0.75f, 492, 700, {Line("COMPASS_SOCIALISM", "2.00"),    Line("COMPASS_LIBERALISM", "50.00")}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.socialism << "/" << c.liberalism);
    EXPECT_NEAR(grid.PlotX(c.socialism), c.x, 0.01f);
    EXPECT_NEAR(grid.PlotY(c.liberalism), c.y, 0.01f);
    EXPECT_EQ(GUI_CompassGrid::PositionLines(c.socialism, c.liberalism), c.lines);
  }
}

// A fifteenth of the grid's side, never under 32 px nor over 128.
TEST(CompassLayout, MarkerIconsAreAFifteenthOfTheGridWithinLimits) {
  // clang-format off
  const struct { int32_t side, icon; } kCases[] = {
    {0, 32}, {300, 32}, {480, 32}, {495, 33}, {890, 59}, {1920, 128}, {2500, 128},
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(GUI_CompassEntry::IconSizeFor(c.side), c.icon) << c.side;
}

// A result plotted on a grid, and one whose mission no longer exists: the
// plain grey marker under the stored name, the missing mission reported
// the first time its name is met, not at every rebuild of the markers.
class CompassMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    SIM_GetMissions()->Clear();
    GUI_CompassEntry::ReportedMissing().clear();
    grid_.Place({100, 100, 850, 850});
  }
  void TearDown() override {
    SIM_GetMissions()->Clear();
    GetDebug()->Shutdown();
  }
  int Reports(const std::string& text) const {
    const std::string log = testsupport::ReadFile(logs_ / "debug/errors.txt");
    int count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }

  testsupport::TempDir logs_;
  testsupport::TempDir folder_;
  testsupport::ScopedWorkingDir here_{folder_.Path()};
  GUI_CompassGrid grid_;
};

TEST_F(CompassMarkerTest, AResultOfAMissionNoLongerKnownIsGreyUnderItsStoredName) {
  SIM_CompassEntry entry;
  entry.missionName = "Lostmark";
  entry.date = "3-4-2025";
  entry.socialism = 0.8f;
  entry.liberalism = 0.1f;
  for (int rebuild = 0; rebuild < 3; ++rebuild) {
    SCOPED_TRACE(rebuild);
    GUI_CompassEntry marker(&entry, &grid_);
    EXPECT_TRUE(marker.BUnknownMission);
    EXPECT_EQ(marker.Name, "Lostmark");
    EXPECT_EQ(marker.Icon.Texture.GetTextureName(), GUI_CompassEntry::kUnknownTexture);
    // Grey at every corner.
    BaseSprite grey;
    grey.SetVertexColor(GUI_CompassEntry::kUnknownColour);
    for (const _D3DTLVERTEX& corner : marker.Icon.Verts)
      EXPECT_EQ(corner.colour, grey.Verts[0].colour);
    // 0.8 socialism, 0.1 liberalism on a 750 px grid: 150 px from the left,
    // 75 down; the square is 750 / 15 = 50 px.
    EXPECT_FLOAT_EQ(marker.PlottedX, 250.0f);
    EXPECT_FLOAT_EQ(marker.PlottedY, 175.0f);
    ExpectRect(marker.Rect, {225, 150, 275, 200});
    ASSERT_NE(marker.PTooltip, nullptr);
    const std::vector<std::string> lines = {"Lostmark", Line("COMPASS_SOCIALISM", "60.00"),
                                            Line("COMPASS_CONSERVATISM", "80.00"), "3-4-2025"};
    EXPECT_EQ(marker.PTooltip->Lines, lines);
    EXPECT_EQ(marker.PTooltip->Delay, GUI_CompassEntry::kTooltipDelay);
  }
  EXPECT_EQ(Reports("Mission [Lostmark] not found"), 1);
  // Another missing name is its own report.
  entry.missionName = "Gonevale";
  GUI_CompassEntry other(&entry, &grid_);
  EXPECT_EQ(Reports("Mission [Gonevale] not found"), 1);
  EXPECT_EQ(Reports("Mission [Lostmark] not found"), 1);
}

// The track makes a marker per recorded turn, in order, each a 32 px square
// on its point; a marker whose number a later one overlaps sends the number
// out before that marker's picture covers it, the others leave it to one
// flush.
TEST(CompassLayout, TheTrackPlacesAMarkerPerTurnAndKnowsWhichAreCovered) {
  SIM_CompassProgress* path = SIM_GetCompassProgress();
  path->Clear();
  // clang-format off
  const struct { int32_t turn; float socialism, liberalism; RECT rect; bool covered; } kCases[] = {
    // A 600 px tall panel at the origin: a 460 px grid from (170, 80).
    {0, 0.5f,  0.5f,  {384, 294, 416, 326}, true},   // the next lies on it
    {1, 0.48f, 0.52f, {393, 303, 425, 335}, false},
    {2, 0.1f,  0.9f,  {568, 478, 600, 510}, true},   // the last one returns to it
    {3, 0.9f,  0.1f,  {200, 110, 232, 142}, false},  // the last covers its foot, not its number
    {4, 0.12f, 0.88f, {558, 468, 590, 500}, false},
    {5, 0.9f,  0.1522f, {200, 134, 232, 166}, false},  // the latest: nothing above it
  };
  // clang-format on
  for (const auto& c : kCases) path->AddEntry({c.turn, c.socialism, c.liberalism});
  {
    // Windows let their children go only while the manager stands.
    const WindowManagerOn manager;
    GUI_CompassProgress track;
    track.Initialise();
    track.SetPosition(0.0f, 0.0f, 800.0f, 600.0f);
    track.Resize();
    ASSERT_EQ(track.Markers.size(), std::size(kCases));
    for (size_t k = 0; k < std::size(kCases); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(track.Markers[k]->Turn, kCases[k].turn);
      EXPECT_EQ(track.Markers[k]->TurnText, std::to_string(kCases[k].turn));
      ExpectRect(track.Markers[k]->Rect, kCases[k].rect);
      EXPECT_EQ(track.Markers[k]->BCoveredLater, kCases[k].covered);
      EXPECT_EQ(track.Markers[k]->PTooltip->Lines.size(), 3u);
    }
  }
  path->Clear();
}
