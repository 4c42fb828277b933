/*
 * Shows a policy's quarterly money in two ways: as sums predicted at the slider's value, and as a
 * graph of past quarters in a modal dialog. Initialise hands each button the policy's address, and
 * the static callbacks turn it back into a pointer and open the dialog. The dialog's constructor
 * settles whether there is an influences list; Resize then derives the width, the rectangles and
 * the graph points from that. Draw paints what Resize laid out, but measures and places the two
 * scale labels anew each frame. A null policy gives empty sums and a flat graph.
 */
#include "GUI_PolicyFinances.h"

#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_EffectsList.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "TextEngineUTF8.h"

#include <algorithm>

namespace {

// The finances panel: labels and sums, and the buttons at its right edge.
constexpr float kLabelLeft = 20.0f;
constexpr float kAmountLeft = 120.0f;
constexpr float kCostTop = 10.0f;
constexpr float kIncomeTop = 50.0f;
constexpr int32_t kButtonRoom = 20;
constexpr int32_t kButtonRightInset = 5;
constexpr int32_t kCostButtonTop = 8;
constexpr int32_t kCostButtonBottom = 38;
constexpr int32_t kIncomeButtonTop = 48;
constexpr int32_t kIncomeButtonBottom = 78;

// The history window: its titles, the graph and the list beside it.
constexpr const char* kCostTitleKey = "POLICY_COST_HISTORY";
constexpr const char* kIncomeTitleKey = "POLICY_INCOME_HISTORY";
constexpr const char* kInfluencesKey = "POLICY_COST_INFLUENCES";
constexpr int32_t kGraphLeft = 20;
constexpr int32_t kGraphTop = 30;
constexpr int32_t kGraphWidth = 400;
constexpr int32_t kGraphBottomRoom = 20;
constexpr int32_t kListGap = 110;
constexpr float kGridSpacing = 10.0f;
constexpr uint32_t kLineColour = 0xff2020dc;
constexpr float kLineWidth = 3.0f;
constexpr float kScaleLabelGap = 6.0f;
constexpr float kTopLabelRise = 2.0f;
constexpr float kBottomLabelRise = 20.0f;
// A label that leaves the graph's side: one line over its top, or this far
// under its bottom.
constexpr float kLabelLine = 20.0f;
constexpr float kUnderGraph = 2.0f;

// Only the mission can format an amount, so without a current one the text comes back empty.
std::string Money(float amount) {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  return mission ? mission->GetGUIAmount(amount) : std::string();
}

}  // namespace

std::string GUI_PolicyFinances::AmountText(float amount, const std::string& perTurn) {
  const std::string money = Money(amount);
  return amount > 0.0f ? money + " / " + perTurn : money;
}

GUI_PolicyFinances::GUI_PolicyFinances(SIM_Policy* policy)
    : PPolicy(policy),
      CostLabel(GTranslation::GetString(kCostKey)),
      IncomeLabel(GTranslation::GetString(kIncomeKey)),
      PerTurn(GTranslation::GetString(kPerTurnKey)) {}

GUI_PolicyFinances::~GUI_PolicyFinances() = default;

void GUI_PolicyFinances::Initialise() {
  const uintptr_t policy = reinterpret_cast<uintptr_t>(PPolicy);
  // The policy's address travels as the callback's number, so the policy has to outlive the
  // buttons.
  PIncomeButton = new GUI_ButtonText(kIncomeButtonKey, &GUI_PolicyFinances::ShowIncome, policy);
  AddButton(PIncomeButton);
  PCostButton = new GUI_ButtonText(kCostButtonKey, &GUI_PolicyFinances::ShowCost, policy);
  AddButton(PCostButton);
  PCostButton->SetTooltip(kCostTooltipKey, kTooltipDelay);
  PIncomeButton->SetTooltip(kIncomeTooltipKey, kTooltipDelay);
  // With no policy both buttons stay visible; a click then opens the history with a null policy,
  // which that window accepts.
  if (!PPolicy) return;
  const SIM_FinanceObject& finance = PPolicy->GetFinance();
  // Both ends must be exactly zero. A policy that costs 0 at the bottom of the slider and 50 at
  // the top keeps its button, wherever the slider stands.
  if (finance.costAtZero == 0.0f && finance.costAtOne == 0.0f) {
    PCostButton->BVisible = false;
    PCostButton->BEnabled = false;
  }
  if (finance.incomeAtZero == 0.0f && finance.incomeAtOne == 0.0f) {
    PIncomeButton->BVisible = false;
    PIncomeButton->BEnabled = false;
  }
}

