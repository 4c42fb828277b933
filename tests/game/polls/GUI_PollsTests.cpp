// The polls window without a window on screen: the frame and its tabs for
// the screen's size; the voter-group chart's size, its key rows and marker
// stacks in the narrow and wide frames; how each line is stroked before and
// after the first 33 turns; the connecting line's ends; the share bar and
// the figures; the rows in order of approval; and the "POLLTOGGLE_"
// options read and written through the shell's real options store.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "APP_Options.h"
#include "APP_Settings.h"
#include "GSettings.h"
#include "GUI_Polls.h"
#include "GUI_PollsVoterTypes.h"
#include "GUI_WindowManager.h"
#include "RectExpect.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"

namespace {

using Panel = GUI_PollsVoterTypes;
using Row = GUI_PollsVoterType;

// --- The window's frame and tabs ---------------------------------------------------

TEST(PollsLayoutTest, TheFrameGrowsWithTheScreenAndTheWideLayoutStartsAt1280) {
  // clang-format off
  const struct { int32_t width, height; int32_t frameWidth, frameHeight; bool wide; } kCases[] = {
      {1024,  768, 1024,  740, false},
      {1279,  999, 1024,  740, false},
      {1280, 1000, 1240,  840, true},
      {1599, 1199, 1240,  840, true},
      {1600, 1200, 1500, 1040, true},
      {1920, 1080, 1500,  840, true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const GUI_Polls::Layout l = GUI_Polls::LayoutFor(c.width, c.height);
    EXPECT_EQ(l.frame.right - l.frame.left, c.frameWidth);
    EXPECT_EQ(l.frame.bottom - l.frame.top, c.frameHeight);
    EXPECT_EQ(l.wide, c.wide);
    // Centred on the integer half of the screen.
    EXPECT_EQ(l.frame.left, c.width / 2 - c.frameWidth / 2);
    EXPECT_EQ(l.frame.top, c.height / 2 - c.frameHeight / 2);
    // Every panel shares one rectangle under the tabs; the cross is a
    // 64 px square in the top right corner.
    EXPECT_RECT(l.panel, {l.frame.left, l.frame.top + 50, l.frame.right, l.frame.bottom - 13});
    EXPECT_RECT(l.close,
                {l.frame.right - 74, l.frame.top + 10, l.frame.right - 10, l.frame.top + 74});
  }
}

TEST(PollsLayoutTest, TheTabsStandRightToLeftFromTheCrossAndNarrowBelow1100) {
  // clang-format off
  const struct { int32_t width; int32_t tab; } kCases[] = {
      {1024, 154}, {1099, 169}, {1100, 170}, {1920, 170},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.width);
    const GUI_Polls::Layout l = GUI_Polls::LayoutFor(c.width, 768);
    EXPECT_EQ(l.tabWidth, c.tab);
    // Tab 4 is the rightmost, 84 px left of the frame's right edge; the
    // others follow it leftwards without gaps.
    EXPECT_EQ(l.tabs[GUI_Polls::TAB_COMPASS].right, l.frame.right - 84);
    for (int32_t k = 0; k < GUI_Polls::kTabs; ++k) {
      EXPECT_EQ(l.tabs[k].right - l.tabs[k].left, c.tab) << k;
      EXPECT_EQ(l.tabs[k].top, l.frame.top + 15);
      EXPECT_EQ(l.tabs[k].bottom, l.frame.top + 45);
      if (k > 0) {
        EXPECT_EQ(l.tabs[k].left, l.tabs[k - 1].right) << k;
      }
    }
  }
}

TEST(PollsLayoutTest, ClickTabWithoutAWindowChangesNothing) {
  ASSERT_EQ(GUI_Polls::PTheWindow, nullptr);
  GUI_Polls::ClickTab(GUI_Polls::TAB_POLICIES);
  GUI_Polls::Close(0);
  EXPECT_EQ(GUI_Polls::PTheWindow, nullptr);
}

// --- The voter-group chart ---------------------------------------------------------

// The panels of the 1024 x 740 frame (narrow) and of the 1240 x 840 frame
// (wide), centred on screens of 1024 x 768 and 1280 x 1000.
constexpr RECT kNarrowPanel = {0, 64, 1024, 741};
constexpr RECT kWidePanel = {20, 130, 1260, 907};

TEST(PollsChartLayoutTest, TheChartIs720By600NarrowAnd640By680Wide) {
  // clang-format off
  const struct { const char* name; RECT panel; bool wide; RECT graph; } kCases[] = {
      {"narrow", kNarrowPanel, false, {30, 124, 750, 724}},
      {"wide",   kWidePanel,   true,  {50, 190, 690, 870}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_RECT(Panel::LayoutFor(c.panel, c.wide, 20).graph, c.graph);
  }
  // The panels really are the frames' (minus the tabs and the foot).
  EXPECT_RECT(GUI_Polls::LayoutFor(1024, 768).panel, kNarrowPanel);
  EXPECT_RECT(GUI_Polls::LayoutFor(1280, 1000).panel, kWidePanel);
}

TEST(PollsChartLayoutTest, RowsShareTheChartsHeightAndTheLastEndsOnItsBottom) {
  // clang-format off
  const struct { const char* name; RECT panel; bool wide; int32_t rows; int32_t height; } kCases[] = {
      // 600 / 20 = 30, one pixel taller without the wide layout.
      {"narrow, 20 rows", kNarrowPanel, false, 20, 31},
      {"wide, 20 rows",   kWidePanel,   true,  20, 34},
      {"narrow, 7 rows",  kNarrowPanel, false,  7, 86},
      {"wide, 7 rows",    kWidePanel,   true,   7, 97},
      {"wide, one row",   kWidePanel,   true,   1, 680},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Panel::Layout l = Panel::LayoutFor(c.panel, c.wide, c.rows);
    EXPECT_EQ(l.rowHeight, c.height);
    ASSERT_EQ(static_cast<int32_t>(l.rows.size()), c.rows);
    EXPECT_EQ(l.rows.back().bottom, l.graph.bottom);
    for (int32_t i = 0; i < c.rows; ++i) {
      EXPECT_EQ(l.rows[i].left, l.graph.right + 20);
      EXPECT_EQ(l.rows[i].right, c.panel.right - 30);
      EXPECT_EQ(l.rows[i].bottom - l.rows[i].top, c.height);
      if (i > 0) {
        EXPECT_EQ(l.rows[i].top, l.rows[i - 1].bottom);
      }
    }
  }
}

TEST(PollsChartLayoutTest, NoRowsAndATooNarrowChartBuildNothingToDivideBy) {
  const Panel::Layout none = Panel::LayoutFor(kNarrowPanel, false, 0);
  EXPECT_EQ(none.rowHeight, 0);
  EXPECT_TRUE(none.rows.empty());
  // A panel leaving no chart at all: no marker stacks, and no division by a
  // zero-wide chart.
  const Panel::Layout cramped = Panel::LayoutFor({0, 0, 300, 100}, false, 3);
  EXPECT_EQ(cramped.graph.right - cramped.graph.left, 0);
  for (const RECT& marker : cramped.markers) EXPECT_RECT(marker, {0, 0, 0, 0});
}

TEST(PollsChartLayoutTest, NineMarkerStacksStandUnderTheTimeAxisNewestRight) {
  const Panel::Layout l = Panel::LayoutFor(kNarrowPanel, false, 20);
  // 720 / 9 = 80 px between stacks of 56 px, centred on the axis.
  for (int32_t k = 0; k < Panel::kMarkerTurns; ++k) {
    SCOPED_TRACE(k);
    const int32_t x = l.graph.right - 80 * k;
    EXPECT_RECT(l.markers[k], {x - 28, l.graph.bottom - 28, x + 28, l.graph.bottom + 28});
  }
}

TEST(PollsChartLayoutTest, EachLineIsStrokedTwiceUntilTurn32AndOnceFrom33) {
  // clang-format off
  const struct { int32_t turn; std::vector<Panel::LinePiece> pieces; } kCases[] = {
      { 0, {{32, 33}, {-1,  1}}},
      { 5, {{32, 33}, {-1,  6}}},
      {32, {{32, 33}, {-1, 33}}},
      {33, {{-1, -1}}},
      {80, {{-1, -1}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.turn);
    const std::vector<Panel::LinePiece> pieces = Panel::LinePiecesFor(c.turn);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].alpha, c.pieces[i].alpha) << i;
      EXPECT_EQ(pieces[i].points, c.pieces[i].points) << i;
    }
  }
}

