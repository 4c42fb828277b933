// The statistic and situation windows without a window on screen: where
// everything lies on narrow, short, wide and tall screens, with and without
// a pledge; the marker columns a graph's width buys; the situation graph's
// legend, thresholds and cost; and that each window exists once, opened
// through its entry and replaced or closed late; that the windows' texts
// are cut, where at all, only between characters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_TextContainer.h"
#include "GUI_TimelineCollection.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "MainScreens.h"
#include "MapTestSupport.h"
#include "RectExpect.h"
#include "SIM_Changelog.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "TestSupport.h"

namespace {

using Stat = GUI_SimValueDetails;
using Sit = GUI_SituationDetails;

// --- Layouts ---------------------------------------------------------------------------

TEST(DetailLayoutTest, TheStatisticWindowGrowsItsIconAndMarkersFromWideAndTall) {
  // clang-format off
  const struct { int32_t w, h; bool wide, tall; RECT panel, text, graph; size_t markers; int32_t listsTop; } kCases[] = {
    //  screen       wide   tall   panel                   text                     graph                  markers lists
    {1279, 899,  false, false, {127, 79, 1151, 819},  {147, 133, 1067, 239}, {159, 269, 1119, 439},  0, 459},
    {1280, 900,  true,  true,  {20, 40, 1260, 860},   {168, 94, 1176, 200},  {50, 230, 1230, 450},  34, 500},
    {1280, 899,  true,  false, {20, 79, 1260, 819},   {168, 133, 1176, 239}, {50, 269, 1230, 439},   0, 459},
    {1024, 768,  false, false, {0, 14, 1024, 754},    {20, 68, 940, 174},    {32, 204, 992, 374},    0, 394},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // No pledge is given here, so the target of 0 plays no part in the expected places. The
    // pledge's own layouts have their test below.
    const Stat::Layout l = Stat::LayoutFor(c.w, c.h, false, 0.0f);
    EXPECT_EQ(l.frame.wide, c.wide);
    EXPECT_EQ(l.frame.tall, c.tall);
    // The panel is 1024 x 740, widened to 1240 from a screen width of 1280 and heightened to 820
    // from a height of 900, then centred: (1279 - 1024) / 2 = 127 and (899 - 740) / 2 = 79. The
    // two sizes switch apart from each other, which the 1280 x 899 row pins down.
    EXPECT_RECT(l.frame.panel, c.panel);
    EXPECT_RECT(l.frame.closeButton,
                {c.panel.right - 74, c.panel.top + 10, c.panel.right - 10, c.panel.top + 74});
    EXPECT_FLOAT_EQ(l.frame.iconX, static_cast<float>(c.panel.left + 74));
    EXPECT_FLOAT_EQ(l.frame.iconY, static_cast<float>(c.panel.top + 94));
    EXPECT_RECT(l.text, c.text);
    EXPECT_RECT(l.graph, c.graph);
    // Marker columns need a tall window; width alone does not bring them, as the 1280 x 899 row
    // shows with its 0.
    EXPECT_EQ(l.markers.size(), c.markers);
    // The lists start 20 pixels under the graph, or 50 under it when the window is tall, because
    // the 40-pixel marker band stands between: 450 + 50 = 500 against 439 + 20 = 459.
    EXPECT_EQ(l.listsTop, c.listsTop);
    const int32_t middle = (c.panel.left + c.panel.right) / 2;
    // The two lists share the panel's width with a gap of ten pixels around its middle. For a
    // panel from 127 to 1151 the middle is 639, so one ends at 634 and the other begins at 644.
    EXPECT_RECT(l.influences, {c.panel.left + 20, c.listsTop, middle - 5, c.panel.bottom - 20});
    EXPECT_RECT(l.effects, {middle + 5, c.listsTop, c.panel.right - 20, c.panel.bottom - 20});
    if (c.tall) {
      EXPECT_RECT(l.markerBand, {c.graph.left, c.graph.bottom, c.graph.right, c.graph.bottom + 40});
    }
  }
}

TEST(DetailLayoutTest, AnElevenHundredAndEightyPixelGraphGetsThirtyFourMarkersThirtyFiveApart) {
  const Stat::Layout l = Stat::LayoutFor(1280, 900, false, 0.0f);
  ASSERT_EQ(l.graph.right - l.graph.left, 1180);
  // The step is 1180 / 33 = 35 in whole pixels. The 34th column stands at 1230 - 33 * 35 = 75, and
  // a 35th at 40 would lie left of the graph's edge at 50. The count is asserted first because the
  // loop below runs over whatever is there.
  ASSERT_EQ(l.markers.size(), 34u);
  for (size_t k = 0; k < l.markers.size(); ++k)
    EXPECT_EQ(l.markers[k], l.graph.right - 35 * static_cast<int32_t>(k)) << k;
}

TEST(DetailLayoutTest, APledgeShrinksTheGraphToMakeRoomForItsPanel) {
  // clang-format off
  const struct { int32_t w, h; float target; RECT graph, panel; float markerX, markerY; RECT line; } kCases[] = {
    {1280, 900, 0.5f,  {50, 230, 1010, 450},  {1050, 230, 1240, 450}, 1031.0f, 340.0f, {50, 339, 1010, 341}},
    {1280, 900, 0.25f, {50, 230, 1010, 450},  {1050, 230, 1240, 450}, 1031.0f, 395.0f, {50, 394, 1010, 396}},
    // 964 - 220 = 744 rounds down to 740.
    {1024, 768, 0.5f,  {30, 204, 770, 374},   {810, 204, 1004, 374},  791.0f,  289.0f, {30, 288, 770, 290}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.target);
    const Stat::Layout l = Stat::LayoutFor(c.w, c.h, true, c.target);
    EXPECT_TRUE(l.pledge);
    EXPECT_RECT(l.graph, c.graph);
    // The width is cut to whole tens after the pledge has taken its 220 pixels: 1180 - 220 = 960
    // stays as it is, while 744 loses 4.
    EXPECT_EQ((l.graph.right - l.graph.left) % 10, 0);
    EXPECT_RECT(l.pledgePanel, c.panel);
    EXPECT_FLOAT_EQ(l.pledgeMarkerX, c.markerX);
    // The marker's height is the target's share measured up from the graph's bottom: 450 - 0.25 *
    // 220 = 395. The small tolerance allows for float rounding.
    EXPECT_NEAR(l.pledgeMarkerY, c.markerY, 1e-3);
    // The line is two pixels thick around the marker's height, one above and one below, and ends
    // at the graph's right edge, short of the marker.
    EXPECT_RECT(l.pledgeLine, c.line);
  }
}

TEST(DetailLayoutTest, MarkerColumnsStepByAThirtyThirdOfTheGraphAndNeverStall) {
  // clang-format off
  const struct { const char* what; int32_t left, right, stop; size_t count; int32_t step; } kCases[] = {
    {"1180 px: 34 columns",                     50, 1230,   50, 34, 35},
    {"1050 px to its own edge",                100, 1150,  100, 34, 31},
    {"1050 px with 15 px more: one column more",100, 1150,   85, 35, 31},
    {"1020 px with 15 px more: no room for one",100, 1120,   85, 35, 30},
    {"33 px: a column a pixel",                  0,   33,    0, 34,  1},
    {"32 px: no step, no columns",               0,   32,    0,  0,  0},
    {"no width",                                 5,    5,    5,  0,  0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Columns run from the right edge leftwards as long as they do not pass the stop, which may
    // lie outside the graph. With a step of 1050 / 33 = 31 the 34th is at 127 and the next at 96:
    // too far for a stop of 100, but allowed by one of 85. Below 33 pixels the whole-number step
    // is 0, and a walk by 0 would not end, so the list has to be empty.
    const std::vector<int32_t> xs = detailwindow::MarkerColumns(c.left, c.right, c.stop);
    ASSERT_EQ(xs.size(), c.count);
    for (size_t k = 0; k < xs.size(); ++k) {
      EXPECT_EQ(xs[k], c.right - c.step * static_cast<int32_t>(k));
      EXPECT_GE(xs[k], c.stop);
    }
  }
}

TEST(DetailLayoutTest, TheSituationWindowDiffersInItsTextGraphAndMarkers) {
  // clang-format off
  const struct { int32_t w, h; RECT text, graph, value; size_t markers; int32_t listsTop; } kCases[] = {
    // Narrow: the text starts under the close button and takes the full width.
    {1279, 899, {147, 153, 1131, 239}, {137, 259, 1141, 449}, {152, 269, 952, 439},    0, 469},
    {1280, 900, {168, 94, 1176, 200},  {30, 220, 1250, 460},  {45, 230, 1065, 450},   35, 510},
    {1024, 768, {20, 88, 1004, 174},   {10, 194, 1014, 384},  {25, 204, 825, 374},     0, 404},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const Sit::Layout l = Sit::LayoutFor(c.w, c.h);
    EXPECT_RECT(l.text, c.text);
    EXPECT_RECT(l.graph, c.graph);
    EXPECT_RECT(l.valueGraph, c.value);
    EXPECT_EQ(l.markers.size(), c.markers);
    EXPECT_EQ(l.listsTop, c.listsTop);
    // The stop is the outer graph's left edge, not the value graph's, so a column may stand in the
    // 15-pixel margin between them. At 1280 x 900 the step is 1020 / 33 = 30, and the 35th column
    // falls at 1065 - 34 * 30 = 45.
    for (int32_t x : l.markers) EXPECT_GE(x, l.graph.left);
    if (!l.markers.empty()) {
      // The first column belongs to the value graph's right edge; the legend's room to the right
      // of it gets no columns. Short windows have no columns, hence the guard before front().
      EXPECT_EQ(l.markers.front(), c.value.right);
    }
  }
}

TEST(DetailLayoutTest, TheSituationGraphsLegendSquaresStandBesideTheValueGraph) {
  const GUI_SituationGraph::Layout l = GUI_SituationGraph::LayoutFor({30, 220, 1250, 460});
  EXPECT_RECT(l.value, {45, 230, 1065, 450});
  // The squares are 20 pixels wide, begin 20 right of the value graph and follow each other 30
  // pixels apart, the first 30 below its top.
  EXPECT_RECT(l.legend[0], {1085, 260, 1105, 280});
  EXPECT_RECT(l.legend[1], {1085, 290, 1105, 310});
  EXPECT_RECT(l.legend[2], {1085, 320, 1105, 340});
  // A graph too narrow for its legend keeps a value graph of no width.
  const GUI_SituationGraph::Layout small = GUI_SituationGraph::LayoutFor({0, 0, 205, 100});
  // A graph 1220 wide keeps 1020 for its values, so margins and legend take 200. Of 205 only 5
  // would remain, less than one step of ten, and the width must come out as 0 and not negative.
  EXPECT_EQ(small.value.right - small.value.left, 0);
}

TEST(DetailLayoutTest, ThresholdLinesStandAtTheirShareOfTheValueGraph) {
  // The rectangle is 220 high and y grows downwards, so a threshold of 0 lies on the bottom at
  // 450, 1 on the top at 230, and 0.25 at 450 - 55 = 395.
  const RECT value = {45, 230, 1065, 450};
  // clang-format off
  const struct { float threshold, y; } kCases[] = {
    {0.0f, 450.0f}, {0.25f, 395.0f}, {0.5f, 340.0f}, {1.0f, 230.0f},
  };
  // clang-format on
  for (const auto& c : kCases)
    EXPECT_FLOAT_EQ(GUI_SituationGraph::ThresholdY(value, c.threshold), c.y) << c.threshold;
}

// --- On the default game -------------------------------------------------------------

class DetailWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  // The settings this changes are global and outlive the test, so the old ones are kept for
  // TearDown. The openers are cleared before RegisterMainScreens, which installs the entries the
  // tests open windows through. The presenter has to be read before that call too, since the call
  // puts another in its place.
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
    armed_ = GUI_GetTransition()->BArmed;
    GUI_GetTransition()->BArmed = true;
    GUI_Host::ClearOpeners();
    presenter_ = SIM_GetMainScreenPresenter();
    RegisterMainScreens(nullptr);
  }
  // Both windows are closed first, so that no static PTheWindow outlives the window manager's
  // release. Close is called whether or not a test left a window open.
  void TearDown() override {
    Stat::Close(0);
    Sit::Close(0);
    GUI_GetWindowManager()->Release();
    GUI_Host::ClearOpeners();
    SIM_SetMainScreenPresenter(presenter_);
    GUI_GetTransition()->BArmed = armed_;
  }
  // The values belong to the suite's one game and are shared by its tests, so a test that changes
  // one must put it back. An index past the end throws.
  static SIM_SimValue* Value(size_t k) { return SIM_GetSimValueManager()->GetSimValues().at(k); }
  static SIM_Situation* Situation(size_t k) {
    return SIM_GetSituationsManager()->GetSituations().at(k);
  }
  bool armed_ = false;
  SIM_MainScreenPresenter* presenter_ = nullptr;
};

