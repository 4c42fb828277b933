// The speech reception's worm chart: the predicted change of the average
// voter's approval over the speech, one section per chosen soundbyte with
// its card above it, revealed from the left as the reception plays.
//
// The points are worked out once, when the chart is built, from the
// electorate's voters and the speech manager's chosen soundbytes; the
// chart keeps no simulation pointer but its cards' soundbytes, and reads
// the open reception's progress as it draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GUI_WindowBase.h"

class GUI_SoundByte;
struct SIM_Soundbyte;
class SIM_Voter;

class GUI_SpeechWorm : public GUI_WindowBase {
 public:
  // The moments of the speech the chart shows.
  static constexpr int32_t kPoints = 40;
  // The cards stand in a row this high above the chart.
  static constexpr int32_t kCardHeight = 70;

  GUI_SpeechWorm();
  ~GUI_SpeechWorm() override;

  // The cards of the chosen soundbytes, the points, the layout.
  void Initialise();
  // The points, the scale and the labels from the chosen soundbytes and
  // the voters, drawing the jitter from the interface table.
  void CalculateChartPoints();
  // The same for a given speech and electorate, effect factor `effect`.
  void CalculateChartPoints(const std::vector<SIM_Soundbyte*>& chosen,
                            const std::vector<SIM_Voter*>& voters, float effect);
  // The worm's height now, -1..1: the point of the reception's progress
  // under the scale. 0 without an open reception.
  float GetRelativeHappiness() const;
  void DrawChartGrid();
  void DrawWorm();
  void Resize() override;
  void Draw() override;
  // The chart the worm crosses.
  void AddDrawnContent(std::vector<RECT>* content) const override;

  // The scale that maps points of largest size `largest` into -1..1 with
  // room to spare; 0 for a chart with nothing on it.
  static float ScaleFor(float largest);
  // The labels of a chart whose largest point is `largest`.
  static std::string TopLabelFor(float largest);
  static std::string BottomLabelFor(float largest);

  RECT ChartRect = {0, 0, 0, 0};
  float ChartPoints[kPoints] = {};
  float Scale = 1.0f;
  std::string TopLabel;
  std::string BottomLabel;
  std::vector<GUI_SoundByte*> SoundBytes;  // children

  // The sections the chart is cut into: one per card, and one for a chart
  // with no soundbyte.
  int32_t Sections() const;
};
