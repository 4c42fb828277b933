// The polls' changes since taking office, without a window, on the default
// game: how a change shows by its size and the statistic's orientation
// (the edge of no change, the colours, the turned arrow, the C locale);
// one strip per tracked statistic in the recorded order, a statistic the
// game no longer has skipped and reported, none at all; the grid's columns
// by the panel's width and its rows by the scroll position; and a strip's
// click reaching the opener table.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "GUI_Host.h"
#include "GUI_PollsChangeStrip.h"
#include "GUI_PollsChanges.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_WindowManager.h"
#include "SIM_GameState.h"
#include "SIM_Gameplay.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "TestSupport.h"

namespace {

using Strip = GUI_PollsChangeStrip;
using Panel = GUI_PollsChanges;

void Place(GUI_WindowBase& window, RECT r) {
  window.SetPosition(static_cast<float>(r.left), static_cast<float>(r.top),
                     static_cast<float>(r.right), static_cast<float>(r.bottom));
}

bool Same(LibColor a, LibColor b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class PollsChangesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    maptest::SuiteGame::Start();
    started_ = maptest::SuiteGame::started;
  }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(started_);
    GUI_GetWindowManager();
    maptest::ResetMap();
    inherited_ = SIM_GameState::GetInheritedValues();
  }
  void TearDown() override {
    SIM_GameState::SetInheritedValues(inherited_);
    GUI_GetWindowManager()->Release();
    maptest::ResetMap();
  }

  // The first tracked statistic of that orientation, or null.
  static SIM_SimValue* OfOrientation(int32_t orientation) {
    for (SIM_SimValue* value : SIM_GetSimValueManager()->GetSimValues())
      if (value->IsActive() && value->GetGroup() && value->GetOrientation() == orientation)
        return value;
    return nullptr;
  }

  // A panel over the rectangle, built as its owners build it.
  static std::unique_ptr<Panel> Built(RECT r) {
    auto panel = std::make_unique<Panel>();
    Place(*panel, r);
    panel->Initialise();
    return panel;
  }

  static inline bool started_ = false;
  std::vector<SIM_GameState::InheritedValue> inherited_;
};

// --- How a change shows ------------------------------------------------------

