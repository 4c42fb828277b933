// The speech reception's rules that need no window: the crowd's mix for a
// worm height, the volume's ramp, the chart's scale and labels, and the
// figures of the effects panel's strips.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "GUI_SpeechEffects.h"
#include "GUI_SpeechProgress.h"
#include "GUI_SpeechWorm.h"

namespace {

using R = GUI_SpeechProgress;

// The rows fit one rule: applause is 1 - 2|h| floored at 0, while cheering takes h above zero and
// booing takes -h below it, capped at 1. At 0.25 that gives 1 - 0.5 = 0.5 applause and 0.25 cheer;
// from |h| = 0.5 on, the applause is gone.
TEST(SpeechCrowdTest, TheMixFollowsTheWormsHeight) {
  // NaN fails ordered comparisons, so a clamp built on them can let it through; its row expects
  // the same mix as height 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // clang-format off
  const struct { const char* what; float h; float boo, applause, cheer; } kCases[] = {
    //                                                  h       boo    applause cheer
    {"a neutral crowd applauds",                       0.0f,   0.0f,  1.0f,    0.0f},
    {"approval trades applause for cheers",            0.25f,  0.0f,  0.5f,    0.25f},
    {"strong approval is all cheering",                0.8f,   0.0f,  0.0f,    0.8f},
    {"disapproval adds booing and takes applause",     -0.25f, 0.25f, 0.5f,    0.0f},
    {"the worm's lowest reach boos without applause",  -0.83f, 0.83f, 0.0f,    0.0f},
    {"beyond the range the volumes stay within 0..1",  -2.0f,  1.0f,  0.0f,    0.0f},
    {"no NaN reaches the mix: plain applause",         nan,    0.0f,  1.0f,    0.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const R::Mix mix = R::TargetsFor(c.h);
    EXPECT_FLOAT_EQ(mix.volume[R::CROWD_BOO], c.boo);
    EXPECT_FLOAT_EQ(mix.volume[R::CROWD_APPLAUSE], c.applause);
    EXPECT_FLOAT_EQ(mix.volume[R::CROWD_CHEER], c.cheer);
  }
}

TEST(SpeechCrowdTest, AVolumeRampsAStepAFrameAndStopsAtItsTarget) {
  float v = 0.0f;
  int32_t frames = 0;
  // The exact comparison needs the ramp to land on 1.0f itself; the cap of 1000 ends the loop if
  // it never does.
  while (v != 1.0f && frames < 1000) {
    v = R::RampToward(v, 1.0f);
    ++frames;
  }
  // The step is 0.01, which a float can't hold exactly, so rounding built up over the climb must
  // not cost a 101st frame.
  EXPECT_EQ(frames, 100) << "a full swell takes 100 frames";
  // The gap of 0.005 is smaller than a step, so the volume lands on the target instead of reaching
  // 0.51.
  EXPECT_FLOAT_EQ(R::RampToward(0.5f, 0.505f), 0.505f) << "never past the target";
  // Falling uses the same step as rising: one call covers 0.01 of the 0.3 gap.
  EXPECT_FLOAT_EQ(R::RampToward(0.5f, 0.2f), 0.49f);
  EXPECT_FLOAT_EQ(R::RampToward(0.2f, 0.2f), 0.2f);
}

TEST(SpeechWormTest, TheScaleAndLabelsComeFromTheLargestPoint) {
  // clang-format off
  const struct { const char* what; float largest; float scale; const char* top; const char* bottom; } kCases[] = {
    //                                                 largest  scale          top     bottom
    {"both labels read the same number",              0.05f,   1.0f / 0.06f,  "+6%",  "-6%"},
    {"a speech that changed nothing but its jitter",  0.02f,   1.0f / 0.024f, "+2%",  "-2%"},
    {"a large change",                                0.5f,    1.0f / 0.6f,   "+60%", "-60%"},
    {"nothing on the chart: the worm stays level",    0.0f,    0.0f,          "0%",   "0%"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A largest point of 0 must give a scale of 0, since dividing by it would give infinity, and
    // infinity times a height of 0 is NaN.
    const float scale = GUI_SpeechWorm::ScaleFor(c.largest);
    EXPECT_FLOAT_EQ(scale, c.scale);
    EXPECT_FALSE(std::isnan(scale));
    // Labels are whole percents of the edge, so 0.02 * 1.2 = 0.024 reads 2%, and zero carries no
    // sign.
    EXPECT_EQ(GUI_SpeechWorm::TopLabelFor(c.largest), c.top);
    EXPECT_EQ(GUI_SpeechWorm::BottomLabelFor(c.largest), c.bottom);
  }
}

TEST(SpeechEffectsTest, AStripsFigureCarriesItsSign) {
  // clang-format off
  const struct { const char* what; float factor, effect; const char* text; } kCases[] = {
    //                                          factor  effect  text
    {"a gain of 3 at 0.01",                     0.01f,  3.0f,   "+3.00%"},
    {"a loss of 2 at 0.01",                     0.01f,  -2.0f,  "-2.00%"},
    {"the shipped factor on a gain of 1",       0.05f,  1.0f,   "+5.00%"},
    {"a zero (never listed) reads as zero",     0.01f,  0.0f,   "0.00%"},
    {"a loss too small to show reads as zero",  0.01f,  -0.0004f, "0.00%"},
    {"so does a gain too small to show",        0.01f,  0.0004f,  "0.00%"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The product is a fraction shown as a percentage with two decimals: 0.05 * 1 reads +5.00%.
    // The sign follows the rounded figure, so -0.0004%, which rounds to zero, must not read
    // -0.00%.
    EXPECT_EQ(GUI_SpeechEffect::ValueTextFor(c.factor * c.effect), c.text);
  }
}

}  // namespace