TEST(PollsChartLayoutTest, TheConnectingLineRunsFromTheLinesEndToInsideItsRow) {
  const RECT graph = {30, 124, 750, 724};
  // clang-format off
  const struct { float newest; float y; } kCases[] = {
      {-1.0f, 724.0f}, {0.0f, 424.0f}, {1.0f, 124.0f}, {0.5f, 274.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.newest);
    const V2 start = Panel::KeyLineStart(graph, c.newest);
    EXPECT_FLOAT_EQ(start.x, 750.0f);
    EXPECT_FLOAT_EQ(start.y, c.y);
  }
  const V2 end = Panel::KeyLineEnd({770, 693, 994, 724});
  EXPECT_FLOAT_EQ(end.x, 774.0f);
  EXPECT_FLOAT_EQ(end.y, 708.5f);
}

TEST(PollsChartLayoutTest, TheShareBarTakesItsShareOfTheRowPastTheSwatch) {
  const RECT row = {770, 100, 994, 131};  // 224 wide: 174 px of bar room
  // clang-format off
  const struct { float share; int32_t right; } kCases[] = {
      {0.0f, 820}, {0.5f, 907}, {1.0f, 994}, {0.333f, 877}, {1.5f, 994}, {-0.2f, 820},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.share);
    EXPECT_RECT(Row::BarFor(row, c.share), {820, 101, c.right, 130});
  }
}

