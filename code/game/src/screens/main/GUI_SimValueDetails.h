// The statistic window: one statistic's name and description, its history
// over the last 33 turns with the turn's decisions and happenings marked
// under each turn, what drives it and what it drives (each row leading on),
// and the pledge the player made on it, if any.
//
// Full screen and modal; at most one exists (PTheWindow). It reads the
// statistic while it is built and drawn, and is closed before a load or a
// new game lets the statistic go (BCloseOnRestart).
#pragma once

#include "BaseSprite.h"
#include "GUI_DetailWindow.h"
#include "GUI_ScreenKit.h"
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
class SIM_Neuron;
class SIM_SimValue;

class GUI_SimValueDetails : public GUI_FullScreenWindow,
                            public GUI_SingleInstance<GUI_SimValueDetails> {
 public:
  static constexpr int32_t kWideGraphHeight = 220;
  static constexpr int32_t kShortGraphHeight = 170;
  static constexpr int32_t kPledgeRoom = 220;

  // Where everything lies on a screen of that size, with or without a
  // pledge (its target value from 0 to 1).
  struct Layout {
    detailwindow::Frame frame;
    RECT text = {0, 0, 0, 0};
    RECT graph = {0, 0, 0, 0};
    RECT markerBand = {0, 0, 0, 0};  // empty when short
    std::vector<int32_t> markers;    // the columns' centres; none when short
    bool pledge = false;
    RECT pledgePanel = {0, 0, 0, 0};
    float pledgeMarkerX = 0.0f;
    float pledgeMarkerY = 0.0f;
    RECT pledgeLine = {0, 0, 0, 0};
    int32_t listsTop = 0;
    RECT influences = {0, 0, 0, 0};
    RECT effects = {0, 0, 0, 0};
  };
  static Layout LayoutFor(int32_t width, int32_t height, bool pledge, float pledgeTarget);

  // Opens the window on the statistic, replacing an open one, after a
  // screen transition. No statistic is reported ("pval").
  static void Create(SIM_SimValue* value);
  // The close cross.
  static void Close(uintptr_t value);

  explicit GUI_SimValueDetails(SIM_SimValue* value);
  ~GUI_SimValueDetails() override;

  // An effect row followed to another window closes this one.
  GUI_WayBack LeaveForDetails() override { return detailwindow::HandOn(this); }

  void Draw() override;
  void Resize() override;
  // The marker columns again, for the current turn.
  void UpdatePopups();

  SIM_SimValue* const PSimValue;           // not owned
  GUI_IconButton* PCloseButton = nullptr;  // owned by the button list
  GUI_NeuronGraph* PGraph = nullptr;       // the children own these
  GUI_TextContainer* PDescription = nullptr;
  GUI_EffectsList* PInfluences = nullptr;
  GUI_EffectsList* PEffects = nullptr;
  GUI_WindowBase* PPledgePanel = nullptr;  // null until the panel is built
  std::vector<GUI_TimelineCollection*> Markers;
  Layout Places;
  std::string GraphTitle;

 private:
  GUI_WindowBackground frame_;
  CTexturedSprite disc_;
  CTexturedSprite picture_;
  CTexturedSprite pledgeMarker_;
  bool pledgeAsked_ = false;
};
