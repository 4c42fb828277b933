// The fundraising tab's layout and the donor cards' rules without a window:
// where the chart and the donors' panel go, the 2 x 2 grid of the four
// slots, a card's face, rows and bars, the bars' colours against the quit
// limit read from the tuning, the happiness bar measured from the quit
// limit (no division by zero when the limit leaves no room), the bars'
// growth over their first second and the formatted values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "GDebugEngine.h"
#include "GUI_Donors.h"
#include "GUI_ElectFundraisingTab.h"
#include "RectExpect.h"
#include "SIM_Fundraising.h"
#include "SIM_SimulationConfig.h"
#include "TestSupport.h"

namespace {

using Card = GUI_Donor;

// The campaign dialog's panel at its default size (968 x 638) and what the
// tab makes of it.
constexpr RECT kTab = {16, 100, 984, 738};
constexpr RECT kDonorsPanel = {32, 430, 968, 722};
// The first card of that panel.
constexpr RECT kFirstCard = {50, 478, 500, 596};

// Tuning where a donor may quit below a quarter's happiness, in a working
// folder of the test's own.
class DonorCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    ASSERT_TRUE(testsupport::WriteFile(root_ / SIM_SimulationConfig::kFileName,
                                       "[config]\nDONOR_QUIT_LIMIT = 0.25\n"));
    working_ = std::make_unique<testsupport::ScopedWorkingDir>(root_.Path());
    SIM_GetSimConfig()->Reset();
  }
  void TearDown() override {
    working_.reset();
    SIM_GetSimConfig()->Reset();
    GetDebug()->Shutdown();
  }

  testsupport::TempDir logs_;
  testsupport::TempDir root_;
  std::unique_ptr<testsupport::ScopedWorkingDir> working_;
};

TEST_F(DonorCardTest, TheTabGivesTheChartTheTopAndTheDonorsTheLowest292Pixels) {
  const GUI_ElectFundraisingTab::Layout l = GUI_ElectFundraisingTab::LayoutFor(kTab);
  EXPECT_RECT(l.inner, (RECT{24, 108, 976, 730}));
  EXPECT_RECT(l.chart, (RECT{32, 116, 968, 430}));
  EXPECT_RECT(l.donors, kDonorsPanel);
  EXPECT_EQ(l.donors.bottom - l.donors.top, 292);
  EXPECT_EQ(l.donors.top, l.chart.bottom) << "the donors start where the chart ends";
}

TEST_F(DonorCardTest, TheFourSlotsFillATwoByTwoGridInSlotOrderWithoutGaps) {
  // clang-format off
  const struct { const char* what; RECT panel; RECT inner; int32_t w, h; } kCases[] = {
    //                                     panel                  inner                    w    h
    {"the dialog's default size",         kDonorsPanel,          {40, 438, 960, 714},     450, 118},
    {"odd room is left over at the ends", {0, 0, 937, 293},      {8, 8, 929, 285},        450, 118},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const GUI_Donors::Layout l = GUI_Donors::LayoutFor(c.panel);
    EXPECT_RECT(l.inner, c.inner);
    const int32_t left = c.inner.left + 10;
    const int32_t top = c.inner.top + 40;
    const RECT expected[GUI_Donors::kSlots] = {
        {left, top, left + c.w, top + c.h},
        {left + c.w, top, left + 2 * c.w, top + c.h},
        {left, top + c.h, left + c.w, top + 2 * c.h},
        {left + c.w, top + c.h, left + 2 * c.w, top + 2 * c.h},
    };
    for (int32_t slot = 0; slot < GUI_Donors::kSlots; ++slot) {
      SCOPED_TRACE(slot);
      EXPECT_RECT(l.cards[slot], expected[slot]);
    }
  }
  EXPECT_RECT(GUI_Donors::LayoutFor(kDonorsPanel).cards[0], kFirstCard);
}