TEST(PollsChartLayoutTest, FiguresArePercentagesWithOneDecimalInTheCLocale) {
  EXPECT_EQ(Row::Figure(0.1234f), "12.3%");
  EXPECT_EQ(Row::Figure(0.0f), "0.0%");
  EXPECT_EQ(Row::Figure(-0.25f), "-25.0%");
  EXPECT_EQ(Row::Figure(1.0f), "100.0%");
}

TEST(PollsChartLayoutTest, AKeyColumnIsAsWideAsItsHeadingOrItsWidestFigure) {
  // clang-format off
  const struct { const char* what; float headings[3]; float figure; float widths[3]; float ends[3]; float room; } kCases[] = {
    //                                                 headings        figure  widths          ends               room
    {"headings narrower than the figures",           {  0,  0,   0},  60,    { 60, 60,  60},  {146, 76,  6},      206},
    {"a wide last heading pushes the others left",   { 40, 50, 115},  66,    { 66, 66, 115},  {207, 131, 6},      273},
    {"a wide first heading widens only its column",  {100,  0,   0},  60,    {100, 60,  60},  {146, 76,  6},      246},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Panel::KeyColumns k = Panel::ColumnsFor(c.headings, c.figure);
    for (int32_t i = 0; i < Panel::kKeyColumns; ++i) {
      EXPECT_FLOAT_EQ(k.widths[i], c.widths[i]) << "column " << i;
      EXPECT_FLOAT_EQ(k.ends[i], c.ends[i]) << "column " << i;
    }
    EXPECT_FLOAT_EQ(k.room, c.room);
    // No column reaches into the one on its right.
    for (int32_t i = 0; i + 1 < Panel::kKeyColumns; ++i)
      EXPECT_GT(k.ends[i] - k.widths[i + 1], k.ends[i + 1]);
  }
}

TEST(PollsChartLayoutTest, TheKeyHeadingNamesItsColumnsWhenItHasThreeParts) {
  using Parts = std::vector<std::string>;
  // clang-format off
  const struct { const char* key; Parts headings; } kCases[] = {
    {"Share / Distrust / Complacency", {"Share", "Distrust", "Complacency"}},
    {"Size/ Doubt /Ease",              {"Size", "Doubt", "Ease"}},
    {"Share     Cynical     Content",  {"Share     Cynical     Content"}},
    {"Share / Mood",                   {"Share / Mood"}},
    {"a / b / c / d",                  {"a / b / c / d"}},
    {"",                               {""}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Panel::HeadingsOf(c.key), c.headings);
  }
}

// --- The key rows and the toggles on the default game -------------------------------

// The shell's own settings over a store in a folder of the test's, counting
// the saves the panel asks for.
class CountingSettings : public APP_Settings {
 public:
  std::string UserFolder() const override { return folder; }
  bool SaveOptions() override {
    ++saves;
    return APP_Settings::SaveOptions();
  }
  std::string folder;
  int saves = 0;
};

class PollsPanelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
    settings_.folder = folder_.Path();
    APP_ReleaseOptions();
    SetSettings(&settings_);
  }
  void TearDown() override {
    SetSettings(&maptest::SuiteGame::game->Settings());
    APP_ReleaseOptions();
  }
  std::string ConfigPath() const { return folder_.Path() + "/config.txt"; }
  void WriteConfig(const std::string& text) const {
    std::ofstream out(ConfigPath());
    out << "[config]\n" << text;
  }
  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++count;
    return count;
  }
  static std::string Warnings() {
    return testsupport::ReadFile(*maptest::SuiteGame::logs / "debug/debug.txt");
  }

  testsupport::TempDir folder_;
  CountingSettings settings_;
};

TEST_F(PollsPanelTest, NewGroupsGetShownOptionsSavedOnceForAll) {
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  ASSERT_GE(voters->GetVoterTypeCount(), 2);
  Panel panel;
  panel.InitToggles();
  ASSERT_EQ(static_cast<int32_t>(panel.Toggles().size()), voters->GetVoterTypeCount());
  for (const auto& toggle : panel.Toggles()) EXPECT_TRUE(toggle.BShown);
  EXPECT_EQ(settings_.saves, 1);
  const std::string config = testsupport::ReadFile(ConfigPath());
  for (int32_t i = 0; i < voters->GetVoterTypeCount(); ++i)
    EXPECT_EQ(Count(config, Panel::ToggleKey(voters->GetVoterType(i)) + " = 1\n"), 1)
        << voters->GetVoterType(i)->GetName();

  // Opened again, every group has its option: nothing is saved.
  Panel again;
  again.InitToggles();
  EXPECT_EQ(settings_.saves, 1);
}

