/*
 * Builds one strip for each listed effect of a policy and shows the run of them that fits the
 * panel, starting at the scroll bar's position. Initialise makes the bar and then the strips,
 * which ScrollItems owns for the panel's life; RefreshList lends the visible ones to the child
 * list and records them in shown_. A scroll or a resize only changes which strips are lent and
 * where they lie.
 */
#include "GUI_PolicyEffects.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_EffectStrip.h"
#include "GUI_ScrollingWindow.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "app_assert.h"

namespace {

// The scroll bar inside the panel's right edge, and its room at the ends.
constexpr int32_t kBarLeft = 40;
// Both bar offsets count back from the panel's right edge, so with the right edge at 1000 the bar
// spans 960 to 975.
constexpr int32_t kBarRight = 25;
constexpr int32_t kBarInset = 25;
constexpr float kCornerSize = 32.0f;

}  // namespace

// Situations count only while active, the other accepted types only while not hidden; a null
// effect, a missing target or another type is left out.
bool GUI_PolicyEffects::IsListed(const SIM_NeuralEffect* effect) {
  const SIM_Neuron* target = effect ? effect->GetTarget() : nullptr;
  if (!target) return false;
  switch (target->GetType()) {
    case SIM_Neuron::NEURON_SITUATION:
      return target->IsActive();
    case SIM_Neuron::NEURON_SIMVALUE:
    case SIM_Neuron::NEURON_VOTERTYPE:
    case SIM_Neuron::NEURON_VOTERTYPE_FREQ:
    case SIM_Neuron::NEURON_VOTERTYPE_INCOME:
    case SIM_Neuron::NEURON_PERCEPTION:
      return !target->IsHidden();
    default:
      return false;
  }
}

GUI_PolicyEffects::GUI_PolicyEffects(SIM_Policy* policy) : PPolicy(policy) {
  Background.SetTexture(kBackgroundTexture);
  SetName(kElementName);
}

// Members are destroyed before the base class, so strips still in the child list would leave the
// base with dangling pointers.
GUI_PolicyEffects::~GUI_PolicyEffects() { DetachShown(); }

void GUI_PolicyEffects::Initialise() {
  auto bar = std::make_unique<GUI_ScrollingWindow>(GUI_ScrollingWindow::VERTICAL);
  // The pointer is kept before release() empties the unique_ptr, and the bar exists before
  // Populate, whose RefreshList reads it.
  PScrollBar = bar.get();
  AddChild(bar.release());
  Populate();
  Background.AddShadow();
}

void GUI_PolicyEffects::Populate() {
  TalmericAssert(ScrollItems.empty(), __FILE__, __LINE__, "ScrollItems.empty()");
  if (!PPolicy || !ScrollItems.empty()) return;
  for (SIM_NeuralEffect* effect : PPolicy->GetOutputs())
    if (IsListed(effect))
      ScrollItems.push_back(std::make_unique<GUI_EffectStrip>(effect, false, false));
  RefreshList();
}

void GUI_PolicyEffects::DetachShown() {
  for (GUI_EffectStrip* strip : shown_) RemoveChild(strip);
  shown_.clear();
}

void GUI_PolicyEffects::RefreshList() {
  DetachShown();
  const int32_t n = static_cast<int32_t>(ScrollItems.size());
  int32_t y = Rect.top + kRowsTop;
  // A short list sits in the middle of the panel.
  const int32_t needed = kRowHeight * n + kRowsSlack;
  // With 100 pixels to spare the rows start 50 lower.
  if (Rect.bottom - y > needed) y += (Rect.bottom - y - needed) / 2;
  const int32_t first = PScrollBar && PScrollBar->ScrollPos > 0 ? PScrollBar->ScrollPos : 0;
  // Only a row's top is tested against the limit.
  for (int32_t i = first; i < n && y < Rect.bottom - kBottomRoom; ++i) {
    GUI_EffectStrip* strip = ScrollItems[static_cast<size_t>(i)].get();
    strip->PlaceRow(Rect.left + kRowLeft, y, Rect.right - kRowRightRoom, y + kRowHeight);
    AddChild(strip);
    shown_.push_back(strip);
    y += kRowHeight;
  }
  GUI_EffectStrip::SetUpScrollBar(PScrollBar, n, static_cast<int32_t>(shown_.size()));
}

void GUI_PolicyEffects::Draw() {
  if (!BVisible) return;
  // Rows are relaid before drawing, so a scroll shows in the same frame.
  if (PScrollBar && PScrollBar->Changed) {
    RefreshList();
    PScrollBar->Changed = false;
  }
  for (std::unique_ptr<GUI_EffectStrip>& strip : ScrollItems) strip->UpdateEffect();
  Background.Draw();
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(Rect);
  DrawChildren();
  engine->RestoreViewport();
}

void GUI_PolicyEffects::ProcessInput() {
  if (GetInput()->MouseTaken) return;
  GUI_WindowBase::ProcessInput();
  lastHovered_ = GUI_EffectStrip::SoundMouseOver(shown_, lastHovered_);
}

void GUI_PolicyEffects::Resize() {
  if (PScrollBar)
    PScrollBar->SetPosition(
        static_cast<float>(Rect.right - kBarLeft), static_cast<float>(Rect.top + kBarInset),
        static_cast<float>(Rect.right - kBarRight), static_cast<float>(Rect.bottom - kBarInset));
  Background.SetPosition(Rect, kCornerSize, true);
  // The rows follow the panel: it is built before the window places it.
  RefreshList();
  GUI_WindowBase::Resize();
}

void GUI_PolicyEffects::MouseWheelUp() {
  if (PScrollBar) PScrollBar->ScrollUp();
}

void GUI_PolicyEffects::MouseWheelDown() {
  if (PScrollBar) PScrollBar->ScrollDown();
}
