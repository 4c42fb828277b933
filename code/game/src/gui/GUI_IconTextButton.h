// A text button with a 40-pixel icon at its left that changes while the
// button is hovered, the label centred in the room right of the icon. The
// policy window's apply, cancel and revert buttons are made this way.
#pragma once

#include "BaseSprite.h"
#include "GUI_ButtonTypes.h"

#include <cstdint>

class GUI_IconTextButton : public GUI_ButtonText {
 public:
  static constexpr float kIconSize = 40.0f;
  // The icons show this much of their textures across and down.
  static constexpr float kIconUV = 0.625f;
  static constexpr float kIconCentreX = 26.0f;
  static constexpr float kTextLeft = 52.0f;
  static constexpr int32_t kTextRoom = 58;
  static constexpr int32_t kCropRoom = 57;
  static constexpr int32_t kDisabledAlpha = 64;

  GUI_IconTextButton(const char* key, const char* icon, const char* hoverIcon, Callback callback,
                     uintptr_t value);
  ~GUI_IconTextButton() override;

  // The label is drawn whole, never cut.
  void Draw() override;
  // Cuts the shown text to the room beside the icon; the label drawn is
  // still the whole one.
  void Resize() override;

  CTexturedSprite Icon;
  CTexturedSprite HoverIcon;
};