// True when every character of the text is whole: a lead byte followed by
// as many continuation bytes as it announces.
bool WholeUtf8(const std::string& text) {
  for (size_t k = 0; k < text.size();) {
    const auto lead = static_cast<unsigned char>(text[k]);
    // The tests go from the highest lead byte down, so the first match gives the length: 0xe2 is
    // below 0xf0 but not below 0xe0, hence 3. A byte from 0x80 to 0xbf continues a character and
    // cannot start one, which gives 0.
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xf0 ? 4
                          : lead >= 0xe0 ? 3
                          : lead >= 0xc0 ? 2
                                         : 0;
    // A length of 0 would keep the loop on the same byte for good. The second check catches a
    // character cut off at the end, such as 0xe2 0x82 without its third byte, and keeps the inner
    // loop inside the text.
    if (length == 0 || k + length > text.size()) return false;
    for (size_t c = 1; c < length; ++c)
      if ((static_cast<unsigned char>(text[k + c]) & 0xc0) != 0x80) return false;
    k += length;
  }
  return true;
}

// The text made of `pad` plain letters, then the character again and again
// until it holds at least `bytes` bytes.
std::string Repeated(size_t pad, const std::string& character, size_t bytes) {
  // Whole characters are appended, so the text may run past `bytes` but does not end inside a
  // character. The character must not be empty, or the loop could not end.
  std::string text(pad, 'x');
  while (text.size() < bytes) text += character;
  return text;
}

