/*
 * Lists what the country spends or earns, largest first, and shows it as a pie with a key row for
 * each listed item. Resize drives the work: it finds how many rows fit, then calls the tab's own
 * Populate, which clears the old pie and rows, builds the sorted list, adds segments up to the
 * limit and a filler, places the rows and scales their bars. The functions in financetabs hold the
 * arithmetic and texts both tabs share. Segments, rows and PLastEntered belong to one Populate and
 * are gone after the next Clear.
 */
#include "GUI_FinanceTabs.h"

#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_ChartKey.h"
#include "GUI_Finance.h"
#include "GUI_FinanceEffectiveness.h"
#include "GUI_PieChart.h"
#include "GUI_PieSegment.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "SIM_FinanceManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const char kSource[] = "code/game/src/screens/finance/GUI_FinanceTabs.cpp";
constexpr float kMouseOverVolume = 0.25f;

// Looked up at each use rather than kept; null while there is no simulation.
SIM_Neuron* EffectiveDebt() {
  SIM_Simulation* simulation = SIM_GetSimulation();
  return simulation ? simulation->GetGlobal(SIM_Simulation::GLOBAL_EFFECTIVEDEBT) : nullptr;
}

}  // namespace

namespace financetabs {

// With 10 rows to a column on a wide tab, 12 rows are split 6 and 6 and centred on the pie's
// height, 13 become 7 and 6, and 20 fill both columns from the top. Fewer than 10, or a narrow
// tab, give a single column.
KeyLayout LayoutKeys(int32_t n, int32_t rowsPerColumn, bool wide, const RECT& tab) {
  KeyLayout k;
  const int32_t midX = (tab.left + tab.right) / 2;
  const int32_t midY = (tab.top + tab.bottom) / 2;
  int32_t y0 = 0;
  int32_t firstLeft = 0, firstRight = 0, secondLeft = 0, secondRight = 0;
  if (n >= rowsPerColumn && wide) {
    // Two columns either side of a centred pie.
    k.pieX = static_cast<float>(midX);
    k.pieY = static_cast<float>(midY);
    if (n < 2 * rowsPerColumn) {
      k.perColumn = (n + 1) / 2;
      // Half the column's height above the middle, so a part-filled pair of columns is centred.
      y0 = midY - k.perColumn * (kRowPitch / 2);
    } else {
      k.perColumn = rowsPerColumn;
      y0 = tab.top + kFullColumnsTop;
    }
    firstLeft = tab.left + kWideFirstColumnLeft;
    firstRight = midX - kKeyGap;
    secondLeft = midX + kKeyGap;
    secondRight = tab.right - kColumnRightGap;
  } else {
    // One column right of the pie, from the top of the tab down, so a
    // short list leaves room under it (for a tutorial note that explains
    // the pie and the list and must hide neither).
    k.pieX = static_cast<float>(tab.left + kKeyGap);
    k.pieY = static_cast<float>(midY);
    k.perColumn = rowsPerColumn;
    y0 = tab.top + kFullColumnsTop;
    firstLeft = tab.left + 2 * kKeyGap;
    firstRight = tab.right - kColumnRightGap;
    // Both columns are the same here, so a row past the first column would land on top of an
    // earlier one; SegmentLimit keeps the callers from asking for that many.
    secondLeft = firstLeft;
    secondRight = firstRight;
  }
  // A tab not laid out yet has no rows to a column: one column then.
  const int32_t per = k.perColumn > 0 ? k.perColumn : std::max(n, 1);
  k.rows.reserve(static_cast<size_t>(std::max(n, 0)));
  for (int32_t i = 0; i < n; ++i) {
    // A column index above 1 still uses the second column's edges.
    const int32_t column = i / per;
    const int32_t y = y0 + (i % per) * kRowPitch;
    const bool first = column == 0;
    k.rows.push_back(
        {first ? firstLeft : secondLeft, y, first ? firstRight : secondRight, y + kRowHeight});
  }
  return k;
}

// A tab no taller than the margin has no rows, which makes the limit below -1 and stops Populate
// before its first item.
int32_t RowsPerColumn(int32_t tabHeight) {
  return tabHeight > kRowsMargin ? (tabHeight - kRowsMargin) / kRowPitch : 0;
}

int32_t SegmentLimit(int32_t rowsPerColumn, bool wide) {
  // One row is held back for the filler's key: with 10 rows to a column, 19 items on a wide tab
  // and 9 on a narrow one.
  return (wide ? 2 * rowsPerColumn : rowsPerColumn) - 1;
}

// A total or amount that cannot be divided sensibly gives 0, and both Populate methods skip a
// share of 0.
float ShareOf(float amount, float total) {
  if (!(total > 0.0f) || !std::isfinite(total) || !std::isfinite(amount)) return 0.0f;
  return amount / total;
}

std::string MoneyText(float amount) {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  return mission ? mission->GetGUIAmount(amount) : FormatFloatC(amount, 2);
}

std::string WithShare(const std::string& text, float share) {
  // A share of 0.125 is written as 12.5%.
  return text + " (" + FormatFloatC(share * 100.0f, 1) + "%)";
}

std::string DebtInterestText(float interest) {
  // The money text may hold a comma, so the token is replaced directly
  // rather than through a list of pairs.
  std::string text = GTranslation::GetString("DEBT_INTEREST");
  GTranslation::ReplaceToken(&text, "<DEBT>", MoneyText(interest).c_str());
  return text;
}

}  // namespace financetabs

