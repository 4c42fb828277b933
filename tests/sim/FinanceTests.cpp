// The budget: the quarterly money of a policy or a situation, interest,
// the debt against GDP, the credit rating and its review, the interest
// rate, the histories and what the charts and achievements read of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "EconomyTestSupport.h"
#include "GTranslation.h"
#include "PolicyTablesSupport.h"
#include "SIM_FinanceObject.h"
#include "SIM_GlobalEconomy.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

namespace {

using economytest::EconomyTest;
using FM = SIM_FinanceManager;

// The expectations rest on the fixture's GDP of 1000 and a maximum debt of twice GDP: a debt of
// 1000 is 1.0 of GDP and 0.5 as effective debt. A change to the fixture's mission or tuning shifts
// most numbers below.
class FinanceTest : public EconomyTest {
 protected:
  // Sets the debt and rates it as a new game does (no announcement).
  void RateDebt(float debt) {
    // The order matters. ProcessDebt() works out the effective debt from the debt just set, and
    // the rating is read from that; rating first would judge the debt before. With true the rating
    // changes at once instead of waiting for the review of every second turn.
    Finance()->SetDebt(debt);
    Finance()->ProcessDebt();
    Finance()->ProcessCreditRating(true);
  }
  // Read from the global neuron, which is where the other neurons get the effective debt, not from
  // the finance manager.
  float EffectiveDebt() const { return Global(SIM_Simulation::GLOBAL_EFFECTIVEDEBT)->GetValue(); }
};

// --- Money of one policy or situation -----------------------------------------

TEST_F(FinanceTest, QuarterlyMoneyFollowsTheLineDifficultyWealthAndMultipliers) {
  // The amount lies on the line between atZero and atOne, then is multiplied by difficulty, wealth
  // and multiplier. First row: 10 + 20 x 0.5 = 20, difficulty 0.5 changes nothing, 20 x 1.0625 =
  // 21.25 spent and 20 x 0.9375 = 18.75 earned. In the easiest game the same 20 gives 20 x 0.8 x
  // 1.0625 = 17 and 20 x 1.2 x 0.9375 = 22.5.
  struct Given {
    float atZero, atOne, value, difficulty, wealth, costMultiplier, incomeMultiplier;
  };
  struct Expect {
    float cost, income;
  };
  // A vacant ministry spends 1.0625 and earns 0.9375 times the amounts.
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                   at0    at1   value diff  wealth costx    incomex     cost    income
    {"halfway, amounts as written, a vacant ministry",  {10.0f, 30.0f, 0.5f, 0.5f, 1.0f, 1.0625f, 0.9375f}, {21.25f, 18.75f}},
    {"the easiest game: costs x0.8, incomes x1.2",      {10.0f, 30.0f, 0.5f, 0.0f, 1.0f, 1.0625f, 0.9375f}, {17.0f,  22.5f }},
    {"the hardest game: costs x1.2, incomes x0.8",      {10.0f, 30.0f, 0.5f, 1.0f, 1.0f, 1.0f,    1.0f   }, {24.0f,  16.0f }},
    {"value 0 takes the amount at 0",                   {10.0f, 30.0f, 0.0f, 0.5f, 1.0f, 1.0f,    1.0f   }, {10.0f,  10.0f }},
    {"value 1 takes the amount at 1",                   {10.0f, 30.0f, 1.0f, 0.5f, 1.0f, 1.0f,    1.0f   }, {30.0f,  30.0f }},
    {"a falling line",                                  {30.0f, 10.0f, 0.25f,0.5f, 1.0f, 1.0f,    1.0f   }, {25.0f,  25.0f }},
    {"a rich country pays and earns more",              {10.0f, 30.0f, 0.5f, 0.5f, 2.5f, 1.0f,    1.0f   }, {50.0f,  50.0f }},
    {"no wealth, no money",                             {10.0f, 30.0f, 0.5f, 0.5f, 0.0f, 1.0f,    1.0f   }, {0.0f,   0.0f  }},
    {"a negative amount is none",                       {-10.0f,-30.0f,0.5f, 0.5f, 1.0f, 1.0f,    1.0f   }, {0.0f,   0.0f  }},
    {"a negative multiplier is none",                   {10.0f, 30.0f, 0.5f, 0.5f, 1.0f, -1.0f,   -1.0f  }, {0.0f,   0.0f  }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Given& g = c.given;
    // Difficulty and wealth aren't part of the finance object. They are taken from the global
    // mission options and the current mission when the amount is asked for, so both must be set
    // before the calls below.
    SIM_GetMissionOptions()->SetDifficulty(g.difficulty);
    SIM_GetMissions()->GetCurrent()->SetWealthModifier(g.wealth);
    // Cost and income get the same two amounts, so a difference between the two results can come
    // from the difficulty or the multipliers alone.
    SIM_FinanceObject money;
    money.costAtZero = money.incomeAtZero = g.atZero;
    money.costAtOne = money.incomeAtOne = g.atOne;
    money.costMultiplier = g.costMultiplier;
    money.incomeMultiplier = g.incomeMultiplier;
    EXPECT_NEAR(money.GetQuarterlyCost(g.value), c.expect.cost, 1e-4f);
    EXPECT_NEAR(money.GetQuarterlyIncome(g.value), c.expect.income, 1e-4f);
  }
  // The rows include the values 0 and 1 themselves, so both ends of the range count as inside it
  // and raise no report.
  EXPECT_EQ(reports_.Count("perc"), 0);
}

TEST_F(FinanceTest, QuarterlyMoneyOutsideTheValueRangeIsReportedAndStillComputed) {
  SIM_FinanceObject money;
  money.costAtZero = 10.0f;
  money.costAtOne = 30.0f;
  // The line is carried on past its end: 10 + 20 x 1.5 = 40. Bringing the value into range first
  // would give 30.
  EXPECT_FLOAT_EQ(money.GetQuarterlyCost(1.5f), 40.0f);
  EXPECT_EQ(reports_.Errors("perc<=1.0f"), 1);
  EXPECT_FLOAT_EQ(money.GetQuarterlyCost(-0.5f), 0.0f) << "a line below 0 is none";
  EXPECT_EQ(reports_.Errors("perc>=0"), 1);
}

// --- The quarter's budget -----------------------------------------------------

TEST_F(FinanceTest, InterestIsChargedOnADebtAndNeverOnAReserve) {
  // The rate is yearly and the payment quarterly: 1000 x 0.04 / 4 = 10. No policy or situation
  // earns or costs anything here, so the interest is the whole budget and the balance is its
  // negative.
  struct Given {
    float debt, rate;
  };
  // Interest and expenditure are separate columns because they can differ. In the last row -1000 x
  // -0.04 / 4 = 10 is shown as a payment, but without a debt it isn't spent. In the row before it,
  // 1000 x -0.02 / 4 = -5 is raised to 0.
  struct Expect {
    float interest, expenditure, balance;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                         debt      rate        interest  spent   balance
    {"a quarter of the yearly rate on the debt",              {1000.0f,  0.04f},   {10.0f,   10.0f,  -10.0f}},
    {"a reserve earns nothing and costs nothing",             {-1000.0f, 0.04f},   {0.0f,    0.0f,   0.0f  }},
    {"no debt, no interest",                                  {0.0f,     0.04f},   {0.0f,    0.0f,   0.0f  }},
    {"a rate below 0 pays nothing back on a debt",            {1000.0f,  -0.02f},  {0.0f,    0.0f,   0.0f  }},
    {"a reserve at a rate below 0 shows a payment, unspent",  {-1000.0f, -0.04f},  {10.0f,   0.0f,   0.0f  }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Debt and rate come first, since the calculation reads both; setting one afterwards leaves
    // the old payment in place.
    Finance()->SetDebt(c.given.debt);
    Finance()->SetInterestRate(c.given.rate);
    Finance()->CalculateIncomeAndExpenditure();
    EXPECT_FLOAT_EQ(Finance()->GetInterestPayment(), c.expect.interest);
    EXPECT_FLOAT_EQ(Finance()->GetExpenditure(), c.expect.expenditure);
    EXPECT_FLOAT_EQ(Finance()->GetIncome(), 0.0f);
    EXPECT_FLOAT_EQ(Finance()->GetBalance(), c.expect.balance);
  }
  EXPECT_GE(reports_.DebugLines("**CALCULATING SIM FINANCE").size(), 1u);
}

TEST_F(FinanceTest, TurnCarriesTheBalanceIntoTheDebtAndSpendingAddsToIt) {
  RateDebt(1000.0f);
  Finance()->SetInterestRate(0.04f);
  // NextTurn() moves the balance found here into the debt. Without this call the balance is still
  // 0 and the debt stays at 1000, which is what the review test further down relies on.
  Finance()->CalculateIncomeAndExpenditure();
  Finance()->NextTurn();
  EXPECT_FLOAT_EQ(Finance()->GetDebt(), 1010.0f) << "a deficit of 10 borrowed";
  // The turn brings the ratios up to date along with the debt: 1010 / 1000 = 1.01, and half of
  // that is the effective debt.
  EXPECT_FLOAT_EQ(Finance()->GetDebtToGDP(), 1.01f);
  EXPECT_FLOAT_EQ(EffectiveDebt(), 0.505f);

  // Spending goes straight onto the debt, with no turn or budget in between: 1010 + 90 = 1100. A
  // negative amount is money received, and the debt may pass through zero: 1100 - 1300 = -200.
  Finance()->SpendMoney(90.0f);
  EXPECT_FLOAT_EQ(Finance()->GetDebt(), 1100.0f);
  Finance()->SpendMoney(-1300.0f);
  EXPECT_FLOAT_EQ(Finance()->GetDebt(), -200.0f) << "a gift beyond the debt is a reserve";
}

TEST_F(FinanceTest, NewGameDebtIsTheMissionsStartingDebt) {
  // The single call sets the debt and also works out both ratios: 500 / 1000 = 0.5 of GDP, and 500
  // / 2000 = 0.25 effective.
  Finance()->InitialiseDebt();
  EXPECT_FLOAT_EQ(Finance()->GetDebt(), 500.0f);
  EXPECT_FLOAT_EQ(Finance()->GetDebtToGDP(), 0.5f);
  EXPECT_FLOAT_EQ(EffectiveDebt(), 0.25f);
}

// --- Debt against GDP ---------------------------------------------------------

TEST_F(FinanceTest, DebtIsRatedStrictlyBelowEachThreshold) {
  struct Given {
    float debt;
  };
  // A rating needs an effective debt strictly below its threshold: 200 / 2000 is 0.1, not below
  // 0.1, so it misses AAA and gets AA. From 0.8 upward the answer is C, however high the debt. At
  // 5000 the effective debt stops at 1 while the plain ratio goes on to 5.
  struct Expect {
    float debtToGDP, effective;
    int32_t rating;
  };
  // Effective debt = debt / (2 x 1000); thresholds 0.1, 0.2 ... 0.9.
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                    debt        to GDP  effective  rating
    {"a reserve counts as no debt",                      {-100.0f},  {0.0f,   0.0f,    FM::CREDIT_AAA}},
    {"no debt",                                          {0.0f},     {0.0f,   0.0f,    FM::CREDIT_AAA}},
    {"just under the AAA threshold",                     {199.0f},   {0.199f, 0.0995f, FM::CREDIT_AAA}},
    {"exactly the AAA threshold is not AAA",             {200.0f},   {0.2f,   0.1f,    FM::CREDIT_AA }},
    {"exactly the BB threshold is B",                    {1000.0f},  {1.0f,   0.5f,    FM::CREDIT_B  }},
    {"under the CC threshold",                           {1590.0f},  {1.59f,  0.795f,  FM::CREDIT_CC }},
    {"exactly the CC threshold is C",                    {1600.0f},  {1.6f,   0.8f,    FM::CREDIT_C  }},
    {"under the C threshold is still C",                 {1700.0f},  {1.7f,   0.85f,   FM::CREDIT_C  }},
    {"beyond the maximum the effective debt is full",    {5000.0f},  {5.0f,   1.0f,    FM::CREDIT_C  }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    RateDebt(c.given.debt);
    EXPECT_FLOAT_EQ(Finance()->GetDebtToGDP(), c.expect.debtToGDP);
    // The figure is written as the neuron's base value and then calculated. Checking both shows
    // that the value other neurons read is already the new one, without waiting for the next
    // neural pass.
    EXPECT_FLOAT_EQ(Global(SIM_Simulation::GLOBAL_EFFECTIVEDEBT)->GetBaseValue(),
                    c.expect.effective);
    EXPECT_FLOAT_EQ(EffectiveDebt(), c.expect.effective);
    EXPECT_EQ(Finance()->GetCreditRating(), c.expect.rating);
  }
}

TEST_F(FinanceTest, GDPWorthNothingMakesADebtAsBadAsItGets) {
  // These tests have no GDP statistic, so GDP is the bottom of the mission's range: 0, or -50 in
  // the second row although its top is 10. Division by it would give infinity or a ratio of the
  // wrong sign, so a debt is put at the maximum ratio of 2 and an effective debt of 1, while no
  // debt or a reserve stays at 0.
  struct Given {
    const char* gdpRange;
    float debt;
  };
  struct Expect {
    float debtToGDP, effective;
    int32_t rating;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                           GDP range                          debt        to GDP  effective  rating
    {"a debt with GDP at 0",                   {"min_gdp = 0\nmax_gdp = 0\n",     500.0f},   {2.0f,   1.0f,    FM::CREDIT_C  }},
    {"a debt with GDP below 0",                {"min_gdp = -50\nmax_gdp = 10\n",  500.0f},   {2.0f,   1.0f,    FM::CREDIT_C  }},
    {"no debt with GDP at 0",                  {"min_gdp = 0\nmax_gdp = 0\n",     0.0f},     {0.0f,   0.0f,    FM::CREDIT_AAA}},
    {"a reserve with GDP at 0",                {"min_gdp = 0\nmax_gdp = 0\n",     -500.0f},  {0.0f,   0.0f,    FM::CREDIT_AAA}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Replaces the current mission, so each case is rated against its own GDP range.
    UseMission(std::string("[config]\nwealth_mod = 1\n") + c.given.gdpRange);
    RateDebt(c.given.debt);
    EXPECT_FLOAT_EQ(Finance()->GetDebtToGDP(), c.expect.debtToGDP);
    EXPECT_FLOAT_EQ(EffectiveDebt(), c.expect.effective);
    EXPECT_TRUE(std::isfinite(Finance()->GetDebtToGDP()));
    EXPECT_EQ(Finance()->GetCreditRating(), c.expect.rating);
  }
  // Once per game, however often the debt is looked at.
  EXPECT_EQ(reports_.Count("GDP worth"), 1);
  // Initialise() begins another game, and with it the report may appear once more. The two ratings
  // after it therefore raise the count from 1 to 2 and not to 3.
  Finance()->Initialise();
  UseMission("[config]\nmin_gdp = 0\nmax_gdp = 0\n");
  RateDebt(10.0f);
  RateDebt(20.0f);
  EXPECT_EQ(reports_.Count("GDP worth"), 2);
}

TEST_F(FinanceTest, MissingGDPStatisticCountsAsTheBottomOfTheRangeReportedOnce) {
  // This fixture has no GDP statistic, and both ratings run into that. The figure comes from
  // min_gdp, 1500 / 1000 = 1.5, and the second rating adds no second report.
  RateDebt(500.0f);
  RateDebt(1500.0f);
  EXPECT_FLOAT_EQ(Finance()->GetDebtToGDP(), 1.5f) << "min_gdp 1000, whatever max_gdp says";
  EXPECT_EQ(reports_.Count("Missing statistic [GDP]"), 1);
}

// --- The rating's review and the interest rate --------------------------------

TEST_F(FinanceTest, RatingIsReviewedEverySecondTurn) {
  // The rows are successive turns of one game, not cases of their own: each starts from the rating
  // and the counter the row before it left. They can't be reordered, and a row added in the middle
  // shifts the review turns after it.
  struct Given {
    float debt;  // set before the turn; no budget is spent, so it stays
  };
  // The counter goes 1, 0, 1, 0: it grows with a turn and returns to 0 at the review. That holds
  // for better and worse alike, so in turn 5 a paid debt still carries the C of turn 4.
  struct Expect {
    int32_t rating, turnsSinceReview;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                  debt        rating           since
    {"turn 1: no review yet",                          {1000.0f},  {FM::CREDIT_AAA, 1}},
    {"turn 2: reviewed, downgraded to B",              {1000.0f},  {FM::CREDIT_B,   0}},
    {"turn 3: a worse debt waits for the review",      {1700.0f},  {FM::CREDIT_B,   1}},
    {"turn 4: two turns after the downgrade",          {1700.0f},  {FM::CREDIT_C,   0}},
    {"turn 5: the debt paid, no review",               {0.0f},     {FM::CREDIT_C,   1}},
    {"turn 6: upgraded at the review",                 {0.0f},     {FM::CREDIT_AAA, 0}},
  };
  // clang-format on
  ASSERT_EQ(Finance()->GetTurnsSinceReview(), 0);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Finance()->SetDebt(c.given.debt);
    Finance()->NextTurn();
    // Shows that the turn itself added nothing, so a change of rating comes from the debt set
    // above and the review.
    EXPECT_FLOAT_EQ(Finance()->GetDebt(), c.given.debt);
    EXPECT_EQ(Finance()->GetCreditRating(), c.expect.rating);
    EXPECT_EQ(Finance()->GetTurnsSinceReview(), c.expect.turnsSinceReview);
  }
}

TEST_F(FinanceTest, InterestRateFollowsTheRatingAndTheWorldsRates) {
  // The rating counts as its place in the list, AAA 0 to C 8. BBB is 3, so (3 / 9) squared is 1 /
  // 9 and the rate 0.04 + 0.09 / 9 = 0.05. World rates of 0.5 cancel out; at 1.0 they add half the
  // range, 0.04 + 0.045 = 0.085, and at 0 they take it away, which leaves -0.005.
  struct Given {
    int32_t rating;
    float worldRates;  // base of "_global_interest_rates_"
  };
  struct Expect {
    float rate;
  };
  // Rate = 0.04 + 0.09 x (world - 0.5 + (rating / 9)^2), not clamped.
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                              rating          world     rate
    {"AAA in ordinary times: the minimum",        {FM::CREDIT_AAA, 0.5f},  {0.04f}},
    {"AAA in dear times",                          {FM::CREDIT_AAA, 1.0f},  {0.085f}},
    {"AAA in cheap times: below the minimum",      {FM::CREDIT_AAA, 0.0f},  {-0.005f}},
    {"BBB adds a ninth of the range",              {FM::CREDIT_BBB, 0.5f},  {0.05f}},
    {"C adds 64/81 of the range",                  {FM::CREDIT_C,   0.5f},  {0.04f + 0.09f * 64.0f / 81.0f}},
    {"C in dear times: above the maximum",         {FM::CREDIT_C,   1.0f},  {0.04f + 0.09f * (0.5f + 64.0f / 81.0f)}},
  };
  // clang-format on
  SIM_Neuron* world = Global(SIM_Simulation::GLOBAL_INTEREST_RATES);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The rating is put in place directly, without a debt or a review, so the row's rating is what
    // the formula sees.
    Finance()->SetCreditRating(c.given.rating);
    world->SetBaseValue(c.given.worldRates);  // recalculated by the finance manager
    Finance()->ApplyInterestRateCalculations();
    // The test set the base value alone, so this holds because the finance manager calculated the
    // neuron before reading it. Reading without that step would use the world rates of the case
    // before.
    EXPECT_FLOAT_EQ(world->GetValue(), c.given.worldRates);
    EXPECT_NEAR(Finance()->GetInterestRate(), c.expect.rate, 1e-6f);
  }
}

