/*
 * Turns the policies that feed the security value into a row of clickable gauges. Initialise
 * collects the policies and creates a GUI_IntelInput for each, and the row's Resize shares its
 * rectangle out among them. Each gauge copies its policy's state and value when built, works out
 * its shape from its own rectangle in Resize, and only draws that shape afterwards. A click goes
 * through CheckClick to Open, which picks the screen by whether the policy was in force at that
 * time.
 */
#include "GUI_IntelInputs.h"

#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_NewPolicies.h"
#include "GUI_NewPolicyDetails.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_Simulation.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>

namespace {

void PlaceSprite(BaseSprite* sprite, const RECT& r) {
  sprite->PlaceVerts(static_cast<float>(r.left), static_cast<float>(r.top),
                     static_cast<float>(r.right), static_cast<float>(r.bottom));
}

}  // namespace

// --- A gauge --------------------------------------------------------------------

GUI_IntelInput::Gauge GUI_IntelInput::GaugeFor(const RECT& cell, float value, bool inForce) {
  Gauge g = {};
  const float p = Clamp01(value);
  const int32_t height = cell.bottom - cell.top;
  const int32_t width = cell.right - cell.left;
  g.iconSize = kIconShare * static_cast<float>(std::min(width, height));
  // Out of force the level plays no part: the upper sprite covers the whole cell with the whole
  // texture, and the lower one is an empty strip at the bottom edge that Draw skips.
  if (!inForce) {
    g.lowerShown = false;
    g.upper = cell;
    g.upperV0 = 0.0f;
    g.upperV1 = 1.0f;
    g.lower = {cell.left, cell.bottom, cell.right, cell.bottom};
    g.lowerV0 = g.lowerV1 = 1.0f;
    g.upperTop = kDisabledTop;
    g.upperBottom = kDisabledBottom;
    g.lowerColour = kDisabledBottom;
    g.icon = kDisabledIcon;
    return g;
  }
  // The level splits the gauge where the red gives way to the green.
  const int32_t split =
      cell.top + static_cast<int32_t>(std::lround((1.0f - p) * static_cast<float>(height)));
  // The same share cuts both the cell and the texture, so the two sprites meet as one undistorted
  // picture. For a cell from 200 to 290 and a level of 0.3, the split is 200 + 63 = 263: red takes
  // 200 to 263 with v from 0 to 0.7, green the rest. At 0 the green part has no height, at 1 the
  // red part has none.
  g.lowerShown = true;
  g.upper = {cell.left, cell.top, cell.right, split};
  g.upperV0 = 0.0f;
  g.upperV1 = 1.0f - p;
  g.lower = {cell.left, split, cell.right, cell.bottom};
  g.lowerV0 = 1.0f - p;
  g.lowerV1 = 1.0f;
  g.upperTop = g.upperBottom = kInForceUpper;
  g.lowerColour = kInForceLower;
  g.icon = kInForceIcon;
  return g;
}

// A level of 0.3 reads "30%". The value is not held to 0..1 here as it is in GaugeFor, so the text
// can go past what the gauge can show.
std::string GUI_IntelInput::LevelText(float value, bool inForce) {
  if (!inForce) return GTranslation::GetString(kDisabledKey);
  return FormatFloatC(static_cast<double>(NoNaN(value)) * 100.0, 0) + "%";
}

// The policy is read at once, for the tooltip's title too, so it must not be null; PoliciesFeeding
// leaves null hosts out. State and level have to be set before LevelText uses them.
GUI_IntelInput::GUI_IntelInput(SIM_Policy* policy)
    : PPolicy(policy), PTooltip(std::make_unique<GUI_Tooltip>(policy->GetGUIName().c_str(), 0)) {
  SetName(kName);
  BInForce = policy->IsActive();
  Level = policy->GetValue();
  PTooltip->AddText(LevelText(Level, BInForce));
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  Upper.SetTexture(kGaugeTexture);
  Lower.SetTexture(kGaugeTexture);
  Icon.SetTexture(policy->GetIcon());
}

// The tooltip goes with the gauge.
GUI_IntelInput::~GUI_IntelInput() = default;

// Works everything out again from Rect, so the row must have given the gauge its cell first.
void GUI_IntelInput::Resize() {
  Shape = GaugeFor(Rect, Level, BInForce);
  PlaceSprite(&Upper, Shape.upper);
  Upper.SetUV(0.0f, Shape.upperV0, 1.0f, Shape.upperV1);
  if (BInForce) {
    Upper.SetVertexColor(Shape.upperTop);
  } else {
    Upper.SetColorGradient(Shape.upperTop, Shape.upperBottom);
  }
  PlaceSprite(&Lower, Shape.lower);
  Lower.SetUV(0.0f, Shape.lowerV0, 1.0f, Shape.lowerV1);
  Lower.SetVertexColor(Shape.lowerColour);
  Icon.Width = Shape.iconSize;
  Icon.Height = Shape.iconSize;
  Icon.PlaceLocal(static_cast<float>(Rect.left + Rect.right) / 2.0f,
                  static_cast<float>(Rect.top + Rect.bottom) / 2.0f);
  Icon.SetVertexColor(Shape.icon);
  GUI_WindowBase::Resize();
}

