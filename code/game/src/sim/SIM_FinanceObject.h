// The money a policy or a situation costs and earns per quarter: a straight
// line between its amounts at value 0 and at value 1, scaled by the game's
// difficulty, the mission's wealth and (for policies) the minister.
#pragma once

class SIM_FinanceObject {
 public:
  // Quarterly cost and income at the owner's value p (0..1), in millions;
  // never below 0.
  virtual float GetQuarterlyCost(float p) const;
  virtual float GetQuarterlyIncome(float p) const;
  virtual ~SIM_FinanceObject() = default;

  float costAtOne = 0.0f;
  float incomeAtOne = 0.0f;
  float costAtZero = 0.0f;
  float incomeAtZero = 0.0f;
  float incomeMultiplier = 1.0f;
  float costMultiplier = 1.0f;
};
