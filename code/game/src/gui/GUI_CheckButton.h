// The check box: a square box with a tick, then a framed label cut with
// "..." to the room it has. A click inside the box flips the tick, then
// runs the button's click (gate, tutorial, sound and callback), so the
// callback sees the new state; screens read and write Ticked directly.
#pragma once

#include "BaseSprite.h"
#include "GUI_ButtonList.h"
#include "GUI_WindowBackground.h"

#include <cstddef>
#include <cstdint>
#include <string>

class GUI_CheckButton : public GUI_ButtonBase {
 public:
  using GUI_ButtonBase::SetPosition;

  static constexpr const char* kBoxTexture = "gui_square.dds";
  static constexpr const char* kTickTexture = "gui_checkbox_fill.dds";
  static constexpr float kBoxSize = 34.0f;
  // The box's centre from the button's top-left corner.
  static constexpr float kBoxCentreX = 37.0f;
  static constexpr float kBoxCentreY = 21.0f;
  // The label's area from the button's left, and in from its top and bottom.
  static constexpr int32_t kLabelLeft = 59;
  static constexpr int32_t kLabelInset = 5;
  static constexpr float kLabelTop = 6.0f;
  static constexpr float kFrameCorner = 8.0f;
  // The shown label is held to this many bytes, less one.
  static constexpr size_t kShownLabelBytes = 128;

  // The label is the key's translation.
  GUI_CheckButton(const char* key, Callback callback, uintptr_t value);
  ~GUI_CheckButton() override;

  // The label as it stands; it shows from the next SetPosition.
  void SetRawText(const char* text);
  // Places the button and fits its label; an empty rectangle changes
  // neither.
  void SetPosition(float left, float top, float right, float bottom) override;
  // Only a point inside the box counts.
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Process() override;
  void DrawCheck();
  void DrawLabel();

  std::string LabelText;
  std::string ShownLabel;  // at most kShownLabelBytes - 1, cut between characters
  BaseSprite Box;
  BaseSprite Tick;
  bool Ticked = false;
  RECT LabelArea = {0, 0, 0, 0};
  bool BShowLabel = true;
  bool BLabelFrameOff = false;
  GUI_WindowBackground LabelFrame;

 private:
  void PlaceBox();
};
