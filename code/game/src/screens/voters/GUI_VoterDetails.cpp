/*
 * Shows one voter group in a full-screen window with two views over the same area: a summary and,
 * for a group with members, a focus group. The window's constructor builds the parts, and Resize
 * computes a Layout from the screen size and places them. The summary combines a graph, a list of
 * effects, a box of text and up to three panels. A tab button on the graph reaches the summary
 * through its static PTheWindow, and the summary then switches the graph and the effects list
 * together.
 */
#include "GUI_VoterDetails.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_DetailWindow.h"
#include "GUI_EffectsList.h"
#include "GUI_FocusGroup.h"
#include "GUI_GameBackground.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_TextContainer.h"
#include "GUI_VoterPanels.h"
#include "SIM_Fundraising.h"
#include "SIM_GameState.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <cmath>
#include <memory>

namespace {

const char kBackgroundTexture[] = "window_background.dds";
constexpr float kCorner = 32.0f;
const char kCloseName[] = "VOTDET_CLOSE";
constexpr float kPictureWidth = 256.0f;
constexpr float kPictureHeight = 512.0f;

// The frame's parts, from its edges.
constexpr int32_t kHeaderHeight = 175;
constexpr int32_t kBodyLeft = 110;
constexpr int32_t kInset = 10;
constexpr int32_t kCloseSize = 64;
constexpr int32_t kTabTop = 10;
constexpr int32_t kTabBottom = 40;
constexpr int32_t kDescriptionTop = 54;
constexpr int32_t kDescriptionRight = 84;
constexpr int32_t kDescriptionBottom = 165;
constexpr int32_t kPanelRight = 20;
constexpr int32_t kFocusLeft = 256;
constexpr int32_t kPictureX = 128;
constexpr int32_t kPictureBelowMiddle = 70;
constexpr float kNameX = 20.0f;
constexpr float kNameY = 12.0f;

// The summary's parts.
constexpr int32_t kGraphWidth = 400;
constexpr int32_t kGraphTop = 20;
constexpr int32_t kGraphBottom = 220;
constexpr int32_t kListLeft = 276;
constexpr int32_t kListBottom = 20;
constexpr int32_t kListBottomWithPanels = 80;
constexpr int32_t kGap = 10;
constexpr uint32_t kInfoFill = 0x10000000;
// Offsets from the info box's top, label and value in turn: 20 pixels inside a pair, 50 from one
// pair to the next.
constexpr int32_t kInfoLines[6] = {25, 45, 75, 95, 125, 145};

// The graph's parts.
constexpr int32_t kButtonHeight = 30;
constexpr int32_t kPlotTitleRoom = 35;
constexpr int32_t kPlotGrain = 10;

const char kSocialism[] = "_global_socialism";
const char kLiberalism[] = "_global_liberalism";

SIM_Neuron* Global(int32_t slot) {
  SIM_Simulation* simulation = SIM_GetSimulation();
  return simulation ? simulation->GetGlobal(slot) : nullptr;
}

bool InOfficeAndSympathetic(const SIM_Minister& minister, const SIM_VoterType* group) {
  return minister.GetCurrentJob() != nullptr && minister.Sympathises(group);
}

bool HasSympatheticMinister(const SIM_VoterType* group) {
  for (const std::unique_ptr<SIM_Minister>& minister : SIM_GetMinisters()->GetMinisters())
    if (minister && InOfficeAndSympathetic(*minister, group)) return true;
  return false;
}

bool HasPressureGroup(const SIM_VoterType* group) {
  for (const std::unique_ptr<SIM_PressureGroupBase>& pg : SIM_GetPressureGroups()->GetGroups())
    if (pg && pg->GetVoterType() == group) return true;
  return false;
}

bool HasSympatheticDonor(const SIM_VoterType* group) {
  return SIM_GameState::IsCampaignOn() &&
         SIM_GetFundraising()->CountSympatheticMinisters(group) > 0;
}

}  // namespace

// --- The summary -----------------------------------------------------------------------

