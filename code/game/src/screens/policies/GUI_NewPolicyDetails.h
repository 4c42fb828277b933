// The new-policy panel, the right half of the new-policies screen: one
// policy not yet in force, its icon, name and description, how long it
// takes to put in place, what it costs in capital against the points held,
// the range of its quarterly cost and income, its estimated popularity and
// the button that introduces it.
//
// What the panel shows, the button's state included, is worked out when a
// policy is shown and not again while the panel stays. The panel goes with
// its screen; it reads no game data once the screen closes.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <string>

class GUI_ButtonText;
class GUI_PolicyPopularity;
class GUI_TextContainer;
class SIM_Policy;

// The game side of introducing a policy, without a window: it comes into
// force, its capital is spent, its ministry's sector on the map is built
// again with it, the effect lines follow, the log and the voters' cynicism
// hear of it (a reversal's script reaches the voters' approval at once),
// and so do the windows that show the policies in force or the
// money (the top strip's balance). A map without the ring or without the
// policy's sector is reported once; everything else still happens.
void IntroducePolicy(SIM_Policy* policy);

class GUI_NewPolicyDetails : public GUI_WindowBase {
 public:
  static constexpr int32_t kIconSide = 128;
  // Rows of figures below the description, from the icon's bottom.
  static constexpr int32_t kRowsTop = 220;
  static constexpr int32_t kRowStep = 30;

  // What a shown policy's lines are made of.
  struct Facts {
    int32_t delay = 0;  // in turns
    bool capitalOption = false;
    int32_t cost = 0;  // to introduce
    int32_t points = 0;
    float costLow = 0.0f;  // at the lowest and the highest setting
    float costHigh = 0.0f;
    float incomeLow = 0.0f;
    float incomeHigh = 0.0f;
  };
  // The lines and the button as shown.
  struct Lines {
    std::string delay;
    std::string capital;  // empty with the option off
    std::string costs;
    std::string income;
    bool implementEnabled = true;
    std::string buttonKey;
    int32_t rows = 3;  // the capital row shows with the option
  };
  static Lines LinesFor(const Facts& facts);
  // "lo - hi" in the mission's money, each cut to whole millions; the
  // none text when both cut to 0.
  static std::string RangeText(float low, float high);

  // The button's user value is the panel: it finds its policy there.
  static void Implement(uintptr_t value);

  GUI_NewPolicyDetails();
  ~GUI_NewPolicyDetails() override;

  void Initialise();
  void SetPolicy(SIM_Policy* policy);
  bool HasMouseScrollFocus() const;

  void Draw() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // The button's rectangle for the panel's: wide enough for either label.
  RECT ButtonRectFor(const RECT& panel) const;

  SIM_Policy* PPolicy = nullptr;  // not owned; null until the first SetPolicy
  CTexturedSprite Icon;
  GUI_TextContainer* PDescription = nullptr;  // a child
  RECT TextRect = {0, 0, 0, 0};
  std::string ImplementationLabel;
  std::string ImplementationValue;
  std::string CapitalLabel;
  std::string CapitalValue;
  std::string QuartersWord;
  std::string CostsLabel;
  std::string CostsValue;
  std::string IncomeLabel;
  std::string IncomeValue;
  GUI_ButtonText* PImplementButton = nullptr;   // owned by the button list
  GUI_PolicyPopularity* PPopularity = nullptr;  // a child, one per policy
  GUI_WindowBackground Frame;
  bool BShowCapital = false;  // the option as it was at SetPolicy
};
