// What a policy costs and brings in. GUI_PolicyFinances sits inside the
// policy window's slider panel and shows the quarterly cost and income at
// the slider's current setting, following it while it is dragged; its two
// buttons open GUI_PolicyFinanceHistory, a dialog with the last 20
// quarters of the cost or the income and, where that money depends on
// other quantities, the list of what moves it.
//
// Both keep the policy as a plain pointer. The panel lives as long as the
// policy window; the history window is closed with it (Close), and by the
// game flow before the network is let go.
#pragma once

#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"
#include "SIM_Policy.h"

#include <cstdint>
#include <string>

class GUI_ButtonText;
class GUI_EffectsList;

class GUI_PolicyFinances : public GUI_WindowBase {
 public:
  static constexpr const char* kCostKey = "COST";
  static constexpr const char* kIncomeKey = "INCOME";
  static constexpr const char* kPerTurnKey = "POLICYSLIDER_TURN";
  static constexpr const char* kCostButtonKey = "POLICY_COST_BUT";
  static constexpr const char* kIncomeButtonKey = "POLICY_INCOME_BUT";
  static constexpr const char* kCostTooltipKey = "POLICY_COST_BUT_TT";
  static constexpr const char* kIncomeTooltipKey = "POLICY_INCOME_BUT_TT";
  static constexpr int32_t kTooltipDelay = 60;

  // A sum of money per quarter as the panel writes it: with the per-turn
  // suffix when there is anything to pay or receive.
  static std::string AmountText(float amount, const std::string& perTurn);

  explicit GUI_PolicyFinances(SIM_Policy* policy);
  ~GUI_PolicyFinances() override;

  // A button with nothing to show at either end of the slider goes.
  void Initialise();
  void Draw() override;
  void Resize() override;

  // The buttons' callbacks: the history of the panel's policy.
  static void ShowCost(uintptr_t value);
  static void ShowIncome(uintptr_t value);

  // The two sums at the slider's current setting.
  std::string CostText() const;
  std::string IncomeText() const;

  SIM_Policy* PPolicy = nullptr;  // not owned
  std::string CostLabel;
  std::string IncomeLabel;
  std::string PerTurn;
  GUI_ButtonText* PCostButton = nullptr;    // one of the buttons
  GUI_ButtonText* PIncomeButton = nullptr;  // one of the buttons

 private:
  float SliderValue() const;
};

class GUI_PolicyFinanceHistory : public GUI_Dialog,
                                 public GUI_SingleInstance<GUI_PolicyFinanceHistory> {
 public:
  enum HISTORY_TYPE : int32_t { HISTORY_INCOME = 0, HISTORY_COST = 1 };

  // One point per quarter of the policy's money histories.
  static constexpr int32_t kPoints = SIM_Policy::kFinanceHistorySize;
  static constexpr int32_t kWideWidth = 1020;
  static constexpr int32_t kNarrowContent = 500;
  static constexpr int32_t kHeight = 400;
  // The scale never tops out below this, so small sums draw low.
  static constexpr float kScaleFloor = 90.0f;
  static constexpr float kScaleHeadroom = 1.1f;

  // The open history goes (late, through the window manager) and a new one
  // opens, modal and centred.
  static void Create(SIM_Policy* policy, HISTORY_TYPE type);
  // The open history goes, if any.
  static void Close();

  GUI_PolicyFinanceHistory(SIM_Policy* policy, HISTORY_TYPE type);
  ~GUI_PolicyFinanceHistory() override;

  void Draw() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // The points of the graph from the policy's history, and its two labels.
  void InitialiseGraph();
  // Measures the two labels in their font and places them: beside the
  // graph's top and bottom right corners, or, for a label too wide for the
  // room there (a long sum in the narrow window), right-aligned with the
  // graph above or below it, so that it never runs off the window or onto
  // the list.
  void PlaceLabels();

  // Where one label is drawn: its left edge beside the graph, or the right
  // edge it is aligned to.
  struct LabelPlace {
    float x = 0.0f;
    float y = 0.0f;
    bool beside = true;
  };

  SIM_Policy* PPolicy = nullptr;  // not owned
  HISTORY_TYPE Type = HISTORY_INCOME;
  V2 Points[kPoints] = {};
  float ScaleTop = 0.0f;
  std::string TopLabel;
  std::string BottomLabel;
  LabelPlace TopPlace;
  LabelPlace BottomPlace;
  GUI_EffectsList* PInfluences = nullptr;  // one of the children, or null
  RECT GraphRect = {0, 0, 0, 0};
  RECT ListRect = {0, 0, 0, 0};
};