GUI_VoterDetailsSummary::TabSource GUI_VoterDetailsSummary::SourceFor(SIM_VoterType* group,
                                                                      int32_t tab) {
  TabSource s;
  if (!group) return s;
  switch (tab) {
    case TAB_HAPPINESS:
      s.neuron = group;
      s.titleKey = "VOTER_DETAILS_INFLUENCES";
      break;
    case TAB_MEMBERSHIP: {
      const std::string& name = group->GetName();
      s.titleKey = "VOTER_DETAILS_MEMBERSHIP_INF";
      // These four groups share two global neurons, one for each opposed pair. Socialist and
      // Capitalist both read slot 0, and only Capitalist sets invert; Liberal and Conservatives do
      // the same with slot 1. Other groups use their own frequency.
      if (name == "Socialist" || name == "Capitalist") {
        s.neuron = Global(0);
        s.invert = name == "Capitalist";
      } else if (name == "Liberal" || name == "Conservatives") {
        s.neuron = Global(1);
        s.invert = name == "Conservatives";
      } else {
        s.neuron = group->GetFrequency();
      }
      break;
    }
    case TAB_INCOME:
      s.neuron = IncomeNeuronOf(group);
      s.titleKey = "VOTER_DETAILS_INCOME_INF";
      break;
    default:
      break;
  }
  return s;
}

// The groups named Poor, MiddleIncome and Wealthy read a simulation value; the others read the
// income neuron they carry. A null group returns null without a report, while a missing neuron
// goes through the assert first, so callers must be ready for null.
SIM_Neuron* GUI_VoterDetailsSummary::IncomeNeuronOf(SIM_VoterType* group) {
  if (!group) return nullptr;
  const std::string& name = group->GetName();
  SIM_Neuron* neuron = nullptr;
  const char* statistic = name == "Poor"           ? "_LowIncome"
                          : name == "MiddleIncome" ? "_MiddleIncome"
                          : name == "Wealthy"      ? "_HighIncome"
                                                   : nullptr;
  if (statistic)
    neuron = SIM_GetSimValueManager()->GetSimValue(statistic);
  else
    neuron = group->GetIncome();
  TalmericAssert(neuron != nullptr, __FILE__, __LINE__, "pneuron");
  return neuron;
}

// With 250 members in an electorate of 2000 and a population of 1000 for each member, the share is
// 12.5 percent and the count 250,000. An empty electorate gives a share of 0 instead of a division
// by zero.
std::string GUI_VoterDetailsSummary::ShareText(int32_t members, int32_t electorate,
                                               float population) {
  const double share =
      electorate > 0 ? static_cast<double>(members) / static_cast<double>(electorate) * 100.0 : 0.0;
  // Large countries count past two thousand million heads.
  const double heads = static_cast<double>(members) * static_cast<double>(population);
  // llround has no defined result for NaN or infinity, so those count as 0.
  const int64_t count = std::isfinite(heads) ? static_cast<int64_t>(std::llround(heads)) : 0;
  return FormatFloatC(share, 2) + "% (" + NumToDelimitedChar(count) + ")";
}

// For an area of 1000 by 500 at the origin with two panels, the graph spans x 600 to 1000 and y 20
// to 220, the effects x 276 to 1000 and y 220 to 420, and the info box x 276 to 590 and y 20 to
// 210. The panels get 724 / 2 = 362 each, less the gap after the first: 276 to 628 and 638 to
// 1000, both from y 430 to 500.
GUI_VoterDetailsSummary::Layout GUI_VoterDetailsSummary::LayoutFor(const RECT& s,
                                                                   int32_t panelCount) {
  Layout l;
  l.panelCount = panelCount < 0 ? 0 : (panelCount > 3 ? 3 : panelCount);
  l.graph = {s.right - kGraphWidth, s.top + kGraphTop, s.right, s.top + kGraphBottom};
  l.effects = {s.left + kListLeft, s.top + kGraphBottom, s.right,
               s.bottom - (l.panelCount > 0 ? kListBottomWithPanels : kListBottom)};
  l.info = {l.effects.left, s.top + kGraphTop, l.graph.left - kGap, l.effects.top - kGap};
  if (l.panelCount > 0) {
    const int32_t width = (l.effects.right - l.effects.left) / l.panelCount;
    for (int32_t k = 0; k < l.panelCount; ++k) {
      const int32_t left = l.effects.left + k * width;
      // Only a panel with a neighbour to its right gives up the gap. The last one ends at the
      // effects' right edge, less the pixels the integer division drops.
      const int32_t right = left + width - (k + 1 < l.panelCount ? kGap : 0);
      l.panels[k] = {left, l.effects.bottom + kGap, right, s.bottom};
    }
  }
  return l;
}

GUI_VoterDetailsSummary::GUI_VoterDetailsSummary(SIM_VoterType* group)
    : GUI_SingleInstance(this), PGroup(group) {}

