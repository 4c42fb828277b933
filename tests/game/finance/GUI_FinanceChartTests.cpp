// The finance chart without a window, on the default game: the grid and
// the marker stacks in the finance window's chart tab, how the lines fade
// on the first turns, the heights the histories give each line (one money
// scale, the mirror of debt and reserves, the interest rate against its
// highest, the missing "GDP" statistic), the figure table's texts, and
// what a refresh reads again and what it keeps.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "../main/MapTestSupport.h"
#include "GTranslation.h"
#include "GUI_FinanceChart.h"
#include "GUI_TimelineCollection.h"
#include "GUI_WindowManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_SimulationConfig.h"
#include "TestSupport.h"

namespace {

using Chart = GUI_FinanceChart;
using F = SIM_FinanceManager;

// The chart tab of the 1024 x 740 finance panel centred on a 1920 x 1080
// screen: the panel less its 50 px of tabs.
constexpr RECT kTab = {448, 220, 1472, 910};

// The default game, one for the suite; the budget's figures and histories
// put back after each case.
class FinanceChartTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    // A window lets its children go only while a manager is active.
    GUI_GetWindowManager();
    saved_ = *SIM_GetFinanceManager();
    Chart::ForgetReports();
  }
  void TearDown() override {
    *SIM_GetFinanceManager() = saved_;
    Chart::ForgetReports();
  }

  static int Reports(const std::string& text) {
    const std::string log = testsupport::ReadFile(*maptest::SuiteGame::logs / "debug/errors.txt");
    int count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }
  // Every history of the budget at 0, so a case writes only what it needs.
  static void ClearHistories() {
    F* budget = SIM_GetFinanceManager();
    for (int32_t h = 0; h < F::kHistoryCount; ++h)
      for (int32_t i = 0; i < F::kHistorySize; ++i) budget->SetHistory(h, i, 0.0f);
    budget->CalculateHistoryPeak();
  }

  F saved_;
};

// --- Layout ------------------------------------------------------------------------------

TEST_F(FinanceChartTest, TheTabsGridIs770By535WithAStackUnderEveryPointButTheOldest) {
  const Chart::Layout l = Chart::LayoutFor(kTab);
  EXPECT_EQ(l.grid.left, kTab.left + 40);
  EXPECT_EQ(l.grid.top, kTab.top + 90);
  EXPECT_EQ(l.grid.right - l.grid.left, 770);
  EXPECT_EQ(l.grid.bottom - l.grid.top, 535);
  // Six columns of (1024 - 40) / 6 px; the labels keep 10 px of them.
  EXPECT_EQ(l.columnWidth, 164);
  EXPECT_EQ(l.labelWidth, 154);
  // clang-format off
  const struct { int32_t stack, centreFromRight; } kStacks[] = {
    // stack i is the turn i turns back, under point 19 - i
    {0,    0},
    {1,   40},   // 770 / 19 = 40.5
    {9,  364},
    {18, 729},
  };
  // clang-format on
  for (const auto& c : kStacks) {
    const RECT& m = l.markers[c.stack];
    EXPECT_EQ(m.right - m.left, 56) << c.stack;
    EXPECT_EQ(m.bottom - m.top, 56) << c.stack;
    EXPECT_EQ((m.left + m.right) / 2, l.grid.right - c.centreFromRight) << c.stack;
    EXPECT_EQ((m.top + m.bottom) / 2, l.grid.bottom + 20) << c.stack;
  }
}

TEST_F(FinanceChartTest, AChartTooSmallForAGridKeepsAnEmptyOne) {
  const Chart::Layout l = Chart::LayoutFor({0, 0, 100, 50});
  EXPECT_EQ(l.grid.right, l.grid.left);
  EXPECT_GE(l.grid.bottom, l.grid.top);
}

