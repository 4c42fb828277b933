// The government's budget: income, expenditure, debt, interest and the
// credit rating, with 20 quarters of history.
#pragma once

class SIM_FinanceManager {
 public:
  // New game and load: the figures and histories start from 0.
  void Initialise();
  // Takes the current mission's starting debt.
  void InitialiseDebt();
  // Rates the debt; a later change of rating is announced unless initial.
  void ProcessCreditRating(bool initial);
  // Sets the interest rate from the rating and the world's rates.
  void ApplyInterestRateCalculations();
  // Sums the quarter's income and expenditure.
  void CalculateIncomeAndExpenditure();
  // Shifts the histories and stores this quarter as the newest entry.
  void UpdateHistory();
  // One quarter of the budget.
  void NextTurn();
  // Fills the past of a new game.
  void BackprojectData();
};

// The single SIM_FinanceManager, created on first use.
SIM_FinanceManager* SIM_GetFinanceManager();