GUI_VoterDetailsSummary::~GUI_VoterDetailsSummary() = default;

// Needs a group that is not null. The panels are counted before the closing Resize, since
// PanelCount decides the room under the effects list and has to equal the number of panels
// created.
void GUI_VoterDetailsSummary::Initialise() {
  CurrentTab = TAB_HAPPINESS;
  PGraph = new GUI_VoterDetailsGraph(PGroup);
  AddChild(PGraph);

  PEffects = new GUI_EffectsList(PGroup);
  PEffects->SetName("VOTERGROUP_EFFECTS");
  AddChild(PEffects);
  PEffects->Initialise(GTranslation::GetString("VOTER_DETAILS_INFLUENCES"),
                       GUI_EffectsList::INPUTS);

  PanelCount = 0;
  if (HasSympatheticDonor(PGroup)) {
    BHasDonors = true;
    ++PanelCount;
  }
  if (HasSympatheticMinister(PGroup)) {
    BHasMinisters = true;
    ++PanelCount;
  }
  if (HasPressureGroup(PGroup)) {
    BHasIntel = true;
    ++PanelCount;
  }
  // Each panel lays itself out again whenever it is given its rectangle.
  if (BHasMinisters) {
    PMinisters = new GUI_VoterMinisters(PGroup);
    PMinisters->Initialise();
    AddChild(PMinisters);
  }
  if (BHasIntel) {
    PIntel = new GUI_VoterIntel(PGroup);
    PIntel->Initialise();
    AddChild(PIntel);
  }
  if (BHasDonors) {
    PDonors = new GUI_VoterTypeDonors(PGroup);
    PDonors->Initialise();
    AddChild(PDonors);
  }

  ShareLabel = GTranslation::GetString("VOTTYPE_PERCENTAGE");
  OpinionLabel = GTranslation::GetString("VOTTYPE_OPINION");
  CynicismLabel = GTranslation::GetString("VOTTYPE_CYNICISM");
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  Share = ShareText(PGroup->GetMemberCount(), SIM_VoterManager::kVotersToCreate,
                    mission ? mission->GetPopulation() : 0.0f);
  // The group's value is moved from the range -1 to 1 into 0 to 1 for the name lookup, so a
  // neutral 0 becomes 0.5. Cynicism goes in as it is.
  Opinion = GTranslation::GetValueName((PGroup->GetValue() + 1.0f) * 0.5f, "opinion_of_government");
  Cynicism = GTranslation::GetValueName(PGroup->GetCynicism()->GetValue(), "cynicism");
  Resize();
}

// Drives the graph and the effects list from one tab number, so that both describe the same thing.
// A tab outside the known range returns before the list is touched, as SourceFor has no neuron to
// offer for it.
void GUI_VoterDetailsSummary::SetTab(int32_t tab) {
  CurrentTab = tab;
  if (PGraph) PGraph->SetCurrentTab(tab);
  if (tab < TAB_HAPPINESS || tab > TAB_INCOME || !PEffects) return;
  const TabSource source = SourceFor(PGroup, tab);
  PEffects->SetInvert(source.invert);
  PEffects->SetNeuron(source.neuron);
  PEffects->SetTitle(GTranslation::GetString(source.titleKey));
}

void GUI_VoterDetailsSummary::Resize() {
  const Layout l = LayoutFor(Rect, PanelCount);
  screenkit::Place(PGraph, l.graph);
  screenkit::Place(PEffects, l.effects);
  InfoBox = l.info;
  // k moves on only past a panel that exists, so the panels close up from the left: with no
  // ministers, the intel panel takes place 0. It stays within the places laid out because
  // Initialise counts one for each panel it creates.
  int32_t k = 0;
  GUI_WindowBase* panels[3] = {PMinisters, PIntel, PDonors};
  // The panels the group has take the places in order.
  for (GUI_WindowBase* panel : panels)
    if (panel) screenkit::Place(panel, l.panels[k++]);
  GUI_WindowBase::Resize();
  if (PEffects) PEffects->RefreshList();
}

