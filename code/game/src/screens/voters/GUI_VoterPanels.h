// The row of panels under the voter-group window's summary: the ministers
// who sympathise with the group, the pressure groups recruited from it (one
// strip each, scrolling) and, with the campaign content, the donors who
// sympathise with it. Each panel reads the model once, at Initialise, and
// owns what it makes.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"
#include "SIM_Fundraising.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_ScrollingWindow;
class GUI_Tooltip;
class SIM_Donor;
class SIM_PressureGroupBase;
class SIM_VoterType;

namespace voterpanels {

// Translucent black behind each panel, and its title's room above the row.
constexpr uint32_t kPanelFill = 0x0c000000;
constexpr int32_t kTitleRoom = 25;

// n squares of side `height - 25` along the bottom of the rectangle,
// centred, side by side.
std::vector<RECT> SquaresAlongBottom(const RECT& panel, int32_t n);

}  // namespace voterpanels

class GUI_VoterMinisters : public GUI_WindowBase {
 public:
  explicit GUI_VoterMinisters(SIM_VoterType* group);
  ~GUI_VoterMinisters() override;

  // A portrait for every minister in office who sympathises, in the
  // ministers' order; then the layout and the title.
  void Initialise();
  void Draw() override;
  void Resize() override;

  SIM_VoterType* const PGroup;  // not owned
  std::string Title;
  // One entry a kept minister: its widget (a child; null while no widget
  // can be made) and its square.
  std::vector<GUI_WindowBase*> Widgets;
  std::vector<RECT> Squares;
};

class GUI_VoterIntelStrip : public GUI_WindowBase {
 public:
  // The row's parts in its rectangle, for a threat level (held to 0..1).
  struct Layout {
    float barWidth = 0.0f;
    float nameWidth = 0.0f;  // what the name may take
    float threat = 0.0f;
    float barCentreX = 0.0f, barCentreY = 0.0f, barHeight = 0.0f;
    float threatWidth = 0.0f, threatCentreX = 0.0f;
    float iconSize = 0.0f, iconX = 0.0f;
  };
  static Layout LayoutFor(const RECT& row, float threat);
  static const char* TextureFor(int32_t kind);

  explicit GUI_VoterIntelStrip(SIM_PressureGroupBase* group);
  ~GUI_VoterIntelStrip() override;

  // Lays the row out in the rectangle just given to it.
  void Initialise();
  void Draw() override;

  SIM_PressureGroupBase* const PGroup;  // not owned
  std::string ShownName;
  bool BExtremist = false;
  CTexturedSprite Background;
  CTexturedSprite Threat;
  CTexturedSprite Icon;
};

class GUI_VoterIntel : public GUI_WindowBase {
 public:
  static constexpr int32_t kRowsTop = 24;
  static constexpr int32_t kRowHeight = 20;
  static constexpr int32_t kBottomRoom = 20;

  // Which rows show from the scroll position on: the first y is top + 24,
  // a row fits while y <= bottom - 20.
  struct Arrangement {
    std::vector<int32_t> shown;  // the rows' indexes
    std::vector<RECT> rects;
    int32_t maxScroll = 0;
    bool scrollBar = false;
  };
  static Arrangement ArrangementFor(const RECT& panel, int32_t rows, int32_t scrollPos);

  explicit GUI_VoterIntel(SIM_VoterType* group);
  ~GUI_VoterIntel() override;

  void Initialise() { Populate(); }
  // A row for each pressure group recruiting from the group, then the
  // arrangement.
  void Populate();
  void ArrangeIcons();

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  SIM_VoterType* const PGroup;  // not owned
  std::string Title;
  std::vector<std::unique_ptr<GUI_VoterIntelStrip>> Rows;
  std::vector<GUI_VoterIntelStrip*> Shown;    // into Rows; children while shown
  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child

 private:
  void DetachShown();
};

class GUI_VoterTypeDonor : public GUI_WindowBase {
 public:
  static constexpr int32_t kTooltipDelay = 30;

  explicit GUI_VoterTypeDonor(SIM_Donor* donor);
  ~GUI_VoterTypeDonor() override;

  void Initialise() { Resize(); }
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;

  SIM_Donor* const PDonor;  // not owned
  CTexturedSprite Portrait;
  std::unique_ptr<GUI_Tooltip> PTooltip;
};

class GUI_VoterTypeDonors : public GUI_WindowBase {
 public:
  static constexpr int32_t kSlots = SIM_Fundraising::kDonorSlots;

  explicit GUI_VoterTypeDonors(SIM_VoterType* group);
  ~GUI_VoterTypeDonors() override;

  // A card for each donor slot whose donor sympathises, in slot order.
  void Initialise();
  void Draw() override;
  void Resize() override;

  SIM_VoterType* const PGroup;  // not owned
  std::string Title;
  GUI_VoterTypeDonor* Cards[kSlots] = {};  // children; null for an empty slot
};