TEST_F(FinanceChartTest, QuartersBeforeTheFirstTurnAreFaded) {
  // clang-format off
  const struct { int32_t turn; Chart::Split expect; } kCases[] = {
    //          faded count  full from  full count
    {-4,  {20, 19,  1}},   // no game has turned yet: as the first turn
    { 0,  {20, 19,  1}},   // all faded, the latest point again in full
    { 5,  {15, 14,  6}},
    {18,  { 2,  1, 19}},
    {19,  { 0,  0, 20}},   // from here on the whole line in colour
    {40,  { 0,  0, 20}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const Chart::Split s = Chart::SplitFor(c.turn);
    EXPECT_EQ(s.fadedCount, c.expect.fadedCount) << "turn " << c.turn;
    EXPECT_EQ(s.fullFrom, c.expect.fullFrom) << "turn " << c.turn;
    EXPECT_EQ(s.fullCount, c.expect.fullCount) << "turn " << c.turn;
    // The two pieces meet on one point and together cover all twenty.
    if (s.fadedCount > 0) {
      EXPECT_EQ(s.fadedCount - 1, s.fullFrom);
    }
    EXPECT_EQ(s.fullFrom + s.fullCount, Chart::kPoints);
  }
}

// --- Heights -----------------------------------------------------------------------------

TEST_F(FinanceChartTest, MoneyLinesShareOneScaleAndDebtAndReservesMirrorEachOther) {
  ClearHistories();
  F* budget = SIM_GetFinanceManager();
  // Peak: the largest of 4 x income, 4 x spending and debt: here 4 x 30.
  budget->SetHistory(F::HISTORY_DEBT, 0, 60.0f);
  budget->SetHistory(F::HISTORY_DEBT, 1, -33.0f);
  budget->SetHistory(F::HISTORY_INCOME, 0, 30.0f);
  budget->SetHistory(F::HISTORY_EXPENDITURE, 0, 15.0f);
  budget->CalculateHistoryPeak();
  ASSERT_FLOAT_EQ(budget->GetChartPeak(), 120.0f);
  // clang-format off
  const struct { int32_t line, back; float share; } kCases[] = {
    {Chart::LINE_DEBT,        0, 60.0f / 132.0f},
    {Chart::LINE_RESERVES,    0, 0.0f},           // a debt leaves reserves on the baseline
    {Chart::LINE_DEBT,        1, 0.0f},           // and reserves the debt
    {Chart::LINE_RESERVES,    1, 33.0f / 132.0f},
    {Chart::LINE_INCOME,      0, 120.0f / 132.0f},
    {Chart::LINE_EXPENDITURE, 0, 60.0f / 132.0f},
    {Chart::LINE_INCOME,      5, 0.0f},
    {7,                       0, 0.0f},           // no such line
  };
  // clang-format on
  for (const auto& c : kCases)
    EXPECT_NEAR(Chart::LineValue(c.line, c.back), c.share, 1e-6f)
        << "line " << c.line << " back " << c.back;
}

TEST_F(FinanceChartTest, HeightsStayOnTheGridAndAnEmptyChartLiesOnTheBaseline) {
  ClearHistories();
  F* budget = SIM_GetFinanceManager();
  // Every money history 0: the peak is 0, and the scale gives 0, not NaN.
  ASSERT_EQ(budget->GetChartPeak(), 0.0f);
  for (int32_t line :
       {Chart::LINE_DEBT, Chart::LINE_RESERVES, Chart::LINE_INCOME, Chart::LINE_EXPENDITURE})
    EXPECT_EQ(Chart::LineValue(line, 0), 0.0f) << line;
  // A figure above the peak x 1.1 (a peak not yet worked out again) is
  // drawn at the top edge.
  budget->SetChartPeak(10.0f);
  budget->SetHistory(F::HISTORY_DEBT, 2, 500.0f);
  EXPECT_EQ(Chart::LineValue(Chart::LINE_DEBT, 2), 1.0f);
}

TEST_F(FinanceChartTest, TheInterestLineReachesTheTopAt120PercentOfTheHighestRate) {
  ClearHistories();
  F* budget = SIM_GetFinanceManager();
  const float highest = SIM_GetSimConfig()->Get("INTEREST_RATE_MAX");
  ASSERT_GT(highest, 0.0f);
  // clang-format off
  const struct { float rate, share; } kCases[] = {
    {0.0f,              0.0f},
    {0.6f  * highest,   0.5f},
    {1.2f  * highest,   1.0f},
    {2.0f  * highest,   1.0f},
    {-0.01f,            0.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    budget->SetHistory(F::HISTORY_INTEREST_RATE, 3, c.rate);
    EXPECT_NEAR(Chart::LineValue(Chart::LINE_INTEREST_RATE, 3), c.share, 1e-6f) << c.rate;
  }
}

TEST_F(FinanceChartTest, AHighestRateOf0LeavesTheInterestLineOnTheBaseline) {
  ClearHistories();
  SIM_GetFinanceManager()->SetHistory(F::HISTORY_INTEREST_RATE, 0, 0.05f);
  testsupport::TempDir content;
  ASSERT_TRUE(testsupport::WriteFile(content.Path() + "/data/simconfig.txt",
                                     "[config]\nINTEREST_RATE_MAX = 0\n"));
  {
    testsupport::ScopedWorkingDir there(content.Path());
    SIM_GetSimConfig()->Reset();
    EXPECT_EQ(Chart::LineValue(Chart::LINE_INTEREST_RATE, 0), 0.0f);
  }
  SIM_GetSimConfig()->Reset();
  EXPECT_GT(Chart::LineValue(Chart::LINE_INTEREST_RATE, 0), 0.0f);
}

TEST_F(FinanceChartTest, AMissingGDPStatisticIsReportedOnceAndLiesOnTheBaseline) {
  SIM_SimValue* gdp = SIM_GetSimValueManager()->GetSimValue("GDP");
  ASSERT_NE(gdp, nullptr);
  EXPECT_GT(Chart::LineValue(Chart::LINE_GDP, 0), 0.0f);
  const int before = Reports("pgdp");
  gdp->SetName("GDP_elsewhere");
  const float first = Chart::LineValue(Chart::LINE_GDP, 0);
  const float again = Chart::LineValue(Chart::LINE_GDP, 4);
  gdp->SetName("GDP");
  EXPECT_EQ(first, 0.0f);
  EXPECT_EQ(again, 0.0f);
  EXPECT_EQ(Reports("pgdp"), before + 1);
}

// --- The figure table --------------------------------------------------------------------

TEST_F(FinanceChartTest, TheFigureTableNamesSurplusOrDeficitAndDebtOrReserves) {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  ASSERT_NE(mission, nullptr);
  const std::string qtr = std::string("/") + GTranslation::GetString("QTR");
  const auto money = [&](float x) { return mission->GetGUIAmount(x); };
  const auto label = [](const char* key) { return std::string(GTranslation::GetString(key)); };
  struct Given {
    float debt, balance, income, spending, rate, ratio;
  };
  struct Expect {
    const char* balanceKey;
    std::string balance;
    const char* debtKey;
    std::string debt;
    std::string spending, rate, ratio;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                debt    bal   inc   spend  rate    ratio
    {"a debt and a surplus",                        { 250.0f, 12.5f, 80.f, 67.5f, 0.0525f, 0.4f},
      {"FINANCE_SUMMARY_SURPLUS", money(12.5f) + qtr, "FINANCE_SUMMARY_DEBT", money(250.0f),
       "-" + money(67.5f) + qtr, "5.25%", "40.00%"}},
    {"reserves and a deficit",                      {-40.0f, -7.0f, 10.f, 17.0f, 0.01f,  -0.1f},
      {"FINANCE_SUMMARY_DEFICIT", money(7.0f) + qtr, "FINANCE_SUMMARY_RESERVES", money(40.0f),
       "-" + money(17.0f) + qtr, "1.00%", "-10.00%"}},
    {"a debt of 0 shows reserves of 0",             {   0.0f,  3.0f, 10.f,  7.0f, 0.0f,    0.0f},
      {"FINANCE_SUMMARY_SURPLUS", money(3.0f) + qtr, "FINANCE_SUMMARY_RESERVES", money(0.0f),
       "-" + money(7.0f) + qtr, "0.00%", "0.00%"}},
    {"a balance of 0 is a deficit of 0",            {  10.0f,  0.0f,  5.f,  5.0f, 0.02f,   0.1f},
      {"FINANCE_SUMMARY_DEFICIT", money(0.0f) + qtr, "FINANCE_SUMMARY_DEBT", money(10.0f),
       "-" + money(5.0f) + qtr, "2.00%", "10.00%"}},
    {"nothing spent carries no sign",               {  -0.001f, -0.0f, 0.f, 0.0f, -0.00001f, -0.0f},
      {"FINANCE_SUMMARY_DEFICIT", money(0.0f) + qtr, "FINANCE_SUMMARY_RESERVES", money(0.0f),
       money(0.0f) + qtr, "0.00%", "0.00%"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    F budget;
    budget.SetDebt(c.given.debt);
    budget.SetBalance(c.given.balance);
    budget.SetIncome(c.given.income);
    budget.SetExpenditure(c.given.spending);
    budget.SetInterestRate(c.given.rate);
    budget.SetDebtToGDP(c.given.ratio);
    const Chart::Figures f = Chart::FiguresFor(budget, mission);
    EXPECT_EQ(f.labels[0], label("FIN_CREDITRATING")) << c.what;
    EXPECT_EQ(f.values[0], budget.GetCreditRatingName()) << c.what;
    EXPECT_EQ(f.labels[1], label("FIN_INTERESTRATE")) << c.what;
    EXPECT_EQ(f.values[1], c.expect.rate) << c.what;
    EXPECT_EQ(f.labels[2], label("FIN_RATIO")) << c.what;
    EXPECT_EQ(f.values[2], c.expect.ratio) << c.what;
    EXPECT_EQ(f.labels[3], label("FINANCE_SUMMARY_INCOME")) << c.what;
    EXPECT_EQ(f.values[3], money(c.given.income) + qtr) << c.what;
    EXPECT_EQ(f.labels[4], label("FINANCE_SUMMARY_EXPENDITURE")) << c.what;
    EXPECT_EQ(f.values[4], c.expect.spending) << c.what;
    EXPECT_EQ(f.labels[5], label(c.expect.balanceKey)) << c.what;
    EXPECT_EQ(f.values[5], c.expect.balance) << c.what;
    EXPECT_EQ(f.labels[6], label(c.expect.debtKey)) << c.what;
    EXPECT_EQ(f.values[6], c.expect.debt) << c.what;
    for (const std::string& value : f.values)
      EXPECT_EQ(value.find("-0.00"), std::string::npos) << c.what << ": " << value;
  }
}

// --- The chart as the finance window builds it -----------------------------------------

TEST_F(FinanceChartTest, InitialiseLaysOutLinesAndMarkersAndARefreshRereadsOnlyTheLines) {
  ClearHistories();
  F* budget = SIM_GetFinanceManager();
  budget->SetHistory(F::HISTORY_DEBT, 0, 100.0f);
  budget->SetDebt(100.0f);
  budget->CalculateHistoryPeak();

  Chart chart;
  EXPECT_TRUE(chart.FirstDraw());
  chart.Initialise(kTab);
  const Chart::Layout& l = chart.Places();
  EXPECT_EQ(l.grid.right - l.grid.left, 770);
  // Point 19 the latest quarter at the right edge, point 0 at the left.
  const V2* debt = chart.Points(Chart::LINE_DEBT);
  EXPECT_FLOAT_EQ(debt[Chart::kPoints - 1].x, static_cast<float>(l.grid.right));
  EXPECT_FLOAT_EQ(debt[0].x, static_cast<float>(l.grid.left));
  EXPECT_NEAR(debt[Chart::kPoints - 1].y, l.grid.bottom - 535.0f / 1.1f, 1e-3f);
  EXPECT_FLOAT_EQ(debt[0].y, static_cast<float>(l.grid.bottom));
  // The stacks where the layout puts them, for this turn and those before.
  const int32_t turn = SIM_GetGameplay()->GetCurrentTurn();
  for (int32_t i = 0; i < Chart::kMarkerStacks; ++i) {
    const GUI_TimelineCollection* stack = chart.Markers()[i];
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->BaseRect().left, l.markers[i].left) << i;
    EXPECT_EQ(stack->BaseRect().bottom, l.markers[i].bottom) << i;
    // Turns before the first have nothing to mark.
    if (turn - i < 0) {
      EXPECT_TRUE(stack->Markers().empty()) << i;
    }
  }
  EXPECT_EQ(chart.Table().values[6],
            Chart::FiguresFor(*budget, SIM_GetMissions()->GetCurrent()).values[6]);
  const std::string debtShown = chart.Table().values[6];
  // Labels fit their columns.
  for (const std::string& cropped : chart.CroppedLabels()) EXPECT_FALSE(cropped.empty());

  // A cancelled policy moves the money: the lines follow, the table stays.
  budget->SetHistory(F::HISTORY_DEBT, 0, 50.0f);
  budget->SetDebt(50.0f);
  chart.Refresh();
  EXPECT_NEAR(chart.Points(Chart::LINE_DEBT)[Chart::kPoints - 1].y,
              l.grid.bottom - 535.0f * 50.0f / 110.0f, 1e-3f);
  EXPECT_EQ(chart.Table().values[6], debtShown);
}

}  // namespace
