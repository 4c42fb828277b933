// The polls window's first tab: every voter group's approval of the
// government over the last ten turns as one line per group, in the group's
// colour, beside a key of one row per group (GUI_PollsVoterType), highest
// approval at the top. A row's swatch hides or shows its group's line, and
// the choice is kept in the options ("POLLTOGGLE_" and the group's name);
// the rest of a row opens the voter-group window. Under the chart stand
// the change markers of the last nine turns, and a thin line ties each
// group's line to its row.
//
// The rows and markers are built once, as the window opens; the chart is
// drawn from the live groups every frame. The panel holds the game's
// groups as plain pointers and lives inside the polls window, which is
// closed before they go.
#pragma once

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class GUI_NeuronGraph;
class GUI_PollsVoterType;
class GUI_TimelineCollection;
class SIM_VoterType;

class GUI_PollsVoterTypes : public GUI_WindowBase, public GUI_SingleInstance<GUI_PollsVoterTypes> {
 public:
  static constexpr const char* kTogglePrefix = "POLLTOGGLE_";
  // Turns the lines show, and turns with a marker stack under the chart.
  static constexpr int32_t kHistoryLength = 10;
  static constexpr int32_t kMarkerTurns = 9;
  static constexpr int32_t kMarkerSize = 56;
  // Up to this turn the values from before the game's first turn are
  // drawn faint.
  static constexpr int32_t kFaintUntilTurn = 32;
  static constexpr int32_t kFaintAlpha = 32;
  static constexpr float kLineWidth = 3.0f;
  static constexpr float kHoveredLineWidth = 5.0f;
  static constexpr float kKeyLineWidth = 2.0f;

  // A group's line shown or hidden.
  struct GUI_PollToggle {
    SIM_VoterType* Group = nullptr;  // not owned
    bool BShown = true;
  };

  // Where the chart, the rows and the marker stacks lie in a panel of that
  // rectangle with that many rows.
  struct Layout {
    RECT graph = {0, 0, 0, 0};
    int32_t rowHeight = 0;
    std::vector<RECT> rows;
    RECT markers[kMarkerTurns] = {};  // entry k: turn t - k
  };
  static Layout LayoutFor(const RECT& panel, bool wide, int32_t rows);

  // One stroke of a group's line: the group's colour at that alpha (-1:
  // its own) over that many of the newest points (-1: every point shown).
  struct LinePiece {
    int32_t alpha = -1;
    int32_t points = -1;
  };
  // The strokes of every line on that turn, in drawing order.
  static std::vector<LinePiece> LinePiecesFor(int32_t turn);

  // The connecting line: from the end of the group's line (its newest
  // value on the -1 .. 1 scale) to 4 px inside its row, at the row's middle.
  static V2 KeyLineStart(const RECT& graph, float newest);
  static V2 KeyLineEnd(const RECT& row);

  static std::string ToggleKey(const SIM_VoterType* group);

  // The key's figure columns, left to right: share of the electorate,
  // distrust (cynicism) and complacency. Each is as wide as the wider of its
  // heading and the widest figure, and they stand right-aligned a gap apart
  // from the row's right edge, so a heading never runs into its neighbour.
  static constexpr int32_t kKeyColumns = 3;
  struct KeyColumns {
    float ends[kKeyColumns] = {};    // right edges, in from the row's right edge
    float widths[kKeyColumns] = {};  // each column's width
    float room = 0.0f;               // in from the row's right edge to the first column
  };
  static KeyColumns ColumnsFor(const float (&headingWidths)[kKeyColumns], float figureWidth);
  // The key heading's column headings: its text cut at each "/" and
  // trimmed, when it names the three columns; otherwise the whole text, as
  // one heading over the figures.
  static std::vector<std::string> HeadingsOf(const std::string& key);

  GUI_PollsVoterTypes();
  ~GUI_PollsVoterTypes() override;

  // InitToggles, InitVoterButtons, InitPopups.
  void Initialise();
  // The rows and the markers built again from the game.
  void Refresh();
  // One toggle per group, from the options; a group without its option
  // gets 1.0 (shown), and the options are saved once for all of them.
  void InitToggles();
  // One row per group, highest approval first.
  void InitVoterButtons();
  // The marker stacks of this turn and the eight before.
  void InitPopups();

