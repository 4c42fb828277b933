// The slider of every settings screen: a labelled horizontal track holding a
// value from 0 to 1, moved by dragging its knob or by the mouse wheel, with
// a tooltip and a change callback. The customise dialog's four sliders are
// each one, and so are the options dialogs' volumes. Reads no simulation
// data: its owner reads Value and may rewrite Label at any time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "BaseSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_Tooltip;

class GUI_OptionsSlider : public GUI_WindowBase {
 public:
  // Runs with 0 whenever a drag or the wheel changed the value.
  using Callback = void (*)(uintptr_t);

  static constexpr const char* kKnobTexture = "ui_policy_slider.dds";
  static constexpr float kKnobU = 0.734375f;
  static constexpr float kKnobV = 0.96875f;
  static constexpr float kKnobWidth = 57.0f;
  static constexpr float kKnobHeight = 41.0f;
  static constexpr LibColor kKnobTop = {44, 158, 255, 255};
  static constexpr LibColor kKnobBottom = {4, 110, 160, 255};
  // The track: in from the slider's sides, and its band above the bottom.
  static constexpr int32_t kTrackInset = 10;
  static constexpr int32_t kTrackTopRise = 22;
  static constexpr int32_t kTrackBottomRise = 18;
  static constexpr uint32_t kTrackColour = 0xff202020;
  static constexpr float kLabelCorner = 8.0f;
  static constexpr int32_t kTooltipDelay = 30;
  // A wheel step moves the larger of the range over kWheelSteps and this
  // share of the value: fine near 0, coarser higher up.
  static constexpr float kWheelSteps = 2000.0f;
  static constexpr float kWheelShare = 0.05f;

  // With a key, the label is its translation and the tooltip the
  // translation of the key with "_TT"; with none, neither. The value is
  // kept as given; the callback may be null.
  GUI_OptionsSlider(float value, const std::string& key, Callback callback);
  ~GUI_OptionsSlider() override;

  // Stores the value as given: no clamping, no callback.
  void SetValue(float value);

  // A press on the knob starts a drag; a press anywhere else, the bare
  // track too, is not taken. Nothing is taken while a drag is on.
  bool CheckClick(float x, float y) override;
  // The drag and the knob's place (Update), then the label's plate, the
  // track, the knob, the label and the tooltip.
  void Draw() override;
  // The base's input, then the tooltip pinged while the mouse is over.
  void ProcessInput() override;
  // Only while the mouse is over the slider: up lowers the value, down
  // raises it.
  void MouseWheelUp() override;
  void MouseWheelDown() override;
  // The track and the knob follow the new rectangle.
  void Resize() override;

  // A frame's work before drawing: the input, the track, the drag (which
  // ends on the first frame the left button is up, after applying that
  // frame's mouse) and the knob's place.
  void Update();

  float Value;
  std::string Label;
  CTexturedSprite Knob;
  RECT Track = {0, 0, 0, 0};
  bool BDragging = false;
  // The knob's centre less the mouse at the start of a drag.
  float GrabOffsetX = 0.0f;
  float GrabOffsetY = 0.0f;
  GUI_WindowBackground LabelBackground;
  float Minimum = 0.0f;
  float Maximum = 1.0f;
  Callback PCallback;
  bool BCentredLabel = true;
  std::unique_ptr<GUI_Tooltip> PTooltip;

 private:
  // The track from the rectangle, and the knob over the value.
  void PlaceTrack();
  void PlaceKnob(float x);
  float KnobXForValue() const;
  // The value moved by one wheel step in the direction (-1 or 1).
  void Step(float direction);
  // The value, limited to the range; the callback when it changed.
  void Change(float value);
};
