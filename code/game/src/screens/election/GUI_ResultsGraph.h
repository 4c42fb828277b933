// The count graph of election night: three columns (our votes, the
// opposition's, the voters who stayed at home) that grow as the votes are
// counted over a fixed eight seconds, on a grid.
//
// The count itself belongs to SIM_ElectionResults. The graph moves it on in
// its own Draw, by the share of the count's time that has passed, so a slow
// frame counts more voters at once and none counts everyone unless the
// whole time is up. In the frame after the last voter was counted it lets
// the voter groups work out their figures and tells the results screen.
//
// Reads the voter list, the count and the mission's population every frame
// while it stands; it stands only inside the results screen.
#pragma once

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"
#include "TalmericTimer.h"

#include <cstdint>
#include <string>

// One column: its name under the bar, a label above it and the bar.
class GUI_ElectionColumn : public GUI_WindowBase {
 public:
  // The bar is this share of the column's width.
  static constexpr float kBarShare = 0.75f;
  // The label's top stands this far above the bar, the name's this far
  // below the bar, each centred in a box this wide.
  static constexpr float kLabelRise = 30.0f;
  static constexpr float kNameDrop = 10.0f;
  static constexpr float kTextBoxWidth = 400.0f;

  // The name is shown as given (already translated); the bar takes the
  // texture, tinted by the colour.
  GUI_ElectionColumn(const std::string& name, const char* texture, const LibColor& colour);
  ~GUI_ElectionColumn() override;

  void Draw() override;
  void Resize() override;
  // The bar sized and stood on the column's bottom edge, centred.
  void PlaceBar();

  std::string Name;
  std::string Label;  // rewritten by the graph every frame
  CTexturedSprite Bar;
  float BarHeight = 0.0f;  // pixels, set by the graph every frame
};

class GUI_ResultsGraph : public GUI_WindowBase, public GUI_SingleInstance<GUI_ResultsGraph> {
 public:
  enum COLUMN : int32_t { COLUMN_PLAYER = 0, COLUMN_OPPOSITION = 1, COLUMN_ABSENT = 2 };
  static constexpr int32_t kColumnCount = 3;
  // The grid's squares.
  static constexpr float kGridSpacing = 10.0f;
  // Room above the tallest bar for its label.
  static constexpr int32_t kLabelRoom = 40;
  static constexpr const char* kBarTexture = "election_results_bar.bmp";
  // Per column: the name's key and the bar's tint.
  static constexpr const char* kColumnNames[kColumnCount] = {
      "ELECTION_RESULTS_PLAYER", "ELECTION_RESULTS_OPPOSITION", "ELECTION_RESULTS_ABSENT"};
  static constexpr LibColor kColumnColours[kColumnCount] = {
      {32, 200, 32, 255}, {200, 32, 32, 255}, {200, 200, 200, 255}};

  // A bar of count voters out of all of them, in a bar room that tall; 0
  // when there are no voters.
  static float BarHeightFor(int32_t count, int32_t voters, float usable);
  // A column's label: the count as people of the country (count x the
  // mission's population, whole and in thousands), alone while the count
  // runs, else with its share of all voters, "12,000 (40%)".
  static std::string LabelFor(int32_t count, int32_t voters, float population, bool counting);

  GUI_ResultsGraph();
  ~GUI_ResultsGraph() override;

  // The three columns as children, then a fresh count armed.
  void Initialise();
  // The count's clock starts: from the next frame on it counts.
  void StartCount();

  void Draw() override;
  void Resize() override;

  // The count's part of a frame: moves the count on while it runs, or, in
  // the frame after the last voter, finishes it once (the voter groups'
  // figures, then the results screen). Draw runs it first.
  void AdvanceCount();
  // The bars and labels for the count as it stands.
  void UpdateColumns();
  // The bar room: the grid's height less the labels' room.
  int32_t UsableHeight() const;

  RECT Grid = {0, 0, 0, 0};
  TalmericTimer CountTimer;
  GUI_ElectionColumn* PColumns[kColumnCount] = {nullptr, nullptr, nullptr};  // children
  bool BCounting = false;
};
