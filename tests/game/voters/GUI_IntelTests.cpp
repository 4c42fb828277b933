// The intelligence window without a window on screen: the frame's height
// for a count of groups, with the list held inside it and scrolling past
// 22 rows; which rows a scroll position shows; how a group's row looks for
// its kind, threat and trend and where its pieces lie; its membership in
// people, counted in 64 bits; the policy gauges' shape, colours and texts;
// and the security service's word for its effectiveness.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "GTranslation.h"
#include "GUI_Intel.h"
#include "GUI_IntelInputs.h"
#include "GUI_PressureGroupList.h"
#include "RectExpect.h"
#include "SIM_PressureGroup.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

using Row = GUI_PressureGroup;
using List = GUI_PressureGroupList;
using Gauge = GUI_IntelInput;

bool Same(const LibColor& a, const LibColor& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The texts come from the game's own string table.
class IntelTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { GTranslation::Close(); }
  void TearDown() override { GTranslation::Close(); }
  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
};

// --- The frame --------------------------------------------------------------------

TEST(IntelLayoutTest, TheFrameGrowsARowPerGroupUntilTheListScrollsInsideIt) {
  // On 1920 x 1080, with a 200-pixel effectiveness line.
  // clang-format off
  const struct { int32_t groups; int32_t frameHeight, listHeight; RECT frame; } kCases[] = {
    //  groups  frame  list   frame rectangle
    {   0,      195,     0,  { 448, 443, 1472,  638}},  // the list empty
    {  10,      445,   250,  { 448, 318, 1472,  763}},
    {  22,      745,   550,  { 448, 168, 1472,  913}},  // the last count that shows every row
    {  23,      760,   565,  { 448, 160, 1472,  920}},  // 22 whole rows; the list scrolls
    {  40,      760,   565,  { 448, 160, 1472,  920}},
    {  -1,      195,     0,  { 448, 443, 1472,  638}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.groups);
    const GUI_Intel::Layout l = GUI_Intel::LayoutFor(1920, 1080, c.groups, 200);
    EXPECT_EQ(l.frameHeight, c.frameHeight);
    EXPECT_EQ(l.listHeight, c.listHeight);
    EXPECT_RECT(l.frame, c.frame);
    EXPECT_RECT(l.close,
                {c.frame.right - 74, c.frame.top + 10, c.frame.right - 10, c.frame.top + 74});
    EXPECT_RECT(l.list,
                {c.frame.left, c.frame.top + 85, c.frame.right, c.frame.top + 85 + c.listHeight});
    // The policy row stays in the frame, under the list, however many groups.
    EXPECT_RECT(l.inputs,
                {c.frame.left + 260, l.list.bottom + 10, c.frame.right - 30, c.frame.bottom - 10});
    EXPECT_EQ(l.inputs.bottom - l.inputs.top, 90);
    EXPECT_FLOAT_EQ(l.centreX, 960.0f);
    EXPECT_FLOAT_EQ(l.centreY, 540.0f);
  }
}