// --- Both tabs ------------------------------------------------------------------------------

GUI_FinancePieTab::GUI_FinancePieTab(int32_t effectivenessType, const char* tutorial)
    : effectivenessType_(effectivenessType), tutorial_(tutorial) {
  // Made here and not in Initialise, because Clear uses the pie without testing for it.
  PPie = new GUI_PieChart();
  AddChild(PPie);
}

GUI_FinancePieTab::~GUI_FinancePieTab() = default;

// Call it once: each call adds another effectiveness line as a child. The line reads its figure
// when made, so Populate does not renew it.
void GUI_FinancePieTab::Initialise() {
  PPie->SetRadius(financetabs::kPieRadius);
  PEffectiveness =
      new GUI_FinanceEffectiveness(static_cast<GUI_FinanceEffectiveness::TYPE>(effectivenessType_));
  AddChild(PEffectiveness);
}

// Found through the parents, so a tab not yet added to its window counts as narrow.
bool GUI_FinancePieTab::IsWide() const {
  const GUI_Finance* window = Ancestor<GUI_Finance>();
  return window && window->BWide;
}

// Keys only points at rows that Buttons owns, so the rows are found and destroyed while Keys is
// still filled. Other buttons of the tab stay.
void GUI_FinancePieTab::Clear() {
  PPie->Clear();
  // The rows are buttons of the tab, which owns them.
  Buttons.erase(std::remove_if(Buttons.begin(), Buttons.end(),
                               [this](const std::unique_ptr<GUI_ButtonBase>& button) {
                                 return std::find(Keys.begin(), Keys.end(), button.get()) !=
                                        Keys.end();
                               }),
                Buttons.end());
  Keys.clear();
  LargestShare = 0.0f;
  // It points at a row just destroyed; a new row at the same address would otherwise pass for
  // already entered.
  PLastEntered = nullptr;
}

void GUI_FinancePieTab::AddChartKey(GUI_PieSegment* segment, float amount, float bar) {
  TalmericAssert(segment != nullptr, kSource, __LINE__, "pseg");
  if (!segment) return;
  auto* key = new GUI_ChartKey(segment, amount, bar);
  AddButton(key);
  // Buttons owns the row from AddButton on; this is a second, plain pointer to it in list order.
  Keys.push_back(key);
  if (bar > LargestShare) LargestShare = bar;
}

// Needs the full set of rows, since their number decides between one and two columns and where the
// pie goes.
void GUI_FinancePieTab::PositionChartKeys() {
  const financetabs::KeyLayout k =
      financetabs::LayoutKeys(static_cast<int32_t>(Keys.size()), RowsPerColumn, IsWide(), Rect);
  PPie->SetPosition(k.pieX, k.pieY);
  for (size_t i = 0; i < Keys.size(); ++i) {
    const RECT& r = k.rows[i];
    screenkit::Place(Keys[i], r);
    Keys[i]->Initialise();
  }
}

void GUI_FinancePieTab::Activate() {
  PPie->ReAnimate();
  for (GUI_ChartKey* key : Keys) key->ReAnimate();
}

