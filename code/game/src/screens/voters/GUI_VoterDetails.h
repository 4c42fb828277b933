// The voter-group window: one group's picture, name and description; its
// share of the electorate, its opinion of the government and its distrust;
// ten turns of its happiness, membership or income; what moves the value on
// show; and a row of panels naming the ministers, pressure groups and
// donors tied to the group. A second tab holds a focus group of its members.
//
// Full screen and modal; at most one exists (PTheWindow). The summary and
// its graph are single panels too, so that the tab buttons reach them.
// Texts, the panels and the graphs' neurons are fixed when the window is
// built; the height is worked out again at every resize.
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

class GUI_ButtonText;
class GUI_EffectsList;
class GUI_FocusGroup;
class GUI_IconButton;
class GUI_NeuronGraph;
class GUI_TextContainer;
class GUI_VoterDetailsGraph;
class GUI_VoterIntel;
class GUI_VoterMinisters;
class GUI_VoterTypeDonors;
class SIM_Neuron;
class SIM_VoterType;

class GUI_VoterDetailsSummary : public GUI_WindowBase,
                                public GUI_SingleInstance<GUI_VoterDetailsSummary> {
 public:
  enum TAB : int32_t { TAB_HAPPINESS = 0, TAB_MEMBERSHIP = 1, TAB_INCOME = 2 };

  // What a tab lists: the neuron, whether every effect is shown negated,
  // and the title's key.
  struct TabSource {
    SIM_Neuron* neuron = nullptr;
    bool invert = false;
    const char* titleKey = "";
  };
  // The tab's list for the group, by the group's name; an unknown tab
  // lists nothing.
  static TabSource SourceFor(SIM_VoterType* group, int32_t tab);
  // The income tab's neuron: the hidden statistics of the three income
  // groups, any other group's own income. Null (reported, "pneuron") when
  // the statistic is missing; then the income graph and list stay empty.
  static SIM_Neuron* IncomeNeuronOf(SIM_VoterType* group);

  // The share text: "12.35% (1,234,567)", the head count worked out in 64
  // bits and rounded; in the C locale whatever the player's.
  static std::string ShareText(int32_t members, int32_t electorate, float population);

  // Where everything lies in the summary's rectangle with that many
  // panels (0 to 3), in the order ministers, pressure groups, donors.
  struct Layout {
    RECT graph = {0, 0, 0, 0};
    RECT effects = {0, 0, 0, 0};
    RECT info = {0, 0, 0, 0};
    int32_t panelCount = 0;
    RECT panels[3] = {};
  };
  static Layout LayoutFor(const RECT& summary, int32_t panelCount);

  explicit GUI_VoterDetailsSummary(SIM_VoterType* group);
  ~GUI_VoterDetailsSummary() override;

  // The graph, the list, the panels and the texts; once, by the window.
  void Initialise();
  void SetTab(int32_t tab);
  SIM_Neuron* GetIncomeNeuron() const { return IncomeNeuronOf(PGroup); }

  void Draw() override;
  void Resize() override;

  SIM_VoterType* const PGroup;  // not owned
  int32_t CurrentTab = TAB_HAPPINESS;
  GUI_VoterDetailsGraph* PGraph = nullptr;  // the children own these
  GUI_EffectsList* PEffects = nullptr;
  GUI_VoterMinisters* PMinisters = nullptr;
  GUI_VoterIntel* PIntel = nullptr;
  GUI_VoterTypeDonors* PDonors = nullptr;
  bool BHasMinisters = false;
  bool BHasIntel = false;
  bool BHasDonors = false;
  int32_t PanelCount = 0;
  RECT InfoBox = {0, 0, 0, 0};
  std::string ShareLabel, OpinionLabel, CynicismLabel;
  std::string Share, Opinion, Cynicism;
};

