/*
 * Builds, lays out and draws the full-screen window for one statistic. Create hands the statistic
 * to the screen kit, the constructor makes the child windows and sprites, and its closing Resize
 * turns the screen size into the rectangles kept in Places. Draw and UpdatePopups work from
 * Places, so a new screen size or a changed pledge shows only after another Resize. The statistic
 * is held by plain pointer and read again in Resize and Draw, so it must outlive the window.
 */
#include "GUI_SimValueDetails.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_EffectsList.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_TextContainer.h"
#include "GUI_TimelineCollection.h"
#include "SIM_Gameplay.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_SimValue.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <memory>

namespace {

constexpr int32_t kAtlasRows = 4;
constexpr int32_t kAtlasColumns = 8;
const char kCloseName[] = "SIM_QUIT";
const char kBackgroundTexture[] = "window_background.dds";
constexpr float kBackgroundCorner = 32.0f;
// The statistic icons' gradient on the map.
const LibColor kDiscTop = {94, 193, 255, 255};
const LibColor kDiscBottom = {30, 142, 223, 255};

// The text beside the big icon, from the panel's edges.
constexpr int32_t kTextLeftWide = 148;
constexpr int32_t kTextLeftNarrow = 20;
constexpr int32_t kTextTop = 54;
constexpr int32_t kTextRight = 84;
// Measured down from the panel's top, like kTextTop, so the description is 160 - 54 = 106 pixels
// tall.
constexpr int32_t kTextBottom = 160;
// The graph, under the text.
constexpr int32_t kGraphGap = 30;
constexpr int32_t kGraphMargins = 60;
constexpr int32_t kGraphGrain = 10;
constexpr int32_t kGraphLeft = 30;
// Equal to kGraphGap, so the title's top falls exactly on the bottom of the description's
// rectangle.
constexpr int32_t kGraphTitleRise = 30;
constexpr int32_t kListsGap = 20;
constexpr int32_t kListsMarkerRoom = 30;
// The pledge beside a shortened graph.
constexpr int32_t kPledgePanelGap = 40;
constexpr int32_t kPledgePanelRight = 20;
constexpr float kPledgeMarkerSize = 32.0f;
constexpr int32_t kPledgeMarkerCell = 14;
constexpr float kPledgeMarkerGap = 5.0f;
const char kMarkerTexture[] = "ui_atlas1.dds";
constexpr uint32_t kPledgeLineColour = 0xff3d3d3d;

const char kAssertSource[] = "code/game/src/GUI_SimValueDetails";

}  // namespace

// --- The statistic window --------------------------------------------------------------

GUI_SimValueDetails::Layout GUI_SimValueDetails::LayoutFor(int32_t width, int32_t height,
                                                           bool pledge, float pledgeTarget) {
  Layout l;
  l.frame = detailwindow::FrameFor(width, height);
  const RECT& p = l.frame.panel;
  l.text = {p.left + (l.frame.wide ? kTextLeftWide : kTextLeftNarrow), p.top + kTextTop,
            p.right - kTextRight, p.top + kTextBottom};
  const int32_t graphHeight = l.frame.tall ? kWideGraphHeight : kShortGraphHeight;
  const int32_t top = l.text.bottom + kGraphGap;
  const int32_t w = (p.right - p.left) - kGraphMargins;
  l.pledge = pledge;
  if (!pledge) {
    // The integer division drops the remainder: a panel 1005 pixels wide leaves w = 945 and a
    // graph of 940. The graph is centred on the screen, not on the panel.
    const int32_t graphWidth = (w / kGraphGrain) * kGraphGrain;
    const int32_t left = width / 2 - graphWidth / 2;
    l.graph = {left, top, left + graphWidth, top + graphHeight};
  } else {
    // The same 1005 pixels now leave 945 - 220 = 725, rounded to 720. Counted from the panel's
    // left edge, the graph runs from 30 to 750 and the pledge panel from 790 to 985.
    const int32_t graphWidth = ((w - kPledgeRoom) / kGraphGrain) * kGraphGrain;
    l.graph = {p.left + kGraphLeft, top, p.left + kGraphLeft + graphWidth, top + graphHeight};
    l.pledgePanel = {l.graph.right + kPledgePanelGap, l.graph.top, p.right - kPledgePanelRight,
                     l.graph.bottom};
    // Screen y grows downwards, so the target is measured up from the graph's bottom: 0.25 on a
    // graph 220 pixels tall lies 55 above it. Nothing clamps it here, so the caller must keep it
    // within 0 to 1.
    const float y =
        static_cast<float>(l.graph.bottom) - static_cast<float>(graphHeight) * pledgeTarget;
    // The gap plus half the marker's width: 5 + 16 = 21 pixels past the graph's right edge.
    l.pledgeMarkerX = static_cast<float>(l.graph.right) + kPledgeMarkerGap + kPledgeMarkerSize / 2;
    l.pledgeMarkerY = y;
    l.pledgeLine = {l.graph.left, static_cast<int32_t>(y - 1.0f), l.graph.right,
                    static_cast<int32_t>(y + 1.0f)};
  }
  // On a tall panel the lists start 20 + 30 = 50 pixels below the graph, to clear the marker
  // columns; on a short one they start 20 below it.
  l.listsTop = l.graph.bottom + kListsGap + (l.frame.tall ? kListsMarkerRoom : 0);
  if (l.frame.tall) {
    l.markerBand = {l.graph.left, l.graph.bottom, l.graph.right,
                    l.graph.bottom + detailwindow::kMarkerSize};
    l.markers = detailwindow::MarkerColumns(l.graph.left, l.graph.right, l.graph.left);
  }
  detailwindow::ListRects(p, l.listsTop, &l.influences, &l.effects);
  return l;
}

