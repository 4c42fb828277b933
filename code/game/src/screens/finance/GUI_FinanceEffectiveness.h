// The line along the bottom of the finance window's pie tabs: how well the
// government collects its taxes (income tab) or spends (expenses tab), as a
// percentage that rests on its ministers' effectiveness. The figure is
// worked out once, when the line is made, with a tooltip explaining it.
#pragma once

#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_Tooltip;
class SIM_PolicyGroup;

class GUI_FinanceEffectiveness : public GUI_WindowBase {
 public:
  enum TYPE : int32_t { TYPE_INCOME = 0, TYPE_EXPENSES = 1 };

  // The ministry whose policies' income multiplier is the income figure.
  static constexpr const char* kTaxGroup = "TAX";
  static constexpr int32_t kTooltipDelay = 20;
  static constexpr float kTextLeft = 20.0f;

  // One ministry's part of the spending figure.
  struct EffectivenessData {
    const SIM_PolicyGroup* group = nullptr;
    float costMultiplier = 1.0f;  // its last policy's
    float totalCost = 0.0f;       // over all its policies
  };

  explicit GUI_FinanceEffectiveness(TYPE type);
  ~GUI_FinanceEffectiveness() override;

  // 100 x the income multiplier of the TAX ministry's first policy; 100
  // when it has none, or when there is no such ministry (reported once).
  static float GetIncomeEffectiveness();
  // (2 - m) x 100, m the ministries' cost multipliers weighted by what
  // each spends; 100 when nothing costs anything.
  static float GetExpensesEffectiveness();
  static float ExpensesEffectiveness(const std::vector<EffectivenessData>& groups);
  // "<label> : <value>%", the value rounded to a whole number in the C
  // locale.
  static std::string FormatLine(const std::string& label, float value);

  void Draw() override;
  void ProcessInput() override;

  const TYPE Type;
  float Value = 100.0f;
  std::string Text;
  std::unique_ptr<GUI_Tooltip> PTooltip;
};