class GUI_VoterDetailsGraph : public GUI_WindowBase,
                              public GUI_SingleInstance<GUI_VoterDetailsGraph> {
 public:
  static constexpr int32_t kHistoryTurns = 10;

  // The buttons' row and the graphs' shared rectangle in the graph's.
  static void LayoutFor(const RECT& graph, RECT buttons[3], RECT* plot);

  explicit GUI_VoterDetailsGraph(SIM_VoterType* group);
  ~GUI_VoterDetailsGraph() override;

  // The tab buttons' callback: the open summary switches.
  static void SetTab(uintptr_t tab);
  // Shows the graph of tab 0, 1 or 2; other values change nothing.
  void SetCurrentTab(int32_t tab);

  void Draw() override;
  void Resize() override;

  SIM_VoterType* const PGroup;       // not owned
  GUI_NeuronGraph* PGraphs[3] = {};  // children
  GUI_ButtonText* PButtons[3] = {};  // the button list owns these
};

class GUI_VoterDetails : public GUI_FullScreenWindow, public GUI_SingleInstance<GUI_VoterDetails> {
 public:
  static constexpr int32_t kWideFrom = 1280;
  static constexpr int32_t kWideWidth = 1240;
  static constexpr int32_t kNarrowWidth = 1024;
  static constexpr int32_t kTiedHeight = 749;
  static constexpr int32_t kPlainHeight = 689;
  static constexpr int32_t kGrowFrom = 1024;  // screen height
  static constexpr int32_t kGrowStep = 32;
  static constexpr int32_t kGrowBelow = 924;
  static constexpr int32_t kEffectsInBase = 7;
  static constexpr int32_t kCampaignEffects = 3;

  struct Layout {
    RECT frame = {0, 0, 0, 0};
    RECT header = {0, 0, 0, 0};
    RECT body = {0, 0, 0, 0};
    RECT closeButton = {0, 0, 0, 0};
    RECT summaryTab = {0, 0, 0, 0};
    RECT focusTab = {0, 0, 0, 0};
    RECT description = {0, 0, 0, 0};
    RECT summary = {0, 0, 0, 0};
    RECT focusGroup = {0, 0, 0, 0};
    float pictureX = 0.0f;  // the picture's centre
    float pictureY = 0.0f;
  };
  // The frame's height: taller with ministers or pressure groups, and on a
  // screen at least 1024 px high a row more for each effect past seven
  // while below 924 px.
  static int32_t FrameHeight(int32_t screenHeight, bool ministersOrIntel, int32_t effects);
  static Layout LayoutFor(int32_t width, int32_t height, bool ministersOrIntel, int32_t effects);

  // A sympathetic minister in office, or a pressure group recruiting from
  // the group. Donors do not count.
  static bool HasMinistersOrIntel(SIM_VoterType* group);
  // The rows the summary's list shows on its first tab, and three more
  // with the campaign content.
  static int32_t CountNeededEffects(SIM_VoterType* group);

  // Opens the window on the group, replacing an open one, after a screen
  // transition. A null group opens nothing.
  static void Create(SIM_VoterType* group);
  // The close cross.
  static void Close(uintptr_t value);
  // The tab buttons: 0 the summary, 1 the focus group; others nothing.
  static void SetTab(uintptr_t tab);

  // The focus group's tab: a focus group of one row on the rectangle, a
  // hidden child of the window, shown when its tab is chosen.
  GUI_FocusGroup* MakeFocusGroupTab(const RECT& rect);

  explicit GUI_VoterDetails(SIM_VoterType* group);
  ~GUI_VoterDetails() override;

  // An effect row followed to another window closes this one.
  GUI_WayBack LeaveForDetails() override { return detailwindow::HandOn(this); }

  void Draw() override;
  void Resize() override;

  SIM_VoterType* const PGroup;                  // not owned
  GUI_VoterDetailsSummary* PSummary = nullptr;  // children
  GUI_FocusGroup* PFocusGroup = nullptr;        // null for a group without members
  GUI_TextContainer* PDescription = nullptr;
  GUI_IconButton* PCloseButton = nullptr;  // the button list owns these
  GUI_ButtonText* PSummaryTab = nullptr;
  GUI_ButtonText* PFocusTab = nullptr;
  bool BPicture = false;
  Layout Places;

 private:
  void ShowTab(int32_t tab);

  GUI_WindowBackground header_;
  GUI_WindowBackground body_;
  CTexturedSprite picture_;
};
