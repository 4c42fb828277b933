#include "GUI_MissionBrowser.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_Host.h"
#include "GUI_Mission.h"
#include "GUI_MissionDetails.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "NonWindowsUtils.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <algorithm>

namespace {

const char kBackgroundTexture[] = "window_background.dds";
// An icon stands this far inside its step of the strip, at the top and
// left; it ends this far above the strip's bottom, over the scroll bar.
constexpr int32_t kIconInset = 20;
constexpr int32_t kIconBottom = 55;
// One icon's step is the strip's height less this.
constexpr int32_t kStepRoom = 25;
// The scroll bar's top and bottom, from the strip's bottom.
constexpr int32_t kBarTop = 50;
constexpr int32_t kBarBottom = 20;

bool MouseIn(const RECT& r) {
  const APP_Input* input = GetInput();
  return PtInRect(&r,
                  POINT{static_cast<int32_t>(input->MouseX), static_cast<int32_t>(input->MouseY)});
}

}  // namespace

bool SortMission(const GUI_Mission* first, const GUI_Mission* second) {
  const int32_t a = first->PMission ? first->PMission->GetGUID() : 0;
  const int32_t b = second->PMission ? second->PMission->GetGUID() : 0;
  return a < b;
}

// --- Layout -------------------------------------------------------------------------------

GUI_MissionBrowser::Layout GUI_MissionBrowser::LayoutFor(int32_t width, int32_t height) {
  Layout at;
  const RECT panel = {width / 2 - kHalfWidth, height / 2 - kHalfHeight, width / 2 + kHalfWidth,
                      height / 2 + kHalfHeight};
  at.panel = panel;
  at.strip = {panel.left + kInset, panel.bottom - kStripHeight, panel.right - kInset,
              panel.bottom - kInset};
  at.details = {panel.left + kInset, panel.top + kInset, panel.right - kInset,
                at.strip.top - kInset};
  at.clip = {at.strip.left + kIconMargin, at.strip.top, at.strip.right - kIconMargin,
             at.strip.bottom};
  at.scrollBar = {at.strip.left + kIconMargin, at.strip.bottom - kBarTop,
                  at.strip.right - kIconMargin, at.strip.bottom - kBarBottom};
  return at;
}

GUI_MissionBrowser::IconPlaces GUI_MissionBrowser::PlaceIcons(const RECT& strip, int32_t shown) {
  IconPlaces at;
  const int32_t step = strip.bottom - strip.top - kStepRoom;
  int32_t x = strip.left + kIconMargin;
  for (int32_t i = 0; i < shown; ++i) {
    at.places.push_back(
        {x + kIconInset, strip.top + kIconInset, x + step, strip.bottom - kIconBottom});
    if (strip.right - kIconMargin - step > x) ++at.fullyVisible;
    x += step;
  }
  return at;
}

// --- The window ---------------------------------------------------------------------------

void GUI_MissionBrowser::Create() {
  Replace();
  new GUI_MissionBrowser();  // the window manager's from now on
}

void GUI_MissionBrowser::Close() { Replace(); }

GUI_MissionBrowser::GUI_MissionBrowser() : GUI_SingleInstance(this) {
  PDetails = new GUI_MissionDetails();
  AddChild(PDetails);
  PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::HORIZONTAL);
  AddChild(PScrollBar);
  AddToGUI();
  Populate();
  Background.AddShadow();
  Background.SetTexture(kBackgroundTexture);
  Resize();
}

// The icons are owned here, not as children: they leave the children first.
GUI_MissionBrowser::~GUI_MissionBrowser() {
  for (const std::unique_ptr<GUI_Mission>& icon : AllIcons)
    if (icon->PParent == this) RemoveChild(icon.get());
  ShownIcons.clear();
}

void GUI_MissionBrowser::Populate() {
  SIM_MissionManager* missions = SIM_GetMissions();
  missions->LoadMissions();
  for (const std::unique_ptr<SIM_Mission>& mission : missions->GetMissions())
    AllIcons.push_back(std::make_unique<GUI_Mission>(mission.get()));
  std::sort(AllIcons.begin(), AllIcons.end(),
            [](const std::unique_ptr<GUI_Mission>& a, const std::unique_ptr<GUI_Mission>& b) {
              return SortMission(a.get(), b.get());
            });
  ArrangeIcons();
  ShowFirstMission();
}

void GUI_MissionBrowser::ShowFirstMission() {
  // With no missions at all nothing is chosen, and Play stays hidden.
  if (AllIcons.empty()) return;
  SIM_Mission* first = AllIcons.front()->PMission;
  TalmericAssert(first != nullptr, __FILE__, __LINE__, "pm");
  SelectMission(first);
}

void GUI_MissionBrowser::SelectMission(SIM_Mission* mission) { PDetails->SetMission(mission); }

// Only the icons from the scroll position on are children: the ones before
// it are neither drawn nor offered the mouse.
void GUI_MissionBrowser::ArrangeIcons() {
  for (const std::unique_ptr<GUI_Mission>& icon : AllIcons)
    if (icon->PParent == this) RemoveChild(icon.get());
  ShownIcons.clear();
  const int32_t total = static_cast<int32_t>(AllIcons.size());
  const int32_t first = std::clamp(PScrollBar->ScrollPos, 0, total);
  const IconPlaces at = PlaceIcons(Places.strip, total - first);
  for (int32_t i = first; i < total; ++i) {
    GUI_Mission* icon = AllIcons[static_cast<size_t>(i)].get();
    const RECT& r = at.places[static_cast<size_t>(i - first)];
    screenkit::Place(icon, r);
    // What the clip hides of the last icon takes no clicks either.
    icon->SetClipRect(Places.clip);
    AddChild(icon);
    ShownIcons.push_back(icon);
  }
  PScrollBar->Setup(static_cast<float>(total), static_cast<float>(at.fullyVisible));
  PScrollBar->SetMaxScrollPos(total - at.fullyVisible);
  const RECT& bar = Places.scrollBar;
  screenkit::Place(PScrollBar, bar);
}

void GUI_MissionBrowser::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const int32_t width = engine->GetWidth();
  const int32_t height = engine->GetHeight();
  Places = LayoutFor(width, height);
  const RECT& d = Places.details;
  screenkit::Place(PDetails, d);
  Background.SetPosition(Places.strip, kCornerSize, true);
  SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  // The scroll bar's own resize marks it changed: the next frame arranges
  // the icons in the new strip.
  GUI_WindowBase::Resize();
}

void GUI_MissionBrowser::Draw() {
  if (!BVisible) return;
  if (PScrollBar->Changed) {
    ArrangeIcons();
    PScrollBar->Changed = false;
  }
  Background.Draw();
  PDetails->Draw();
  PScrollBar->Draw();
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(Places.clip);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  for (GUI_Mission* icon : ShownIcons) icon->Draw();
  DrawButtons();
  GetTextEngine()->ProcessTextQueue(-1);
  engine->RestoreViewport();
}

void GUI_MissionBrowser::MouseWheelUp() {
  if (MouseIn(Places.strip))
    PScrollBar->ScrollUp();
  else
    PDetails->MouseWheelUp();
}

void GUI_MissionBrowser::MouseWheelDown() {
  if (MouseIn(Places.strip))
    PScrollBar->ScrollDown();
  else
    PDetails->MouseWheelDown();
}