// Lays the buttons out from the right edge inwards, so their right sides line up and a longer
// translation grows to the left. With Rect.right at 400 and a label 80 wide, the button runs from
// 295 to 395.
void GUI_PolicyFinances::Resize() {
  GUI_ButtonText* buttons[2] = {PCostButton, PIncomeButton};
  const int32_t tops[2] = {kCostButtonTop, kIncomeButtonTop};
  const int32_t bottoms[2] = {kCostButtonBottom, kIncomeButtonBottom};
  for (int32_t k = 0; k < 2; ++k) {
    GUI_ButtonText* button = buttons[k];
    if (!button) continue;
    const int32_t right = Rect.right - kButtonRightInset;
    const int32_t left = right - (button->LabelWidth + kButtonRoom);
    button->SetPosition(static_cast<float>(left), static_cast<float>(Rect.top + tops[k]),
                        static_cast<float>(right), static_cast<float>(Rect.top + bottoms[k]));
  }
  GUI_WindowBase::Resize();
}

float GUI_PolicyFinances::SliderValue() const {
  const SIM_Neuron* slider = PPolicy ? PPolicy->GetInputNeuron() : nullptr;
  return slider ? slider->GetValue() : 0.0f;
}

std::string GUI_PolicyFinances::CostText() const {
  return PPolicy ? AmountText(PPolicy->PredictQuarterlyCost(SliderValue()), PerTurn)
                 : std::string();
}

std::string GUI_PolicyFinances::IncomeText() const {
  return PPolicy ? AmountText(PPolicy->PredictQuarterlyIncome(SliderValue()), PerTurn)
                 : std::string();
}