TEST_F(DetailWindowTest, TheWindowsTextsAreCutOnlyBetweenCharacters) {
  // The cost line is the one text the windows cut themselves: a label of
  // two-, three- and four-byte characters, shifted a byte at a time, puts
  // the limit on every byte of a character in turn.
  const std::string kCharacters[] = {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8c\x8a"};
  for (const std::string& character : kCharacters) {
    for (size_t pad = 0; pad < character.size(); ++pad) {
      SCOPED_TRACE(testing::Message() << character.size() << "-byte characters after " << pad);
      testsupport::TempDir folder;
      // The label alone is longer than the limit, so the cut falls inside it and the cost's figure
      // after it cannot show.
      const std::string label = Repeated(pad, character, GUI_SituationGraph::kCostTextLimit + 8);
      ASSERT_TRUE(testsupport::WriteFile(folder.Path() + "/data/strings.ini",
                                         "[strings]\nSITUATION_COST = " + label + "\n"));
      std::string text;
      {
        // Closing the translation inside the temporary folder makes the next lookup read the
        // strings written there. It is closed again before the working directory changes back, so
        // that later tests do not find this label.
        testsupport::ScopedWorkingDir there(folder.Path());
        GTranslation::Close();
        // The label must arrive whole from the lookup; otherwise a shortened text below would not
        // prove that CostText did the cutting.
        ASSERT_EQ(GTranslation::GetString("SITUATION_COST"), label);
        text = GUI_SituationGraph::CostText(12.5f);
        GTranslation::Close();
      }
      EXPECT_TRUE(WholeUtf8(text));
      EXPECT_EQ(label.compare(0, text.size(), text), 0) << "a beginning of the label";
      EXPECT_LE(text.size(), GUI_SituationGraph::kCostTextLimit);
      // The text may miss the limit by at most one byte less than a character: 0 to 2 bytes for
      // three-byte characters. This also rules out an empty text, which would pass the checks
      // above.
      EXPECT_GT(text.size() + character.size(), GUI_SituationGraph::kCostTextLimit)
          << "no more cut than the last character";
    }
  }

  // Names and descriptions reach the screen whole: a marker's tooltip and
  // the description box hold every byte of a long text of such characters.
  const std::string kLong = Repeated(1, "\xe2\x82\xac\xc3\xa9\xf0\x9f\x8c\x8a", 700);
  // The group of characters is 9 bytes long, so the text grows to 1 + 78 * 9 = 703 bytes. The
  // policy is shared with the other tests, so its name is put back afterwards.
  SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicies().front();
  const std::string name = policy->GetGUIName();
  policy->SetGUIName(kLong);
  SIM_ChangeEvent entry;
  entry.type = SIM_ChangeEvent::POLICY_RAISED;
  // The entry carries the policy's internal name, while the popup is expected to show its GUI
  // name, so the content has to come from a lookup of the policy.
  entry.name = policy->GetName();
  EXPECT_EQ(GUI_TimelinePopup::ContentFor(entry).text, kLong);
  policy->SetGUIName(name);

  SIM_SimValue* value = Value(0);
  const std::string description = value->GetDescription();
  value->SetDescription(kLong);
  Stat::Create(value);
  ASSERT_NE(Stat::PTheWindow, nullptr);
  EXPECT_EQ(Stat::PTheWindow->PDescription->Text, kLong);
  Stat::Close(0);
  value->SetDescription(description);
}

TEST_F(DetailWindowTest, TheCostTextShowsOnlyACostAboveNothing) {
  // clang-format off
  const struct { float cost; bool shown; } kCases[] = {
    {0.0f, false}, {-3.0f, false}, {NAN, false}, {0.01f, true}, {12.5f, true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.cost);
    const std::string text = GUI_SituationGraph::CostText(c.cost);
    EXPECT_EQ(!text.empty(), c.shown);
    if (c.shown) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // test for the beginning. The next check asks for a figure after it.
      EXPECT_EQ(text.rfind("Cost each quarter: ", 0), 0u) << text;
      EXPECT_GT(text.size(), std::string("Cost each quarter: ").size());
    }
  }
}

