// Horizontal bars for a number, each a window its owner places: the common
// 16-pixel bar coloured red, yellow or green by thirds (one- or two-sided),
// the large 26-pixel rounded bar in a colour the owner picks, and the signed
// 26-pixel bar that grows left or right from its centre. Each is built from
// three background pieces and three fill pieces, snapped to whole pixels and
// drawn with point filtering.
#pragma once

#include <cstdint>

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "SmartTexture.h"

class GUI_ValueBar : public GUI_WindowBase {
 public:
  static constexpr const char* kAtlas = "ui_atlas1.dds";
  static constexpr float kCapWidth = 8.0f;
  static constexpr float kHeight = 16.0f;
  // The fill is never shorter than its two caps.
  static constexpr float kMinFill = 16.0f;
  // Colour bands: below the first red, below the second yellow, else green.
  static constexpr float kRedBelow = 0.33f;
  static constexpr float kYellowBelow = 0.66f;
  static constexpr LibColor kRedTop = {234, 39, 39, 255};
  static constexpr LibColor kRedBottom = {157, 32, 32, 255};
  static constexpr LibColor kYellowTop = {255, 197, 41, 255};
  static constexpr LibColor kYellowBottom = {255, 132, 0, 255};
  static constexpr LibColor kGreenTop = {118, 218, 63, 255};
  static constexpr LibColor kGreenBottom = {82, 157, 32, 255};

  enum PIECE : int32_t {
    BACK_LEFT = 0,
    BACK_MIDDLE = 1,
    BACK_RIGHT = 2,
    FILL_LEFT = 3,
    FILL_MIDDLE = 4,
    FILL_RIGHT = 5,
    PIECE_COUNT = 6
  };

  GUI_ValueBar();
  ~GUI_ValueBar() override = default;

  // Limits the value (0..1, or -1..1 two-sided), colours the fill by it (or
  // by 1 - value when inverted) and lays the bar out again.
  void SetPercentage(float value, bool invert);
  // The fill's colours until the next SetPercentage; no new layout.
  void ForceColors(LibColor top, LibColor bottom);
  // The alpha of the fill and the background.
  void SetBrightness(float brightness);
  void Resize() override;
  void Draw() override;

  float Value = 0.0f;
  LibColor TopColour = {255, 255, 255, 255};
  LibColor BottomColour = {255, 255, 255, 255};
  LibColor BackColour = {255, 255, 255, 255};
  CTexturedSprite Pieces[PIECE_COUNT];
  int32_t TwoSided = 0;  // 1: -1..1 from the centre
  bool BHideAtZero = false;

 private:
  void ApplyFillColours();
};

class GUI_RoundedValueBar : public GUI_WindowBase {
 public:
  static constexpr const char* kBackTexture = "ui_large_progbar_bg.dds";
  static constexpr const char* kFillTexture = "ui_large_progbar.dds";
  static constexpr float kHeight = 26.0f;
  static constexpr float kCapWidth = 16.0f;
  // The caps' texture is this many pixels wide: a short cap shows its
  // rounded start cut to length.
  static constexpr float kCapTexturePixels = 64.0f;
  static constexpr float kBottomV = 0.8125f;

  enum SPRITES : int32_t {
    BACK_LEFT = 0,
    BACK_MIDDLE = 1,
    BACK_RIGHT = 2,
    FILL_LEFT = 3,
    FILL_MIDDLE = 4,
    FILL_RIGHT = 5,
    SPRITE_COUNT = 6
  };

  GUI_RoundedValueBar();
  ~GUI_RoundedValueBar() override = default;

  // Kept as it is (a share above 1 draws past the bar); laid out at the next
  // Resize.
  void SetPercentage(float fraction) { Fraction = fraction; }
  void SetColor(LibColor top, LibColor bottom);
  void Resize() override;
  void Draw() override;
  // One piece, when it has a width.
  void MaybeDraw(SPRITES piece);

  float Fraction = 0.0f;
  SmartTexture BackTexture;
  SmartTexture FillTexture;
  BaseSprite Pieces[SPRITE_COUNT];
};

class GUI_PlusMinusBar : public GUI_WindowBase {
 public:
  static constexpr const char* kBackTexture = "ui_effect_bar_bg.dds";
  static constexpr const char* kFillTexture = "ui_effect_bar.dds";
  static constexpr float kHeight = 26.0f;
  static constexpr float kBackCapWidth = 32.0f;
  static constexpr float kEndCapWidth = 16.0f;
  static constexpr float kStartCapWidth = 8.0f;
  // The fill sits this far below the bar's centre.
  static constexpr float kFillDrop = 3.0f;
  static constexpr float kBottomV = 0.8125f;
  static constexpr LibColor kGreenTop = {168, 255, 113, 255};
  static constexpr LibColor kGreenBottom = {142, 207, 82, 255};
  static constexpr LibColor kRedTop = {255, 89, 89, 255};
  static constexpr LibColor kRedBottom = {207, 82, 82, 255};

  enum PMSPRITE : int32_t {
    BACK_LEFT = 0,
    BACK_MIDDLE = 1,
    BACK_RIGHT = 2,
    FILL_START = 3,
    FILL_MIDDLE = 4,
    FILL_END = 5,
    SPRITE_COUNT = 6
  };

  GUI_PlusMinusBar();
  ~GUI_PlusMinusBar() override = default;

  // Stores the value and colours the fill; the owner lays it out with
  // Initialise.
  void SetValue(float value);
  void Initialise() { Resize(); }
  void Resize() override;
  void Draw() override;
  void MaybeDraw(PMSPRITE piece);
  // Any click on the bar is taken, with or without a callback.
  bool CheckClick(float x, float y) override;
  void ProcessInput() override;

  float Value = 0.0f;
  BaseSprite Pieces[SPRITE_COUNT];
  SmartTexture BackTexture;
  SmartTexture FillTexture;
  GUI_ButtonBase::Callback ClickCallback = nullptr;
};