TEST(IntelLayoutTest, TheListShowsTheRowsOfItsScrollPositionThatFit) {
  // clang-format off
  const struct { const char* what; int32_t height, rows, position; size_t placed; int32_t first, whole, maxScroll; } kCases[] = {
    //                                                height rows pos placed first whole max
    {"no groups",                                     0,      0,  0,   0,    -1,    0,   0},
    {"ten groups in their own rows",                  250,   10,  0,  10,     0,   10,   0},
    {"22 groups fill the tallest list",               550,   22,  0,  22,     0,   22,   0},
    {"23 groups: 22 whole rows and one step",         565,   23,  0,  23,     0,   22,   1},
    {"23 groups scrolled by their one step",          565,   23,  1,  22,     1,   22,   1},
    {"30 groups",                                     565,   30,  0,  23,     0,   22,   8},
    {"30 groups at the end",                          565,   30,  8,  22,     8,   22,   8},
    {"five groups in 70 px: two whole rows",          70,     5,  0,   3,     0,    2,   3},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const RECT list = {448, 245, 1472, 245 + c.height};
    const List::Arrangement a = List::ArrangementFor(list, c.rows, c.position);
    ASSERT_EQ(a.rows.size(), c.placed);
    EXPECT_EQ(a.whole, c.whole);
    EXPECT_EQ(a.maxScroll, c.maxScroll);
    EXPECT_RECT(a.bar, {1472 - 35, 245, 1472 - 15, 245 + c.height});
    if (a.rows.empty()) continue;
    EXPECT_EQ(a.rows.front().index, c.first);
    EXPECT_RECT(a.rows.front().rect, {468, 247, 1432, 268});
    for (size_t k = 0; k < a.rows.size(); ++k) {
      EXPECT_EQ(a.rows[k].index, c.first + static_cast<int32_t>(k));
      EXPECT_EQ(a.rows[k].rect.top, 247 + 25 * static_cast<int32_t>(k));
      // No row starts below the list; only the last may be cut by it.
      EXPECT_LE(a.rows[k].rect.top - 2, list.bottom);
      if (k + 1 < static_cast<size_t>(a.whole)) {
        EXPECT_LE(a.rows[k].rect.bottom, list.bottom);
      }
    }
  }
}

// --- A group's row ----------------------------------------------------------------

