// The finance window's two pie tabs. The expenses tab shows what the
// government spends this quarter: every policy and situation in force and
// the interest on the debt, the largest first, as slices of a pie with a
// key row each, the smallest gathered in "other". The income tab shows
// where the money comes from, borrowing included in a deficit quarter.
// Both read the simulation whenever they are populated (at opening, at
// every layout and at a refresh) and hold its neurons only until the next
// populate; the window that owns them closes before the game's objects go.
#pragma once

#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_ChartKey;
class GUI_FinanceEffectiveness;
class GUI_PieChart;
class GUI_PieSegment;
class SIM_Neuron;

namespace financetabs {

constexpr float kPieRadius = 256.0f;
// The key columns keep this far from the pie's centre (the radius and 30).
constexpr int32_t kKeyGap = 286;
constexpr int32_t kRowPitch = 24;
constexpr int32_t kRowHeight = 22;
constexpr int32_t kRowsMargin = 100;
constexpr int32_t kEffectivenessHeight = 40;
constexpr int32_t kWideFirstColumnLeft = 30;
constexpr int32_t kColumnRightGap = 20;
constexpr int32_t kFullColumnsTop = 20;

// Where the pie and its key rows go in a tab's rectangle, for n rows with
// R rows to a column, on a wide window or not.
struct KeyLayout {
  float pieX = 0.0f;
  float pieY = 0.0f;
  int32_t perColumn = 0;
  std::vector<RECT> rows;
};
KeyLayout LayoutKeys(int32_t n, int32_t rowsPerColumn, bool wide, const RECT& tab);
// Rows to a column in a tab of that height.
int32_t RowsPerColumn(int32_t tabHeight);
// Slices a tab adds before the filler: one slot of the key stays for the
// filler's row.
int32_t SegmentLimit(int32_t rowsPerColumn, bool wide);
// The part of the whole; nothing of a total of nothing.
float ShareOf(float amount, float total);
// The mission's money text of an amount in millions.
std::string MoneyText(float amount);
// "<text> (<share x 100, one decimal>%)", in the C locale.
std::string WithShare(const std::string& text, float share);
// The interest line's key text: "DEBT_INTEREST" with <DEBT> filled.
std::string DebtInterestText(float interest);

}  // namespace financetabs

// What both tabs share: the pie, the effectiveness line, the key rows.
class GUI_FinancePieTab : public GUI_WindowBase {
 public:
  GUI_FinancePieTab(int32_t effectivenessType, const char* tutorial);
  ~GUI_FinancePieTab() override;

  // The pie's radius and the effectiveness line.
  void Initialise();
  // Lists, pie and key rows made again from the simulation.
  virtual void Populate() = 0;
  void Refresh() { Populate(); }
  // Pie and bars grow again.
  void Activate();
  void Resize() override;
  void Draw() override;

  GUI_PieChart* PPie = nullptr;  // children
  GUI_FinanceEffectiveness* PEffectiveness = nullptr;
  std::vector<GUI_ChartKey*> Keys;  // buttons of the tab
  float LargestShare = 0.0f;
  const GUI_ChartKey* PLastEntered = nullptr;  // only compared
  bool BFirstDraw = true;
  int32_t RowsPerColumn = 0;

 protected:
  // Clears the pie and the key rows.
  void Clear();
  void AddChartKey(GUI_PieSegment* segment, float amount, float bar);
  void PositionChartKeys();
  // Set by the layout of the finance window the tab stands in.
  bool IsWide() const;

 private:
  const int32_t effectivenessType_;
  const char* const tutorial_;
};

class GUI_ExpensesTab : public GUI_FinancePieTab {
 public:
  GUI_ExpensesTab();
  // What the item costs this quarter: the interest payment for the
  // effective debt, a situation's or a policy's cost; any other neuron is
  // reported ("Wrong type in graph") and costs nothing.
  static float GetCost(SIM_Neuron* neuron);
  static bool SortExpenditure(SIM_Neuron* a, SIM_Neuron* b);
  // Policies then situations in force, then the effective debt, the
  // costliest first (equal costs keep that order).
  static std::vector<SIM_Neuron*> BuildExpenditureList();
  void Populate() override;

  std::vector<SIM_Neuron*> Items;  // not owned
};

class GUI_IncomeTab : public GUI_FinancePieTab {
 public:
  struct GUI_IncomeListItem {
    SIM_Neuron* neuron = nullptr;  // null for borrowing
    std::string name;
    float amount = 0.0f;
  };
  GUI_IncomeTab();
  // A situation's or a policy's income; anything else is reported and
  // brings in nothing.
  static float GetIncome(SIM_Neuron* neuron);
  static bool SortIncome(const GUI_IncomeListItem& a, const GUI_IncomeListItem& b);
  // Policies and situations in force that bring money in, and borrowing in
  // a deficit quarter, the largest first.
  static std::vector<GUI_IncomeListItem> BuildIncomeList();
  void Populate() override;

  std::vector<GUI_IncomeListItem> Items;
};