void GUI_FinancePieTab::Resize() {
  // Set before Populate, which takes its item limit and the row layout from it.
  RowsPerColumn = financetabs::RowsPerColumn(Height);
  if (PEffectiveness)
    PEffectiveness->SetPosition(static_cast<float>(Rect.left),
                                static_cast<float>(Rect.bottom - financetabs::kEffectivenessHeight),
                                static_cast<float>(Rect.right), static_cast<float>(Rect.bottom));
  // A change of size can change how many items fit, so the pie and rows are rebuilt rather than
  // moved.
  Populate();
  GUI_WindowBase::Resize();
}

void GUI_FinancePieTab::Draw() {
  if (!BVisible) return;
  if (BFirstDraw) {
    BFirstDraw = false;
    SIM_GetTutorialPresenter()->StartTutorial(tutorial_);
  }
  const APP_Input* input = GetInput();
  for (const GUI_ChartKey* key : Keys) {
    // The sound plays once on entering a row. PLastEntered stays set when the mouse leaves, so
    // coming back to the same row is silent until another has been entered.
    if (key == PLastEntered || !key->PtInside(input->MouseX, input->MouseY)) continue;
    PLastEntered = key;
    GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, kMouseOverVolume);
    break;
  }
  DrawChildren();
  DrawButtons();
  GetTextEngine()->ProcessTextQueue(-1);
}

// --- Expenses -------------------------------------------------------------------------------

GUI_ExpensesTab::GUI_ExpensesTab()
    : GUI_FinancePieTab(GUI_FinanceEffectiveness::TYPE_EXPENSES, "Expenses") {}

float GUI_ExpensesTab::GetCost(SIM_Neuron* neuron) {
  // Tested before the types, because the debt is known by its pointer and costs the interest
  // payment. The null test matters too: without a simulation EffectiveDebt is null and a null
  // neuron would match it.
  if (neuron && neuron == EffectiveDebt()) return SIM_GetFinanceManager()->GetInterestPayment();
  if (neuron && neuron->GetType() == SIM_Neuron::NEURON_SITUATION)
    return static_cast<SIM_Situation*>(neuron)->GetCost();
  if (neuron && neuron->GetType() == SIM_Neuron::NEURON_POLICY)
    return static_cast<SIM_Policy*>(neuron)->GetCost();
  TalmericError("Wrong type in graph", "GUI_ExpensesTab", __LINE__);
  return 0.0f;
}

bool GUI_ExpensesTab::SortExpenditure(SIM_Neuron* a, SIM_Neuron* b) {
  // Strictly greater, as std::stable_sort requires: with "or equal" two items of the same cost
  // would each claim to come first.
  return GetCost(a) > GetCost(b);
}

std::vector<SIM_Neuron*> GUI_ExpensesTab::BuildExpenditureList() {
  std::vector<SIM_Neuron*> list;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies())
    if (policy->IsActive()) list.push_back(policy);
  for (SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations())
    if (situation->IsActive()) list.push_back(situation);
  // Added even when no interest is due; its share is then 0 and Populate passes over it.
  if (SIM_Neuron* debt = EffectiveDebt()) list.push_back(debt);
  std::stable_sort(list.begin(), list.end(), SortExpenditure);
  return list;
}

void GUI_ExpensesTab::Populate() {
  Clear();
  Items = BuildExpenditureList();
  const int32_t limit = financetabs::SegmentLimit(RowsPerColumn, IsWide());
  const float total = SIM_GetFinanceManager()->GetExpenditure();
  SIM_Neuron* debt = EffectiveDebt();
  int32_t added = 0;
  for (SIM_Neuron* item : Items) {
    // The list runs from the largest cost down, so what the limit leaves out are the smallest
    // items.
    if (added >= limit) break;
    const float cost = GetCost(item);
    const float share = financetabs::ShareOf(cost, total);
    // Skipped items do not count towards the limit.
    if (!(share > 0.0f)) continue;
    std::string key;
    std::string name;
    if (item == debt) {
      key = financetabs::DebtInterestText(cost);
      name = GTranslation::GetString("DEBT_INTEREST2");
    } else {
      name = item->GetGUIName();
      key = name + " (" + financetabs::MoneyText(cost) + ")";
    }
    const std::string tooltip = financetabs::WithShare(key, share);
    GUI_PieSegment* segment = PPie->AddSegment(nullptr, share, name.c_str(), tooltip.c_str(), item);
    AddChartKey(segment, cost, share);
    ++added;
  }
  // The filler gets the row SegmentLimit held back. Its bar of 0 can never become LargestShare.
  AddChartKey(PPie->AddFiller(GTranslation::GetString("GRAPH_OTHER")), -1.0f, 0.0f);
  PositionChartKeys();
  // Makes the longest bar full length: shares of 0.4 and 0.2 become 1 and 0.5. With no item added
  // LargestShare is 0 and the division is left out.
  if (LargestShare > 0.0f)
    for (GUI_ChartKey* key : Keys) key->BarFraction /= LargestShare;
}