TEST_F(PollsChangesTest, AChangeShowsByItsSizeAndTheStatisticsOrientation) {
  constexpr LibColor kGreen = Strip::kGood;
  constexpr LibColor kRed = Strip::kBad;
  constexpr LibColor kGrey = Strip::kNeutral;
  constexpr LibColor kBlack = Strip::kNoChangeText;
  // clang-format off
  const struct { const char* what; float stored, now; int32_t orientation; const char* text; const char* arrow; float angle; LibColor colour; bool tinted; } kCases[] = {
    //                                            stored now    orient text       arrow               angle  colour  tinted
    {"exactly 0.01 up is no change",              0.50f, 0.51f, 0,     "",        "arrow_both.dds",   0.0f,  kBlack, false},
    {"exactly 0.01 down is no change",            0.50f, 0.49f, 0,     "",        "arrow_both.dds",   0.0f,  kBlack, false},
    {"0.01 whose floats round up",                0.30f, 0.31f, 1,     "",        "arrow_both.dds",   0.0f,  kBlack, false},
    {"nothing at all",                            0.42f, 0.42f, 2,     "",        "arrow_both.dds",   0.0f,  kBlack, false},
    {"just past 0.01",                            0.50f, 0.5102f, 0,   "+1.02%",  "arrow_white.dds",  0.0f,  kGreen, true},
    {"+0.05 where higher is good: green",         0.50f, 0.55f, 0,     "+5.00%",  "arrow_white.dds",  0.0f,  kGreen, true},
    {"+0.05 where higher is bad: red",            0.50f, 0.55f, 1,     "+5.00%",  "arrow_white.dds",  0.0f,  kRed,   true},
    {"+0.05 on a neutral one: dark grey",         0.50f, 0.55f, 2,     "+5.00%",  "arrow_white.dds",  0.0f,  kGrey,  true},
    {"-0.05 where higher is good: red, turned",   0.50f, 0.45f, 0,     "-5.00%",  "arrow_white.dds",  180.0f, kRed,  true},
    {"-0.05 where higher is bad: green, turned",  0.50f, 0.45f, 1,     "-5.00%",  "arrow_white.dds",  180.0f, kGreen, true},
    {"-0.05 on a neutral one: grey, turned",      0.50f, 0.45f, 2,     "-5.00%",  "arrow_white.dds",  180.0f, kGrey, true},
    {"a whole rise from nothing",                 0.00f, 1.00f, 0,     "+100.00%", "arrow_white.dds", 0.0f,  kGreen, true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Strip::Look look = Strip::LookFor(c.now - c.stored, c.orientation);
    EXPECT_EQ(look.text, c.text);
    EXPECT_STREQ(look.arrowTexture, c.arrow);
    EXPECT_FLOAT_EQ(look.angle, c.angle);
    EXPECT_TRUE(Same(look.colour, c.colour));
    EXPECT_EQ(look.tinted, c.tinted);

    // A strip over a real statistic of that orientation reads the same.
    SIM_SimValue* statistic = OfOrientation(c.orientation);
    if (!statistic) continue;
    const float was = statistic->GetValue();
    statistic->SetValue(c.now);
    const float now = statistic->GetValue();
    statistic->SetValue(was);
    if (now != c.now) continue;  // a value held in its range
    statistic->SetValue(c.now);
    Strip strip(statistic, c.stored);
    statistic->SetValue(was);
    EXPECT_EQ(strip.Shown.text, c.text);
    EXPECT_FLOAT_EQ(strip.Arrow.Angle, c.angle);
    EXPECT_EQ(strip.Arrow.Texture.GetTextureName(), c.arrow);
    EXPECT_EQ(strip.Name, statistic->GetGUIName());
  }
  // Not a number is no change, not a broken text.
  EXPECT_EQ(Strip::LookFor(std::numeric_limits<float>::quiet_NaN(), 0).text, "");
}

TEST_F(PollsChangesTest, TheTextIsWrittenInTheCLocale) {
  const std::string was = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma";
  EXPECT_EQ(Strip::LookFor(0.0567f, 0).text, "+5.67%");
  EXPECT_EQ(Strip::LookFor(-0.0567f, 0).text, "-5.67%");
  std::setlocale(LC_NUMERIC, was.c_str());
}

TEST_F(PollsChangesTest, AStripLaysItsPartsOutInsideItsRectangle) {
  SIM_SimValue* statistic = OfOrientation(0);
  ASSERT_NE(statistic, nullptr);
  Strip strip(statistic, statistic->GetValue() - 0.05f);
  Place(strip, {100, 200, 400, 295});
  strip.Initialise();
  // A 95 px strip: a base of 85.5 px, an icon of 53.4 px, both centred
  // half a base in; the arrow right of the icon, 60 px down.
  EXPECT_FLOAT_EQ(strip.Base.Width, 85.5f);
  EXPECT_NEAR(strip.Icon.Width, 53.4375f, 1e-3);
  EXPECT_FLOAT_EQ(strip.Base.GetCenterX(), 100.0f + 42.75f);
  EXPECT_FLOAT_EQ(strip.Base.GetCenterY(), 247.5f);
  EXPECT_FLOAT_EQ(strip.Icon.GetCenterX(), strip.Base.GetCenterX());
  EXPECT_NEAR(strip.Arrow.GetCenterX(), 142.75f + 53.4375f / 2.0f + 36.0f, 1e-3);
  EXPECT_FLOAT_EQ(strip.Arrow.GetCenterY(), 260.0f);
  EXPECT_FLOAT_EQ(strip.BaseRight, 185.5f);
  EXPECT_EQ(strip.Background.left, 102);
  EXPECT_EQ(strip.Background.bottom, 293);
  EXPECT_FALSE(strip.CroppedName.empty());
  // The base runs from light at the top to deeper blue at the bottom.
  EXPECT_EQ(strip.Base.Verts[BaseSprite::TOP_LEFT].colour, BaseSprite::PackColour(Strip::kBaseTop));
  EXPECT_EQ(strip.Base.Verts[BaseSprite::BOTTOM_LEFT].colour,
            BaseSprite::PackColour(Strip::kBaseBottom));
}

// --- The strips ----------------------------------------------------------------

TEST_F(PollsChangesTest, OneStripPerTrackedStatisticInTheRecordedOrder) {
  const std::vector<SIM_GameState::InheritedValue>& tracked = SIM_GameState::GetInheritedValues();
  ASSERT_GE(tracked.size(), 10u);
  std::unique_ptr<Panel> panel = Built({0, 0, 1500, 777});
  ASSERT_EQ(panel->Strips.size(), tracked.size());
  for (size_t i = 0; i < tracked.size(); ++i) {
    SCOPED_TRACE(tracked[i].name);
    EXPECT_EQ(panel->Strips[i]->PStatistic->GetName(), tracked[i].name);
    EXPECT_FLOAT_EQ(panel->Strips[i]->Change,
                    panel->Strips[i]->PStatistic->GetValue() - tracked[i].value);
  }
}

TEST_F(PollsChangesTest, AStatisticTheGameNoLongerHasIsSkippedAndReported) {
  std::vector<SIM_GameState::InheritedValue> tracked = SIM_GameState::GetInheritedValues();
  ASSERT_GE(tracked.size(), 3u);
  const std::string second = tracked[1].name;
  tracked.insert(tracked.begin() + 1, {"NoSuchStatistic", 0.5f});
  SIM_GameState::SetInheritedValues(tracked);
  std::unique_ptr<Panel> panel = Built({0, 0, 1024, 677});
  ASSERT_EQ(panel->Strips.size(), tracked.size() - 1);
  EXPECT_EQ(panel->Strips[1]->PStatistic->GetName(), second);
  const std::string log = testsupport::ReadFile(*maptest::SuiteGame::logs / "debug/errors.txt");
  EXPECT_NE(log.find("psimvalue"), std::string::npos);
}

TEST_F(PollsChangesTest, NothingTrackedLeavesOnlyTheTitleAndDescription) {
  SIM_GameState::SetInheritedValues({});
  std::unique_ptr<Panel> panel = Built({0, 0, 1024, 677});
  EXPECT_TRUE(panel->Strips.empty());
  EXPECT_TRUE(panel->Shown.empty());
  EXPECT_EQ(panel->Children.size(), 1u) << "the scroll bar alone";
  EXPECT_EQ(panel->PScrollBar->MaxScrollPos, 0);
  EXPECT_FALSE(panel->Title.empty());
  EXPECT_FALSE(panel->Description.empty());
}

// --- The grid ------------------------------------------------------------------

TEST_F(PollsChangesTest, TheGridHasItsColumnsByThePanelsWidth) {
  std::vector<SIM_GameState::InheritedValue> tracked = SIM_GameState::GetInheritedValues();
  ASSERT_GE(tracked.size(), 12u);
  tracked.resize(12);
  SIM_GameState::SetInheritedValues(tracked);
  // clang-format off
  const struct { int32_t width, columns, column; } kCases[] = {
    // width columns column width
    {1024,  3,      321},  // the polls window below 1280 px, and election night
    {1199,  3,      379},
    {1200,  4,      285},
    {1240,  4,      295},
    {1479,  4,      354},
    {1480,  5,      284},
    {1500,  5,      288},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(Panel::ColumnsFor(c.width), c.columns);
    std::unique_ptr<Panel> panel = Built({100, 50, 100 + c.width, 50 + 777});
    panel->ArrangeIcons();
    EXPECT_EQ(panel->Columns, c.columns);
    ASSERT_EQ(panel->Shown.size(), 12u) << "three rows of any width fit";
    for (size_t i = 0; i < panel->Shown.size(); ++i) {
      const RECT& r = panel->Shown[i]->Rect;
      const int32_t column = static_cast<int32_t>(i) % c.columns;
      const int32_t row = static_cast<int32_t>(i) / c.columns;
      EXPECT_EQ(r.left, 120 + column * c.column) << i;
      EXPECT_EQ(r.right - r.left, c.column) << i;
      EXPECT_EQ(r.top, 110 + row * 95) << i;
      EXPECT_EQ(r.bottom - r.top, 95) << i;
    }
    const int32_t rows = (12 + c.columns - 1) / c.columns;
    EXPECT_EQ(panel->FittingRows, rows);
    EXPECT_EQ(panel->PScrollBar->MaxScrollPos, 0);
    EXPECT_FALSE(panel->PScrollBar->BVisible) << "nothing to scroll";
  }
}

TEST_F(PollsChangesTest, TheWheelMovesTheGridARowAtATime) {
  std::vector<SIM_GameState::InheritedValue> tracked = SIM_GameState::GetInheritedValues();
  ASSERT_GE(tracked.size(), 20u);
  tracked.resize(20);
  SIM_GameState::SetInheritedValues(tracked);
  // 3 columns, 7 rows; from top + 60 to a bottom of 400 px three whole rows
  // fit (a fourth starts inside and is cut).
  std::unique_ptr<Panel> panel = Built({0, 0, 1024, 400});
  panel->ArrangeIcons();
  GUI_ScrollingWindow* bar = panel->PScrollBar;
  EXPECT_EQ(panel->FittingRows, 3);
  EXPECT_EQ(bar->MaxScrollPos, 7 - 3);
  EXPECT_TRUE(bar->BVisible);
  ASSERT_EQ(panel->Shown.size(), 12u) << "four rows drawn, the last one cut";
  EXPECT_EQ(panel->Shown.front(), panel->Strips[0]);

  // clang-format off
  const struct { const char* what; int32_t downs, ups, position; size_t first; } kSteps[] = {
    {"two rows down",              2, 0, 2, 6},
    {"as far as it goes",          9, 0, 4, 12},
    {"one back up",                0, 1, 3, 9},
    {"past the top stays there",   0, 8, 0, 0},
  };
  // clang-format on
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.what);
    for (int32_t i = 0; i < s.downs; ++i) panel->MouseWheelDown();
    for (int32_t i = 0; i < s.ups; ++i) panel->MouseWheelUp();
    EXPECT_EQ(bar->ScrollPos, s.position);
    if (bar->Changed) {
      panel->ArrangeIcons();
      bar->Changed = false;
    }
    ASSERT_FALSE(panel->Shown.empty());
    EXPECT_EQ(panel->Shown.front(), panel->Strips[s.first]);
    EXPECT_EQ(panel->Shown.front()->Rect.top, 60);
    for (GUI_PollsChangeStrip* strip : panel->Strips) {
      const bool shown =
          std::find(panel->Shown.begin(), panel->Shown.end(), strip) != panel->Shown.end();
      EXPECT_EQ(strip->PParent == panel.get(), shown);
    }
  }

  // A taller panel at the end: the position comes back to the last whole
  // screen rather than showing a half-empty one.
  for (int32_t i = 0; i < 9; ++i) panel->MouseWheelDown();
  Place(*panel, {0, 0, 1024, 700});  // six whole rows
  panel->Resize();
  panel->ArrangeIcons();
  EXPECT_EQ(bar->ScrollPos, 1);
  EXPECT_EQ(panel->FittingRows, 6);
  EXPECT_EQ(bar->MaxScrollPos, 1);
  EXPECT_EQ(panel->Shown.size(), 17u);
  EXPECT_EQ(panel->Shown.front(), panel->Strips[3]);
}

TEST_F(PollsChangesTest, AStripsClickOpensItsStatisticThroughTheTable) {
  maptest::EntryRecorder recorder;
  std::unique_ptr<Panel> panel = Built({0, 0, 1024, 677});
  panel->ArrangeIcons();
  ASSERT_GE(panel->Shown.size(), 2u);
  GUI_PollsChangeStrip* strip = panel->Shown[1];
  const RECT& r = strip->Rect;
  // Outside every strip: nothing opens.
  EXPECT_FALSE(panel->Shown[0]->CheckClick(5.0f, 5.0f));
  EXPECT_TRUE(maptest::EntryRecorder::Log().empty());
  EXPECT_TRUE(strip->CheckClick(static_cast<float>(r.left + 30), static_cast<float>(r.top + 30)));
  ASSERT_EQ(maptest::EntryRecorder::Log().size(), 1u);
  EXPECT_EQ(maptest::EntryRecorder::Log()[0],
            (maptest::Opened{GUI_Host::OPENER_STATISTIC,
                             reinterpret_cast<uintptr_t>(strip->PStatistic), 0}));
}

}  // namespace
