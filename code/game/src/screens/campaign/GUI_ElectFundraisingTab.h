// The campaign dialog's fundraising tab: the chart of both sides' campaign
// funds over the term above the panel of the four donor slots
// (GUI_Donors.h). The dialog builds it with its other tabs, places it and
// lays it out; everything in it shows the funds and donors as they were
// when the dialog opened. It reads SIM_Fundraising when built and keeps
// pointers to the donors, so it goes with the dialog, which the game flow
// closes before the donors go. The tutorial "Fundraising" starts the first
// time the tab is drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

class GUI_Donors;
class GUI_FundraisingChart;
class GUI_WindowBackground;

class GUI_ElectFundraisingTab : public GUI_WindowBase,
                                public GUI_SingleInstance<GUI_ElectFundraisingTab> {
 public:
  // The frame's inset in the tab, and the children's in the frame.
  static constexpr int32_t kInset = 8;
  // The donors' panel takes the lowest part of the frame: this much less
  // the children's inset.
  static constexpr int32_t kDonorsRoom = 300;
  static constexpr float kFrameCorner = 21.0f;
  static constexpr const char* kFrameTexture = "window_background.dds";
  static constexpr const char* kTutorial = "Fundraising";

  // Where the frame, the chart and the donors' panel go in the tab.
  struct Layout {
    RECT inner = {0, 0, 0, 0};
    RECT chart = {0, 0, 0, 0};
    RECT donors = {0, 0, 0, 0};
  };
  static Layout LayoutFor(const RECT& tab);

  GUI_ElectFundraisingTab();
  ~GUI_ElectFundraisingTab() override;

  // The chart and the donors' panel, built again from the game, then the
  // layout.
  void Initialise();
  void Draw() override;
  void Resize() override;

  Layout Places;
  GUI_FundraisingChart* PChart = nullptr;  // children
  GUI_Donors* PDonors = nullptr;
  // Until the tab's first draw, which starts the tutorial.
  bool BTutorialPending = true;

 private:
  std::unique_ptr<GUI_WindowBackground> frame_;
};
