/*
 * Works out one percentage from the policy groups' finance multipliers and draws it as a line of
 * text with a tooltip. The constructor picks the income or the expenses figure by type and stores
 * both Value and the finished Text. Draw and ProcessInput only use what was stored, so a later
 * change in the policies needs a new object to show.
 */
#include "GUI_FinanceEffectiveness.h"

#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_Tooltip.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <cmath>

namespace {

const char kSource[] = "code/game/src/screens/finance/GUI_FinanceEffectiveness.cpp";
constexpr float kWhole = 100.0f;

}  // namespace

GUI_FinanceEffectiveness::GUI_FinanceEffectiveness(TYPE type) : Type(type) {
  const bool expenses = type == TYPE_EXPENSES;
  Value = expenses ? GetExpensesEffectiveness() : GetIncomeEffectiveness();
  Text = FormatLine(GTranslation::GetString(expenses ? "FINANCE_EFFECTIVENESS_EXPENSES"
                                                     : "FINANCE_EFFECTIVENESS_INCOME"),
                    Value);
  PTooltip = std::make_unique<GUI_Tooltip>(
      GTranslation::GetString(expenses ? "FINANCE_EFFECTIVENESS_EXPENSES_TT"
                                       : "FINANCE_EFFECTIVENESS_INCOME_TT"),
      kTooltipDelay);
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  // Named, so a tutorial note that explains the line stands clear of it.
  SetName(expenses ? "FINANCEEFFICIENCY_EXPENSES" : "FINANCEEFFICIENCY_INCOME");
}

GUI_FinanceEffectiveness::~GUI_FinanceEffectiveness() = default;

float GUI_FinanceEffectiveness::GetIncomeEffectiveness() {
  const SIM_PolicyGroup* tax = SIM_GetPolicyGroupManager()->GetGroupByName(kTaxGroup);
  if (!tax) {
    // The content check asks for the ministry; a mod may still lack it.
    static bool reported = false;
    if (!reported) {
      reported = true;
      TalmericAssert(false, kSource, __LINE__, "ptax");
    }
    return kWhole;
  }
  if (tax->GetPolicies().empty()) return kWhole;
  return kWhole * tax->GetPolicies().front()->GetFinance().incomeMultiplier;
}

// Gathers one entry per group and leaves the sum to ExpensesEffectiveness, which needs no running
// game.
float GUI_FinanceEffectiveness::GetExpensesEffectiveness() {
  std::vector<EffectivenessData> groups;
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
    const std::vector<SIM_Policy*>& policies = group->GetPolicies();
    // back() below needs at least one policy, and an empty group has no cost to weigh.
    if (policies.empty()) continue;
    EffectivenessData data;
    data.group = group.get();
    for (const SIM_Policy* policy : policies) data.totalCost += policy->GetCost();
    data.costMultiplier = policies.back()->GetFinance().costMultiplier;
    groups.push_back(data);
  }
  return ExpensesEffectiveness(groups);
}

float GUI_FinanceEffectiveness::ExpensesEffectiveness(
    const std::vector<EffectivenessData>& groups) {
  float total = 0.0f;
  for (const EffectivenessData& g : groups) total += g.totalCost;
  // Nothing spent anywhere: nothing is spent badly either.
  if (!(total > 0.0f) || !std::isfinite(total)) return kWhole;
  float weighted = 0.0f;
  for (const EffectivenessData& g : groups) weighted += g.totalCost / total * g.costMultiplier;
  // A multiplier of 1 is par and gives 100; a higher one means overpaying and lowers the figure.
  // Costs of 300 at 1.1 and 100 at 0.9 weigh 0.75 and 0.25, so m is 1.05 and the result 95.
  // Nothing caps it: an m of 0.9 gives 110.
  return (2.0f - weighted) * kWhole;
}

std::string GUI_FinanceEffectiveness::FormatLine(const std::string& label, float value) {
  return label + " : " + FormatFloatC(value, 0) + "%";
}

void GUI_FinanceEffectiveness::Draw() {
  if (!BVisible) return;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(Text, static_cast<float>(Rect.left) + kTextLeft,
                       static_cast<float>(Rect.top), GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
  // Drawn after the text queue is emptied, so the tooltip lies over the line.
  PTooltip->Draw();
}

void GUI_FinanceEffectiveness::ProcessInput() {
  if (!BVisible) return;
  const APP_Input* input = GetInput();
  // Pinged on each pass while the mouse is over the line, unless something else has already taken
  // the mouse.
  if (!input->MouseTaken && PtInside(input->MouseX, input->MouseY)) PTooltip->Ping(false);
  GUI_WindowBase::ProcessInput();
}
