/*
 * Builds and lays out a modal dialog about one perception, with its text on top, the history graph
 * below and the list of inputs at the bottom. The constructor runs Initialise, which creates the
 * children and ends with Resize to place them. The height follows from the number of inputs that
 * count and from the screen; Resize works it out afresh, so a change in the inputs reaches the
 * layout at the next Resize.
 */
#include "GUI_PerceptionInputs.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_EffectsList.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_TextContainer.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Perceptions.h"
#include "app_assert.h"

namespace {

// The description's box, the graph's top and height and the list's place,
// inside the client area.
constexpr int32_t kTextInset = 10;
constexpr int32_t kTextBottom = 70;
constexpr int32_t kGraphTop = 80;
constexpr int32_t kGraphHeight = 260;
// Counted from the graph's top, not the client area's: the list begins at 80 + 280 = 360, which is
// 20 below the graph's end at 340.
constexpr int32_t kListTop = 280;
constexpr int32_t kListInset = 20;
// The neutral line across the graph.
constexpr uint32_t kNeutralColour = 0xff000000;
constexpr int32_t kNeutralThickness = 2;

}  // namespace

// A null perception still closes the open dialog; it just opens no new one.
void GUI_PerceptionInputs::Create(SIM_Perception* perception) {
  Replace();
  if (perception) new GUI_PerceptionInputs(perception);
}

void GUI_PerceptionInputs::Close(uintptr_t /*value*/) { Replace(); }

// An effect that is zero now still counts when its predicted final value is not. Null effects and
// those without a host are passed over, and a null neuron counts as 0.
int32_t GUI_PerceptionInputs::CountInputs(const SIM_Neuron* neuron) {
  if (!neuron) return 0;
  int32_t counted = 0;
  for (SIM_NeuralEffect* effect : neuron->GetInputs()) {
    const SIM_Neuron* host = effect ? effect->GetHost() : nullptr;
    if (!host || host->IsHidden() || !host->IsActive()) continue;
    if (effect->GetEffect() != 0.0f || effect->PredictFinalEffect() != 0.0f) ++counted;
  }
  return counted;
}

// Five inputs on a screen 1080 high give 600 + 2 * 32 = 664. On a screen 768 high the growth stops
// at 728, so seven inputs or more get the same height. With three inputs or fewer the loop does
// not run, as counted - kBaseRows is then not positive.
int32_t GUI_PerceptionInputs::HeightFor(int32_t counted, int32_t screenHeight) {
  int32_t height = kBaseHeight;
  for (int32_t steps = 0; height < screenHeight - kScreenRoom && steps < counted - kBaseRows;
       ++steps)
    height += kRowHeight;
  return height;
}

GUI_PerceptionInputs::GUI_PerceptionInputs(SIM_Perception* perception)
    : GUI_Dialog(true), GUI_SingleInstance(this), PPerception(perception) {
  Initialise();
}

GUI_PerceptionInputs::~GUI_PerceptionInputs() = default;

void GUI_PerceptionInputs::Initialise() {
  DialogHeight = HeightFor(CountInputs(PPerception), GEngine::GetEngine()->GetHeight());
  SetSize(static_cast<float>(kWidth), static_cast<float>(DialogHeight));
  PlaceCentral();
  AddToGUI();
  SetModal(true);
  PDescription = new GUI_TextContainer();
  PDescription->TextColour = GUI_Host::TextColourGrey;
  AddChild(PDescription);
  PGraph = new GUI_NeuronGraph();
  PGraph->SetNeuron(PPerception, -1);
  PGraph->MinValue = PPerception->GetMin();
  PGraph->MaxValue = PPerception->GetMax();
  AddChild(PGraph);
  PInputs = new GUI_EffectsList(PPerception);
  PInputs->Initialise(GTranslation::GetString(kInfluencesKey), GUI_EffectsList::INPUTS);
  AddChild(PInputs);
  SetRawTitle(PPerception->GetGUIName() + " " + GTranslation::GetString(kHistoryKey));
  Resize();
}

void GUI_PerceptionInputs::Resize() {
  DialogHeight = HeightFor(CountInputs(PPerception), GEngine::GetEngine()->GetHeight());
  SetSize(static_cast<float>(kWidth), static_cast<float>(DialogHeight));
  PlaceCentral();
  AddToGUI();
  UpdateClientArea();
  const RECT& c = ClientRect;
  if (PDescription)
    PDescription->Initialise(
        PPerception->GetDescription(),
        {c.left + kTextInset, c.top + kTextInset, c.right - kTextInset, c.top + kTextBottom});
  const int32_t y0 = c.top + kGraphTop;
  // The graph's width is a whole number of its grid steps, centred.
  const int32_t r = (c.right - c.left) % static_cast<int32_t>(GUI_NeuronGraph::kGridSpacing);
  // Half the remainder comes off either side: if the client area were 770 wide and the grid step
  // 20, r would be 10 and each side would give up 5.
  screenkit::Place(PGraph, {c.left + r / 2, y0, c.right - r / 2, y0 + kGraphHeight});
  screenkit::Place(
      PInputs, {c.left + kListInset, y0 + kListTop, c.right - kListInset, c.bottom - kListInset});
  if (!Title.empty()) PrepareTitleBar();
  GUI_WindowBase::Resize();
}

void GUI_PerceptionInputs::Draw() {
  if (!BVisible) return;
  GUI_Dialog::Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  if (!PGraph) return;
  const int32_t middle = (PGraph->Rect.top + PGraph->Rect.bottom) / 2;
  const RECT line = {PGraph->Rect.left, middle - kNeutralThickness / 2, PGraph->Rect.right,
                     middle + kNeutralThickness / 2};
  // Filled after DrawChildren so that the line lies over the graph; the thickness of 2 puts one
  // pixel on either side of the middle.
  GEngine::GetEngine()->FillRect(&line, kNeutralColour);
}
