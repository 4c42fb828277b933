// The finance window: the budget screen of a running game, over the whole
// screen on the menu backdrop, with three tabs in a framed panel: where the
// money goes (GUI_ExpensesTab), where it comes from (GUI_IncomeTab) and the
// finance history chart. At most one exists (PTheWindow); it is opened
// through the host's FINANCE entry, which switches an open window to the
// tab asked for. Its tabs hold the game's policies and situations, so it is
// closed before a load or a new game lets them go (BCloseOnRestart).
#pragma once

#include "GUI_ScreenKit.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>

class GUI_ButtonText;
class GUI_ExpensesTab;
class GUI_FinanceChart;
class GUI_IconButton;
class GUI_IncomeTab;

class GUI_Finance : public GUI_FullScreenWindow, public GUI_SingleInstance<GUI_Finance> {
 public:
  enum TAB : uint32_t { TAB_EXPENSES = 0, TAB_INCOME = 1, TAB_CHART = 2 };
  static constexpr int32_t kTabs = 3;
  // The panel is wide from this screen width on.
  static constexpr int32_t kWideFrom = 1600;
  static constexpr int32_t kNarrowHalfWidth = 512;
  static constexpr int32_t kWideHalfWidth = 750;
  static constexpr int32_t kHalfHeight = 370;

  // Where everything lies on a screen of that size.
  struct Layout {
    bool wide = false;
    RECT panel = {0, 0, 0, 0};
    RECT closeButton = {0, 0, 0, 0};
    RECT content = {0, 0, 0, 0};  // each tab's rectangle
    RECT tabs[kTabs] = {};
  };
  static Layout LayoutFor(int32_t width, int32_t height);

  // Opens a new window on the expenses tab, replacing an open one, after
  // a screen transition.
  static void Create();
  // The close cross; nothing without a window.
  static void Close(uintptr_t value);
  // Shows tab 0, 1 or 2 (anything else shows the expenses); nothing
  // without a window.
  static void SetTab(uintptr_t tab);
  // The history chart, made to fill the chart tab's content rectangle.
  static GUI_FinanceChart* MakeChartTab(const RECT& content);

  GUI_Finance();
  ~GUI_Finance() override;

  // Every tab read again (a policy was cancelled).
  void Refresh();
  // The money of the policies in force: read again when one goes.
  void OnGameChanged(uint32_t what) override;
  void Draw() override;
  void Resize() override;

  GUI_IconButton* PCloseButton = nullptr;  // owned by the button list
  GUI_ButtonText* PTabButtons[kTabs] = {};
  GUI_ExpensesTab* PExpenses = nullptr;  // children
  GUI_IncomeTab* PIncome = nullptr;
  GUI_FinanceChart* PChart = nullptr;
  uint32_t Tab = TAB_EXPENSES;
  bool BWide = false;
  Layout Places;

 private:
  void ShowTab(uint32_t tab);
  GUI_WindowBackground frame_;
};