TEST_F(FinanceTest, ThresholdsAreReadAgainWhenTheTuningStoreIsReset) {
  RateDebt(300.0f);  // effective 0.15
  EXPECT_EQ(Finance()->GetCreditRating(), FM::CREDIT_AA);
  // 300 / 2000 = 0.15 lies between the AAA threshold of 0.1 and the AA threshold of 0.2, which
  // gives AA. With the AAA threshold raised to 0.2 the same debt is AAA.
  std::string generous = economytest::kTuning;
  // 23 is the length of the text being replaced. The text must stand in kTuning exactly like this,
  // spaces included; if it isn't found, replace() throws for a position beyond the end.
  generous.replace(generous.find("CREDIT_RATING_AAA = 0.1"), 23, "CREDIT_RATING_AAA = 0.2");
  WriteTuning(generous);
  // The debt isn't touched or processed again: the better rating comes from the new threshold
  // alone, which a threshold remembered from the first rating would not give.
  Finance()->ProcessCreditRating(true);
  EXPECT_EQ(Finance()->GetCreditRating(), FM::CREDIT_AAA);
}

TEST_F(FinanceTest, RatingNamesAreTranslatedKeys) {
  // The order of the keys is the order of the rating constants, as the rating is the index. A
  // rating added to one needs its key at the same place in the other.
  const char* const kKeys[] = {"CR_AAA", "CR_AA",  "CR_A",  "CR_BBB", "CR_BB",
                               "CR_B",   "CR_CCC", "CR_CC", "CR_C"};
  for (int32_t rating = FM::CREDIT_AAA; rating <= FM::CREDIT_C; ++rating) {
    Finance()->SetCreditRating(rating);
    EXPECT_EQ(Finance()->GetCreditRatingName(), GTranslation::GetString(kKeys[rating]));
  }
  // A saved game's rating out of range is brought into it.
  Finance()->SetCreditRating(12);
  EXPECT_EQ(Finance()->GetCreditRating(), FM::CREDIT_C);
  Finance()->SetCreditRating(-3);
  EXPECT_EQ(Finance()->GetCreditRating(), FM::CREDIT_AAA);
}