void GUI_IntelInput::Draw() {
  if (!BVisible) return;
  Upper.Draw();
  if (Shape.lowerShown) Lower.Draw();
  Icon.Draw();
  PTooltip->Draw();
}

// The tooltip and the cursor respond only while nothing else has taken the mouse; the base class
// gets its turn either way.
void GUI_IntelInput::ProcessInput() {
  if (BVisible && !GetInput()->MouseTaken && MouseInside()) {
    PTooltip->Ping(false);
    SetCursorClickable();
  }
  GUI_WindowBase::ProcessInput();
}

bool GUI_IntelInput::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  Open();
  return true;
}

void GUI_IntelInput::Open() const {
  if (BInForce) {
    GUI_Host::OpenWindow(GUI_Host::OPENER_POLICY, reinterpret_cast<uintptr_t>(PPolicy));
    return;
  }
  // The screen opens on the policy's ministry; its panel then shows this
  // policy rather than the list's first.
  GUI_WindowBase* opened = GUI_Host::OpenWindow(GUI_Host::OPENER_NEWPOLICIES,
                                                reinterpret_cast<uintptr_t>(PPolicy->GetGroup()));
  // The cast gives null when no window came back or it is of another kind; the choice of policy is
  // then skipped.
  auto* screen = dynamic_cast<GUI_NewPolicies*>(opened);
  if (screen && screen->PDetails) screen->PDetails->SetPolicy(PPolicy);
}

// --- The row --------------------------------------------------------------------

std::vector<SIM_Policy*> GUI_IntelInputs::PoliciesFeeding(const SIM_Neuron* neuron) {
  std::vector<SIM_Policy*> policies;
  if (!neuron) return policies;
  for (const SIM_NeuralEffect* effect : neuron->GetInputs()) {
    SIM_Neuron* host = effect ? effect->GetHost() : nullptr;
    // The type check is what makes the static_cast below valid.
    if (!host || host->GetType() != SIM_Neuron::NEURON_POLICY) continue;
    auto* policy = static_cast<SIM_Policy*>(host);
    // A policy with several effects on the neuron keeps the place of its first one: inputs A, B, A
    // give A, B.
    if (std::find(policies.begin(), policies.end(), policy) == policies.end())
      policies.push_back(policy);
  }
  return policies;
}

std::vector<RECT> GUI_IntelInputs::CellsFor(const RECT& row, int32_t count) {
  std::vector<RECT> cells;
  if (count <= 0) return cells;
  const int32_t width = row.right - row.left;
  const int32_t height = row.bottom - row.top;
  // In a row 824 wide and 90 high, 4 gauges get the full 90, while 12 get 824 / 12 = 68. A row of
  // negative width gives 0 rather than inverted cells.
  const int32_t side = std::max(0, std::min(width / count, height));
  // What the cells leave over is split between both ends: 12 cells of 68 fill 816 of 824, so they
  // start 4 in from the left.
  const int32_t left = row.left + (width - count * side) / 2;
  const int32_t top = row.top + (height - side) / 2;
  for (int32_t i = 0; i < count; ++i)
    cells.push_back({left + i * side, top, left + (i + 1) * side, top + side});
  return cells;
}

GUI_IntelInputs::GUI_IntelInputs() {
  BConsumesClicks = false;
  BTopOnClick = false;
}

// The gauges are children: the base deletes them.
GUI_IntelInputs::~GUI_IntelInputs() = default;

// Meant to run once, as a second call would add every gauge again. The gauges belong to the
// children; Inputs only keeps them in order for the layout.
void GUI_IntelInputs::Initialise() {
  const SIM_Simulation* simulation = SIM_GetSimulation();
  const SIM_Neuron* security =
      simulation ? simulation->GetGlobal(SIM_Simulation::GLOBAL_SECURITY) : nullptr;
  for (SIM_Policy* policy : PoliciesFeeding(security)) {
    auto* gauge = new GUI_IntelInput(policy);
    Inputs.push_back(gauge);
    AddChild(gauge);
  }
  Resize();
}

void GUI_IntelInputs::Resize() {
  const std::vector<RECT> cells = CellsFor(Rect, static_cast<int32_t>(Inputs.size()));
  // CellsFor returns one cell per gauge, or none for an empty row, so the index stays within
  // Inputs.
  for (size_t i = 0; i < cells.size(); ++i) screenkit::Place(Inputs[i], cells[i]);
  GUI_WindowBase::Resize();
}

void GUI_IntelInputs::Draw() {
  if (BVisible) DrawChildren();
}
