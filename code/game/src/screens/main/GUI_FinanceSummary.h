// The money box in the top strip: this quarter's income and expenditure,
// then (as the strip grows) the surplus or deficit and the debt or
// reserves, one column each. A click on a column opens the finance window
// on the matching tab: income, expenses, and the chart for the rest. On the
// compact strip it shows only "Inc:" and "Exp:" in two halves.
//
// The top strip owns it and lays it out; the figures are read at every
// Refresh (each layout, and the strip's own Refresh).
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>

class GUI_Tooltip;

class GUI_FinanceSummary : public GUI_WindowBase {
 public:
  static constexpr const char* kElementName = "FINANCESUMMARY";
  static constexpr const char* kTooltipKey = "FINANCE_SUMMARY_TOOLTIP";
  static constexpr int32_t kTooltipDelay = 20;
  static constexpr const char* kSpacerTexture = "ui_topstrip_spacer.bmp";
  static constexpr float kDividerWidth = 4.0f;
  static constexpr int32_t kDividerCount = 3;
  static constexpr int32_t kClickColumns = 3;
  // The finance window's tabs a column opens: income, expenses, chart.
  static constexpr int32_t kIncomeTab = 1;
  static constexpr int32_t kExpensesTab = 0;
  static constexpr int32_t kChartTab = 2;
  // Where the texts stand: labels above values, each column's from its
  // left edge; the compact texts above the middle.
  static constexpr float kColumnInset = 10.0f;
  static constexpr float kLabelTop = -2.0f;
  static constexpr float kValueTop = 18.0f;
  static constexpr float kCompactRise = 14.0f;
  // The compact texts' type, largest first: both take the first in which
  // each stays on one line in its half of the box, this far from its edges.
  // A sum too long even for the smallest is cut short with dots.
  static constexpr int32_t kCompactFontCount = 5;
  static constexpr const char* kCompactFonts[kCompactFontCount] = {
      "Sans Bold 12", "Sans Bold 11", "Sans Bold 10", "Sans Bold 9", "Sans Bold 8"};
  static constexpr float kCompactMargin = 4.0f;

  // The label texts, in the order they are read.
  enum LABEL : int32_t {
    LABEL_INCOME = 0,
    LABEL_EXPENDITURE,
    LABEL_DEBT,
    LABEL_RESERVES,
    LABEL_SURPLUS,
    LABEL_DEFICIT,
  };
  static constexpr int32_t kLabelCount = LABEL_DEFICIT + 1;
  static constexpr const char* kLabelKeys[kLabelCount] = {
      "FINANCE_SUMMARY_INCOME",   "FINANCE_SUMMARY_EXPENDITURE", "FINANCE_SUMMARY_DEBT",
      "FINANCE_SUMMARY_RESERVES", "FINANCE_SUMMARY_SURPLUS",     "FINANCE_SUMMARY_DEFICIT"};
  // The values.
  enum VALUE : int32_t { VALUE_INCOME = 0, VALUE_EXPENDITURE, VALUE_BALANCE, VALUE_DEBT };
  static constexpr int32_t kValueCount = VALUE_DEBT + 1;

  // The labels translated; the columns until the strip lays the box out.
  explicit GUI_FinanceSummary(int32_t columns);
  ~GUI_FinanceSummary() override;

  // The dividers get their picture; only the first shows until a layout.
  void Initialise();
  // The figures read again into the texts.
  void Refresh();
  void Resize() override;
  void Draw() override;
  // The tooltip's rest and the hand while the mouse is on the box.
  void ProcessInput() override;
  bool CheckClick(float x, float y) override;

  // The finance tab a click at that x opens (the column's).
  int32_t TabAt(int32_t x) const;
  // The label shown above the balance and the debt.
  const std::string& BalanceLabel() const;
  const std::string& DebtLabel() const;

  std::string Labels[kLabelCount];
  std::string Values[kValueCount];
  bool BSurplus = true;
  bool BDebt = false;
  CTexturedSprite Dividers[kDividerCount];
  bool DividerShown[kDividerCount] = {false, false, false};
  int32_t Columns = 1;
  RECT ClickRects[kClickColumns] = {};
  bool BCompact = false;
  std::unique_ptr<GUI_Tooltip> PTooltip;
  // Where the two compact texts stood at the last draw.
  RECT CompactTextRects[2] = {};

 private:
  // The compact type and texts for the labels as they are now, measured
  // again only when they or the box's width change.
  void MeasureCompactTexts();

  std::string measuredIncome_;
  std::string measuredExpenditure_;
  int32_t measuredWidth_ = -1;
  const char* compactFont_ = kCompactFonts[0];
  std::string compactTexts_[2];
};
