// One row of the event dialog: the name of the item an event's effect
// lands on, an icon for a membership or income effect, and the effect's
// size in green or red. Hovering it shows the full name; clicking it closes
// the dialog and opens the item's details.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>

class GUI_Tooltip;
class SIM_Neuron;

class GUI_EventEffect : public GUI_WindowBase {
 public:
  static constexpr uint32_t kGainColour = 0xff0faa0fu;
  static constexpr uint32_t kLossColour = 0xff0f0faau;
  static constexpr uint32_t kEvenColour = 0xff3d3d3du;
  // The size is written with this many decimals.
  static constexpr int kDecimals = 2;
  static constexpr uint32_t kFill = 0x80c8c8c8u;
  static constexpr const char* kMembershipIcon = "effect_icon_membership.dds";
  static constexpr const char* kIncomeIcon = "effect_icon_income.dds";
  static constexpr int32_t kTooltipDelay = 30;
  static constexpr float kIconSize = 24.0f;
  static constexpr float kIconUV = 0.6875f;
  static constexpr int32_t kIconCentreX = 14;
  // The name starts this far in; the value sits right-aligned in a box this
  // wide that starts this far left of the row's right edge; the name keeps
  // this much room for it.
  static constexpr float kNameLeft = 30.0f;
  static constexpr float kValueBoxLeft = 150.0f;
  static constexpr float kValueBoxWidth = 140.0f;
  static constexpr int32_t kValueRoom = 180;

  // The size as the row writes it ("+0.25", "-0.10", "0.00"), and its
  // colour, which follows the size as written.
  static std::string ValueText(float value);
  static uint32_t ValueColour(float value);
  // The icon for an effect on that item, or empty for none.
  static std::string IconFor(const SIM_Neuron& target);

  // The target must exist.
  GUI_EventEffect(float value, SIM_Neuron* target);
  ~GUI_EventEffect() override;

  // Places the icon and crops the name to the row as it is placed now.
  void Initialise();
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;

  std::string ValueString;
  std::string DisplayName;
  CTexturedSprite Icon;
  SIM_Neuron* PTarget = nullptr;  // not owned
  uint32_t ValueColourWord = kLossColour;
  float Value = 0.0f;
  bool BIcon = false;
  std::unique_ptr<GUI_Tooltip> PTooltip;
};