TEST_F(DonorCardTest, ACardPlacesItsFaceLabelsRowsAndBarsAndAnEmptySlotOnlyItsOutline) {
  ASSERT_FLOAT_EQ(SIM_Fundraising::GetQuitLimit(), 0.25f);
  const Card::Layout l = Card::LayoutFor(kFirstCard, true, 0.5f, 0.45f, 0.25f);
  EXPECT_RECT(l.inner, (RECT{54, 482, 496, 592}));
  // A square 10 px shorter than the card's inside, 5 px in from its left.
  EXPECT_RECT(l.portrait, (RECT{59, 487, 159, 587}));
  EXPECT_EQ(l.labelX, 164);
  EXPECT_EQ(l.valueX, 327);
  EXPECT_EQ(l.barLength, 164);
  EXPECT_RECT(l.rows[0], (RECT{327, 508, 496, 528}));
  EXPECT_RECT(l.rows[1], (RECT{327, 528, 496, 548}));
  // Generosity 0.5: half the length.
  EXPECT_RECT(l.generosity, (RECT{327, 549, 327 + 82, 567}));
  // Happiness 0.45 at a quit limit of 0.25: 0.2 / 0.75 of the length.
  EXPECT_RECT(l.happiness, (RECT{327, 569, 327 + static_cast<int32_t>(164 * (0.2f / 0.75f)), 587}));
  EXPECT_EQ(l.happiness.right - l.happiness.left, 43);

  const Card::Layout empty = Card::LayoutFor(kFirstCard, false, 0.5f, 0.45f, 0.25f);
  EXPECT_RECT(empty.inner, l.inner);
  EXPECT_RECT(empty.portrait, (RECT{0, 0, 0, 0}));
  EXPECT_RECT(empty.happiness, (RECT{0, 0, 0, 0}));
  EXPECT_RECT(empty.generosity, (RECT{0, 0, 0, 0}));
}