void GUI_SimValueDetails::Create(SIM_SimValue* value) {
  TalmericAssert(value != nullptr, kAssertSource, __LINE__, "pval");
  // The constructor reads the value's range and icon unchecked, so null must stop here.
  if (!value) return;
  screenkit::OpenFullScreen<GUI_SimValueDetails>(value);
}

// The button's value is ignored: with a single instance, the type alone says which window closes.
void GUI_SimValueDetails::Close(uintptr_t /*value*/) {
  screenkit::CloseFullScreen<GUI_SimValueDetails>();
}

GUI_SimValueDetails::GUI_SimValueDetails(SIM_SimValue* value)
    : GUI_SingleInstance(this), PSimValue(value) {
  screenkit::ShowFullScreen(this);

  PCloseButton = screenkit::AddCloseCross(this, Close, 0, kCloseName);
  PDescription = detailwindow::AddDescription(this);

  PGraph = new GUI_NeuronGraph();
  AddChild(PGraph);
  PGraph->SetNeuron(value, detailwindow::kHistoryTurns);
  PGraph->MinValue = value->GetMin();
  PGraph->MaxValue = value->GetMax();
  GraphTitle = GTranslation::GetString("SIMVALUE_GRAPH_TITLE");

  detailwindow::AddLists(this, value, "SIMVALUE_INFLUENCES", "SIMVALUE_EFFECTS", &PInfluences,
                         &PEffects);
  detailwindow::SetUpIcon(&disc_, &picture_, value->GetIcon(), kDiscTop, kDiscBottom);
  pledgeMarker_.SetTexture(kMarkerTexture);
  pledgeMarker_.SetUV(kAtlasRows, kAtlasColumns, kPledgeMarkerCell);
  frame_.AddShadow();
  frame_.SetTexture(kBackgroundTexture);
  // Last, because Resize uses PDescription, PInfluences and PEffects without a null check.
  Resize();
}

GUI_SimValueDetails::~GUI_SimValueDetails() {
  screenkit::TransitionUnlessRunning();
  Leave();
}

void GUI_SimValueDetails::Resize() {
  const int32_t width = GEngine::GetEngine()->GetWidth();
  const int32_t height = GEngine::GetEngine()->GetHeight();
  SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  SIM_ManifestoPledge* pledge = PSimValue->GetPledge();
  // Filled before anything is placed, since the placing below reads it. The pledge is asked for on
  // each resize; without one the target passed is 0 and LayoutFor does not use it.
  Places = LayoutFor(width, height, pledge != nullptr, pledge ? pledge->GetTargetValue() : 0.0f);
  const detailwindow::Frame& f = Places.frame;

  screenkit::Place(PCloseButton, f.closeButton);
  if (PCloseButton) PCloseButton->PlaceSprite();
  detailwindow::PlaceIcon(f, &disc_, &picture_);
  PDescription->Initialise(PSimValue->GetDescription(), Places.text);
  screenkit::Place(PGraph, Places.graph);
  if (pledge) {
    // Made once and moved after; without a panel (no campaign screens, or
    // a target that is gone) its room stays empty beside the graph.
    if (!pledgeAsked_) {
      // Set whatever the call returns, so an opener that gives no panel is not asked again at the
      // next resize.
      pledgeAsked_ = true;
      PPledgePanel = GUI_Host::OpenWindow(GUI_Host::OPENER_PLEDGE,
                                          reinterpret_cast<uintptr_t>(pledge), 0, this);
      // The opener is given this window and may have made it the parent already; the test keeps
      // the panel from being added twice.
      if (PPledgePanel && PPledgePanel->PParent != this) AddChild(PPledgePanel);
    }
    screenkit::Place(PPledgePanel, Places.pledgePanel);
    pledgeMarker_.Width = kPledgeMarkerSize;
    pledgeMarker_.Height = kPledgeMarkerSize;
    pledgeMarker_.PlaceLocal(Places.pledgeMarkerX, Places.pledgeMarkerY);
  }
  UpdatePopups();
  screenkit::Place(PInfluences, Places.influences);
  screenkit::Place(PEffects, Places.effects);
  frame_.SetPosition(f.panel, kBackgroundCorner, true);
  GUI_WindowBase::Resize();
  // After the placing above, so the lists refresh when they already have their new rectangles.
  PInfluences->RefreshList();
  PEffects->RefreshList();
}

void GUI_SimValueDetails::UpdatePopups() {
  // Places must be current, which is why Resize fills it before calling here. On a short panel its
  // marker list is empty.
  detailwindow::RebuildMarkers(this, &Markers, Places.markers, Places.graph.bottom, PSimValue);
}

void GUI_SimValueDetails::Draw() {
  if (!BVisible) return;
  detailwindow::DrawHead(Places.frame, &frame_, &disc_, &picture_, Places.markerBand, Places.text,
                         PSimValue->GetGUIName());
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(GraphTitle, static_cast<float>(Places.graph.left),
                       static_cast<float>(Places.graph.top - kGraphTitleRise),
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  // Puts the title out before the children draw; the second flush below brings out what the
  // children and buttons have queued.
  text->ProcessTextQueue(-1);
  DrawChildren();
  DrawButtons();
  text->ProcessTextQueue(-1);
  if (Places.pledge) {
    // Drawn after the children, so the target line and its marker lie over the graph and not under
    // it.
    GEngine::GetEngine()->FillRect(&Places.pledgeLine, kPledgeLineColour);
    pledgeMarker_.Draw();
  }
}
