// Where the mission browser puts its panel, strip, icons and details, and
// which statistics pairs its details panel has room for, without a window.
#include <gtest/gtest.h>

#include <vector>

#include "GUI_MissionBrowser.h"
#include "GUI_MissionDetails.h"

namespace {

void ExpectRect(const RECT& actual, const RECT& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

}  // namespace

// The panel is 1024 x 740 about the centre; the strip 185 px tall at its
// foot, 25 px in; the details above it; icons and the bar 20 px inside the
// strip's sides, the bar 30 px tall and 20 px above the strip's bottom.
TEST(MissionBrowserLayout, ThePanelStripAndDetailsStandAboutTheCentre) {
  using Layout = GUI_MissionBrowser::Layout;
  // clang-format off
  const struct { int32_t width, height; Layout expect; } kCases[] = {
    //              panel                     strip                    details                  clip                     scroll bar
    {1024,  768, {{  0,  14, 1024, 754}, { 25, 544,  999, 729}, { 25, 39,  999, 519}, { 45, 544,  979, 729}, { 45, 679,  979, 709}}},
    {1920, 1080, {{448, 170, 1472, 910}, {473, 700, 1447, 885}, {473, 195, 1447, 675}, {493, 700, 1427, 885}, {493, 835, 1427, 865}}},
    // An odd size halves downwards.
    {1365,  767, {{170,  13, 1194, 753}, {195, 543, 1169, 728}, {195, 38, 1169, 518}, {215, 543, 1149, 728}, {215, 678, 1149, 708}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.width);
    const Layout at = GUI_MissionBrowser::LayoutFor(c.width, c.height);
    ExpectRect(at.panel, c.expect.panel);
    ExpectRect(at.strip, c.expect.strip);
    ExpectRect(at.details, c.expect.details);
    ExpectRect(at.clip, c.expect.clip);
    ExpectRect(at.scrollBar, c.expect.scrollBar);
  }
}

// Icons step 160 px (the strip's height less 25), each 140 x 110 with 20 px
// between: the standard strip holds five whole and the clipped left part of
// a sixth, however many follow.
TEST(MissionBrowserLayout, TheStandardStripHoldsFiveIconsWhole) {
  const RECT strip = GUI_MissionBrowser::LayoutFor(1024, 768).strip;
  // clang-format off
  const struct { int32_t shown, fullyVisible; RECT first, last; } kCases[] = {
    //  shown whole  first icon             last icon
    {0,     0,     {0, 0, 0, 0},          {0, 0, 0, 0}},
    {3,     3,     {65, 564, 205, 674},   {385, 564, 525, 674}},
    {5,     5,     {65, 564, 205, 674},   {705, 564, 845, 674}},
    {6,     5,     {65, 564, 205, 674},   {865, 564, 1005, 674}},
    {9,     5,     {65, 564, 205, 674},   {1345, 564, 1485, 674}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    const GUI_MissionBrowser::IconPlaces at = GUI_MissionBrowser::PlaceIcons(strip, c.shown);
    EXPECT_EQ(at.fullyVisible, c.fullyVisible);
    ASSERT_EQ(static_cast<int32_t>(at.places.size()), c.shown);
    if (c.shown == 0) continue;
    ExpectRect(at.places.front(), c.first);
    ExpectRect(at.places.back(), c.last);
    for (const RECT& r : at.places) {
      EXPECT_EQ(r.right - r.left, 140);
      EXPECT_EQ(r.bottom - r.top, 110);
    }
  }
  // The sixth starts inside the clip and runs past its right edge.
  const RECT clip = GUI_MissionBrowser::LayoutFor(1024, 768).clip;
  const RECT sixth = GUI_MissionBrowser::PlaceIcons(strip, 6).places[5];
  EXPECT_LT(sixth.left, clip.right);
  EXPECT_GT(sixth.right, clip.right);
}

// Inside the details panel: the 260-px picture at its lower left, the
// statistics beside it, the description from under the name down to the
// picture, Play at the lower right and the cross at the upper right.
TEST(MissionBrowserLayout, TheDetailsPanelPlacesItsParts) {
  const RECT panel = GUI_MissionBrowser::LayoutFor(1024, 768).details;
  const GUI_MissionDetails::Layout at = GUI_MissionDetails::LayoutFor(panel);
  ExpectRect(at.picture, {45, 239, 305, 499});
  ExpectRect(at.stats, {315, 239, 989, 499});
  ExpectRect(at.description, {45, 114, 959, 239});
  ExpectRect(at.play, {739, 469, 979, 499});
  ExpectRect(at.close, {925, 49, 989, 113});
}

// The pairs start 3 px above the statistics' top and follow one another by
// the taller text of each; a pair is drawn only while it starts above the
// rectangle's bottom, and the first always is.
TEST(MissionBrowserLayout, StatisticsStopWhereTheyPassTheirRectangle) {
  const RECT stats = {0, 100, 400, 200};
  // clang-format off
  const struct { const char* what; std::vector<float> heights; std::vector<float> tops; } kCases[] = {
    {"no statistics",                       {},                   {}},
    {"three short pairs all fit",           {20, 20, 20},         {97, 117, 137}},
    {"the fourth would start below",        {40, 40, 40, 40},     {97, 137, 177}},
    {"one ending on the bottom ends them",  {50, 53, 10},         {97, 147}},
    {"a tall first pair is still drawn",    {500, 10},            {97}},
    {"a pair starting a pixel above shows", {50, 52, 10, 10},     {97, 147, 199}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GUI_MissionDetails::StatTops(c.heights, stats), c.tops);
  }
}