TEST_F(PollsPanelTest, AZeroOptionStartsHiddenAndTextReadsAsZero) {
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  SIM_VoterType* zero = voters->GetVoterType(0);
  SIM_VoterType* text = voters->GetVoterType(1);
  WriteConfig(Panel::ToggleKey(zero) + " = 0\n" + Panel::ToggleKey(text) + " = abc\n");
  Panel panel;
  panel.InitToggles();
  EXPECT_FALSE(panel.GetToggle(zero));
  EXPECT_FALSE(panel.GetToggle(text));
  for (const auto& toggle : panel.Toggles())
    if (toggle.Group != zero && toggle.Group != text) {
      EXPECT_TRUE(toggle.BShown);
    }
  // The others were new: one save, which keeps the two as they were.
  EXPECT_EQ(settings_.saves, 1);
  const std::string config = testsupport::ReadFile(ConfigPath());
  EXPECT_EQ(Count(config, Panel::ToggleKey(text) + " = abc\n"), 1);
  EXPECT_EQ(Count(config, Panel::ToggleKey(zero) + " = 0\n"), 1);
  // The store warns once about the text, however often it is read.
  Panel again;
  again.InitToggles();
  EXPECT_EQ(Count(Warnings(), "[" + Panel::ToggleKey(text) + "] is not a number"), 1);
}

TEST_F(PollsPanelTest, ASwatchClickHidesTheLineAndSavesAtOnce) {
  Panel panel;
  panel.Initialise();
  ASSERT_FALSE(panel.Rows().empty());
  const int before = settings_.saves;
  Row* row = panel.Rows().front();
  ASSERT_TRUE(row->BShown);
  row->Toggle();
  EXPECT_FALSE(row->BShown);
  EXPECT_FALSE(panel.GetToggle(row->Group()));
  EXPECT_EQ(settings_.saves, before + 1);
  EXPECT_EQ(Count(testsupport::ReadFile(ConfigPath()), Panel::ToggleKey(row->Group()) + " = 0\n"),
            1);
  // A row made now takes the hidden state.
  Row fresh(row->Group());
  EXPECT_FALSE(fresh.BShown);
  row->Toggle();
  EXPECT_TRUE(panel.GetToggle(row->Group()));
  EXPECT_EQ(settings_.saves, before + 2);
}

TEST_F(PollsPanelTest, RowsStandInOrderOfApprovalWithAMarkerStackPerTurn) {
  SIM_VoterManager* voters = SIM_GetVoterManager();
  const int32_t count = voters->GetVoterTypeCount();
  // Approvals set apart, lowest first in the manager's order.
  std::vector<float> kept;
  for (int32_t i = 0; i < count; ++i) {
    kept.push_back(voters->GetVoterType(i)->GetValue());
    voters->GetVoterType(i)->SetValue(-0.9f + 1.8f * static_cast<float>(i) / count);
  }
  Panel panel;
  panel.Initialise();
  ASSERT_EQ(static_cast<int32_t>(panel.Rows().size()), count);
  for (int32_t i = 0; i < count; ++i)
    EXPECT_EQ(panel.Rows()[i]->Group(), voters->GetVoterType(count - 1 - i)) << i;
  EXPECT_EQ(static_cast<int32_t>(panel.Markers().size()), Panel::kMarkerTurns);
  EXPECT_EQ(panel.GetByType(voters->GetVoterType(0)), panel.Rows().back());
  for (int32_t i = 0; i < count; ++i) voters->GetVoterType(i)->SetValue(kept[i]);
}

TEST_F(PollsPanelTest, AGroupWithoutAnEntryIsReportedOnceAndLeftOut) {
  Panel panel;  // no toggles, no rows
  SIM_VoterType* group = SIM_GetVoterManager()->GetVoterType(0);
  const auto errors = *maptest::SuiteGame::logs / "debug/errors.txt";
  const int toggles = Count(testsupport::ReadFile(errors), "Invalid poll toggle");
  const int rows = Count(testsupport::ReadFile(errors), "GUI_Polls Type not found");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(panel.GetToggle(group));
    EXPECT_EQ(panel.GetByType(group), nullptr);
  }
  panel.SetToggle(group, false);  // nothing to set
  EXPECT_EQ(settings_.saves, 0);
  EXPECT_EQ(Count(testsupport::ReadFile(errors), "Invalid poll toggle"), toggles + 1);
  EXPECT_EQ(Count(testsupport::ReadFile(errors), "GUI_Polls Type not found"), rows + 1);
}

}  // namespace
