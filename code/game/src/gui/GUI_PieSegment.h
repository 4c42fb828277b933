// One slice of a budget pie as the rest of the interface reads it: its
// share of the pie, its colour, its name and the neuron it stands for. The
// finance screens build and draw the pies; a chart key only reads these
// four.
#pragma once

#include "GUI_Graphs.h"
#include "PlainTypes.h"

#include <string>

class SIM_Neuron;

class GUI_PieSegment : public GUI_SimplePieChartSegment {
 public:
  GUI_PieSegment() = default;
  ~GUI_PieSegment() override = default;

  // The slice's part of the whole pie, 0..1.
  float Share = 0.0f;
  LibColor SegmentColour = {255, 255, 255, 255};
  std::string SegmentName;
  SIM_Neuron* PNeuron = nullptr;  // not owned; may be null
};
