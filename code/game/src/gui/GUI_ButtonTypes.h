// The concrete push buttons: the framed text button every dialog and screen
// uses, the picture button, the dialogs' close cross, and three pictures
// buttons no screen makes today (toggle, hold and help) that complete the
// set.
#pragma once

#include "BaseSprite.h"
#include "GUI_ButtonList.h"
#include "GUI_WindowBackground.h"

#include <cstdint>
#include <string>

// A label in the bold font, centred on a nine-slice frame; the label is
// measured only when its text or the button's size changes, and cut with
// "..." when it does not fit.
class GUI_ButtonText : public GUI_ButtonBase {
 public:
  using GUI_ButtonBase::SetPosition;

  // A label is shown whole while it is at most the width less this.
  static constexpr int32_t kLabelRoom = 10;
  static constexpr float kCornerSize = 8.0f;
  // The label's top, from the button's middle.
  static constexpr float kTextRise = 13.0f;
  // Colours by state: frames as colours, texts as colour words.
  static constexpr LibColor kFramePlain = {255, 255, 255, 255};
  static constexpr LibColor kFrameHover = {44, 158, 255, 255};
  static constexpr LibColor kFrameToggled = {149, 206, 255, 255};
  static constexpr uint32_t kTextDisabled = 0x80808080;
  static constexpr uint32_t kTextHover = 0xffffffff;

  // The label is the key's translation. The button has no width yet, so
  // nothing shows until it is placed.
  GUI_ButtonText(const std::string& key, Callback callback, uintptr_t value);

  void Draw() override;
  // Places the button, then fits the label to the new width.
  void SetPosition(float left, float top, float right, float bottom) override;
  void Process() override;

  void SetText(const std::string& key);
  void SetRawText(const std::string& text);
  // The label's width with its room, at most `maximum`.
  int32_t GetSuggestedWidth(int32_t maximum) const;

  void UpdateColors();
  void DrawBG();
  void DrawText();
  // The label cut to the width less its room; nothing at all on a button
  // of that room or less.
  void CropTextToDots();
  void Init();
  void UpdateDisplayText();
  // The text's width in the label font; 0 for no text.
  int32_t GetTextWidthPx(const std::string& text) const;

  std::string LabelText;
  int32_t LabelWidth = 0;
  std::string ShownText;
  int32_t ShownWidth = 0;
  GUI_WindowBackground Frame;
  uint32_t TextColour = 0;
  // The selected look (the current tab, say); screens set it.
  bool Toggled = false;

 private:
  // Measures a new label, then fits it.
  void MeasureLabel();
};

// A picture, and a second one while the pointer is over the button.
class GUI_IconButton : public GUI_ButtonBase {
 public:
  // Both pictures take the texture when its name is longer than one
  // character.
  GUI_IconButton(const char* texture, Callback callback, uintptr_t value);

  void Draw() override;

  void SetTexture(const char* name);
  void SetHighlightTexture(const char* name);
  // Both pictures show a cell of a rows x columns grid, or of a square grid
  // of `count` cells.
  void SetAtlasUVs(int32_t rows, int32_t columns, int32_t cell, int32_t highlightCell);
  void SetAtlasUVs(int32_t count, int32_t cell, int32_t highlightCell);
  // Both pictures the button's size, centred on it.
  void PlaceSprite();

  CTexturedSprite Sprite;
  CTexturedSprite HighlightSprite;
};

// The dialogs' close cross. Its click plays the click sound and deletes the
// window that owns it, whatever the feature gate says.
class GUI_CloseButton : public GUI_IconButton {
 public:
  static constexpr const char* kTexture = "ui_atlas1.dds";
  static constexpr int32_t kAtlasRows = 4;
  static constexpr int32_t kAtlasColumns = 8;
  static constexpr int32_t kCell = 27;
  static constexpr int32_t kHighlightCell = 28;

  GUI_CloseButton();
  void Click() override;
};

// A help icon; its click does nothing.
class GUI_HelpButton : public GUI_IconButton {
 public:
  static constexpr const char* kTexture = "smallbuttons.dds";
  static constexpr int32_t kCells = 16;
  static constexpr int32_t kCell = 6;
  static constexpr int32_t kHighlightCell = 7;

  explicit GUI_HelpButton(const char* key);
  void Click() override {}

  std::string HelpKey;
};

// A picture button that flips between two pictures on each click.
class GUI_ToggleButton : public GUI_ButtonBase {
 public:
  // A disabled button's pictures are this faint.
  static constexpr int32_t kDisabledAlpha = 32;

  GUI_ToggleButton(const char* texture, Callback callback, uintptr_t value);
  void Click() override;
  void Draw() override;

  CTexturedSprite FirstSprite;   // shown while toggled
  CTexturedSprite SecondSprite;  // shown otherwise
  bool BToggled = false;
};

// A picture button whose callback runs on the click and then once a frame
// while the left button stays down with the pointer on it.
class GUI_IconHoldButton : public GUI_IconButton {
 public:
  GUI_IconHoldButton(const char* texture, Callback callback, uintptr_t value);
  void Click() override;
  void Draw() override;

  bool BHolding = false;
};
