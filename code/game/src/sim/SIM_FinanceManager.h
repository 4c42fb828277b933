// The government's budget: income, expenditure, debt, interest and the
// credit rating, with 20 quarters of history. Money is in millions of the
// mission's currency per quarter; a negative debt is a reserve.
#pragma once

#include <cstdint>
#include <string>

class SIM_FinanceManager {
 public:
  // Quarters of every finance history; entry 0 is the latest.
  static constexpr int32_t kHistorySize = 20;

  // Ratings from best to worst.
  enum CREDITRATING {
    CREDIT_AAA = 0,
    CREDIT_AA = 1,
    CREDIT_A = 2,
    CREDIT_BBB = 3,
    CREDIT_BB = 4,
    CREDIT_B = 5,
    CREDIT_CCC = 6,
    CREDIT_CC = 7,
    CREDIT_C = 8
  };
  static constexpr int32_t kCreditRatingCount = 9;

  // The four histories, by slot.
  enum HISTORY {
    HISTORY_INCOME = 0,
    HISTORY_EXPENDITURE = 1,
    HISTORY_DEBT = 2,
    HISTORY_INTEREST_RATE = 3
  };
  static constexpr int32_t kHistoryCount = 4;

  // The chart peak starts at 0; the rating thresholds are read here.
  SIM_FinanceManager();

  // New game and load: the figures, histories, rating and review counter
  // start from 0 (the interest rate and chart peak stay).
  void Initialise();
  // Takes the current mission's starting debt.
  void InitialiseDebt();
  // Sums the quarter's income and expenditure of everything active, with
  // the interest on a debt.
  void CalculateIncomeAndExpenditure();
  // One quarter of the budget: the balance goes into the debt, the rating
  // is reviewed every second turn, the interest rate follows.
  void NextTurn();
  // The debt against GDP, into "_effectivedebt_".
  void ProcessDebt();
  // Rates the debt; a later change of rating is announced unless initial.
  void ProcessCreditRating(bool initial);
  // Sets the interest rate from the rating and the world's rates.
  void ApplyInterestRateCalculations();
  // Shifts the histories and stores this quarter as the newest entry.
  void UpdateHistory();
  // Fills the past of a new game.
  void BackprojectData();
  // Adds to the debt (a negative amount is a gift).
  void SpendMoney(float amount);
  // The largest figure the finance charts must fit.
  void CalculateHistoryPeak();
  // The height of an amount on the finance charts, as a share of the chart.
  float Scale(float x) const;
  // True when no recorded quarter spent more than it earned.
  bool HasMaintainedBalancedBudget() const;
  // The translated name of the current rating.
  std::string GetCreditRatingName() const;

  float GetBalance() const { return balance_; }
  float GetExpenditure() const { return expenditure_; }
  float GetIncome() const { return income_; }
  // Per year, as a fraction.
  float GetInterestRate() const { return interestRate_; }
  float GetInterestPayment() const { return interestPayment_; }
  float GetDebt() const { return debt_; }
  float GetDebtToGDP() const { return debtToGDP_; }
  // The balance the latest turn carried into the debt, and the spending it
  // was taken against: the quarter that just ended, as its report tells it
  // (the balance above is already the next quarter's).
  float GetAppliedBalance() const { return appliedBalance_; }
  float GetAppliedExpenditure() const { return appliedExpenditure_; }
  // The money value of GDP: the mission's range at the "GDP" statistic, the
  // measure any sum of money is weighed against (the statistic is a 0..1 share).
  float MoneyGDP();
  // An entry of a history (0 for a slot or entry out of range).
  float GetHistory(int32_t history, int32_t index) const;
  // An entry of the income and expenditure histories as a year's worth, the
  // quarter's money times the quarters in a year: the charts draw these on
  // the debt's scale (0 for an entry out of range).
  float GetAnnualIncome(int32_t index) const;
  float GetAnnualExpenditure(int32_t index) const;
  // The tuning's highest yearly interest rate, the one the interest rate is
  // measured against.
  static float GetInterestRateMax();
  float GetChartPeak() const { return chartPeak_; }
  int32_t GetCreditRating() const { return creditRating_; }
  int32_t GetTurnsSinceReview() const { return turnsSinceReview_; }

  // A saved game's figures; no NaN is taken and a rating out of range is
  // brought into it.
  void SetBalance(float value);
  void SetExpenditure(float value);
  void SetIncome(float value);
  void SetInterestRate(float value);
  void SetInterestPayment(float value);
  void SetDebt(float value);
  void SetDebtToGDP(float value);
  void SetHistory(int32_t history, int32_t index, float value);
  void SetCreditRating(int32_t rating);
  void SetTurnsSinceReview(int32_t turns) { turnsSinceReview_ = turns; }
  // A saved game's peak; no NaN and nothing below 0.
  void SetChartPeak(float peak) { chartPeak_ = peak > 0.0f ? peak : 0.0f; }
  // A saved game's applied balance and its spending; no NaN is taken.
  void SetApplied(float balance, float expenditure);

 private:
  // Reads the nine rating thresholds from the tuning store.
  void ReadThresholds();

  float balance_ = 0.0f;
  float expenditure_ = 0.0f;
  float income_ = 0.0f;
  float interestRate_ = 0.0f;
  float interestPayment_ = 0.0f;
  float debt_ = 0.0f;
  float debtToGDP_ = 0.0f;
  float appliedBalance_ = 0.0f;
  float appliedExpenditure_ = 0.0f;
  float history_[kHistoryCount][kHistorySize] = {};
  float chartPeak_ = 0.0f;
  int32_t creditRating_ = CREDIT_AAA;
  float thresholds_[kCreditRatingCount] = {};
  int32_t turnsSinceReview_ = 0;

  // The tuning store's revision the thresholds were read at.
  uint32_t thresholdsRevision_ = 0;
  // Faults of the game's content, each reported once per game.
  bool reportedNoGDPStatistic_ = false;
  bool reportedWorthlessGDP_ = false;
};

// The single SIM_FinanceManager, created on first use.
SIM_FinanceManager* SIM_GetFinanceManager();