  // False, reported once per group, for a group without a toggle.
  bool GetToggle(SIM_VoterType* group);
  // Sets the toggle and its option and saves the options at once; nothing
  // for a group without a toggle.
  void SetToggle(SIM_VoterType* group, bool shown);
  // Null, reported once per group, for a group without a row.
  GUI_PollsVoterType* GetByType(SIM_VoterType* group);

  void UpdateMouseover();
  void DrawKeyLine(SIM_VoterType* group);
  void Draw() override;
  void Resize() override;
  // The band of the chart the shown groups' lines cross, from the highest
  // to the lowest value they show, with room for their dots, and the lines
  // that tie them to their rows; nothing while no line is shown. The
  // chart's empty rest may be covered.
  void AddDrawnContent(std::vector<RECT>* content) const override;

  const std::vector<GUI_PollToggle>& Toggles() const { return toggles_; }
  const std::vector<GUI_PollsVoterType*>& Rows() const { return rows_; }
  const std::vector<GUI_TimelineCollection*>& Markers() const { return markers_; }
  const Layout& Places() const { return places_; }
  GUI_PollsVoterType* Hovered() const { return hovered_; }
  // The width each group's line was last drawn with (0: not drawn).
  float DrawnWidth(const SIM_VoterType* group) const;
  // The key's columns as last laid out in the heading's font (the wide
  // layout's; zero widths before the first layout).
  const KeyColumns& Columns() const { return columns_; }

  std::string Title;
  std::string KeyHeading;
  std::vector<std::string> KeyHeadings;  // HeadingsOf(KeyHeading)

 private:
  // The wide layout of the polls window the panel stands in.
  bool WideLayout() const;
  void Report(std::set<const SIM_VoterType*>* reported, const char* message,
              const SIM_VoterType* group);
  void ClearRows();
  void ClearMarkers();
  // The key's columns measured in the heading's font.
  void MeasureColumns();

  std::unique_ptr<GUI_NeuronGraph> graph_;
  std::vector<GUI_PollToggle> toggles_;
  std::vector<GUI_PollsVoterType*> rows_;         // children
  std::vector<GUI_TimelineCollection*> markers_;  // children
  GUI_PollsVoterType* hovered_ = nullptr;
  GUI_PollsVoterType* sounded_ = nullptr;
  Layout places_;
  KeyColumns columns_;
  std::set<const SIM_VoterType*> reportedToggle_;
  std::set<const SIM_VoterType*> reportedRow_;
  std::vector<std::pair<const SIM_VoterType*, float>> drawn_;
};

// True when a's group has the higher approval (its value now).
bool SortPollsVoterTypes(GUI_PollsVoterType* a, GUI_PollsVoterType* b);

class GUI_PollsVoterType : public GUI_WindowBase {
 public:
  static constexpr const char* kSwatchTexture = "polls_key.dds";
  static constexpr float kSwatchWidth = 42.0f;
  static constexpr float kSwatchHeight = 19.0f;
  static constexpr float kSwatchRight = 0.65625f;
  static constexpr float kSwatchBottom = 0.59375f;
  static constexpr uint32_t kRowColour = 0x64c8c8c8;
  static constexpr uint32_t kRowHoverColour = 0x96c8c8c8;
  static constexpr uint32_t kBarColour = 0x28140000;
  static constexpr uint32_t kBarHoverColour = 0x3c140000;
  static constexpr uint32_t kOverlayColour = 0x64a0a0a0;
  static constexpr uint32_t kHiddenSwatchColour = 0x20000000;

  // The share bar of a row at that share: from left + 50 over the rest of
  // the row, less a pixel above and below.
  static RECT BarFor(const RECT& row, float share);
  // "12.3%" (C locale).
  static std::string Figure(float value);

  explicit GUI_PollsVoterType(SIM_VoterType* group);
  ~GUI_PollsVoterType() override;

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;

  // Shows or hides the line as a swatch click does (saved at once).
  void Toggle();

  SIM_VoterType* Group() const { return group_; }
  bool BShown = true;
  bool BFigures = false;
  std::string Share;
  std::string Cynicism;
  std::string Complacency;
  std::string Name;
  CTexturedSprite Swatch;

 private:
  void ColourSwatch();
  SIM_VoterType* group_ = nullptr;  // not owned
};
