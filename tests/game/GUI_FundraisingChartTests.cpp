// The fundraising chart without a window, on the default game: the scale's
// peak, which side's box is on top (the opponent's on a tie), the spacing
// of the points, the term lengths it shows, the donors' share of each pie
// and the boxes too small for one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "GTranslation.h"
#include "GUI_FundraisingChart.h"
#include "GUI_Graphs.h"
#include "GUI_WindowManager.h"
#include "SIM_Fundraising.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "main/MapTestSupport.h"

namespace {

using Chart = GUI_FundraisingChart;

// The chart in a 1080 px wide place: a grid of 770 px.
constexpr RECT kPlace = {100, 100, 1180, 420};

// The default game, one for the suite; the campaign's money put back after
// each case.
class FundraisingChartTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
    SIM_Fundraising* f = SIM_GetFundraising();
    for (int32_t i = 0; i < SIM_Fundraising::kHistorySize; ++i) {
      player_[i] = f->GetPlayerHistory(i);
      opponent_[i] = f->GetOpponentHistory(i);
    }
    funds_[0] = f->GetPlayerFunds();
    funds_[1] = f->GetOpponentFunds();
    funds_[2] = f->GetPlayerDonations();
    funds_[3] = f->GetOpponentDonations();
    Clear();
  }
  void TearDown() override {
    SIM_Fundraising* f = SIM_GetFundraising();
    for (int32_t i = 0; i < SIM_Fundraising::kHistorySize; ++i) {
      f->SetPlayerHistory(i, player_[i]);
      f->SetOpponentHistory(i, opponent_[i]);
    }
    f->SetPlayerFunds(funds_[0]);
    f->SetOpponentFunds(funds_[1]);
    f->SetPlayerDonations(funds_[2]);
    f->SetOpponentDonations(funds_[3]);
  }
  static void Clear() {
    SIM_Fundraising* f = SIM_GetFundraising();
    for (int32_t i = 0; i < SIM_Fundraising::kHistorySize; ++i) {
      f->SetPlayerHistory(i, 0.0f);
      f->SetOpponentHistory(i, 0.0f);
    }
    f->SetPlayerFunds(0.0f);
    f->SetOpponentFunds(0.0f);
    f->SetPlayerDonations(0.0f);
    f->SetOpponentDonations(0.0f);
  }

  float player_[SIM_Fundraising::kHistorySize] = {};
  float opponent_[SIM_Fundraising::kHistorySize] = {};
  float funds_[4] = {};
};

