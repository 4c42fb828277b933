// The perceptions' screens without a window: what a perception's bar shows
// for a value (text, colour, fill), its slide on a clock the test moves, and
// the heights of the inputs dialog and of the spin dialog for the rows they
// hold on a given screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GUI_PerceptionInputs.h"
#include "GUI_PerceptionValue.h"
#include "GUI_SpinDialog.h"
#include "PlatformCore.h"
#include "TestSupport.h"

namespace {

using Bar = GUI_PerceptionValue;
constexpr uint32_t kGreen = Bar::kGreen;
constexpr uint32_t kRed = Bar::kRed;
constexpr uint32_t kGrey = Bar::kGrey;

TEST(PerceptionValueTest, AValueShowsItsDistanceFromNeutralInTextColourAndFill) {
  // A trough 400 px wide: its centre at 300, a half of 200.
  const RECT trough = {100, 12, 500, 27};
  // clang-format off
  const struct { float value; const char* text; uint32_t colour; int32_t left, right; } kCases[] = {
    // value  text     colour   fill left right
    {0.62f,   "+12%",  kGreen,  300,  324},
    {0.4f,    "-10%",  kRed,    280,  300},
    // Neutral reads as a plain grey zero, with nothing filled.
    {0.5f,    "0%",    kGrey,   300,  300},
    // So does what rounds to it: a loss too small to show is no "-0%".
    {0.496f,  "0%",    kGrey,   299,  300},
    {0.504f,  "0%",    kGrey,   300,  300},
    // The extremes fill half of their side: a quarter of the trough.
    {0.0f,    "-50%",  kRed,    200,  300},
    {1.0f,    "+50%",  kGreen,  300,  400},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Bar::ValueText(c.value), c.text);
    EXPECT_EQ(Bar::ColourFor(c.value), c.colour);
    const RECT fill = Bar::FillFor(trough, c.value);
    EXPECT_EQ(fill.left, c.left);
    EXPECT_EQ(fill.right, c.right);
    EXPECT_EQ(fill.top, trough.top);
    EXPECT_EQ(fill.bottom, trough.bottom);
  }
}

TEST(PerceptionValueTest, ABarShowsTheValueItIsGivenAndLaysItsFillOverItsTrough) {
  Bar bar(nullptr);
  bar.SetPosition(0.0f, 0.0f, 580.0f, 35.0f);
  bar.Initialise(0.4f);
  EXPECT_EQ(bar.ValueString, "-10%");
  EXPECT_EQ(bar.FillColour, kRed);
  // The trough leaves 90 px each side for the text, 12 above and 8 below.
  EXPECT_EQ(bar.BarRect.left, 90);
  EXPECT_EQ(bar.BarRect.right, 490);
  EXPECT_EQ(bar.BarRect.top, 12);
  EXPECT_EQ(bar.BarRect.bottom, 27);
  EXPECT_EQ(bar.FillRect.left, 270);
  EXPECT_EQ(bar.FillRect.right, 290);
  // The centre mark is 2 px wide and reaches 4 px past the trough.
  EXPECT_EQ(bar.CentreRect.left, 289);
  EXPECT_EQ(bar.CentreRect.right, 291);
  EXPECT_EQ(bar.CentreRect.top, 8);
  EXPECT_EQ(bar.CentreRect.bottom, 31);
  // Refresh without a perception leaves the value alone.
  bar.Refresh();
  EXPECT_EQ(bar.ValueString, "-10%");
}

TEST(PerceptionValueTest, AChangeSlidesLinearlyOverTwoSecondsAndTurnsGreenHalfWay) {
  testsupport::HandClock clock;
  SetClockSource(&clock);
  Bar bar(nullptr);
  bar.SetPosition(0.0f, 0.0f, 580.0f, 35.0f);
  bar.Initialise(0.55f);
  bar.ShowChange(0.45f, 0.55f);
  // clang-format off
  const struct { double advanceMs; const char* text; uint32_t colour; bool animating; } kSteps[] = {
    // advance  text    colour  still sliding
    {0.0,       "-5%",  kRed,   true},
    {400.0,     "-3%",  kRed,   true},
    {599.0,     "0%",   kGrey,  true},
    {1.0,       "0%",   kGrey,  true},
    {400.0,     "+2%",  kGreen, true},
    {600.0,     "+5%",  kGreen, false},
    // Done: it stays on the end value.
    {3000.0,    "+5%",  kGreen, false},
  };
  // clang-format on
  double at = 0.0;
  for (const auto& s : kSteps) {
    clock.AdvanceMs(s.advanceMs);
    at += s.advanceMs;
    SCOPED_TRACE(at);
    if (bar.BAnimating) bar.UpdateChange();
    EXPECT_EQ(bar.ValueString, s.text);
    EXPECT_EQ(bar.FillColour, s.colour);
    EXPECT_EQ(bar.BAnimating, s.animating);
  }
  SetClockSource(nullptr);
}

TEST(PerceptionInputsLayoutTest, TheDialogGrowsARowForEachCountedInputBeyondThree) {
  // clang-format off
  const struct { int32_t counted, screen, height; } kCases[] = {
    // inputs screen height
    {0,       768,   600},
    {3,       768,   600},
    {4,       768,   632},
    {5,       768,   664},
    {6,       768,   696},
    {7,       768,   728},
    // Ten grow 600, 632, 664, 696, 728 and stop at the screen less 40.
    {10,      768,   728},
    {10,      1080,  824},
    // A screen that leaves no room keeps the base height.
    {10,      600,   600},
    // The last row may reach up to 31 px past the line (697 here): kept as
    // designed, the dialog still fits the screen.
    {10,      737,   728},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.counted << " inputs on " << c.screen);
    EXPECT_EQ(GUI_PerceptionInputs::HeightFor(c.counted, c.screen), c.height);
  }
  EXPECT_EQ(GUI_PerceptionInputs::CountInputs(nullptr), 0);
}

TEST(SpinDialogLayoutTest, TheDialogHoldsWholeRowsThatFitTheScreen) {
  // clang-format off
  const struct { int32_t rows, screen, height; } kCases[] = {
    // rows screen height
    // No stunt still leaves one row's room under the description.
    {0,     768,   392},
    {1,     768,   392},
    {2,     768,   622},
    // A third would need 852 > 728: two show, the rest scrolls.
    {3,     768,   622},
    {10,    1080,  852},
    // Not even one row fits: the margins alone.
    {1,     400,   162},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows on " << c.screen);
    EXPECT_EQ(GUI_SpinDialog::HeightFor(c.rows, c.screen), c.height);
  }
}

}  // namespace