// --- Income ---------------------------------------------------------------------------------

GUI_IncomeTab::GUI_IncomeTab()
    : GUI_FinancePieTab(GUI_FinanceEffectiveness::TYPE_INCOME, "Income") {}

float GUI_IncomeTab::GetIncome(SIM_Neuron* neuron) {
  // The type test is what makes each cast valid; null or another type is reported and counts as 0.
  if (neuron && neuron->GetType() == SIM_Neuron::NEURON_SITUATION)
    return static_cast<SIM_Situation*>(neuron)->GetIncome();
  if (neuron && neuron->GetType() == SIM_Neuron::NEURON_POLICY)
    return static_cast<SIM_Policy*>(neuron)->GetIncome();
  TalmericError("Wrong type in graph", "GUI_IncomeTab", __LINE__);
  return 0.0f;
}

bool GUI_IncomeTab::SortIncome(const GUI_IncomeListItem& a, const GUI_IncomeListItem& b) {
  return a.amount > b.amount;
}

std::vector<GUI_IncomeTab::GUI_IncomeListItem> GUI_IncomeTab::BuildIncomeList() {
  std::vector<GUI_IncomeListItem> list;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (!policy->IsActive()) continue;
    const float income = policy->GetIncome();
    if (income > 0.0f) list.push_back({policy, policy->GetGUIName(), income});
  }
  for (SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations()) {
    if (!situation->IsActive()) continue;
    const float income = situation->GetIncome();
    if (income > 0.0f) list.push_back({situation, situation->GetGUIName(), income});
  }
  // A deficit is paid first from the reserves the country holds (a debt
  // below 0); only what they do not cover is borrowed.
  const SIM_FinanceManager* finance = SIM_GetFinanceManager();
  // Spending of 120 against an income of 100 with a debt of -15 leaves a deficit of 20: 15 is
  // drawn from reserves and 5 borrowed. These two entries have no neuron behind them, so code
  // reading Items must expect null.
  const float deficit = finance->GetExpenditure() - finance->GetIncome();
  if (deficit > 0.0f) {
    const float reserves = finance->GetDebt() < 0.0f ? -finance->GetDebt() : 0.0f;
    const float drawn = std::min(deficit, reserves);
    if (drawn > 0.0f)
      list.push_back({nullptr, GTranslation::GetString("GOVERNMENT_FROM_RESERVES"), drawn});
    if (deficit - drawn > 0.0f)
      list.push_back({nullptr, GTranslation::GetString("GOVERNMENT_BORROWING"), deficit - drawn});
  }
  std::stable_sort(list.begin(), list.end(), SortIncome);
  return list;
}

void GUI_IncomeTab::Populate() {
  Clear();
  Items = BuildIncomeList();
  const int32_t limit = financetabs::SegmentLimit(RowsPerColumn, IsWide());
  const SIM_FinanceManager* finance = SIM_GetFinanceManager();
  const float deficit = finance->GetExpenditure() - finance->GetIncome();
  // The deficit is part of the total because its funding is listed as income. In the example above
  // the total is 120, so the 5 borrowed is a share of 4.2%.
  const float total = finance->GetIncome() + (deficit > 0.0f ? deficit : 0.0f);
  int32_t added = 0;
  for (const GUI_IncomeListItem& item : Items) {
    if (added >= limit) break;
    const float share = financetabs::ShareOf(item.amount, total);
    if (!(share > 0.0f)) continue;
    const std::string tooltip =
        financetabs::WithShare(item.name + " (" + financetabs::MoneyText(item.amount) + ")", share);
    GUI_PieSegment* segment =
        PPie->AddSegment(nullptr, share, item.name.c_str(), tooltip.c_str(), item.neuron);
    AddChartKey(segment, item.amount, share);
    ++added;
  }
  // Unlike on the expenses tab the filler gets no key row, so it shows in the pie alone.
  PPie->AddFiller(GTranslation::GetString("GRAPH_OTHER"));
  PositionChartKeys();
  if (LargestShare > 0.0f)
    for (GUI_ChartKey* key : Keys) key->BarFraction /= LargestShare;
}
