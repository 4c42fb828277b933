/*
 * Stacks a funds chart above the donors' panel inside one frame. Initialise comes first, since
 * both children are null until then; it ends in Resize, which places them from one computed
 * layout.
 */
#include "GUI_ElectFundraisingTab.h"

#include "GUI_Donors.h"
#include "GUI_FundraisingChart.h"
#include "GUI_ScreenKit.h"
#include "GUI_WindowBackground.h"
#include "SIM_TutorialPresenter.h"

namespace {

RECT Inset(const RECT& r, int32_t by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

}  // namespace

GUI_ElectFundraisingTab::Layout GUI_ElectFundraisingTab::LayoutFor(const RECT& tab) {
  // A tab {0, 0, 800, 600} gives inner {8, 8, 792, 592}, chart {16, 16, 784, 292} and donors {16,
  // 292, 784, 584}. The donors' height stays at 292; extra height goes to the chart.
  Layout l;
  l.inner = Inset(tab, kInset);
  l.chart = {l.inner.left + kInset, l.inner.top + kInset, l.inner.right - kInset,
             l.inner.bottom - kDonorsRoom};
  l.donors = {l.inner.left + kInset, l.chart.bottom, l.inner.right - kInset,
              l.inner.bottom - kInset};
  return l;
}

GUI_ElectFundraisingTab::GUI_ElectFundraisingTab()
    : GUI_SingleInstance(this), frame_(std::make_unique<GUI_WindowBackground>()) {
  frame_->SetTexture(kFrameTexture);
}

GUI_ElectFundraisingTab::~GUI_ElectFundraisingTab() = default;

void GUI_ElectFundraisingTab::Initialise() {
  // Earlier children go first, so building again does not leave a second chart and panel.
  KillChildren();
  PChart = new GUI_FundraisingChart();
  PChart->Initialise();
  AddChild(PChart);
  PDonors = new GUI_Donors();
  PDonors->Initialise();
  AddChild(PDonors);
  Resize();
}

void GUI_ElectFundraisingTab::Resize() {
  Places = LayoutFor(Rect);
  frame_->SetPosition(Places.inner, kFrameCorner, true);
  screenkit::Place(PChart, Places.chart);
  screenkit::Place(PDonors, Places.donors);
  GUI_WindowBase::Resize();
}

// The tab is built hidden with the dialog; its tutorial waits for the
// player to look at it.
void GUI_ElectFundraisingTab::Draw() {
  if (!BVisible) return;
  if (BTutorialPending) {
    BTutorialPending = false;
    SIM_GetTutorialPresenter()->StartTutorial(kTutorial);
  }
  frame_->Draw();
  DrawChildren();
}