TEST_F(DetailWindowTest, EachWindowOpensOnceThroughItsEntryAndIsReplacedLate) {
  struct Kind {
    const char* what;
    GUI_Host::OPENER opener;
    uintptr_t first, second;
    GUI_WindowBase* (*open)();
    void (*close)(uintptr_t);
  };
  // An entry takes its subject as a plain integer, so the pointers are cast. Each kind needs two
  // different subjects, the second to replace the first, and the small functions read PTheWindow
  // afresh at each call.
  const Kind kKinds[] = {
      {"statistic", GUI_Host::OPENER_STATISTIC, reinterpret_cast<uintptr_t>(Value(0)),
       reinterpret_cast<uintptr_t>(Value(1)),
       [] { return static_cast<GUI_WindowBase*>(Stat::PTheWindow); }, Stat::Close},
      {"situation", GUI_Host::OPENER_SITUATION, reinterpret_cast<uintptr_t>(Situation(0)),
       reinterpret_cast<uintptr_t>(Situation(1)),
       [] { return static_cast<GUI_WindowBase*>(Sit::PTheWindow); }, Sit::Close},
  };
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.what);
    GUI_WindowBase* first = GUI_Host::OpenWindow(k.opener, k.first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, k.open());
    EXPECT_TRUE(first->BFullScreen);
    EXPECT_TRUE(first->BModal);
    {
      // Inside a dispatch the replaced window waits for its deletion.
      GUI_WindowManager::Dispatch dispatch;
      GUI_WindowBase* second = GUI_Host::OpenWindow(k.opener, k.second);
      ASSERT_NE(second, nullptr);
      EXPECT_NE(second, first);
      EXPECT_EQ(k.open(), second);
      // Reading the replaced window is allowed only while the dispatch lasts, because its deletion
      // waits for the end of that scope. The same holds for the second window below, so both
      // checks stay inside the block.
      EXPECT_EQ(first->BKilled, 1);
      k.close(0);
      // The static pointer is emptied as soon as the window is closed, although the window itself
      // still exists, marked as killed.
      EXPECT_EQ(k.open(), nullptr);
      EXPECT_EQ(second->BKilled, 1);
    }
  }
}