TEST_F(FundraisingChartTest, ThePeakIsTheHighestShownFundWithHeadroomAndAtLeastACent) {
  SIM_Fundraising* f = SIM_GetFundraising();
  // clang-format off
  const struct { const char* what; float player0, opponent3, player20; int32_t n; float peak; } kCases[] = {
    //                                       you[0] them[3] you[20]  N    peak
    {"all histories 0",                       0.0f,   0.0f,  0.0f,  16,  0.01f},
    {"the larger of both sides",              5.0f,   8.0f,  0.0f,  16,  8.8f},
    {"turns past the term are not shown",     5.0f,   0.0f, 50.0f,  16,  5.5f},
    {"a longer term shows them",              5.0f,   0.0f, 50.0f,  33, 55.0f},
    {"no points at all",                      5.0f,   8.0f,  0.0f,   0,  0.01f},
    {"a tiny fund keeps the least peak",      0.001f, 0.0f,  0.0f,  16,  0.01f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    f->SetPlayerHistory(0, c.player0);
    f->SetOpponentHistory(3, c.opponent3);
    f->SetPlayerHistory(20, c.player20);
    EXPECT_NEAR(Chart::PeakFor(*f, c.n), c.peak, 1e-5f) << c.what;
  }
}

TEST_F(FundraisingChartTest, TermsShowUpTo33PointsSpacedFromTheRightEdge) {
  // clang-format off
  const struct { int32_t term, points, segments; } kTerms[] = {
    {-3, 0, 0}, {0, 0, 0},
    {1, 1, 0},        // one point: the key lines and boxes only
    {2, 2, 1}, {16, 16, 15}, {33, 33, 32},
    {40, 33, 32},     // the histories hold 33 turns
  };
  // clang-format on
  for (const auto& c : kTerms) {
    EXPECT_EQ(Chart::PointsFor(c.term), c.points) << c.term;
    EXPECT_EQ(Chart::LineSegments(Chart::PointsFor(c.term)), c.segments) << c.term;
  }
  // A 770 px grid and a four-year term: 49 px apart, the oldest point 735
  // px left of the right edge, short of the left one.
  EXPECT_EQ(Chart::StepFor(770, 16), 49);
  EXPECT_EQ(15 * Chart::StepFor(770, 16), 735);
  EXPECT_EQ(Chart::StepFor(770, 33), 24);
  EXPECT_EQ(Chart::LayoutFor(kPlace, false).grid.right - Chart::LayoutFor(kPlace, false).grid.left,
            770);
}

TEST_F(FundraisingChartTest, TheRicherSideIsOnTopAndATieGoesToTheOpponent) {
  SIM_Fundraising* f = SIM_GetFundraising();
  // clang-format off
  const struct { float you, them; bool youOnTop; } kCases[] = {
    {10.0f,  5.0f, true},
    { 5.0f, 10.0f, false},
    { 7.0f,  7.0f, false},
    { 0.0f,  0.0f, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    f->SetPlayerFunds(c.you);
    f->SetOpponentFunds(c.them);
    Chart chart;
    chart.InitialiseFor(kPlace);
    const Chart::Layout& l = chart.Places();
    const RECT& you = l.boxes[Chart::SIDE_PLAYER];
    const RECT& them = l.boxes[Chart::SIDE_OPPONENT];
    const RECT& upper = c.youOnTop ? you : them;
    const RECT& lower = c.youOnTop ? them : you;
    EXPECT_EQ(upper.top, l.grid.top + 20) << c.you << " " << c.them;
    EXPECT_EQ(upper.bottom, l.centreY - 30) << c.you << " " << c.them;
    EXPECT_EQ(lower.top, l.centreY + 30) << c.you << " " << c.them;
    EXPECT_EQ(lower.bottom, l.grid.bottom - 20) << c.you << " " << c.them;
    EXPECT_EQ(you.left, l.grid.right + 140);
    EXPECT_EQ(you.right, kPlace.right);
    EXPECT_EQ(l.grown[Chart::SIDE_PLAYER].top, you.top - 23);
    EXPECT_EQ(l.grown[Chart::SIDE_PLAYER].bottom, you.bottom + 23);
    // The members' swatch over the box, the donors' under it.
    EXPECT_EQ(l.swatches[Chart::PLAYER_MEMBERS].bottom, you.top - 2);
    EXPECT_EQ(l.swatches[Chart::PLAYER_DONORS].top, you.bottom + 2);
    EXPECT_EQ(l.swatches[Chart::OPPONENT_MEMBERS].right - them.left, 18);
  }
}

TEST_F(FundraisingChartTest, PointsLieAtTheirShareOfThePeak) {
  SIM_Fundraising* f = SIM_GetFundraising();
  f->SetPlayerHistory(0, 10.0f);
  f->SetOpponentHistory(1, 5.0f);
  Chart chart;
  chart.InitialiseFor(kPlace);
  const RECT& g = chart.Places().grid;
  const float gh = static_cast<float>(g.bottom - g.top);
  ASSERT_EQ(chart.PointCount(), SIM_GetMissions()->GetCurrent()->GetTermLength());
  EXPECT_NEAR(chart.Peak(), 11.0f, 1e-5f);
  EXPECT_NEAR(chart.Height(Chart::SIDE_PLAYER, 0), g.bottom - gh / 1.1f, 1e-3f);
  EXPECT_NEAR(chart.Height(Chart::SIDE_OPPONENT, 1), g.bottom - gh / 2.2f, 1e-3f);
  EXPECT_FLOAT_EQ(chart.Height(Chart::SIDE_PLAYER, 1), static_cast<float>(g.bottom));
  EXPECT_EQ(chart.Title(), std::string(GTranslation::GetString("ELECT_FUNDRAISING_HISTORY")));
}

TEST_F(FundraisingChartTest, EachPieSplitsMembersFromDonors) {
  // clang-format off
  const struct { float donations, funds, share; } kShares[] = {
    { 2.5f, 10.0f, 0.25f},
    {10.0f, 10.0f, 1.0f},
    {15.0f, 10.0f, 1.0f},    // spending left less than the donors gave
    { 5.0f,  0.0f, 0.0f},    // no funds: all members
    {-1.0f, 10.0f, 0.0f},
    {std::numeric_limits<float>::quiet_NaN(), 10.0f, 0.0f},
  };
  // clang-format on
  for (const auto& c : kShares)
    EXPECT_FLOAT_EQ(Chart::DonorShare(c.donations, c.funds), c.share)
        << c.donations << " of " << c.funds;

  SIM_Fundraising* f = SIM_GetFundraising();
  f->SetPlayerFunds(10.0f);
  f->SetPlayerDonations(2.5f);
  f->SetOpponentFunds(0.0f);
  f->SetOpponentDonations(3.0f);
  Chart chart;
  chart.InitialiseFor(kPlace);
  const Chart::Layout& l = chart.Places();
  ASSERT_GT(l.pieRadius, 0);
  const GUI_SimplePieChartSegment* members = chart.Segment(Chart::PLAYER_MEMBERS);
  const GUI_SimplePieChartSegment* donors = chart.Segment(Chart::PLAYER_DONORS);
  EXPECT_FLOAT_EQ(members->EndAngle, 270.0f);
  EXPECT_FLOAT_EQ(donors->StartAngle, 270.0f);
  EXPECT_FLOAT_EQ(donors->EndAngle, 360.0f);
  EXPECT_FLOAT_EQ(members->Radius, static_cast<float>(l.pieRadius));
  const RECT& you = l.boxes[Chart::SIDE_PLAYER];
  EXPECT_FLOAT_EQ(members->CentreX, (you.left + you.right) / 2.0f);
  // The opponent without funds: an all-members pie.
  EXPECT_FLOAT_EQ(chart.Segment(Chart::OPPONENT_MEMBERS)->EndAngle, 360.0f);
  EXPECT_FLOAT_EQ(chart.Segment(Chart::OPPONENT_DONORS)->StartAngle, 360.0f);
}

TEST_F(FundraisingChartTest, BoxesOf40PxOrLessGetNoPiesAndNoPieOutgrowsItsBox) {
  // clang-format off
  const struct { int32_t height, box; bool pies; int32_t radius; } kCases[] = {
    // chart height: grid 180 px, boxes (90 - 30 - 20) = 40 px
    {220,  40, false,  0},
    {229,  40, false,  0},
    {230,  45, true,   5},   // the box's height less 40 px
    {300,  80, true,  40},
    {360, 110, true,  55},   // not 70: half the box's height
    {100, -20, false,  0},   // no room for boxes at all
  };
  // clang-format on
  SIM_GetFundraising()->SetPlayerFunds(10.0f);
  for (const auto& c : kCases) {
    Chart chart;
    chart.InitialiseFor({0, 0, 1080, c.height});
    const RECT& you = chart.Places().boxes[Chart::SIDE_PLAYER];
    EXPECT_EQ(you.bottom - you.top, c.box) << c.height;
    EXPECT_EQ(chart.Segment(Chart::PLAYER_MEMBERS)->TriangleCount > 0, c.pies) << c.height;
    EXPECT_EQ(chart.Segment(Chart::OPPONENT_DONORS)->TriangleCount > 0, c.pies) << c.height;
    if (c.pies) {
      EXPECT_EQ(chart.Places().pieRadius, c.radius) << c.height;
      EXPECT_FLOAT_EQ(chart.Segment(Chart::OPPONENT_MEMBERS)->Radius, static_cast<float>(c.radius))
          << c.height;
    }
  }
}

}  // namespace