// Every frame, so the sums follow the slider while it is dragged.
void GUI_PolicyFinances::Draw() {
  if (!BVisible) return;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  const float left = static_cast<float>(Rect.left);
  const float top = static_cast<float>(Rect.top);
  const uint32_t colour = GUI_Host::TextColourBlack;
  text->AddQueueString(CostLabel, left + kLabelLeft, top + kCostTop, colour, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(IncomeLabel, left + kLabelLeft, top + kIncomeTop, colour, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(CostText(), left + kAmountLeft, top + kCostTop, colour, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(IncomeText(), left + kAmountLeft, top + kIncomeTop, colour, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
  DrawButtons();
}

void GUI_PolicyFinances::ShowCost(uintptr_t value) {
  GUI_PolicyFinanceHistory::Create(reinterpret_cast<SIM_Policy*>(value),
                                   GUI_PolicyFinanceHistory::HISTORY_COST);
}

void GUI_PolicyFinances::ShowIncome(uintptr_t value) {
  GUI_PolicyFinanceHistory::Create(reinterpret_cast<SIM_Policy*>(value),
                                   GUI_PolicyFinanceHistory::HISTORY_INCOME);
}

// Replace comes first, because the constructor passes the new window to GUI_SingleInstance as the
// one instance.
void GUI_PolicyFinanceHistory::Create(SIM_Policy* policy, HISTORY_TYPE type) {
  Replace();
  new GUI_PolicyFinanceHistory(policy, type);
}

void GUI_PolicyFinanceHistory::Close() { Replace(); }

GUI_PolicyFinanceHistory::GUI_PolicyFinanceHistory(SIM_Policy* policy, HISTORY_TYPE type)
    : GUI_Dialog(true), GUI_SingleInstance(this), PPolicy(policy), Type(type) {
  SetModal(true);
  // Kept here, fitted to the width once the window has one (Resize).
  Title = GTranslation::GetString(type == HISTORY_COST ? kCostTitleKey : kIncomeTitleKey);
  SIM_Neuron* neuron = nullptr;
  if (policy) neuron = type == HISTORY_COST ? policy->GetCostNeuron() : policy->GetIncomeNeuron();
  // A cost or income that no other quantity feeds gets no list. PInfluences then stays null, and
  // the layout and the wheel handlers test for that.
  if (neuron && !neuron->GetInputs().empty()) {
    PInfluences = new GUI_EffectsList(neuron);
    AddChild(PInfluences);
    PInfluences->Initialise(GTranslation::GetString(kInfluencesKey), GUI_EffectsList::INPUTS);
  }
  Resize();
}

GUI_PolicyFinanceHistory::~GUI_PolicyFinanceHistory() = default;

// Each step feeds the next: the size is needed to centre the window, and the graph and list
// rectangles are cut from the client area that follows. InitialiseGraph has to run after them,
// since it turns GraphRect into screen points; without it the line would stay behind when the
// window moves.
void GUI_PolicyFinanceHistory::Resize() {
  const int32_t width =
      PInfluences ? kWideWidth : kNarrowContent + 2 * static_cast<int32_t>(kSideMargin);
  SetSize(static_cast<float>(width), static_cast<float>(kHeight));
  PlaceCentral();
  UpdateClientArea();
  PrepareTitleBar();
  GraphRect = {ClientRect.left + kGraphLeft, ClientRect.top + kGraphTop,
               ClientRect.left + kGraphLeft + kGraphWidth, ClientRect.bottom - kGraphBottomRoom};
  ListRect = {GraphRect.right + kListGap, GraphRect.top, ClientRect.right, GraphRect.bottom};
  screenkit::Place(PInfluences, ListRect);
  InitialiseGraph();
  GUI_Dialog::Resize();
  if (PInfluences) PInfluences->RefreshList();
}

void GUI_PolicyFinanceHistory::InitialiseGraph() {
  float history[kPoints] = {};
  // The policy test sits in the loop condition: without a policy nothing is read and the history
  // stays all zeros.
  for (int32_t i = 0; i < kPoints && PPolicy; ++i)
    history[i] = Type == HISTORY_COST ? PPolicy->GetCostHistory(i) : PPolicy->GetIncomeHistory(i);
  // Starting from the floor keeps ScaleTop at 99 or more, so the division below is never by zero.
  // A peak of 200 gives a top of 220 and draws at 91 per cent of the height; a peak of 40 gives 99
  // and draws at about 40 per cent.
  float largest = kScaleFloor;
  for (float h : history) largest = std::max(largest, h);
  ScaleTop = largest * kScaleHeadroom;
  const float width = static_cast<float>(GraphRect.right - GraphRect.left);
  const float height = static_cast<float>(GraphRect.bottom - GraphRect.top);
  // The newest quarter stands at the right edge.
  for (int32_t i = 0; i < kPoints; ++i) {
    // Dividing by kPoints - 1 puts the oldest quarter on the left edge: 20 points over 400 pixels
    // stand about 21 apart.
    Points[i].x =
        static_cast<float>(GraphRect.right) - static_cast<float>(i) * (width / (kPoints - 1));
    // Screen y grows downwards, so the height is taken off the bottom: a sum of 0 lies on the
    // bottom edge, and one equal to ScaleTop would touch the top.
    Points[i].y = static_cast<float>(GraphRect.bottom) - height * history[i] / ScaleTop;
  }
  TopLabel = Money(ScaleTop);
  BottomLabel = Money(0.0f);
}

void GUI_PolicyFinanceHistory::Draw() {
  if (!BVisible) return;
  GUI_Dialog::Draw();
  GUI_GraphBase::DrawGrid(GraphRect, kGridSpacing);
  GUI_SpriteLine::Draw(Points, kPoints, kLineColour, kLineWidth);
  DrawChildren();
  PlaceLabels();  // in the labels' font
  LibTextEngineUTF8* text = GetTextEngine();
  const float graphLeft = static_cast<float>(GraphRect.left);
  const float graphWidth = static_cast<float>(GraphRect.right - GraphRect.left);
  const auto draw = [&](const std::string& label, const LabelPlace& at) {
    // A label that did not fit beside the graph is right-aligned in a box as wide as the graph, so
    // its at.x is not used here.
    if (at.beside)
      text->AddQueueString(label, at.x, at.y, GUI_Host::TextColourBlack, 0.0f,
                           LibTextEngine::ALIGN_LEFT);
    else
      text->AddQueueString(label, graphLeft, at.y, GUI_Host::TextColourBlack, graphWidth,
                           LibTextEngine::ALIGN_RIGHT);
  };
  draw(TopLabel, TopPlace);
  draw(BottomLabel, BottomPlace);
  text->ProcessTextQueue(-1);
}

void GUI_PolicyFinanceHistory::PlaceLabels() {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  const float beside = static_cast<float>(GraphRect.right) + kScaleLabelGap;
  // The room beside the graph ends a gap before the list, or before the
  // window's edge.
  const float limit = static_cast<float>(PInfluences ? ListRect.left : Rect.right) - kScaleLabelGap;
  const auto place = [&](const std::string& label, float besideY, float outsideY) {
    LabelPlace at;
    // With a list, the gap of 110 less 6 on either side leaves 98 pixels: a label 98 wide still
    // stands beside the graph, one of 99 goes above or below it.
    at.beside = beside + static_cast<float>(text->GetStringLength(label.c_str())) <= limit;
    at.x = at.beside ? beside : static_cast<float>(GraphRect.right);
    at.y = at.beside ? besideY : outsideY;
    return at;
  };
  const float top = static_cast<float>(GraphRect.top);
  const float bottom = static_cast<float>(GraphRect.bottom);
  // Beside the graph the top label starts 2 pixels above its top edge; outside, it starts 22
  // above, a full line higher.
  TopPlace = place(TopLabel, top - kTopLabelRise, top - kTopLabelRise - kLabelLine);
  BottomPlace = place(BottomLabel, bottom - kBottomLabelRise, bottom + kUnderGraph);
}

// Passed on without asking where the mouse is; a window without a list ignores the wheel.
void GUI_PolicyFinanceHistory::MouseWheelUp() {
  if (PInfluences) PInfluences->MouseWheelUp();
}

void GUI_PolicyFinanceHistory::MouseWheelDown() {
  if (PInfluences) PInfluences->MouseWheelDown();
}