TEST_F(DetailWindowTest, NothingToShowIsReportedAndOpensNothing) {
  Stat::Create(nullptr);
  Sit::Create(nullptr);
  EXPECT_EQ(Stat::PTheWindow, nullptr);
  EXPECT_EQ(Sit::PTheWindow, nullptr);
  // Both calls must come back without a window, and the error log must name the missing argument.
  const std::string log = testsupport::ReadFile(*maptest::SuiteGame::logs / "debug/errors.txt");
  EXPECT_NE(log.find("pval"), std::string::npos);
}

TEST_F(DetailWindowTest, TheWindowBuildsItsListsGraphAndOneColumnPerMarker) {
  SIM_SimValue* value = Value(0);
  Stat::Create(value);
  Stat* window = Stat::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Markers.size(), window->Places.markers.size());
  for (size_t k = 0; k < window->Markers.size(); ++k) {
    const RECT& r = window->Markers[k]->Rect;
    // Each marker is centred on its column, and its height of 40 is that of the marker band under
    // the graph.
    EXPECT_EQ((r.left + r.right) / 2, window->Places.markers[k]);
    EXPECT_EQ(r.bottom - r.top, 40);
  }
  // A layout again rebuilds the columns, not adds to them.
  const size_t children = window->Children.size();
  // Nothing has changed in size, so the same numbers of children and markers must come back. Old
  // columns left among the children would raise the first count.
  window->Resize();
  EXPECT_EQ(window->Children.size(), children);
  EXPECT_EQ(window->Markers.size(), window->Places.markers.size());
}

}  // namespace
