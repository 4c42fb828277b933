// One strip of the polls' changes panel: a tracked statistic's icon on its
// disc, its name, how far it has moved since the player took office (in
// percentage points) and an arrow coloured by whether that move is good for
// it. A click opens the statistic's window through the opener table.
//
// The strip reads the statistic once, when it is built; it keeps the
// statistic as a plain pointer, and the window that holds it closes before
// the game's objects go.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <string>

class SIM_SimValue;

class GUI_PollsChangeStrip : public GUI_WindowBase {
 public:
  static constexpr const char* kBaseTexture = "ui_icon_base.dds";
  static constexpr const char* kArrowTexture = "arrow_white.dds";
  static constexpr const char* kBothWaysTexture = "arrow_both.dds";
  // A move no larger than this either way is no change.
  static constexpr float kNoChange = 0.01f;
  static constexpr LibColor kGood = {15, 170, 15, 255};
  static constexpr LibColor kBad = {170, 15, 15, 255};
  static constexpr LibColor kNeutral = {24, 24, 24, 255};
  static constexpr LibColor kNoChangeText = {0, 0, 0, 255};
  static constexpr LibColor kBaseTop = {94, 193, 255, 255};
  static constexpr LibColor kBaseBottom = {30, 142, 223, 255};
  static constexpr LibColor kIconColour = {24, 24, 24, 255};
  static constexpr uint32_t kBackground = 0x40c8c8c8;
  static constexpr uint32_t kBackgroundHover = 0x9ec8c8c8;
  static constexpr float kArrowSize = 32.0f;
  static constexpr float kClickVolume = 1.0f;

  // How a change shows: its text (empty for none), the arrow's texture and
  // turn in degrees, and the colour of the arrow and the text. An untinted
  // arrow keeps its own colours.
  struct Look {
    std::string text;
    const char* arrowTexture;
    float angle;
    LibColor colour;
    bool tinted;
  };
  // The look of a change for a statistic of that orientation
  // (SIM_SimValue::ORIENTATION). A change that is not a number is none.
  static Look LookFor(float change, int32_t orientation);

  // The strip of the statistic (not owned) against the value it had when
  // the player took office.
  GUI_PollsChangeStrip(SIM_SimValue* statistic, float stored);
  ~GUI_PollsChangeStrip() override;

  // Sizes and places the contents inside the strip's rectangle.
  void Initialise();

  // Over the strip: the click sound and the statistic's window.
  bool CheckClick(float x, float y) override;
  void Draw() override;
  // The hand cursor while the mouse is over the strip.
  void ProcessInput() override;

  SIM_SimValue* PStatistic = nullptr;  // not owned
  float Change = 0.0f;
  Look Shown;
  std::string Name;         // the display name, uncropped
  std::string CroppedName;  // as drawn, set by Initialise
  CTexturedSprite Icon;
  CTexturedSprite Arrow;
  CTexturedSprite Base;
  RECT Background = {0, 0, 0, 0};
  // The base's right edge: the name and the change text start from it.
  float BaseRight = 0.0f;
};