void GUI_VoterDetailsSummary::Draw() {
  if (!BVisible) return;
  GEngine::GetEngine()->FillRect(&InfoBox, kInfoFill);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  const std::string* lines[6] = {&ShareLabel, &Share,         &OpinionLabel,
                                 &Opinion,    &CynicismLabel, &Cynicism};
  const float width = static_cast<float>(InfoBox.right - InfoBox.left);
  for (int32_t k = 0; k < 6; ++k)
    text->AddQueueString(*lines[k], static_cast<float>(InfoBox.left),
                         static_cast<float>(InfoBox.top + kInfoLines[k]), GUI_Host::TextColourBlack,
                         width, LibTextEngine::ALIGN_CENTRE);
  // Flushed before the children draw, so the six lines use the font set above and lie beneath the
  // children.
  text->ProcessTextQueue(-1);
  DrawChildren();
}

// --- The graph -------------------------------------------------------------------------

void GUI_VoterDetailsGraph::LayoutFor(const RECT& g, RECT buttons[3], RECT* plot) {
  // In a 400 by 200 graph at the origin, span is 380 and the button edges fall at 10, 136, 263 and
  // 390. Multiplying by k before dividing by 3 keeps neighbours touching and the last edge exact;
  // adding up a rounded width of 126 would end at 388.
  const int32_t span = (g.right - kGap) - (g.left + kGap);
  for (int32_t k = 0; k < 3; ++k)
    buttons[k] = {g.left + kGap + span * k / 3, g.top, g.left + kGap + span * (k + 1) / 3,
                  g.top + kButtonHeight};
  // Rounds the plot down to multiples of 10: the same 400 by 200 graph gets a plot of 380 by 160,
  // from (10, 30) to (390, 190). Its top then meets the bottom of the 30-pixel buttons.
  const int32_t w = ((g.right - g.left - 2 * kGap) / kPlotGrain) * kPlotGrain;
  const int32_t h = ((g.bottom - g.top - kPlotTitleRoom) / kPlotGrain) * kPlotGrain;
  *plot = {g.left + kGap, g.bottom - kGap - h, g.left + kGap + w, g.bottom - kGap};
}

GUI_VoterDetailsGraph::GUI_VoterDetailsGraph(SIM_VoterType* group)
    : GUI_SingleInstance(this), PGroup(group) {
  // Happiness, share and income, index for index with lows and keys. An entry may be null; its
  // graph is still created, so the indices keep matching the buttons. The income comes from the
  // open summary where there is one, and is otherwise looked up from the group.
  SIM_Neuron* neurons[3] = {group, group ? group->GetShare() : nullptr,
                            GUI_VoterDetailsSummary::PTheWindow
                                ? GUI_VoterDetailsSummary::PTheWindow->GetIncomeNeuron()
                                : GUI_VoterDetailsSummary::IncomeNeuronOf(group)};
  const float lows[3] = {-1.0f, 0.0f, -1.0f};
  const char* keys[3] = {"VDG_HAPPINESS", "VDG_MEMBERSHIP", "VDG_INCOME"};
  for (int32_t k = 0; k < 3; ++k) {
    PGraphs[k] = new GUI_NeuronGraph();
    AddChild(PGraphs[k]);
    // A missing income was reported once already; its graph stays empty.
    if (neurons[k]) PGraphs[k]->SetNeuron(neurons[k], kHistoryTurns);
    PGraphs[k]->MinValue = lows[k];
    PGraphs[k]->MaxValue = 1.0f;
    PGraphs[k]->BVisible = k == 0;
    PButtons[k] = new GUI_ButtonText(keys[k], SetTab, static_cast<uintptr_t>(k));
    AddButton(PButtons[k]);
  }
}

GUI_VoterDetailsGraph::~GUI_VoterDetailsGraph() = default;

// Goes through the summary instead of calling SetCurrentTab directly, so that the effects list
// follows the graph.
void GUI_VoterDetailsGraph::SetTab(uintptr_t tab) {
  if (GUI_VoterDetailsSummary::PTheWindow)
    GUI_VoterDetailsSummary::PTheWindow->SetTab(static_cast<int32_t>(tab));
}

void GUI_VoterDetailsGraph::SetCurrentTab(int32_t tab) {
  if (tab < 0 || tab > 2) return;
  for (int32_t k = 0; k < 3; ++k) PGraphs[k]->BVisible = k == tab;
}

void GUI_VoterDetailsGraph::Resize() {
  RECT buttons[3];
  RECT plot;
  LayoutFor(Rect, buttons, &plot);
  for (int32_t k = 0; k < 3; ++k) {
    screenkit::Place(PButtons[k], buttons[k]);
    screenkit::Place(PGraphs[k], plot);
  }
  GUI_WindowBase::Resize();
}

