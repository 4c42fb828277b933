#include "SIM_FinanceObject.h"

#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "app_assert.h"

namespace {

// The harder the game, the dearer the costs and the thinner the incomes:
// the amounts are taken as written at difficulty 0.5, costs x0.8 and incomes
// x1.2 at 0, costs x1.2 and incomes x0.8 at 1.
float DifficultyShift() { return 0.2f - 0.4f * SIM_GetMissionOptions()->GetDifficulty(); }

// The current mission's wealth; a game is always played in a mission, but
// money asked for before one is chosen is taken as written.
float Wealth() {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  return mission ? mission->GetWealthModifier() : 1.0f;
}

float Line(float atZero, float atOne, float p) {
  TalmericAssert(p >= 0.0f, __FILE__, __LINE__, "perc>=0");
  TalmericAssert(p <= 1.0f, __FILE__, __LINE__, "perc<=1.0f");
  return atZero + p * (atOne - atZero);
}

float NotNegative(float money) { return money > 0.0f ? money : 0.0f; }

}  // namespace

float SIM_FinanceObject::GetQuarterlyCost(float p) const {
  const float v = Line(costAtZero, costAtOne, p);
  return NotNegative(costMultiplier * (v - DifficultyShift() * v) * Wealth());
}

float SIM_FinanceObject::GetQuarterlyIncome(float p) const {
  const float v = Line(incomeAtZero, incomeAtOne, p);
  return NotNegative(incomeMultiplier * (v + DifficultyShift() * v) * Wealth());
}
