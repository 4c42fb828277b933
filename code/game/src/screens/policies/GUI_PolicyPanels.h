// The small panels of the policy window, each built once when the window
// opens and showing the state of that moment (a slider drag changes none of
// their figures):
// - the minister panel: who runs the policy's ministry and how that changes
//   the policy's cost, income, effect and speed of implementation;
// - the popularity, implementation and delay boxes of the window's top row
//   (the new-policy panel reuses the popularity box);
// - the power panel of the slider, with what raising, lowering and
//   cancelling cost against the political capital held.
// Each is a child of the window that shows it and goes with it. The
// figures and colours are worked out from plain numbers by static
// functions, so what a player sees for a game state can be checked without
// a window.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_NameLabel;
class GUI_RoundedValueBar;
class GUI_Tooltip;
class GUI_WindowBackground;
class SIM_Minister;
class SIM_Policy;

// Every tooltip of these panels waits this many frames of a resting mouse.
constexpr int32_t kPolicyPanelTooltipDelay = 20;

class GUI_PolicyMinister : public GUI_WindowBase {
 public:
  // What the panel reads of the minister and the policy.
  struct Facts {
    bool hasMinister = false;
    float competence = 0.0f;  // 0..1
    float effect = 0.0f;      // the factor on the policy's effects
    float costMultiplier = 1.0f;
    float incomeMultiplier = 1.0f;
    float cost = 0.0f;  // this quarter's
    float income = 0.0f;
    std::string name;
  };
  // The texts that depend on them; an empty value hides its money row.
  struct Texts {
    std::string effectivenessValue;
    std::string incomeValue;
    std::string costValue;
    std::string effectLabel;
    std::string effectValue;
    std::string implementationLabel;
    std::string implementationValue;
    std::string name;
  };
  static Texts TextsFor(const Facts& facts);
  // The facts of the policy with this minister (null: the post is empty).
  static Facts FactsOf(const SIM_Minister* minister, const SIM_Policy& policy);

  // One line below the portrait.
  struct Row {
    std::string label;
    std::string value;
  };

  // The minister of the policy's group, or null when the post is empty.
  GUI_PolicyMinister(SIM_Minister* minister, SIM_Policy* policy);
  ~GUI_PolicyMinister() override;

  void Draw() override;
  void Resize() override;

  // The rows in the order drawn: effectiveness, income and cost when they
  // have a value, effect, implementation.
  std::vector<Row> ShownRows() const;
  // The portrait's square for the panel's rectangle.
  RECT PortraitRect() const;

  SIM_Minister* PMinister = nullptr;  // not owned; may be null
  // The portrait panel of the opener table, a child; null while no one
  // has installed it (its room stays empty).
  GUI_WindowBase* PPortrait = nullptr;
  std::string EffectivenessLabel;
  std::string EffectivenessValue;
  std::string IncomeLabel;
  std::string IncomeValue;
  std::string CostLabel;
  std::string CostValue;
  std::string EffectLabel;
  std::string EffectValue;
  std::string ImplementationLabel;
  std::string ImplementationValue;
  std::string MinisterLabel;
  // Whole; the label shows it cut to the panel, whole on hover.
  std::string MinisterName;
  GUI_NameLabel* PName = nullptr;  // a child
  std::unique_ptr<GUI_WindowBackground> Background;
};

class GUI_PolicyPopularity : public GUI_WindowBase {
 public:
  // The bar's gradient and the texts' colour for a popularity.
  struct Look {
    LibColor barTop;
    LibColor barBottom;
    LibColor text;
  };
  static Look LookFor(float popularity);
  // "57%": the share truncated to a whole number.
  static std::string ValueText(float popularity);

  explicit GUI_PolicyPopularity(SIM_Policy* policy);
  ~GUI_PolicyPopularity() override;

  void Draw() override;
  void Resize() override;

  SIM_Policy* PPolicy = nullptr;  // not owned
  std::string Label;
  std::string ShownLabel;  // cut with "..." to leave room for the value
  std::string Value;
  float Popularity = 0.0f;
  GUI_RoundedValueBar* PBar = nullptr;  // a child
  int32_t Red = 0;
  int32_t Green = 0;
  int32_t Blue = 0;
  int32_t Alpha = 0;
};

class GUI_PolicyPower : public GUI_WindowBase {
 public:
  enum ROW : int32_t { ROW_RAISE = 0, ROW_LOWER, ROW_CANCEL };
  static constexpr int32_t kRowCount = 3;
  static constexpr LibColor kShortColour = {230, 32, 32, 210};
  static constexpr LibColor kAffordColour = {0, 0, 0, 255};

  struct Costs {
    int32_t raise = 0;
    int32_t lower = 0;
    int32_t cancel = 0;
  };
  struct Rows {
    std::string values[kRowCount];
    LibColor colours[kRowCount];
    // 2 for a policy that cannot be cancelled, else 3.
    int32_t shown = kRowCount;
  };
  // A row is red when the points fall short of its cost; in the window of a
  // newly introduced policy every change is free, and reads so in black.
  static Rows RowsFor(const Costs& costs, bool cancellable, int32_t points, bool newPolicy,
                      const std::string& freeText);

  // newPolicy: the window was opened for a policy introduced just now.
  explicit GUI_PolicyPower(SIM_Policy* policy, bool newPolicy = false);
  ~GUI_PolicyPower() override;

  void Draw() override;
  void Resize() override;

  std::string RaiseLabel;
  std::string LowerLabel;
  std::string CancelLabel;
  std::string PointsText;
  std::string FreeText;
  CTexturedSprite Icon;
  SIM_Policy* PPolicy = nullptr;  // not owned
  std::string RaiseValue;
  std::string LowerValue;
  std::string CancelValue;
  LibColor RowColours[kRowCount] = {kAffordColour, kAffordColour, kAffordColour};
  bool BCancellable = true;
  std::unique_ptr<GUI_Tooltip> PTooltip;
};

class GUI_PolicyDelay : public GUI_WindowBase {
 public:
  // The second line: the label and the number of turns.
  static std::string SecondLine(int32_t turns);

  explicit GUI_PolicyDelay(int32_t turns);
  ~GUI_PolicyDelay() override;

  void Draw() override;
  void ProcessInput() override;

  std::unique_ptr<GUI_Tooltip> PTooltip;
  std::string Line1;
  std::string Line2;
};

class GUI_Implementation : public GUI_WindowBase {
 public:
  static constexpr LibColor kBarTop = {44, 158, 255, 255};
  static constexpr LibColor kBarBottom = {4, 110, 160, 255};

  // "40%" of an implementation of 0.4.
  static std::string ValueText(float implementation);

  explicit GUI_Implementation(SIM_Policy* policy);
  ~GUI_Implementation() override;

  // Writes the value and lays the box out.
  void Initialise();
  void Draw() override;
  void Resize() override;

  SIM_Policy* PPolicy = nullptr;        // not owned
  GUI_RoundedValueBar* PBar = nullptr;  // a child
  std::string Label;
  std::string ShownLabel;
  std::string Value;
};
