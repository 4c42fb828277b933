// The situation window: one situation's name and description, its value
// over the last 33 turns against the lines where it starts and where it
// ends, what it costs each quarter, the turn's decisions and happenings
// marked under each turn, and what drives it and what it drives.
//
// Full screen and modal; at most one exists (PTheWindow). It reads the
// situation while it is built and drawn, and is closed before a load or a
// new game lets the situation go (BCloseOnRestart).
#pragma once

#include "BaseSprite.h"
#include "GUI_DetailWindow.h"
#include "GUI_ScreenKit.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_EffectsList;
class GUI_IconButton;
class GUI_NeuronGraph;
class GUI_TextContainer;
class GUI_TimelineCollection;
class SIM_Situation;

// The value's history with the two thresholds, a legend and the cost.
class GUI_SituationGraph : public GUI_WindowBase {
 public:
  static constexpr const char* kName = "SITUATION_GRAPH";
  static const LibColor kStartColour;
  static const LibColor kStopColour;
  static const LibColor kValueColour;
  static constexpr int32_t kLegendRoom = 200;
  static constexpr int32_t kCostBox = 300;
  // The cost text's limit in bytes, cut at a character boundary.
  static constexpr size_t kCostTextLimit = 256;

  struct Layout {
    RECT value = {0, 0, 0, 0};  // the value graph
    RECT legend[3] = {};        // value, start, stop
  };
  static Layout LayoutFor(const RECT& graph);
  // The y of a threshold from 0 to 1 across the value graph.
  static float ThresholdY(const RECT& value, float threshold);
  // "<label>: <amount>" when the cost is above 0, else empty.
  static std::string CostText(float cost);

  explicit GUI_SituationGraph(SIM_Situation* situation);
  ~GUI_SituationGraph() override;

  void Initialise();
  void Draw() override;
  void Resize() override;

  SIM_Situation* const PSituation;    // not owned
  GUI_NeuronGraph* PGraph = nullptr;  // a child
  std::string Title;
  std::string ValueText;
  std::string StartText;
  std::string StopText;
  std::string Cost;  // fixed when the window is made
  LibColor StartColour = {0, 0, 0, 0};
  LibColor StopColour = {0, 0, 0, 0};
  Layout Places;
};

class GUI_SituationDetails : public GUI_FullScreenWindow,
                             public GUI_SingleInstance<GUI_SituationDetails> {
 public:
  static constexpr int32_t kTallGraphHeight = 240;
  static constexpr int32_t kShortGraphHeight = 190;

  struct Layout {
    detailwindow::Frame frame;
    RECT text = {0, 0, 0, 0};
    RECT graph = {0, 0, 0, 0};  // the situation graph
    RECT valueGraph = {0, 0, 0, 0};
    RECT markerBand = {0, 0, 0, 0};
    std::vector<int32_t> markers;
    int32_t listsTop = 0;
    RECT influences = {0, 0, 0, 0};
    RECT effects = {0, 0, 0, 0};
  };
  static Layout LayoutFor(int32_t width, int32_t height);

  // Opens the window on the situation, replacing an open one, after a
  // screen transition. No situation is reported ("pval").
  static void Create(SIM_Situation* situation);
  // The close cross.
  static void Close(uintptr_t value);

  explicit GUI_SituationDetails(SIM_Situation* situation);
  ~GUI_SituationDetails() override;

  // An effect row followed to another window closes this one.
  GUI_WayBack LeaveForDetails() override { return detailwindow::HandOn(this); }

  void Draw() override;
  void Resize() override;
  void UpdatePopups();

  SIM_Situation* const PSituation;         // not owned
  GUI_IconButton* PCloseButton = nullptr;  // owned by the button list
  GUI_SituationGraph* PGraph = nullptr;    // the children own these
  GUI_TextContainer* PDescription = nullptr;
  GUI_EffectsList* PInfluences = nullptr;
  GUI_EffectsList* PEffects = nullptr;
  std::vector<GUI_TimelineCollection*> Markers;
  Layout Places;

 private:
  GUI_WindowBackground frame_;
  CTexturedSprite disc_;
  CTexturedSprite picture_;
};
