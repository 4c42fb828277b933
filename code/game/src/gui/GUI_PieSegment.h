// One slice of a budget pie: its share of the pie, its colour, its name and
// the neuron it stands for (all a chart key reads), its place on the circle
// in degrees clockwise from straight up, the tooltip it shows while the
// mouse rests on it, and the timer it grows from the centre by.
#pragma once

#include "GUI_Graphs.h"
#include "PlainTypes.h"
#include "TalmericTimer.h"

#include <memory>
#include <string>

class GUI_Tooltip;
class SIM_Neuron;

class GUI_PieSegment : public GUI_SimplePieChartSegment {
 public:
  using GUI_SimplePieChartSegment::Draw;
  using GUI_SimplePieChartSegment::Init;

  // A slice of this span or less has no tooltip, so it never lights up and
  // takes no click.
  static constexpr float kTooltipMinSpan = 2.0f;
  static constexpr float kKeyBoxSize = 14.0f;
  static constexpr float kKeyBoxDrop = 3.0f;
  static constexpr float kLabelGap = 20.0f;
  static constexpr const char* kDebtNeuron = "_effectivedebt_";
  static constexpr int32_t kFinanceChartTab = 2;

  GUI_PieSegment();
  ~GUI_PieSegment() override;

  // The slice from start to end (degrees) with its name, its tooltip's
  // text (a tooltip only above kTooltipMinSpan), its neuron and its share.
  void Init(float start, float end, const char* name, const char* tooltipText, SIM_Neuron* neuron,
            float share);
  // A 14 px box in the slice's colour framed in white, its top 3 px under y.
  void DrawKey(float x, float y) const;
  // The name in white, 20 px right of x.
  void DrawLabel(float x, float y) const;
  // Anchors the tooltip at the slice's anchor and queues it.
  void DrawTooltip();
  // Whether an angle (degrees) lies strictly inside a slice that has a
  // tooltip: a boundary belongs to neither neighbour.
  bool Covers(float angle) const;
  // Opens what the slice stands for through the host's table of openers:
  // the policy's window, the situation's window, or the finance window's
  // chart for the interest on the debt. False for a slice without a neuron
  // (the filler), which leaves the click to others. No sound.
  bool OpenTarget();

  // The slice's part of the whole pie, 0..1.
  float Share = 0.0f;
  LibColor SegmentColour = {255, 255, 255, 255};
  std::string SegmentName;
  SIM_Neuron* PNeuron = nullptr;  // not owned; may be null
  float Span = 0.0f;              // EndAngle - StartAngle
  void* PUserData = nullptr;      // not owned; the caller's
  float TooltipX = 0.0f;          // recomputed at every draw
  float TooltipY = 0.0f;
  std::unique_ptr<GUI_Tooltip> PTooltip;
  bool BHighlighted = false;
  TalmericTimer GrowTimer;
};