// --- Histories ------------------------------------------------------------------

TEST_F(FinanceTest, HistoriesKeepTwentyQuartersNewestFirst) {
  // One quarter more than the history holds, so the oldest entry has to drop out. The four figures
  // differ by their factors, so a value recorded in the wrong history would show.
  for (int32_t quarter = 1; quarter <= FM::kHistorySize + 1; ++quarter) {
    Finance()->SetIncome(quarter);
    Finance()->SetExpenditure(10.0f * quarter);
    Finance()->SetDebt(100.0f * quarter);
    Finance()->SetInterestRate(0.001f * quarter);
    // Records the four figures as they stand now, as entry 0, and moves the older ones back by
    // one. It has to come after the setters, or the quarter would be stored with the figures of
    // the one before.
    Finance()->UpdateHistory();
  }
  // Quarter 21 is entry 0, quarter 2 entry 19; quarter 1 has dropped out.
  for (int32_t i = 0; i < FM::kHistorySize; ++i) {
    // Entry i holds quarter 21 - i, with 21 being kHistorySize + 1: entry 0 gives 21 and entry 19
    // gives 2.
    const float quarter = static_cast<float>(FM::kHistorySize + 1 - i);
    EXPECT_FLOAT_EQ(Finance()->GetHistory(FM::HISTORY_INCOME, i), quarter) << i;
    EXPECT_FLOAT_EQ(Finance()->GetHistory(FM::HISTORY_EXPENDITURE, i), 10.0f * quarter) << i;
    EXPECT_FLOAT_EQ(Finance()->GetHistory(FM::HISTORY_DEBT, i), 100.0f * quarter) << i;
    EXPECT_FLOAT_EQ(Finance()->GetHistory(FM::HISTORY_INTEREST_RATE, i), 0.001f * quarter) << i;
  }
  // An index just past the end is answered with 0, not with the quarter that dropped out.
  EXPECT_EQ(Finance()->GetHistory(FM::HISTORY_INCOME, FM::kHistorySize), 0.0f);

  // A new game or a load starts the figures again; the rate and peak stay.
  Finance()->SetCreditRating(FM::CREDIT_B);
  // Rating and counter are moved away from their starting values, so that the checks after
  // Initialise() can tell a reset from a value that was never changed.
  Finance()->SetTurnsSinceReview(1);
  // The peak is taken while the histories are full. The highest debt, 2100, beats a year of the
  // highest spending, 4 x 210 = 840. It stays at 2100 after the histories are emptied, since it is
  // a stored figure and changes when it is calculated again.
  Finance()->CalculateHistoryPeak();
  Finance()->Initialise();
  EXPECT_EQ(Finance()->GetDebt(), 0.0f);
  EXPECT_EQ(Finance()->GetIncome(), 0.0f);
  EXPECT_EQ(Finance()->GetExpenditure(), 0.0f);
  EXPECT_EQ(Finance()->GetCreditRating(), FM::CREDIT_AAA);
  EXPECT_EQ(Finance()->GetTurnsSinceReview(), 0);
  for (int32_t kind = 0; kind < FM::kHistoryCount; ++kind)
    for (int32_t i = 0; i < FM::kHistorySize; ++i)
      EXPECT_EQ(Finance()->GetHistory(kind, i), 0.0f) << kind << " " << i;
  // The rate of quarter 21, 0.001 x 21, kept through Initialise().
  EXPECT_FLOAT_EQ(Finance()->GetInterestRate(), 0.021f);
  EXPECT_FLOAT_EQ(Finance()->GetChartPeak(), 2100.0f);
}