TEST(IntelRowTest, AGroupLooksByItsKindThreatAndTrend) {
  const int32_t P = SIM_PressureGroupBase::KIND_PROTEST;
  const int32_t E = SIM_PressureGroupBase::KIND_EXTREMIST;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // clang-format off
  const struct { const char* what; int32_t kind; float threat; int32_t trend; const char* texture; bool mark; const char* arrow; float shown; } kCases[] = {
    //                                           kind threat trend texture             mark   arrow               shown
    {"a growing protest group",                  P,   0.4f,   0,   "lowthreat.bmp",    false, "arrow_up.dds",     0.4f},
    {"a shrinking extremist group",              E,   0.7f,   1,   "threat.bmp",       true,  "arrow_down.dds",   0.7f},
    {"an unchanged group",                       P,   0.0f,   2,   "lowthreat.bmp",    false, "arrow_both.dds",   0.0f},
    {"a trend the rules never set",              E,   0.5f,   7,   "threat.bmp",       true,  "arrow_both.dds",   0.5f},
    {"a threat above 1 fills the bar",           E,   1.6f,   0,   "threat.bmp",       true,  "arrow_up.dds",     1.0f},
    {"a negative threat shows no bar",           P,  -0.3f,   1,   "lowthreat.bmp",    false, "arrow_down.dds",   0.0f},
    {"an undefined threat shows no bar",         P,   nan,    2,   "lowthreat.bmp",    false, "arrow_both.dds",   0.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Row::Look look = Row::LookFor(c.kind, c.threat, c.trend);
    EXPECT_STREQ(look.threatTexture, c.texture);
    EXPECT_EQ(look.mark, c.mark);
    EXPECT_STREQ(look.arrow, c.arrow);
    EXPECT_FLOAT_EQ(look.threat, c.shown);
  }
}

TEST(IntelRowTest, TheBarEndsAtTheRowsRightEdgeAndTheMarkPushesTheNameOn) {
  // A row of the 1024-pixel frame: 964 wide, so the bar area is 434.
  const RECT row = {468, 247, 1432, 268};
  // clang-format off
  const struct { const char* what; float threat; bool extremist; RECT bar; int32_t nameX; } kCases[] = {
    //                                      threat  extr   bar                         nameX
    {"half a protest group's threat",       0.5f,   false, { 998, 247, 1215, 268},    488},
    {"a full bar for a threat above 1",     1.6f,   true,  { 998, 247, 1432, 268},    522},
    {"nothing for a negative threat",      -0.3f,   true,  { 998, 247,  998, 268},    522},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Row::Geometry g = Row::GeometryFor(row, c.threat, c.extremist);
    EXPECT_RECT(g.background, {998, 247, 1432, 268});
    EXPECT_RECT(g.bar, c.bar);
    EXPECT_EQ(g.nameX, c.nameX);
    EXPECT_FLOAT_EQ(g.arrowX, 468.0f + 365.0f);
    EXPECT_FLOAT_EQ(g.arrowY, 247.0f + 8.0f);
    EXPECT_EQ(g.membershipX, 468 + 375 + 10);
    // The mark sits left of the name, centred on the row.
    EXPECT_FLOAT_EQ(g.markX, 468.0f + 32.0f);
    EXPECT_FLOAT_EQ(g.markY, 257.5f);
    // The name stops short of the arrow.
    EXPECT_LE(g.nameX + g.nameRoom, static_cast<int32_t>(g.arrowX) - 10);
    EXPECT_GT(g.nameRoom, 250);
  }
  // A row too narrow for a bar has none, not a negative one.
  const Row::Geometry narrow = Row::GeometryFor({0, 0, 400, 21}, 1.0f, false);
  EXPECT_RECT(narrow.background, {400, 0, 400, 21});
  EXPECT_RECT(narrow.bar, {400, 0, 400, 21});
}

TEST_F(IntelTextsTest, AMembershipIsCountedInPeopleAndExtremistsScaled) {
  const std::string minimal = GTranslation::GetString(Row::kMinimalKey);
  EXPECT_NE(minimal, Row::kMinimalKey) << "the table has the text";
  // clang-format off
  const struct { const char* what; int32_t members; float population; bool extremist; float scalar; int64_t people; const char* text; } kCases[] = {
    //                                                     members population extr  scalar  people          text
    {"no members: the minimal text",                       0,       1200.0f,  false, 12.0f,  0,             nullptr},
    {"a count below none reads as none",                  -4,       1200.0f,  true,  12.0f,  0,             nullptr},
    {"a protest group is not scaled",                      120,     1200.0f,  false, 12.0f,  144000,        "144,000"},
    {"an extremist group is scaled",                       120,     1200.0f,  true,  12.0f,  1728000,       "1,728,000"},
    {"each step is truncated",                             7,       1.5f,     true,  2.5f,   25,            "25"},
    {"past 32 bits for a large country",                   2000,    1.0e6f,   true,  12.0f,  24000000000LL, "24,000,000,000"},
    {"a protest group past 32 bits",                       2000,    1.2e6f,   false, 12.0f,  2400000000LL,  "2,400,000,000"},
    {"an undefined population counts no one",              50,      std::numeric_limits<float>::quiet_NaN(), false, 12.0f, 0, "0"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Row::HeadCount(c.members, c.population, c.extremist, c.scalar), c.people);
    EXPECT_EQ(Row::MembershipText(c.members, c.population, c.extremist, c.scalar),
              c.text ? std::string(c.text) : minimal);
  }
}

// --- The policy row ---------------------------------------------------------------

TEST_F(IntelTextsTest, AGaugeIsRedAboveItsLevelAndGreenBelowItOrFaintWhenNotInForce) {
  const RECT cell = {100, 20, 200, 120};
  // clang-format off
  const struct { const char* what; float value; bool inForce; bool lower; RECT upper; float upperV1; RECT lowerRect; float lowerV0; LibColor icon; } kCases[] = {
    //                                          value  force  lower  upper                 v1     lower                 v0    icon
    {"0.3 in force: 70 red over 30 green",      0.3f,  true,  true,  {100, 20, 200,  90},  0.7f,  {100,  90, 200, 120},  0.7f, {24, 24, 24, 255}},
    {"full in force: all green",                1.0f,  true,  true,  {100, 20, 200,  20},  0.0f,  {100,  20, 200, 120},  0.0f, {24, 24, 24, 255}},
    {"above 1 is held to full",                 1.4f,  true,  true,  {100, 20, 200,  20},  0.0f,  {100,  20, 200, 120},  0.0f, {24, 24, 24, 255}},
    {"not in force: one faint disc",            0.3f,  false, false, {100, 20, 200, 120},  1.0f,  {100, 120, 200, 120},  1.0f, {24, 24, 24,  64}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Gauge::Gauge g = Gauge::GaugeFor(cell, c.value, c.inForce);
    EXPECT_EQ(g.lowerShown, c.lower);
    EXPECT_RECT(g.upper, c.upper);
    EXPECT_FLOAT_EQ(g.upperV0, 0.0f);
    EXPECT_NEAR(g.upperV1, c.upperV1, 1e-6);
    EXPECT_RECT(g.lower, c.lowerRect);
    EXPECT_NEAR(g.lowerV0, c.lowerV0, 1e-6);
    EXPECT_FLOAT_EQ(g.lowerV1, 1.0f);
    EXPECT_TRUE(Same(g.icon, c.icon));
    EXPECT_FLOAT_EQ(g.iconSize, 62.5f);
    if (c.inForce) {
      EXPECT_TRUE(Same(g.upperTop, Gauge::kInForceUpper));
      EXPECT_TRUE(Same(g.lowerColour, Gauge::kInForceLower));
    } else {
      EXPECT_TRUE(Same(g.upperTop, {255, 255, 255, 64}));
      EXPECT_TRUE(Same(g.upperBottom, {212, 212, 212, 64}));
    }
  }
  EXPECT_EQ(Gauge::LevelText(0.3f, true), "30%");
  EXPECT_EQ(Gauge::LevelText(0.0f, true), "0%");
  EXPECT_EQ(Gauge::LevelText(std::numeric_limits<float>::quiet_NaN(), true), "0%");
  EXPECT_EQ(Gauge::LevelText(0.3f, false), GTranslation::GetString(Gauge::kDisabledKey));
  EXPECT_NE(Gauge::LevelText(0.3f, false), Gauge::kDisabledKey) << "the table has the text";
}

TEST(IntelInputsTest, GaugesAreSquaresSideBySideCentredInTheRow) {
  // clang-format off
  const struct { const char* what; RECT row; int32_t count; int32_t side; int32_t left, top; } kCases[] = {
    //                                             row                    count side left  top
    {"five gauges: as tall as the row",            {100, 0, 700, 90},      5,    90,  175,   0},
    {"ten gauges: as wide as they share",          {100, 0, 700, 90},     10,    60,  100,  15},
    {"one gauge in the middle",                    {100, 0, 700, 90},      1,    90,  355,   0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<RECT> cells = GUI_IntelInputs::CellsFor(c.row, c.count);
    ASSERT_EQ(cells.size(), static_cast<size_t>(c.count));
    for (int32_t i = 0; i < c.count; ++i)
      EXPECT_RECT(cells[static_cast<size_t>(i)],
                  {c.left + i * c.side, c.top, c.left + (i + 1) * c.side, c.top + c.side});
  }
  EXPECT_TRUE(GUI_IntelInputs::CellsFor({100, 0, 700, 90}, 0).empty()) << "no policy, no gauge";
  EXPECT_TRUE(GUI_IntelInputs::PoliciesFeeding(nullptr).empty());
}

TEST_F(IntelTextsTest, TheServicesEffectivenessIsAWordOfItsSection) {
  const std::string head = std::string(GTranslation::GetString("INTEL_EFFECTIVENESS")) + " ";
  ASSERT_NE(head, "INTEL_EFFECTIVENESS ");
  // clang-format off
  const struct { float security; int32_t entry; } kCases[] = {
    {-0.5f, 0}, {0.0f, 0}, {0.19f, 0}, {0.2f, 1}, {0.5f, 2}, {0.79f, 3}, {0.99f, 4}, {1.0f, 4},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.security);
    // The middle of the entry's fifth of the range names it.
    const std::string word = GTranslation::GetValueName((static_cast<float>(c.entry) + 0.5f) / 5.0f,
                                                        GUI_Intel::kSecuritySection);
    EXPECT_FALSE(word.empty());
    EXPECT_EQ(GUI_Intel::EffectivenessLine(c.security), head + word);
  }
}

}  // namespace
