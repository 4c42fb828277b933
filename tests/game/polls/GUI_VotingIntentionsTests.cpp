// The voting intentions without a window on screen: where the window and
// its parts lie, centred on screens of several sizes; the share lines with
// two decimals whatever the desktop's locale; the twenty points of the
// chart, newest on the right and one half on the red line, every share held
// inside the chart; and the window's texts in the game's string table.
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "GTranslation.h"
#include "GUI_VotingIntentions.h"
#include "RectExpect.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "Utils.h"

namespace {

using W = GUI_VotingIntentions;
using Shares = std::array<float, W::kHistoryPoints>;

// A flat history puts all points at one height, so a test can check each of them against a single
// expected y.
Shares AllAt(float share) {
  Shares shares;
  shares.fill(share);
  return shares;
}

// --- Layout -------------------------------------------------------------------------

TEST(VotingIntentionsLayoutTest, TheWindowIsCentredAndItsPartsKeepTheirPlaces) {
  // clang-format off
  const struct { int32_t width, height; RECT window; } kCases[] = {
    //                 screen       window
    {1920, 1080, {635, 235, 1285, 845}},
    {1024,  768, {187,  79,  837, 689}},
    {1281,  801, {315,  95,  965, 705}},  // halves in whole pixels
    { 640,  600, { -5,  -5,  645, 605}},  // a screen smaller than the window
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // The window is 650 by 610 pixels on each of these screens, so every part sits at a fixed
    // offset from its edges. On 1920 x 1080, 960 - 325 gives left 635 and 540 - 305 gives top 235.
    const W::Layout l = W::LayoutFor(c.width, c.height);
    const RECT& w = c.window;
    EXPECT_RECT(l.window, w);
    EXPECT_RECT(l.close, {w.right - 74, w.top + 10, w.right - 10, w.top + 74});
    // The button is 300 pixels wide around the window's middle. In the 640-pixel case that middle
    // is (-5 + 645) / 2 = 320, so the button spans 170 to 470.
    EXPECT_RECT(l.polls, {(w.left + w.right) / 2 - 150, w.bottom - 55, (w.left + w.right) / 2 + 150,
                          w.bottom - 25});
    EXPECT_RECT(l.description, {w.left + 20, w.top + 84, w.right - 20, w.top + 190});
    EXPECT_EQ(l.linesTop, w.top + 206);
    EXPECT_EQ(l.linesLeft, w.left + 30);
    EXPECT_EQ(l.linesRight, w.right - 30);
    // The chart fills the room between the lines and the button.
    EXPECT_RECT(l.chart, {w.left + 30, w.top + 230, w.right - 30, w.bottom - 72});
    // The line must halve the chart. The chart runs from top + 230 to bottom - 72, which is top +
    // 538, so it is 308 high and its middle lies at 230 + 154 = 384. Moving either chart edge
    // moves this figure too.
    EXPECT_EQ(l.halfLineY, w.top + 384);
    EXPECT_GT(l.chart.top, l.linesTop);
    EXPECT_LT(l.chart.bottom, l.polls.top);
  }
}

// --- The share lines ------------------------------------------------------------------

TEST(VotingIntentionsTextTest, ASharePrintsWithTwoDecimalsInTheCLocale) {
  // clang-format off
  const struct { float share; const char* line; } kCases[] = {
    {0.4567f,  "Backing us now: 45.67%"},
    {0.5f,     "Backing us now: 50.00%"},
    {0.0f,     "Backing us now: 0.00%"},
    {1.0f,     "Backing us now: 100.00%"},
    {0.99999f, "Backing us now: 100.00%"},  // rounded to two decimals
    {0.00004f, "Backing us now: 0.00%"},
    {std::numeric_limits<float>::quiet_NaN(), "Backing us now: 0.00%"},  // no share: none
  };
  // clang-format on
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // setlocale returns null when the German locale is not installed. The cases then still run under
  // the locale already set, and the flag only adds a hint to a failure message.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(W::ShareLine("Backing us now", c.share), c.line)
        << (comma ? "under a decimal comma" : "");
  }
  // The locale belongs to the whole process, so it is put back for later tests. The checks above
  // are non-fatal, so a failed one still reaches this line.
  std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(VotingIntentionsTextTest, AnOverlongLabelIsCutBetweenCharacters) {
  std::string label;
  // This makes 600 bytes. With characters of equal size, an odd length alone would betray a split
  // one.
  for (int i = 0; i < 300; ++i) label += "\xc3\xa9";  // two bytes each
  const std::string line = W::ShareLine(label, 0.25f);
  EXPECT_LT(line.size(), W::kLineBytes);
  EXPECT_EQ(line.size() % 2, 0u) << "no half of a character is left";
  EXPECT_EQ(Utf8CutBytes(line, line.size()), line.size());
  // The line must equal the label's own first bytes, so an overlong label pushes out the colon and
  // the figure as well.
  EXPECT_EQ(line.compare(0, line.size(), label, 0, line.size()), 0);
}

// --- The chart's points ------------------------------------------------------------

TEST(VotingIntentionsChartTest, TheNewestTurnIsOnTheRightAndTheOldestOnTheLeft) {
  const W::Layout l = W::LayoutFor(1920, 1080);
  const RECT& chart = l.chart;
  Shares shares;
  // The shares rise from 0 at index 0, the newest turn, to 0.95 at index 19, so points in reversed
  // order would show in y as well as in x.
  for (int32_t i = 0; i < W::kHistoryPoints; ++i) shares[i] = 0.05f * static_cast<float>(i);
  const auto points = W::PointsFor(chart, shares);
  EXPECT_EQ(points.front().x, static_cast<float>(chart.right));
  // Adding up nineteen rounded steps could end slightly left of the chart, so the last x has to
  // match the edge exactly and not merely come near it.
  EXPECT_EQ(points.back().x, static_cast<float>(chart.left)) << "exactly, not a rounding outside";
  const float step = static_cast<float>(chart.right - chart.left) / 19.0f;
  for (int32_t i = 0; i < W::kHistoryPoints; ++i) {
    SCOPED_TRACE(i);
    // The step here is 590 / 19, about 31.05 pixels, which a float cannot hold exactly, hence the
    // tolerance for the points.
    EXPECT_NEAR(points[i].x, static_cast<float>(chart.right) - step * static_cast<float>(i), 1e-3f);
    if (i > 0) {
      EXPECT_LT(points[i].x, points[i - 1].x) << "older turns further left";
    }
    // Screen y grows downwards, so a share is subtracted from the bottom. At index 10 the share is
    // 0.5 and y is 773 - 154 = 619.
    EXPECT_NEAR(
        points[i].y,
        static_cast<float>(chart.bottom) - static_cast<float>(chart.bottom - chart.top) * shares[i],
        1e-3f);
  }
}

TEST(VotingIntentionsChartTest, AShareOfOneHalfLiesOnTheRedLineAndEveryShareInsideTheChart) {
  // NaN compares false with both bounds, so an ordinary clamp can let it through. It needs a rule
  // of its own, which here counts it as no share.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // clang-format off
  const struct { const char* what; float share; float above; } kCases[] = {
    //                                          share   pixels above the chart's bottom
    {"one half: on the red line",               0.5f,   154.0f},
    {"nobody: the bottom edge",                 0.0f,   0.0f},
    {"everybody: the top edge",                 1.0f,   308.0f},
    {"more than everybody: held at the top",    1.3f,   308.0f},
    {"below nothing: held at the bottom",      -0.2f,   0.0f},
    {"no share: the bottom",                    nan,    0.0f},
    {"an infinite share: held at the top",      inf,    308.0f},
  };
  // clang-format on
  for (const auto& screen : {POINT{1920, 1080}, POINT{1024, 768}, POINT{1281, 801}}) {
    // The chart is 308 pixels high on all three screens, so one table of heights serves them all.
    const W::Layout l = W::LayoutFor(screen.x, screen.y);
    const RECT& chart = l.chart;
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(screen.x));
      const auto points = W::PointsFor(chart, AllAt(c.share));
      for (const V2& p : points) {
        // The expected heights are whole pixels that a float holds exactly, so equality is asked
        // for without a tolerance.
        EXPECT_EQ(p.y, static_cast<float>(chart.bottom) - c.above);
        EXPECT_GE(p.x, static_cast<float>(chart.left));
        EXPECT_LE(p.x, static_cast<float>(chart.right));
      }
      if (c.share == 0.5f) {
        // One point is enough, as the loop has just shown that all share the same y. On 1920 x
        // 1080 both sides are 235 + 384 = 619.
        EXPECT_EQ(points[0].y, static_cast<float>(l.halfLineY));
      }
    }
  }
}

// --- Texts -----------------------------------------------------------------------------

class VotingIntentionsStringsTest : public ::testing::Test {
 protected:
  // The string table is reached through static calls, so it is closed before and after the test to
  // keep its state from passing between tests.
  void SetUp() override { GTranslation::Close(); }
  void TearDown() override { GTranslation::Close(); }
  // As a member it is built before SetUp and destroyed after TearDown, so the lookups and both
  // Close calls run while it is in place.
  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
};

TEST_F(VotingIntentionsStringsTest, EveryTextOfTheWindowIsInTheStringTable) {
  for (const char* key :
       {W::kTitleKey, W::kDescriptionKey, W::kCurrentKey, W::kPeakKey, W::kPollsKey}) {
    SCOPED_TRACE(key);
    const std::string text = GTranslation::GetString(key);
    EXPECT_FALSE(text.empty());
    // Searching for the key is stricter than comparing with it, as a text that merely wraps the
    // key in other characters fails too.
    EXPECT_EQ(text.find(key), std::string::npos) << "a text of its own, not the key";
  }
}

}  // namespace
