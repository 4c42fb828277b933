// The intelligence window's row of policies that make the security service
// effective: one gauge (GUI_IntelInput) per policy feeding "_security_", in
// the order of its inputs. A gauge in force is red above its level and
// green below it; one not in force is a faint empty disc. A click opens the
// policy's window, or the new-policies screen on it when it is not in force.
//
// The row and its gauges read the policies when they are built; they keep
// them as plain pointers, and the window that holds them is closed before
// the game's objects go.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_Tooltip;
class SIM_Neuron;
class SIM_Policy;

class GUI_IntelInput : public GUI_WindowBase {
 public:
  static constexpr const char* kGaugeTexture = "ui_icon_base.dds";
  static constexpr const char* kDisabledKey = "MOD_STATUS_DISABLED";
  static constexpr const char* kName = "INTELINPUT";
  // A policy in force: red above its level, green below, a dark icon.
  static constexpr LibColor kInForceUpper = {234, 39, 39, 255};
  static constexpr LibColor kInForceLower = {18, 218, 63, 255};
  static constexpr LibColor kInForceIcon = {24, 24, 24, 255};
  // Not in force: a faint grey gradient over the whole gauge, a faint icon.
  static constexpr LibColor kDisabledTop = {255, 255, 255, 64};
  static constexpr LibColor kDisabledBottom = {212, 212, 212, 64};
  static constexpr LibColor kDisabledIcon = {24, 24, 24, 64};
  // The icon's share of the gauge's side.
  static constexpr float kIconShare = 0.625f;
  static constexpr float kClickVolume = 1.0f;

  // The gauge of a policy at that value in a cell: the upper part and its
  // texture's v range, the lower part (shown only in force) and its range,
  // their colours, the icon's side and colour. The value is held to 0..1.
  struct Gauge {
    bool lowerShown;
    RECT upper;
    float upperV0, upperV1;
    RECT lower;
    float lowerV0, lowerV1;
    LibColor upperTop, upperBottom, lowerColour, icon;
    float iconSize;
  };
  static Gauge GaugeFor(const RECT& cell, float value, bool inForce);
  // The tooltip's second line: the level in per cent, in the C locale, or
  // the word for a policy not in force.
  static std::string LevelText(float value, bool inForce);

  explicit GUI_IntelInput(SIM_Policy* policy);
  ~GUI_IntelInput() override;

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;

  // What a click does, also without the mouse: the policy's window when it
  // is in force, else the new-policies screen on its ministry showing it.
  void Open() const;

  SIM_Policy* const PPolicy;  // not owned
  CTexturedSprite Icon;
  CTexturedSprite Upper;
  CTexturedSprite Lower;
  std::unique_ptr<GUI_Tooltip> PTooltip;
  bool BInForce = false;
  float Level = 0.0f;  // the policy's value when the gauge was built
  Gauge Shape = {};
};

class GUI_IntelInputs : public GUI_WindowBase {
 public:
  // The policies among the hosts of the neuron's input effects, in their
  // order, each once.
  static std::vector<SIM_Policy*> PoliciesFeeding(const SIM_Neuron* neuron);
  // Square cells for that many gauges side by side in the row, as wide as
  // the row shares out but no taller than it, centred both ways.
  static std::vector<RECT> CellsFor(const RECT& row, int32_t count);

  GUI_IntelInputs();
  ~GUI_IntelInputs() override;

  // A gauge for each policy that feeds the security service, then the
  // layout.
  void Initialise();
  void Draw() override;
  void Resize() override;

  std::vector<GUI_IntelInput*> Inputs;  // also the children
};