void GUI_VoterDetailsGraph::Draw() {
  if (!BVisible) return;
  DrawChildren();
  DrawButtons();
}

// --- The window ------------------------------------------------------------------------

int32_t GUI_VoterDetails::FrameHeight(int32_t screenHeight, bool ministersOrIntel,
                                      int32_t effects) {
  // Each effect beyond kEffectsInBase adds one step while the height is still below kGrowBelow.
  // The test comes before the step, so growth can pass that limit by less than one step. Screens
  // lower than kGrowFrom keep the starting height.
  int32_t height = ministersOrIntel ? kTiedHeight : kPlainHeight;
  if (screenHeight >= kGrowFrom)
    for (int32_t k = kEffectsInBase; k < effects; ++k)
      if (height < kGrowBelow) height += kGrowStep;
  return height;
}

GUI_VoterDetails::Layout GUI_VoterDetails::LayoutFor(int32_t width, int32_t height,
                                                     bool ministersOrIntel, int32_t effects) {
  Layout l;
  const int32_t w = width >= kWideFrom ? kWideWidth : kNarrowWidth;
  const int32_t h = FrameHeight(height, ministersOrIntel, effects);
  const int32_t left = width / 2 - w / 2;
  const int32_t top = height / 2 - h / 2;
  const RECT f = {left, top, left + w, top + h};
  l.frame = f;
  l.header = {f.left, f.top, f.right, f.top + kHeaderHeight};
  l.body = {f.left + kBodyLeft, f.top + kHeaderHeight, f.right, f.bottom};
  l.closeButton = {f.right - kCloseSize - kInset, f.top + kInset, f.right - kInset,
                   f.top + kInset + kCloseSize};
  l.summaryTab = {f.right - 424, f.top + kTabTop, f.right - 254, f.top + kTabBottom};
  l.focusTab = {f.right - 244, f.top + kTabTop, f.right - 84, f.top + kTabBottom};
  l.description = {f.left + kInset, f.top + kDescriptionTop, f.right - kDescriptionRight,
                   f.top + kDescriptionBottom};
  // The summary and the focus group overlap, so ShowTab makes one visible and hides the other.
  l.summary = {f.left + kInset, f.top + kHeaderHeight, f.right - kPanelRight,
               f.bottom - kPanelRight};
  l.focusGroup = {f.left + kFocusLeft, f.top + kHeaderHeight, f.right - kPanelRight,
                  f.bottom - kPanelRight};
  l.pictureX = static_cast<float>(f.left + kPictureX);
  // Taken from the middle of the screen and not from the frame, so the picture stays put when more
  // effects make the frame taller.
  l.pictureY = static_cast<float>(height / 2 + kPictureBelowMiddle);
  return l;
}

bool GUI_VoterDetails::HasMinistersOrIntel(SIM_VoterType* group) {
  return group && (HasSympatheticMinister(group) || HasPressureGroup(group));
}

// Counts the effects that have something to show: those with a host that is not hidden and a
// strength other than zero, either now or in the prediction. An effect at 0 that is predicted to
// change is therefore counted too. The result feeds the frame's height.
int32_t GUI_VoterDetails::CountNeededEffects(SIM_VoterType* group) {
  if (!group) return 0;
  int32_t count = 0;
  for (SIM_NeuralEffect* effect : group->GetInputs()) {
    const SIM_Neuron* host = effect ? effect->GetHost() : nullptr;
    if (!host || host->IsHidden()) continue;
    if (effect->GetEffect() != 0.0f || effect->PredictFinalEffect() != 0.0f) ++count;
  }
  if (SIM_GameState::IsCampaignOn()) count += kCampaignEffects;
  return count;
}

void GUI_VoterDetails::Create(SIM_VoterType* group) {
  TalmericAssert(group != nullptr, __FILE__, __LINE__, "pvoter");
  // The constructor reads the group without a check, so a null one has to stop here.
  if (!group) return;
  screenkit::OpenFullScreen<GUI_VoterDetails>(group);
}

void GUI_VoterDetails::Close(uintptr_t /*value*/) {
  screenkit::CloseFullScreen<GUI_VoterDetails>();
}

void GUI_VoterDetails::SetTab(uintptr_t tab) {
  if (PTheWindow) PTheWindow->ShowTab(static_cast<int32_t>(tab));
}

void GUI_VoterDetails::ShowTab(int32_t tab) {
  if (tab != 0 && tab != 1) return;
  if (PSummary) PSummary->BVisible = tab == 0;
  if (PFocusGroup) PFocusGroup->BVisible = tab == 1;
}