TEST_F(FinanceTest, BackprojectionAssumesThePastHadTheSameBalance) {
  Finance()->SetDebt(1000.0f);
  Finance()->SetInterestRate(0.04f);
  Finance()->CalculateIncomeAndExpenditure();  // spends 10 on interest
  Finance()->UpdateHistory();
  // Fills the past from the present budget, so the calculation above must have run first. The
  // balance is -10, so each quarter further back owed 10 less: 1000 today, 990 a quarter ago and
  // 810 in entry 19.
  Finance()->BackprojectData();
  for (int32_t i = 0; i < FM::kHistorySize; ++i) {
    EXPECT_FLOAT_EQ(Finance()->GetHistory(FM::HISTORY_INCOME, i), 0.0f) << i;
    EXPECT_FLOAT_EQ(Finance()->GetHistory(FM::HISTORY_EXPENDITURE, i), 10.0f) << i;
    EXPECT_FLOAT_EQ(Finance()->GetHistory(FM::HISTORY_INTEREST_RATE, i), 0.04f) << i;
    // A deficit now means less debt before.
    EXPECT_FLOAT_EQ(Finance()->GetHistory(FM::HISTORY_DEBT, i), 1000.0f - 10.0f * i) << i;
  }
  // Today's debt is the largest of the projected ones and far above a year of spending, 4 x 10 =
  // 40.
  EXPECT_FLOAT_EQ(Finance()->GetChartPeak(), 1000.0f);
  // The test never processes the debt itself: the ratio and the rating below come from the
  // backprojection. An effective debt of 0.5 is exactly the BB threshold, hence B.
  EXPECT_FLOAT_EQ(Finance()->GetDebtToGDP(), 1.0f);
  EXPECT_EQ(Finance()->GetCreditRating(), FM::CREDIT_B);
  // Spending 10 against an income of 0 was projected into all quarters, so the past counts as
  // overspent too.
  EXPECT_FALSE(Finance()->HasMaintainedBalancedBudget());
}

