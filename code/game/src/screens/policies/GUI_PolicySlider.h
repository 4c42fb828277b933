// The slider in the policy window's bottom left: the player sets the level
// of a policy, 0 to 1, by dragging the solid blue handle or holding an arrow
// key, and the level is written into the simulation at once. The solid
// handle stands where the policy is today, the grey one where it is heading
// (the setting last written), both snapped to the slider definition's
// notches. Beside the bar, the definition's text for the current setting;
// below it, the policy's money panel and, when political capital is in use,
// its power panel; on the left, when a manifesto pledge concerns the policy,
// the pledge panel and a marker on the bar at the pledge's target.
//
// The panel reads the mouse and the keyboard in its Draw (Process), not
// through click routing: the press on the handle, the drag and the keys are
// all seen there, once a frame.
//
// A policy whose slider name has no definition gets a continuous slider
// with no text; the missing name is reported once.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>

class GUI_PolicyDetails;
class GUI_PolicySliderConfig;
class GUI_Tooltip;
class SIM_Policy;

class GUI_PolicySlider : public GUI_WindowBase {
 public:
  // The feature gate and the tutorial know the panel by this name.
  static constexpr const char* kElementName = "POLICY_SLIDER";
  static constexpr const char* kTooltipKey = "TOOLTIP_SLIDER";
  static constexpr int32_t kTooltipDelay = 30;
  static constexpr const char* kCapitalOption = "OPTIONS_POLITICAL_CAPITAL";

  // The arrow keys (SDL scancodes) move the slider 0.01 for every 12 ms
  // they are held.
  static constexpr int32_t kLeftKey = 80;
  static constexpr int32_t kRightKey = 79;
  static constexpr float kKeyStep = 0.01f;
  static constexpr float kKeyStepMs = 12.0f;

  // The marker's colours: the position stands on the wrong side of the
  // pledge's target (red) or on its side (green).
  static constexpr uint32_t kPledgeMissed = 0xffff3232;
  static constexpr uint32_t kPledgeKept = 0xff32ff32;

  // The owning window is told through this when the player first changes
  // the setting (a drag begins, a key moves the slider): it enables Apply
  // and Revert. The money panel and the power panel of the policy are made
  // through the two makers, from the policy and the owning window; a test
  // of the slider alone may put its own in their place (null makes none and
  // leaves the room empty).
  using ChangeHook = void (*)(GUI_PolicyDetails* window);
  static ChangeHook ChangesMade;
  using PanelMaker = GUI_WindowBase* (*)(SIM_Policy* policy, const GUI_PolicyDetails* window);
  static PanelMaker MakeFinances;
  static PanelMaker MakePower;

  // The sprites, the tooltip and the money panel; the definition looked up;
  // the position at the policy's slider setting; the clock started.
  GUI_PolicySlider(SIM_Policy* policy, GUI_PolicyDetails* window);
  ~GUI_PolicySlider() override;

  // The power panel when political capital is in use, then a layout.
  void Initialise();
  // The position and the solid handle at v, clamped to 0..1.
  void SetValue(float v);
  void Resize() override;
  // The spotlight fill, the input pass, then the panel drawn.
  void Draw() override;
  // The input pass: the drag, the keys, the tooltip and the hand cursor.
  void Process();

  // The definition's snap of v (v itself without a definition).
  float Snap(float v) const;
  // The definition's text for v: empty without a definition.
  std::string Description(float v) const;
  // v for a mouse at x: where x stands on the track, clamped and snapped.
  float ValueAtMouse(float x) const;
  // The marker's colour for the pledge's type and target at the position;
  // other types keep `current`.
  static uint32_t PledgeColour(int32_t pledgeType, float target, float position, uint32_t current);

  SIM_Policy* PPolicy = nullptr;                    // not owned
  GUI_PolicyDetails* PWindow = nullptr;             // not owned: the owning window
  const GUI_PolicySliderConfig* PConfig = nullptr;  // not owned; null without a definition
  std::unique_ptr<GUI_Tooltip> PTooltip;
  float LastTick = 0.0f;
  bool BSliding = false;  // a drag of the solid handle is under way
  RECT Bar = {0, 0, 0, 0};
  RECT Track = {0, 0, 0, 0};
  CTexturedSprite SolidHandle;
  CTexturedSprite TargetHandle;
  // The slider's own position, snapped: where the last write put it.
  float Position = 0.0f;
  // Where the held keys have moved the slider, unsnapped, so that steps
  // smaller than half a notch add up until they cross one.
  float KeyPosition = 0.0f;
  GUI_WindowBase* PFinances = nullptr;  // a child, or null
  RECT FinancesRect = {0, 0, 0, 0};
  CTexturedSprite BarPieces[3];
  CTexturedSprite Dividers[3];
  GUI_WindowBackground Background;
  GUI_WindowBase* PPower = nullptr;  // a child, or null
  RECT PowerRect = {0, 0, 0, 0};
  bool BHasPledge = false;
  CTexturedSprite PledgeMarker;
  GUI_WindowBase* PPledgePanel = nullptr;  // a child once opened, or null
  bool BPledgeAsked = false;               // the first layout asked the opener table

 private:
  // The owner told that the setting changed.
  void TellWindow();
  // The handles, bar, notches and marker drawn.
  void DrawBar();
  void DrawDescription();
};