TEST_F(DonorCardTest, BarsAreRedAmberOrGreenAndHappinessIsMeasuredAgainstTheQuitLimit) {
  // clang-format off
  const struct { const char* what; float x; bool quitLimit; uint32_t colour; } kCases[] = {
    //                                                   x      limit  colour
    {"happiness 0.45 is below 0.5",                     0.45f, true,  Card::kRed},
    {"happiness 0.6 is below 0.75",                     0.6f,  true,  Card::kAmber},
    {"happiness 0.75 is green",                         0.75f, true,  Card::kGreen},
    {"happiness at the quit limit",                     0.25f, true,  Card::kRed},
    {"happiness below the quit limit",                  0.1f,  true,  Card::kRed},
    {"generosity 0.3 is below a third",                 0.3f,  false, Card::kRed},
    {"generosity 0.5 is amber",                         0.5f,  false, Card::kAmber},
    {"generosity 0.7 is green (0.7 >= 2/3)",            0.7f,  false, Card::kGreen},
    {"generosity 1 is green",                           1.0f,  false, Card::kGreen},
    {"generosity 0.45 would be red against the limit",  0.45f, false, Card::kAmber},
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(Card::GetColor(c.x, c.quitLimit), c.colour) << c.what;
  // Half alpha: red (234, 39, 39), amber (255, 197, 41), green (118, 218, 63).
  EXPECT_EQ(Card::kRed, 0x802727eau);
  EXPECT_EQ(Card::kAmber, 0x8029c5ffu);
  EXPECT_EQ(Card::kGreen, 0x803fda76u);
}

TEST_F(DonorCardTest, AQuitLimitOutsideZeroToOneFollowsTheSameThresholds) {
  // clang-format off
  const struct { const char* what; float x, limit; uint32_t colour; } kCases[] = {
    //                                                     x      limit   colour
    // Below 0: thirds of 1.5 from -0.5, so red below 0 and amber below 0.5.
    {"a negative limit: 0.1 is amber",                    0.1f, -0.5f,  Card::kAmber},
    {"a negative limit: 0.5 is green",                    0.5f, -0.5f,  Card::kGreen},
    {"a negative limit: -0.1 is red",                    -0.1f, -0.5f,  Card::kRed},
    // Above 1 the thirds are negative: red below 4/3.
    {"a limit above 1: full happiness is red",            1.0f,  1.5f,  Card::kRed},
    {"a limit of exactly 1: full happiness is green",     1.0f,  1.0f,  Card::kGreen},
    {"a limit of exactly 1: less is red",                 0.99f, 1.0f,  Card::kRed},
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(Card::ColourFor(c.x, c.limit), c.colour) << c.what;
}

TEST_F(DonorCardTest, TheHappinessBarIsEmptyAtTheQuitLimitFullAtOneAndNeverNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // clang-format off
  const struct { const char* what; float happiness, limit, share; } kCases[] = {
    //                                               happy   limit   share
    {"at the quit limit the bar is empty",          0.25f,  0.25f,  0.0f},
    {"0.45 at 0.25 is 0.2 / 0.75",                  0.45f,  0.25f,  0.2f / 0.75f},
    {"full happiness fills it",                     1.0f,   0.25f,  1.0f},
    {"below the limit it stays empty",              0.1f,   0.25f,  0.0f},
    {"above 1 it stays full",                       1.2f,   0.25f,  1.0f},
    {"no limit: the happiness itself",              0.6f,   0.0f,   0.6f},
    {"a limit of 1 leaves no room: empty",          1.0f,   1.0f,   0.0f},
    {"a limit above 1: empty, not negative",        0.9f,   1.5f,   0.0f},
    {"a negative limit stretches the bar",          0.0f,  -1.0f,   0.5f},
    {"an unknown happiness is empty",               nan,    0.25f,  0.0f},
    {"an unknown limit is empty",                   0.5f,   nan,    0.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const float share = Card::HappinessShare(c.happiness, c.limit);
    EXPECT_FALSE(std::isnan(share)) << c.what;
    EXPECT_NEAR(share, c.share, 1e-6f) << c.what;
  }
  // A card laid out with no room above the limit has an empty bar.
  const Card::Layout l = Card::LayoutFor(kFirstCard, true, 0.5f, 1.0f, 1.0f);
  EXPECT_EQ(l.happiness.right, l.happiness.left);
}

TEST_F(DonorCardTest, TheBarsGrowOverTheirFirstSecondAndTheValuesAreWholePercents) {
  // clang-format off
  const struct { double ms; float growth; } kGrowth[] = {
    {-5.0, 0.0f}, {0.0, 0.0f}, {250.0, 0.25f}, {500.0, 0.5f}, {999.0, 0.999f}, {1000.0, 1.0f},
    {2500.0, 1.0f},
  };
  // clang-format on
  for (const auto& c : kGrowth) EXPECT_NEAR(Card::GrowthAt(c.ms), c.growth, 1e-6f) << c.ms;

  EXPECT_EQ(Card::Percent(0.449f), "45%");
  EXPECT_EQ(Card::Percent(1.0f), "100%");
  EXPECT_EQ(Card::Percent(0.0f), "0%");
  // The group's mood from -1..1 as a share of 100.
  EXPECT_EQ(GUI_DonorSympathy::MoodLine("Happiness:", 0.5f), "Happiness: 75%");
  EXPECT_EQ(GUI_DonorSympathy::MoodLine("Happiness:", -1.0f), "Happiness: 0%");
  EXPECT_EQ(GUI_DonorSympathy::MoodLine("Happiness:", 1.0f), "Happiness: 100%");
  // A desktop locale writes no comma into them.
  testsupport::ScopedLocale comma;
  ASSERT_TRUE(comma.Switched());
  EXPECT_EQ(Card::Percent(0.5f), "50%");
}

}  // namespace
