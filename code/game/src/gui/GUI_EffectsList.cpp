/*
 * Turns a neuron's incoming or outgoing effects into rows of strips and shows the stretch that the
 * scroll bar points at. Populate filters the effects through Listed and builds the strips;
 * RefreshList then lays out those from the scroll position down and lends them to the window as
 * children. Draw watches the bar's Changed flag and runs RefreshList again before drawing.
 * Whatever frees the strips must call DetachShown first, because the children and shown_ hold
 * plain pointers into strips_.
 */
#include "GUI_EffectsList.h"

#include "GEngine.h"
#include "GUI_EffectStrip.h"
#include "GUI_Host.h"
#include "GUI_ScrollingWindow.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

namespace {

// The scroll bar's place inside the list's right edge.
constexpr int32_t kBarLeft = 35;
constexpr int32_t kBarInset = 5;
// The title stands this far above the list.
constexpr float kTitleRise = 8.0f;
constexpr uint32_t kTitleColour = 0xFF3D3D3D;

// The other end is the host for an input and the target for an output. BShowHidden lifts the
// hidden and zero-strength tests, but an inactive target is still left out of the outputs.
bool Listed(SIM_NeuralEffect* effect, GUI_EffectsList::EFFECT_TYPE type) {
  const SIM_Neuron* other =
      type == GUI_EffectsList::INPUTS ? effect->GetHost() : effect->GetTarget();
  if (!other) return false;
  const bool all = GUI_EffectsList::BShowHidden;
  if (other->IsHidden() && !all) return false;
  // An effect of nothing now that will grow later is worth a row.
  if (!all && effect->GetEffect() == 0.0f && effect->PredictFinalEffect() == 0.0f) return false;
  if (type == GUI_EffectsList::OUTPUTS && !other->IsActive()) return false;
  return true;
}

}  // namespace

bool GUI_EffectsList::BShowHidden = false;

GUI_EffectsList::GUI_EffectsList(SIM_Neuron* neuron) : PNeuron(neuron) {}

GUI_EffectsList::~GUI_EffectsList() {
  // The strips on screen are children too: they leave before the list
  // deletes them, so the base does not delete them a second time.
  DetachShown();
}

// The bar and Type must be in place before Populate, which resets the bar, picks the effects by
// Type and sizes the scroll range.
void GUI_EffectsList::Initialise(const std::string& title, EFFECT_TYPE type) {
  auto bar = std::make_unique<GUI_ScrollingWindow>(GUI_ScrollingWindow::VERTICAL);
  PScrollBar = bar.get();
  AddChild(bar.release());
  Type = type;
  Populate();
  SetTitle(title);
}

void GUI_EffectsList::SetNeuron(SIM_Neuron* neuron) {
  PNeuron = neuron;
  Populate();
}

void GUI_EffectsList::DetachShown() {
  for (GUI_EffectStrip* strip : shown_) RemoveChild(strip);
  shown_.clear();
}

void GUI_EffectsList::Populate() {
  // A list switched to no neuron (a voter group's missing income) is
  // emptied; a list made without one has nothing to empty.
  if (!PNeuron) {
    if (strips_.empty()) return;
    DetachShown();
    strips_.clear();
    lastHovered_ = nullptr;
    RefreshList();
    return;
  }
  DetachShown();
  strips_.clear();
  // A new strip may get a freed one's address, and a stale pointer would then pass for the strip
  // that has already sounded.
  lastHovered_ = nullptr;
  if (PScrollBar) PScrollBar->SetScrollPos(0);
  if (Type != INPUTS && Type != OUTPUTS) {
    TalmericError("Invalid effects list type", __FILE__, __LINE__);
    return;
  }
  const std::vector<SIM_NeuralEffect*>& effects =
      Type == INPUTS ? PNeuron->GetInputs() : PNeuron->GetOutputs();
  // BInvert is read as each strip is built, so a later SetInvert shows only after another
  // Populate.
  for (SIM_NeuralEffect* effect : effects)
    if (Listed(effect, Type))
      strips_.push_back(std::make_unique<GUI_EffectStrip>(effect, Type == INPUTS, BInvert));
  RefreshList();
}

void GUI_EffectsList::RefreshList() {
  DetachShown();
  const int32_t first = PScrollBar ? PScrollBar->ScrollPos : 0;
  int32_t y = Rect.top + kRowsTop;
  int32_t whole = 0;
  // A negative position would turn into a huge index and show no rows, so it counts as 0.
  for (size_t i = static_cast<size_t>(first < 0 ? 0 : first); i < strips_.size(); ++i) {
    if (y >= Rect.bottom) break;
    GUI_EffectStrip* strip = strips_[i].get();
    strip->PlaceRow(Rect.left + kRowLeft, y, Rect.right - kRowRightRoom, y + kRowHeight);
    AddChild(strip);
    shown_.push_back(strip);
    // A cut-off last row is shown but not counted: in a list 200 high, rows start at 30, 62, 94,
    // 126, 158 and 190, so six show and five are whole.
    if (y <= Rect.bottom - kRowHeight) ++whole;
    y += kRowHeight;
  }
  GUI_EffectStrip::SetUpScrollBar(PScrollBar, static_cast<int32_t>(strips_.size()), whole);
}

void GUI_EffectsList::Draw() {
  if (!BVisible) return;
  if (PScrollBar && PScrollBar->Changed) {
    RefreshList();
    PScrollBar->Changed = false;
  }
  lastHovered_ = GUI_EffectStrip::SoundMouseOver(shown_, lastHovered_);
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  GetTextEngine()->AddQueueString(Title, static_cast<float>(Rect.left),
                                  static_cast<float>(Rect.top) - kTitleRise, kTitleColour,
                                  static_cast<float>(Width), LibTextEngine::ALIGN_CENTRE);
  // The title stands above Rect, so it is put out before the clipping that would cut it off.
  GetTextEngine()->ProcessTextQueue(-1);
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(Rect);
  DrawChildren();
  engine->RestoreViewport();
}

// With a right edge of 400 the bar spans 365 to 395, clear of the rows, which end at 360.
void GUI_EffectsList::Resize() {
  if (PScrollBar)
    PScrollBar->SetPosition(
        static_cast<float>(Rect.right - kBarLeft), static_cast<float>(Rect.top + kBarInset),
        static_cast<float>(Rect.right - kBarInset), static_cast<float>(Rect.bottom - kBarInset));
  GUI_WindowBase::Resize();
}

void GUI_EffectsList::MouseWheelUp() {
  if (PScrollBar && MouseInside()) PScrollBar->ScrollUp();
}

void GUI_EffectsList::MouseWheelDown() {
  if (PScrollBar && MouseInside()) PScrollBar->ScrollDown();
}
