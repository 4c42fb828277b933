// The bar that shows how far one perception of the leader stands from
// neutral: a trough with a centre mark, filled green to the right for a
// good name and red to the left for a bad one, the percentage written
// beside it on the side of the fill (grey when it reads as zero). A click opens the perception's
// inputs dialog. The perceptions tab shows one per panel; the spin results dialog shows one that
// slides from the value before the spin to the value after.
//
// The bar keeps its perception as a plain pointer: the windows that hold it
// are closed before the game's objects go.
#pragma once

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"
#include "TalmericTimer.h"

#include <cstddef>
#include <cstdint>
#include <string>

class SIM_Perception;

class GUI_PerceptionValue : public GUI_WindowBase {
 public:
  static constexpr uint32_t kGreen = 0xff06b54e;
  static constexpr uint32_t kRed = 0xff0322c5;
  static constexpr uint32_t kGrey = 0xff3d3d3d;
  static constexpr uint32_t kTroughColour = 0x20000000;
  static constexpr uint32_t kCentreColour = 0xff080808;
  // A perception's neutral value.
  static constexpr float kNeutral = 0.5f;
  // How long a change takes to slide from its start to its end.
  static constexpr double kChangeMs = 2000.0;
  // The value text is written into this many bytes at most.
  static constexpr size_t kValueTextBytes = 32;
  // The bar inside the window: room for the text on either side, and above
  // and below.
  static constexpr int32_t kTextRoom = 90;
  static constexpr int32_t kTroughTop = 12;
  static constexpr int32_t kTroughBottom = 8;
  static constexpr int32_t kCentreReach = 4;
  static constexpr float kFrameCorner = 11.0f;

  // The percentage a perception's value reads: "+12%" above neutral, "-10%"
  // below, rounded to a whole percent; "0%" when it rounds to neutral.
  static std::string ValueText(float value);
  // The colour of the fill and of the text for that value: the sign of the
  // percentage as written.
  static uint32_t ColourFor(float value);
  // The fill of a bar over the trough for that value: from the centre
  // towards the side of the change, half the trough's width at the
  // extremes (0 and 1).
  static RECT FillFor(const RECT& trough, float value);

  explicit GUI_PerceptionValue(SIM_Perception* perception);
  ~GUI_PerceptionValue() override;

  // Shows the value (0..1).
  void Initialise(float value);
  // Shows the perception's value now.
  void Refresh();
  // Slides the shown value from one perception value to another over two
  // seconds, linearly, then stays on the end value.
  void ShowChange(float from, float to);
  // One step of the slide; Draw calls it while the slide runs.
  void UpdateChange();

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;

  GUI_WindowBackground Frame;
  SIM_Perception* PPerception = nullptr;  // not owned
  std::string ValueString;
  RECT BarRect = {0, 0, 0, 0};
  RECT FillRect = {0, 0, 0, 0};
  RECT CentreRect = {0, 0, 0, 0};
  uint32_t FillColour = kGreen;
  // The shown value less neutral: -0.5..0.5.
  float Shown = 0.0f;
  bool BAnimating = false;
  TalmericTimer Timer;
  float ChangeFrom = 0.0f;
  float ChangeTo = 0.0f;
};
