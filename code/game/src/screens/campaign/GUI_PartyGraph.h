// One history chart of a party's panel: its members or its activists over
// the last ten turns as a line in the party's colour over a grid, with a
// title and the count in people. Built from the party's history when the
// panel is; reads nothing afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "GUI_Graphs.h"
#include "PlainTypes.h"
#include "SIM_Party.h"

// A party's history of members or of activists as a line over a grid, this
// turn at the right edge and nine turns ago at the left.
class GUI_PartyGraph : public GUI_GraphBase {
 public:
  enum TYPE : int32_t { TYPE_MEMBERS = 0, TYPE_ACTIVISTS = 1 };
  static constexpr int32_t kPoints = SIM_Party::kHistoryTurns;
  // Colour words (0xAABBGGRR): green for the player's party, red for the
  // opposition.
  static constexpr uint32_t kPlayerColour = 0xff18c818;
  static constexpr uint32_t kOppositionColour = 0xff1818c8;
  static constexpr float kLineWidth = 3.0f;
  static constexpr float kGridSpacing = 10.0f;
  // The plot starts this far below the chart's top, under the title.
  static constexpr int32_t kPlotTop = 30;
  // Even a party with next to nobody gets a scale of at least this many,
  // and the largest entry stays this far below the top.
  static constexpr int32_t kMinimumScale = 10;
  static constexpr float kHeadroom = 1.2f;
  // The value text is right-aligned in a box this wide, this far from the
  // right edge.
  static constexpr float kValueBoxWidth = 190.0f;
  static constexpr float kValueBoxRight = 200.0f;

  // The figure at the plot's top for these ten entries.
  static float ScaleFor(const std::array<int32_t, kPoints>& history);
  // The plot inside a chart: whole 10-pixel cells, centred across, kPlotTop
  // below the chart's top.
  static RECT PlotFor(const RECT& chart);
  // Entry i at x = right - 4 - i steps, the last entry 4 pixels in from the
  // left; each value's share of the plot's height up from the bottom.
  static std::array<V2, kPoints> PointsFor(const RECT& plot,
                                           const std::array<float, kPoints>& values);

  GUI_PartyGraph(TYPE type, SIM_Party* party, std::string title, std::string value);
  ~GUI_PartyGraph() override;

  void Draw() override;
  void Resize() override;

  TYPE Type = TYPE_MEMBERS;
  SIM_Party* PParty = nullptr;  // not owned
  std::string Title;
  std::string ValueText;
  RECT PlotRect = {0, 0, 0, 0};
  // Entry 0 this turn, entry 9 nine turns ago; each a share of Scale.
  std::array<float, kPoints> Values = {};
  float Scale = 0.0f;
  std::array<V2, kPoints> Points = {};
  uint32_t Colour = kOppositionColour;
};