GUI_FocusGroup* GUI_VoterDetails::MakeFocusGroupTab(const RECT& rect) {
  auto* panel = new GUI_FocusGroup(PGroup);
  AddChild(panel);
  // Hidden from the start, as the window opens on the summary.
  panel->BVisible = false;
  screenkit::Place(panel, rect);
  // One row of portraits; they are revealed from the tab's first showing.
  panel->Initialise(1);
  return panel;
}

GUI_VoterDetails::GUI_VoterDetails(SIM_VoterType* group) : GUI_SingleInstance(this), PGroup(group) {
  screenkit::ShowFullScreen(this);

  header_.AddShadow();
  header_.SetTexture(kBackgroundTexture);
  body_.AddShadow();
  body_.SetTexture(kBackgroundTexture);
  PCloseButton = screenkit::AddCloseCross(this, Close, 0, kCloseName);

  PSummary = new GUI_VoterDetailsSummary(group);
  PSummary->Initialise();
  AddChild(PSummary);

  PDescription = detailwindow::AddDescription(this);

  // Worked out here as well as in Resize, because the focus group needs its rectangle when it is
  // created, before the closing Resize places the parts.
  Places = LayoutFor(GEngine::GetEngine()->GetWidth(), GEngine::GetEngine()->GetHeight(),
                     HasMinistersOrIntel(group), CountNeededEffects(group));
  // The panel and its tab button are made together or not at all, so a group with no members has
  // no button that would hide the summary with nothing to replace it.
  if (group->GetMemberCount() > 0) {
    PFocusGroup = MakeFocusGroupTab(Places.focusGroup);
    PFocusTab = new GUI_ButtonText("VOTDET_FOCUSGROUP", SetTab, 1);
    AddButton(PFocusTab);
  }
  if (!group->GetMemberPicture().empty()) {
    BPicture = true;
    picture_.SetTexture(group->GetMemberPicture());
    picture_.Width = kPictureWidth;
    picture_.Height = kPictureHeight;
  }
  PSummaryTab = new GUI_ButtonText("VOTDET_SUMMARY", SetTab, 0);
  AddButton(PSummaryTab);
  Resize();
}

GUI_VoterDetails::~GUI_VoterDetails() {
  screenkit::TransitionUnlessRunning();
  Leave();
}

void GUI_VoterDetails::Resize() {
  const int32_t width = GEngine::GetEngine()->GetWidth();
  const int32_t height = GEngine::GetEngine()->GetHeight();
  SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  // Computed afresh on each call, since both the screen size and the number of effects can change
  // the frame's height.
  Places = LayoutFor(width, height, HasMinistersOrIntel(PGroup), CountNeededEffects(PGroup));
  const Layout& l = Places;
  header_.SetPosition(l.header, kCorner, true);
  body_.SetPosition(l.body, kCorner, true);
  screenkit::Place(PCloseButton, l.closeButton);
  if (PCloseButton) PCloseButton->PlaceSprite();
  screenkit::Place(PSummaryTab, l.summaryTab);
  screenkit::Place(PFocusTab, l.focusTab);
  PDescription->Initialise(PGroup->GetDescription(), l.description);
  screenkit::Place(PSummary, l.summary);
  screenkit::Place(PFocusGroup, l.focusGroup);
  if (BPicture) picture_.PlaceLocal(l.pictureX, l.pictureY);
  GUI_WindowBase::Resize();
}

void GUI_VoterDetails::Draw() {
  if (!BVisible) return;
  GUI_GetGameBackground()->Draw();
  header_.Draw();
  body_.Draw();
  if (BPicture) {
    GEngine* engine = GEngine::GetEngine();
    // Point filtering is meant for the picture alone, so linear filtering is set again before the
    // text and the children draw.
    engine->SetPointFilter();
    picture_.Draw();
    engine->SetLinearFilter();
  }
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(PGroup->GetGUIName(), static_cast<float>(Places.frame.left) + kNameX,
                       static_cast<float>(Places.frame.top) + kNameY, GUI_Host::TextColourDark,
                       0.0f, LibTextEngine::ALIGN_LEFT);
  // The title is flushed in the large font before the smaller one is set for the children.
  text->ProcessTextQueue(-1);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  DrawButtons();
  // Draws any text that the children and buttons have left in the queue.
  text->ProcessTextQueue(-1);
}
