// What the chart screens share: the grid behind every line graph, the graph
// of one simulation value's history, the thick polyline the graphs' lines
// are drawn with, and one coloured slice of a pie. All in screen pixels, y
// growing downwards.
#pragma once

#include <cstdint>

#include "GEngine.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"
#include "SIM_Neuron.h"

class GUI_GraphBase : public GUI_WindowBase {
 public:
  static constexpr uint32_t kFillColour = 0xFFF3F3F3;
  static constexpr uint32_t kLineColour = 0xFFD3D3D3;

  ~GUI_GraphBase() override = default;

  // Fills the area and draws its grid: rows up from the bottom edge (and one
  // more at or above the top), columns from the left edge to the right. A
  // spacing below 1 is taken as 1.
  static void DrawGrid(RECT area, float spacing);

 protected:
  GUI_GraphBase() = default;
};

class GUI_NeuronGraph : public GUI_GraphBase {
 public:
  // The most turns a graph shows: a neuron's whole history.
  static constexpr int32_t kMaxPoints = SIM_Neuron::kHistorySize;
  static constexpr float kGridSpacing = 10.0f;
  static constexpr float kLineWidth = 3.0f;
  static constexpr LibColor kLineColour = {1, 139, 221, 255};

  GUI_NeuronGraph();
  ~GUI_NeuronGraph() override = default;

  // Shows the neuron; every neuron graph then shows historyLength turns
  // (-1: the whole history). A null neuron is reported ("pneuron").
  void SetNeuron(SIM_Neuron* neuron, int32_t historyLength);
  void Draw() override;
  // One neuron's history in the area, the latest turn at the right edge;
  // points -1 draws every turn HistoryLength shows.
  void DrawLine(LibColor colour, RECT area, const SIM_Neuron* neuron, float width,
                int32_t points) const;
  void DrawLine(LibColor colour, RECT area) const;
  // Where the value falls in the range, 0 at MinValue and 1 at MaxValue.
  float GetEffectiveHeight(float value) const;

  float MinValue = 0.0f;
  float MaxValue = 1.0f;
  SIM_Neuron* PNeuron = nullptr;  // not owned

  // Shared by every neuron graph: the last SetNeuron of any sets it.
  static int32_t HistoryLength;
};

class GUI_SpriteLine {
 public:
  static constexpr const char* kAtlas = "ui_atlas1.dds";

  // A dot of 4 x width on every point, then a segment width wide between
  // each pair, in the colour word.
  static void Draw(const V2* points, int32_t count, uint32_t colour, float width);
};

class GUI_SimplePieChartSegment : public GUI_WindowBase {
 public:
  static constexpr int32_t kMaxVertices = 128;
  // A slice's steps fit the store: its centre and one more rim point.
  static constexpr int32_t kMaxSteps = kMaxVertices - 2;
  static constexpr float kDegreesPerStep = 5.0f;

  GUI_SimplePieChartSegment() = default;
  ~GUI_SimplePieChartSegment() override = default;

  // The slice from startAngle to endAngle, degrees clockwise from straight
  // up: one triangle per 5 degrees, at least one and at most kMaxSteps.
  void Init(V2 centre, float startAngle, float endAngle, LibColor colour, float radius);
  // One triangle fan, untextured; nothing before Init.
  void Draw() override;

  float StartAngle = 0.0f;
  float EndAngle = 0.0f;
  LibColor Colour = {255, 255, 255, 255};
  float CentreX = 0.0f;
  float CentreY = 0.0f;
  float Radius = 0.0f;
  _D3DTLVERTEX Vertices[kMaxVertices] = {};
  int32_t TriangleCount = 0;
};
