// One row of the pledge-made dialog: a voter group's name and a bar that
// grows from the middle of its track over two seconds, to the right for the
// opinion the group is predicted to gain when the pledge comes true, to the
// left for what it would lose, with the figure in green or red beside it
// (grey for a figure that reads as zero).
// The row holds only its figures and the group's name.
#pragma once

#include "GUI_WindowBase.h"
#include "TalmericTimer.h"

#include <cstdint>
#include <string>

class GUI_PledgeEffect : public GUI_WindowBase {
 public:
  // The animation's length.
  static constexpr double kAnimationMs = 2000.0;
  // Colour words (0xAABBGGRR): a gain, a loss, a figure that reads as
  // zero, the track, the centre line.
  static constexpr uint32_t kGainColour = 0xff06b54eu;
  static constexpr uint32_t kLossColour = 0xff0322c5u;
  static constexpr uint32_t kEvenColour = 0xff3d3d3du;
  static constexpr uint32_t kTrackColour = 0x20000000u;
  static constexpr uint32_t kCentreColour = 0xff080808u;
  // The track inside the row: the name's box on the left, the figure's on
  // the right.
  static constexpr int32_t kTrackLeft = 170;
  static constexpr int32_t kTrackTop = 12;
  static constexpr int32_t kTrackRight = 90;
  static constexpr int32_t kTrackBottom = 8;
  static constexpr int32_t kCentreHalfWidth = 1;
  static constexpr int32_t kCentreOverhang = 4;
  static constexpr float kLabelBox = 160.0f;
  static constexpr int32_t kLabelRise = 12;
  static constexpr int32_t kValueRise = 18;
  static constexpr int32_t kValueRoom = 10;
  // Labels and figures are cut to this many bytes, at a character boundary.
  static constexpr size_t kTextLimit = 255;

  // Where the row's pieces lie for its rectangle and current value.
  struct Geometry {
    RECT track;
    RECT bar;
    RECT centre;
  };
  static Geometry GeometryFor(const RECT& row, float current);
  // The figure as the row writes it ("+5%", "-8%", "0%") and its colour,
  // which follows the figure as written.
  static std::string ValueText(float current);
  static uint32_t ColourFor(float current);
  // The value shown after that many milliseconds of the animation.
  static float ValueAt(float start, float target, double elapsedMs);

  GUI_PledgeEffect(const std::string& label, float start, float target);
  ~GUI_PledgeEffect() override;

  void Draw() override;
  void Resize() override;

  bool BAnimating = true;
  TalmericTimer Timer;
  float Start = 0.0f;
  float Target = 0.0f;
  float Current = 0.0f;
  std::string Label;
  uint32_t Colour = kEvenColour;
  Geometry Places = {};
  std::string Value;
};
