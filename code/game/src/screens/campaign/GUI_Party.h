// One party's panel: its name, how hard its activists push the turnout,
// and two charts of the last ten turns, its members and its activists. The
// campaign dialog's parties tab and the plain parties dialog each show the
// player's party above the opposition.
//
// Reads the party (SIM_Party), the party manager (which of the two is the
// player's), the current mission's population and the mission options; it
// changes nothing. The charts keep the histories as they stood when the
// panel was built; nothing is refreshed while it is open. Its owner is
// closed before the game's parties go.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "GUI_Graphs.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

class SIM_Party;

// A party's history of members or of activists as a line over a grid, this
// turn at the right edge and nine turns ago at the left.
class GUI_PartyGraph : public GUI_GraphBase {
 public:
  enum TYPE : int32_t { TYPE_MEMBERS = 0, TYPE_ACTIVISTS = 1 };
  static constexpr int32_t kPoints = 10;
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

class GUI_Party : public GUI_WindowBase {
 public:
  static constexpr float kCornerSize = 16.0f;
  static constexpr int32_t kTitleTop = 5;
  static constexpr int32_t kTurnoutLeft = 20;
  static constexpr int32_t kTurnoutTop = 25;
  // The turnout's figure is right-aligned in a box this wide, this far from
  // the right edge.
  static constexpr int32_t kTurnoutBoxWidth = 200;
  static constexpr int32_t kTurnoutBoxRight = 220;
  // The charts: this far in from the sides and the bottom, this far down
  // from the top, and this far apart either side of the middle.
  static constexpr int32_t kChartSide = 20;
  static constexpr int32_t kChartTop = 50;
  static constexpr int32_t kChartGap = 10;
  // Formatted texts are cut to this many bytes (less one, at a character
  // boundary).
  static constexpr size_t kTextBytes = 256;
  static constexpr const char* kPlayerTitleKey = "PARTY_CHART_TITLE_PLAYER";
  static constexpr const char* kOppositionTitleKey = "PARTY_CHART_TITLE_OPPOSITION";
  static constexpr const char* kTurnoutKey = "PARTY_TURNOUT_ENCOURAGEMENT";
  static constexpr const char* kMembersKey = "PARTY_MEMBERS";
  static constexpr const char* kActivistsKey = "PARTY_ACTIVISTS";
  // Under this mission option everyone votes, so no turnout is shown.
  static constexpr const char* kCompulsoryVoting = "COMPULSORY_VOTING";

  // "1,234,567": the count times the population each voter stands for,
  // truncated, with thousands separators.
  static std::string PeopleText(int32_t count, float population);
  // "42%": the strength (0 to 1) as a whole percentage.
  static std::string TurnoutText(float strength);
  // Whether the turnout line is shown in the current game.
  static bool ShowsTurnout();

  explicit GUI_Party(SIM_Party* party);
  ~GUI_Party() override;

  // Builds the two charts from the party as it stands.
  void Initialise();
  void Draw() override;
  void Resize() override;

  SIM_Party* PParty = nullptr;  // not owned
  GUI_WindowBackground Frame;
  std::string TitleText;
  std::string TurnoutLabel;
  std::string TurnoutValue;
  GUI_PartyGraph* PMembers = nullptr;    // a child
  GUI_PartyGraph* PActivists = nullptr;  // a child
};
