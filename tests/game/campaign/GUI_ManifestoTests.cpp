// The manifesto's rules that need no window: what a card promises and how
// its frame is tinted, the pledge-made dialog's size and its rows' bars and
// figures through the animation, and the pledge panel's tint around the
// election a pledge was made for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GUI_Elect_PledgeMade.h"
#include "GUI_ManifestoPledge.h"
#include "GUI_PledgeDetails.h"
#include "GUI_PledgeEffect.h"
#include "SIM_ManifestoPledge.h"

namespace {

bool Same(const LibColor& a, const LibColor& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(PledgeEffectRow, BarsAndFiguresFollowTheAnimation) {
  // A 780-px row: its track runs from 170 to 690 (mid 430, half 260).
  const RECT row = {0, 0, 780, 35};
  struct Given {
    float start, target;
    double ms;
  };
  struct Expect {
    const char* text;
    uint32_t colour;
    int32_t barLeft, barRight;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    {"a loss ends red, left of the centre", {0.0f, -0.08f, 2500.0}, {"-8%", GUI_PledgeEffect::kLossColour, 430 - 20, 430}},
    {"halfway to a gain of a tenth",        {0.0f,  0.1f,  1000.0}, {"+5%", GUI_PledgeEffect::kGainColour, 430, 430 + 13}},
    {"nothing to show is a grey zero",      {0.0f,  0.0f,  2000.0}, {"0%",  GUI_PledgeEffect::kEvenColour, 430, 430}},
    {"before the first frame",              {0.0f, -0.5f,     0.0}, {"0%",  GUI_PledgeEffect::kEvenColour, 430, 430}},
    {"a loss too small to show is no loss", {0.0f, -0.004f, 2500.0}, {"0%",  GUI_PledgeEffect::kEvenColour, 429, 430}},
    {"nor a gain too small to show",        {0.0f,  0.004f, 2500.0}, {"0%",  GUI_PledgeEffect::kEvenColour, 430, 431}},
    {"a full gain reaches the track's end", {0.0f,  1.0f,  9000.0}, {"+100%", GUI_PledgeEffect::kGainColour, 430, 690}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const float current = GUI_PledgeEffect::ValueAt(c.given.start, c.given.target, c.given.ms);
    EXPECT_EQ(GUI_PledgeEffect::ValueText(current), c.expect.text);
    EXPECT_EQ(GUI_PledgeEffect::ColourFor(current), c.expect.colour);
    const GUI_PledgeEffect::Geometry g = GUI_PledgeEffect::GeometryFor(row, current);
    EXPECT_EQ(g.track.left, 170);
    EXPECT_EQ(g.track.right, 690);
    EXPECT_EQ(g.bar.left, c.expect.barLeft);
    EXPECT_EQ(g.bar.right, c.expect.barRight);
    EXPECT_EQ(g.centre.left, 429);
    EXPECT_EQ(g.centre.right, 431);
  }
}

TEST(PledgeMadeDialog, HeightGrowsByARowPerGroup) {
  EXPECT_EQ(GUI_Elect_PledgeMade::HeightFor(0), 217);
  EXPECT_EQ(GUI_Elect_PledgeMade::HeightFor(4), 217 + 4 * 35);
}

TEST(PledgeDetailsPanel, TintTurnsOnceTheElectionHasPassed) {
  // clang-format off
  const struct { const char* what; int32_t turns, term; bool met; LibColor tint; } kCases[] = {
    {"made one turn before: 17 of 16",    17, 16, false, GUI_PledgeDetails::kWhite},
    {"still ahead, kept or not",          17, 16, true,  GUI_PledgeDetails::kWhite},
    {"16 left and kept",                  16, 16, true,  GUI_PledgeDetails::kKept},
    {"16 left and broken",                16, 16, false, GUI_PledgeDetails::kBroken},
    {"the last turn, kept",                1, 16, true,  GUI_PledgeDetails::kKept},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Same(GUI_PledgeDetails::TintFor(c.turns, c.term, c.met), c.tint));
  }
}

TEST(ManifestoCard, FrameTintByStatusTurnsAndStanding) {
  using P = SIM_ManifestoPledge;
  // clang-format off
  const struct { const char* what; int32_t status, turns; bool met; LibColor tint; } kCases[] = {
    {"offered",                     P::STATUS_OFFERED, 0,  false, GUI_ManifestoPledge::kPlainTint},
    {"made, election still ahead",  P::STATUS_MADE,    17, false, GUI_ManifestoPledge::kPlainTint},
    {"made, election passed, kept", P::STATUS_MADE,    16, true,  GUI_ManifestoPledge::kKeptTint},
    {"made, election passed, not",  P::STATUS_MADE,    16, false, GUI_ManifestoPledge::kBrokenTint},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Same(GUI_ManifestoPledge::FrameTintFor(c.status, c.turns, 16, c.met), c.tint));
  }
}

// A raise or a cut names the value it promises, not its amount: a made
// pledge its own, an offered one the value making it would promise from
// the target's value now (here, with no target, nothing). Without a string
// table a key reads as itself.
TEST(ManifestoCard, PledgeTextByType) {
  using P = SIM_ManifestoPledge;
  // clang-format off
  const struct { int32_t type; int32_t status; float amount, promised; const char* text; } kCases[] = {
    //  type               status             amount   promised  text
    {P::PLEDGE_DONT_LOWER, P::STATUS_MADE,     0.0f,   0.4f,     "ELECT_PLEDGE_DONOTLOWER"},
    {P::PLEDGE_DONT_RAISE, P::STATUS_MADE,     0.0f,   0.4f,     "ELECT_PLEDGE_DONOTRAISE"},
    {P::PLEDGE_LOWER,      P::STATUS_MADE,    -0.5f,   0.15f,    "ELECT_PLEDGE_CUT 15%"},
    {P::PLEDGE_RAISE,      P::STATUS_MADE,     0.25f,  0.519f,   "ELECT_PLEDGE_RAISE 52%"},
    {P::PLEDGE_LOWER,      P::STATUS_OFFERED, -0.5f,   0.15f,    "ELECT_PLEDGE_CUT 0%"},
    {P::PLEDGE_NONE,       P::STATUS_MADE,     0.5f,   0.4f,     ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    P pledge;
    pledge.SetType(c.type);
    pledge.SetStatus(c.status);
    pledge.SetAmount(c.amount);
    pledge.SetTargetValue(c.promised);
    EXPECT_EQ(GUI_ManifestoPledge::PledgeText(pledge, nullptr), c.text);
  }
}

}  // namespace
