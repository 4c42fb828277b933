// The political compass's grid, shared by the compass dialog and the polls
// window's compass track: economic left (socialism 1) to right (socialism 0)
// across, social conservatism (liberalism 0) at the top to liberalism
// (liberalism 1) at the bottom, with its four labels, its axes through the
// centre and the lines a marker's tooltip reads. Then the track itself: where
// the government has stood at each recorded turn of this game, one marker a
// turn, the current turn's red.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BaseSprite.h"
#include "GUI_Graphs.h"
#include "GUI_WindowBase.h"

class GUI_Tooltip;

// Paints the grid with its labels, axes and frame; its owner places it and
// asks it where a position falls.
class GUI_CompassGrid : public GUI_GraphBase {
 public:
  // The grid's side is the height less this, cut to whole tens.
  static constexpr int32_t kSideRoom = 140;
  static constexpr int32_t kSideStep = 10;
  // The grid stands this far below the middle of its owner.
  static constexpr int32_t kCentreDrop = 10;
  static constexpr float kGridSpacing = 10.0f;
  // Axis bars and frame.
  static constexpr uint32_t kAxisColour = 0xff424242;
  // The labels, in the order of Labels.
  enum LABEL : int32_t {
    LABEL_SOCIALIST = 0,
    LABEL_CAPITALIST,
    LABEL_LIBERAL,
    LABEL_CONSERVATIVE,
    kLabelCount
  };

  // The side of the grid in an area of that height.
  static int32_t SideFor(int32_t height);
  // The square of that side whose left edge is at `left` and whose middle
  // stands at `middle` down the screen.
  static RECT GridAt(int32_t left, int32_t middle, int32_t side);
  // "<translation of key> <value>%", the value with two decimals.
  static std::string PositionLine(const char* key, float percent);
  // The two lines of a position: how far from the centre it leans on each
  // axis, in percent of the half-axis.
  static std::vector<std::string> PositionLines(float socialism, float liberalism);

  GUI_CompassGrid();
  ~GUI_CompassGrid() override;

  // The grid's square; the centre and both axes follow.
  void Place(const RECT& grid);
  int32_t Side() const { return Grid.right - Grid.left; }
  // Where a position falls: socialism 1 on the left edge, 0 on the right;
  // liberalism 0 on the top edge, 1 on the bottom.
  float PlotX(float socialism) const;
  float PlotY(float liberalism) const;
  // Labels in font 0, the grid, the axes and the frame.
  void Draw() override;

  RECT Grid = {0, 0, 0, 0};
  float CentreX = 0.0f;
  float CentreY = 0.0f;
  RECT HorizontalAxis = {0, 0, 0, 0};
  RECT VerticalAxis = {0, 0, 0, 0};
  std::string Labels[kLabelCount];
};

// Markers may lie on one another: of those under the pointer only the one
// drawn last, on top, shows its tooltip. The owner marks it before its
// children hear the input.
template <class Marker>
void GUI_MarkTopMarker(const std::vector<Marker*>& markers) {
  bool found = false;
  for (auto it = markers.rbegin(); it != markers.rend(); ++it) {
    const bool top = !found && (*it)->MouseInside();
    (*it)->BOnTop = top;
    found = found || top;
  }
}

// One recorded turn on the track.
class GUI_CompassTurn : public GUI_WindowBase {
 public:
  static constexpr int32_t kMarkerSize = 32;
  static constexpr const char* kTexture = "ui_icon_base.dds";
  // The turn number's top below the marker's top.
  static constexpr float kNumberDrop = 4.0f;
  // The height of the band the number takes.
  static constexpr int32_t kNumberHeight = 16;
  // The current turn's gradient, top to bottom, and every other turn's.
  static constexpr LibColor kCurrentTop = {226, 60, 44, 255};
  static constexpr LibColor kCurrentBottom = {206, 34, 22, 255};
  static constexpr LibColor kPastTop = {94, 193, 255, 255};
  static constexpr LibColor kPastBottom = {30, 142, 223, 255};

  // Red when the turn is the game's current one.
  GUI_CompassTurn(int32_t turn, float socialism, float liberalism);
  ~GUI_CompassTurn() override;

  // The marker's square, centred on its plotted point of the grid.
  void PlaceOn(const GUI_CompassGrid& grid);
  void Draw() override;
  void ProcessInput() override;

  float Socialism;
  float Liberalism;
  CTexturedSprite Sprite;
  int32_t Turn;
  std::unique_ptr<GUI_Tooltip> PTooltip;
  std::string TurnText;
  bool BCurrent = false;
  // The top marker under the pointer (GUI_MarkTopMarker).
  bool BOnTop = false;
  // A later marker overlaps this one's number: the number is drawn before
  // that marker's picture (set by the track's layout).
  bool BCoveredLater = true;
};

// The polls window's compass tab. It lives as the polls window's child and
// is built once; it reads the game's compass track in Initialise only.
class GUI_CompassProgress : public GUI_WindowBase {
 public:
  GUI_CompassProgress();
  ~GUI_CompassProgress() override;

  // One marker per recorded turn, in order; the owner lays it out.
  void Initialise();
  // The grid centred in the panel, the markers on it.
  void Resize() override;
  void Draw() override;
  void ProcessInput() override;

  // The grid's square in a panel.
  static RECT GridFor(const RECT& panel);

  GUI_CompassGrid* PGrid = nullptr;       // a child
  std::vector<GUI_CompassTurn*> Markers;  // children
};