TEST_F(FinanceTest, AnnualFiguresAreAYearOfTheRecordedQuarter) {
  // clang-format off
  const struct { int32_t index; float income, expenditure; float annualIncome, annualExpenditure; } kCases[] = {
    //            quarter's income  spending   a year's income  spending
    { 0,          30.0f,            15.0f,     120.0f,          60.0f},
    { 7,          0.1f,             2.5f,      0.4f,            10.0f},
    {FM::kHistorySize - 1, 1e6f,    0.0f,      4e6f,            0.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The rows take the newest entry, one in the middle and the oldest. Income and spending get
    // different amounts, so a mix-up of the two histories would show.
    Finance()->SetHistory(FM::HISTORY_INCOME, c.index, c.income);
    Finance()->SetHistory(FM::HISTORY_EXPENDITURE, c.index, c.expenditure);
    // To the bit (a year of quarters scales without rounding): the charts
    // draw these against a peak taken of the same figures.
    EXPECT_EQ(Finance()->GetAnnualIncome(c.index), c.annualIncome) << c.index;
    EXPECT_EQ(Finance()->GetAnnualExpenditure(c.index), c.annualExpenditure) << c.index;
  }
  // The indexes just outside either end give 0, so a chart may ask for them without checking
  // first.
  for (int32_t outside : {-1, FM::kHistorySize}) {
    EXPECT_EQ(Finance()->GetAnnualIncome(outside), 0.0f) << outside;
    EXPECT_EQ(Finance()->GetAnnualExpenditure(outside), 0.0f) << outside;
  }
  // The interest line is measured against the tuning's highest rate.
  EXPECT_FLOAT_EQ(FM::GetInterestRateMax(), 0.13f);
}

TEST_F(FinanceTest, ChartPeakScaleAndBalancedBudgetReadTheHistories) {
  // The first three amounts fill all twenty entries. spikeAt names one entry, 0 the newest and 19
  // the oldest, whose spending is replaced; -1 matches no entry.
  struct Given {
    float income, expenditure, debt;  // every entry
    int32_t spikeAt;                  // -1: none
    float spikeExpenditure;
    float x;  // the amount scaled
  };
  // The peak is the largest of a year's income, a year's spending and the debt: 4 x 10 = 40, or 4
  // x 12 = 48 with the spike. A reserve doesn't raise it. The scale leaves a tenth of headroom
  // above the peak: 22 / (1.1 x 40) = 0.5, and 550 / (1.1 x 500) = 1. With a peak of 0 the result
  // is 0, where a division would give infinity.
  struct Expect {
    float peak, scaled;
    bool balanced;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                 income exp    debt      spike spikeExp  x          peak     scaled  balanced
    {"nothing recorded: an empty chart",             {0.0f,  0.0f,  0.0f,     -1,   0.0f,    100.0f}, {0.0f,    0.0f,   true }},
    {"a year of income sets the peak",               {10.0f, 10.0f, 0.0f,     -1,   0.0f,    22.0f},  {40.0f,   0.5f,   true }},
    {"one overspent quarter, even the oldest",       {10.0f, 10.0f, 0.0f,     19,   12.0f,   0.0f},   {48.0f,   0.0f,   false}},
    {"a debt above four quarters' money",            {10.0f, 5.0f,  500.0f,   -1,   0.0f,    550.0f}, {500.0f,  1.0f,   true }},
    {"a reserve and nothing else: an empty chart",   {0.0f,  0.0f,  -500.0f,  -1,   0.0f,    100.0f}, {0.0f,    0.0f,   true }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Given& g = c.given;
    // All entries are written in each case, because the histories are kept from one case to the
    // next and an old spike or debt would set the peak.
    for (int32_t i = 0; i < FM::kHistorySize; ++i) {
      Finance()->SetHistory(FM::HISTORY_INCOME, i, g.income);
      Finance()->SetHistory(FM::HISTORY_EXPENDITURE, i,
                            i == g.spikeAt ? g.spikeExpenditure : g.expenditure);
      Finance()->SetHistory(FM::HISTORY_DEBT, i, g.debt);
    }
    // Scale() works with the stored peak, so the peak has to be taken again once the histories
    // have changed.
    Finance()->CalculateHistoryPeak();
    EXPECT_FLOAT_EQ(Finance()->GetChartPeak(), c.expect.peak);
    EXPECT_FLOAT_EQ(Finance()->Scale(g.x), c.expect.scaled);
    // One overspent quarter among the twenty is enough to lose it, even the oldest. Spending equal
    // to income still counts as balanced, and so does an empty history.
    EXPECT_EQ(Finance()->HasMaintainedBalancedBudget(), c.expect.balanced);
  }
}

// --- No NaN, whatever the content ----------------------------------------------

TEST_F(FinanceTest, ManyTurnsOfANewGameLeaveNoNaNInAnyFigure) {
  // Both fields are whole file texts. The cases take away what the figures are divided by: the
  // GDP, the maximum debt ratio, or both, with a debt (something over zero) and without one (zero
  // over zero).
  struct Given {
    const char* tuning;
    const char* mission;
  };
  // clang-format off
  const struct { const char* what; Given given; } kCases[] = {
    {"no GDP, a debt, no economy keys",     {"[config]\n",         "[config]\nmin_gdp = 0\nmax_gdp = 0\nstarting_debt = 800\nwealth_mod = 1\n"}},
    {"no GDP, no debt, no economy keys",    {"[config]\n",         "[config]\nmin_gdp = 0\nmax_gdp = 0\nstarting_debt = 0\n"}},
    {"a GDP, no debt, no DEBT_TO_GDP_MAX",  {"[config]\n",         "[config]\nmin_gdp = 900\nmax_gdp = 900\nstarting_debt = 0\n"}},
    {"no GDP, a debt, the full tuning",     {economytest::kTuning, "[config]\nmin_gdp = 0\nmax_gdp = 0\nstarting_debt = 800\n"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteTuning(c.given.tuning);
    UseMission(c.given.mission);
    // Empties the figures and histories of the case before, so a NaN found below was made by this
    // case. Tuning and mission are in place by now, because the new game started on the next line
    // takes its starting debt and GDP range from them.
    Finance()->Initialise();
    Sim()->Initialise();
    // A hundred turns fill the twenty finance entries five times over, so the checks see figures
    // that have gone through the budget many times and not just the starting ones.
    for (int turn = 0; turn < 100; ++turn) Sim()->NextTurn();

    // Scale() is among them because it divides by the chart's peak, which can be 0 when there is
    // no debt and no budget.
    const float figures[] = {Finance()->GetBalance(),
                             Finance()->GetExpenditure(),
                             Finance()->GetIncome(),
                             Finance()->GetInterestRate(),
                             Finance()->GetInterestPayment(),
                             Finance()->GetDebt(),
                             Finance()->GetDebtToGDP(),
                             Finance()->GetChartPeak(),
                             Finance()->Scale(Finance()->GetDebt())};
    // EXPECT and not ASSERT, so one run names all the figures that went wrong instead of stopping
    // at the first.
    for (float figure : figures) EXPECT_TRUE(std::isfinite(figure)) << figure;
    for (int32_t kind = 0; kind < FM::kHistoryCount; ++kind)
      for (int32_t i = 0; i < FM::kHistorySize; ++i)
        EXPECT_TRUE(std::isfinite(Finance()->GetHistory(kind, i))) << kind << " " << i;
    // The neurons are checked besides the finance figures, since a NaN here would spread through
    // their links into the rest of the network and stay in the histories after the value itself
    // has recovered.
    for (int32_t slot : {SIM_Simulation::GLOBAL_EFFECTIVEDEBT, SIM_Simulation::GLOBAL_ECONOMY,
                         SIM_Simulation::GLOBAL_INTEREST_RATES}) {
      EXPECT_TRUE(std::isfinite(Global(slot)->GetValue())) << slot;
      for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i)
        EXPECT_TRUE(std::isfinite(Global(slot)->GetHistory(i))) << slot << " " << i;
    }
    EXPECT_TRUE(std::isfinite(SIM_GetGlobalEconomy()->GetPosition()));
  }
}

// A whole country whose statistics all start at 0 (GDP among them), with
// situations that cost money, in a mission whose GDP is worth nothing and
// which starts in debt, tuned without any economy key: a hundred turns leave
// no NaN or infinity in any neuron, any history or any figure.
TEST_F(FinanceTest, AHundredTurnsOfACountryAtZeroLeaveNoNaNAnywhere) {
  // The links form loops, so one NaN would come round again. GDP drives unemployment, unemployment
  // drives the slump, and the slump pushes back on GDP. The slump's cost also feeds the debt, and
  // the effective debt pulls on GDP.
  ASSERT_TRUE(testsupport::WriteFile(
      root_ / "data/simulation/simulation.csv",
      "#,GDP,GDP,,HIDDEN,0,0,1,HIGHGOOD,gdp,,\"_effectivedebt_,0-(0.5*x)\",\"_globaleconomy_,0+(0."
      "3*x)\"\n"
      "#,Education,Education,,HIDDEN,0,0,1,HIGHGOOD,education,,\"GDP,0+(0.5*x)\"\n"
      "#,Unemployment,Unemployment,,HIDDEN,0,0,1,HIGHBAD,unemployment,,\"GDP,0-(0.8*x)\","
      "\"_global_interest_rates_,0+(0.2*x),4\"\n"));
  // In the slump's row the cell before the "#" is what drives it and the one after is what it acts
  // on. The strikes have no second part: they cost money and influence nothing.
  ASSERT_TRUE(testsupport::WriteFile(
      root_ / "data/simulation/situations.csv",
      "#,Slump,Slump,,Economy,slump.png,,,0,0,0,40,0,\"Unemployment,0+(1.0*x)\",#,\"GDP,0-(0.2*x)"
      "\"\n"
      "#,Strikes,Strikes,,HIDDEN,strikes.png,,,0,0.5,0.2,7.5,0,\"Unemployment,0+(2.0*x)\"\n"));
  WriteTuning("[config]\n");
  UseMission(
      "[config]\nname = Zeroland\nmin_gdp = 0\nmax_gdp = 0\nstarting_debt = 800\nwealth_mod = 1\n");
  // As above: finance figures cleared first, then a new game made from the tables, tuning and
  // mission written so far.
  Finance()->Initialise();
  Sim()->Initialise();
  // Makes sure the tables were read. Without the statistic and the two situations the loops below
  // would pass over a nearly empty network and prove nothing.
  ASSERT_NE(SIM_GetSimValueManager()->GetSimValue("GDP"), nullptr);
  ASSERT_EQ(SIM_GetSituationsManager()->GetSituations().size(), 2u);
  for (int turn = 0; turn < 100; ++turn) Sim()->NextTurn();

  // The slump starts at 0 and never ends: its cost reaches the budget.
  EXPECT_GT(Finance()->GetExpenditure(), 0.0f);
  // Goes through the simulation's own list of neurons, so neurons added to the tables above are
  // checked without a change here.
  for (const SIM_Neuron* neuron : Sim()->GetNeurons()) {
    SCOPED_TRACE(neuron->GetName());
    EXPECT_TRUE(std::isfinite(neuron->GetValue()));
    for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i)
      EXPECT_TRUE(std::isfinite(neuron->GetHistory(i))) << i;
  }
  const float figures[] = {Finance()->GetBalance(),         Finance()->GetExpenditure(),
                           Finance()->GetIncome(),          Finance()->GetInterestRate(),
                           Finance()->GetInterestPayment(), Finance()->GetDebt(),
                           Finance()->GetDebtToGDP(),       Finance()->GetChartPeak()};
  for (float figure : figures) EXPECT_TRUE(std::isfinite(figure)) << figure;
  for (int32_t kind = 0; kind < FM::kHistoryCount; ++kind)
    for (int32_t i = 0; i < FM::kHistorySize; ++i)
      EXPECT_TRUE(std::isfinite(Finance()->GetHistory(kind, i))) << kind << " " << i;
  // A situation's money depends on its value and on the mission's wealth, so it is checked at the
  // source as well as in the budget's sums.
  for (const SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations()) {
    EXPECT_TRUE(std::isfinite(situation->GetCost()));
    EXPECT_TRUE(std::isfinite(situation->GetIncome()));
  }
}

// --- What the budget counts ----------------------------------------------------------

class NewGameBudgetTest : public simtest::PolicyTablesTest {};

// Testland's new game puts four policies in force and starts the strike;
// the casinos, the broken policy and the boom would each change the sums.
TEST_F(NewGameBudgetTest, ANewGamesBudgetCountsWhatIsInForceAndNothingElse) {
  // A whole new game, budget included: the test calculates nothing itself and reads what the new
  // game left in the finance manager.
  SIM_GetSimulation()->Initialise();
  const SIM_Situation* strike = SIM_GetSituationsManager()->GetSituation("Strike");
  const SIM_Situation* boom = SIM_GetSituationsManager()->GetSituation("Boom");
  // The premises of the sums below. If the tables change which of these are in force, the test
  // stops here instead of failing with a wrong total.
  ASSERT_TRUE(strike->IsActive());
  ASSERT_FALSE(boom->IsActive());
  ASSERT_FALSE(Policy("Casinos")->IsActive());
  ASSERT_FALSE(Policy("Broken")->IsActive());
  // What is not in force must have money to its name, or counting it by mistake would not change
  // the totals and the test could not tell.
  EXPECT_GT(Policy("Casinos")->GetIncome(), 0.0f);
  EXPECT_GT(Policy("Broken")->GetCost(), 0.0f);
  EXPECT_GT(boom->GetIncome(), 0.0f);

  // The expected totals are built from the objects' own figures, starting with the strike, so they
  // follow the tables' amounts, and the test checks what is counted rather than how much it is
  // worth.
  float income = strike->GetIncome();
  float expenditure = strike->GetCost();
  for (const char* name : {"IncomeTax", "StatePension", "BusSubsidy", "Tolls"}) {
    const SIM_Policy* policy = Policy(name);
    ASSERT_TRUE(policy->IsActive()) << name;
    income += policy->GetIncome();
    // A policy with a negative cost adds nothing to the spending; it doesn't lower the total.
    expenditure += std::max(0.0f, policy->GetCost());
  }
  const SIM_FinanceManager* finance = SIM_GetFinanceManager();
  // With no interest in this country the expenditure is the policies and the strike alone, which
  // is why the sum above has no term for it.
  EXPECT_FLOAT_EQ(finance->GetInterestPayment(), 0.0f) << "this country's tuning has no rates";
  EXPECT_GT(income, 3.0f) << "the policies earn something";
  EXPECT_FLOAT_EQ(finance->GetIncome(), income);
  EXPECT_FLOAT_EQ(finance->GetExpenditure(), expenditure);
  // The new game has also recorded the quarter, so the newest history entry already holds this
  // income before a turn is played.
  EXPECT_FLOAT_EQ(finance->GetHistory(SIM_FinanceManager::HISTORY_INCOME, 0), income);
}

}  // namespace
