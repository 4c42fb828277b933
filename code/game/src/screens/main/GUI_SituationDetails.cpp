/*
 * Shows one situation full screen, with a graph of its value against its start and stop
 * thresholds. The window owns the layout of the whole panel, while the graph inside it lays out
 * its value area and legend from its own rectangle. Both use the same static layout function for
 * the value area, which keeps the window's marker columns in line with the graph. The constructor
 * adds the graph, calls its Initialise and ends with Resize, which fills the Places that Draw
 * reads. Both classes keep a plain pointer to the situation and read it at each draw, so it must
 * outlive them.
 */
#include "GUI_SituationDetails.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_EffectsList.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_TextContainer.h"
#include "GUI_TimelineCollection.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Situation.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <memory>

namespace {

const char kCloseName[] = "SITUATION_CLOSE";
const char kBackgroundTexture[] = "window_background.dds";
constexpr float kBackgroundCorner = 32.0f;
// The situation icons' colours on the map.
const LibColor kGoodTop = {18, 218, 63, 255};
const LibColor kGoodBottom = {82, 157, 32, 255};
const LibColor kBadTop = {234, 39, 39, 255};
const LibColor kBadBottom = {157, 32, 32, 255};

// The panel's pieces, from its edges.
constexpr int32_t kTextLeftWide = 148;
constexpr int32_t kTextLeftNarrow = 20;
constexpr int32_t kTextTopWide = 54;
// Narrow, the text starts below the close button and takes the full width.
constexpr int32_t kTextTopNarrow = 74;
constexpr int32_t kTextRightWide = 84;
constexpr int32_t kTextRightNarrow = 20;
// Counted from the panel's top in both forms, so the text is 160 - 54 = 106 pixels tall when wide
// and 160 - 74 = 86 when narrow.
constexpr int32_t kTextBottom = 160;
constexpr int32_t kGraphInset = 10;
constexpr int32_t kGraphGap = 20;
constexpr int32_t kListsGap = 20;
constexpr int32_t kListsMarkerRoom = 30;

// Inside the situation graph.
constexpr int32_t kValueLeft = 15;
constexpr int32_t kValueInset = 10;
constexpr int32_t kGrain = 10;
constexpr int32_t kLegendSize = 20;
constexpr int32_t kLegendLeft = 20;
constexpr int32_t kLegendTop = 30;
constexpr int32_t kLegendPitch = 30;
constexpr int32_t kLegendTextGap = 10;
// In the window this puts the title level with the description's bottom: the graph starts 20
// pixels below the text and the value area 10 below that.
constexpr int32_t kTitleRise = 30;
constexpr float kThresholdWidth = 2.0f;
constexpr uint32_t kLegendFrame = 0xffffffff;

const char kAssertSource[] = "code/game/src/GUI_SituationDetails";

}  // namespace

// --- The graph -------------------------------------------------------------------------

const LibColor GUI_SituationGraph::kStartColour = {175, 59, 59, 175};
const LibColor GUI_SituationGraph::kStopColour = {104, 230, 104, 175};
const LibColor GUI_SituationGraph::kValueColour = {1, 139, 221, 255};

GUI_SituationGraph::Layout GUI_SituationGraph::LayoutFor(const RECT& graph) {
  Layout l;
  const int32_t width = graph.right - graph.left;
  // The legend's room comes off first and the rest is rounded down to whole tens: 487 pixels left
  // give a value area of 480.
  const int32_t valueWidth = ((width - kLegendRoom) / kGrain) * kGrain;
  l.value = {graph.left + kValueLeft, graph.top + kValueInset, graph.left + kValueLeft + valueWidth,
             graph.bottom - kValueInset};
  // The boxes start 30, 60 and 90 pixels below the top of the value area, each 20 tall with 10
  // between them.
  for (int32_t i = 0; i < 3; ++i)
    l.legend[i] = {l.value.right + kLegendLeft, l.value.top + kLegendTop + kLegendPitch * i,
                   l.value.right + kLegendLeft + kLegendSize,
                   l.value.top + kLegendTop + kLegendSize + kLegendPitch * i};
  return l;
}

float GUI_SituationGraph::ThresholdY(const RECT& value, float threshold) {
  // The threshold is taken as a share of the height, measured up from the bottom: in a rectangle
  // from 100 to 300, 0.75 gives 300 - 200 * 0.75 = 150. There is no clamp, so a value outside 0 to
  // 1 lands outside the rectangle.
  return static_cast<float>(value.bottom) -
         static_cast<float>(value.bottom - value.top) * threshold;
}

std::string GUI_SituationGraph::CostText(float cost) {
  // The negated test turns away NaN along with zero and negative costs. Draw leaves the cost out
  // when the text is empty.
  if (!(cost > 0.0f)) return std::string();
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  // With no current mission the label and its colon stand without an amount.
  const std::string text = std::string(GTranslation::GetString("SITUATION_COST")) + ": " +
                           (mission ? mission->GetGUIAmount(cost) : std::string());
  // substr counts bytes, not characters, so the length comes from Utf8CutBytes and not straight
  // from the limit.
  return text.substr(0, Utf8CutBytes(text, kCostTextLimit));
}

// Looks the texts up once, for every later draw. No child exists until Initialise runs, and a null
// situation leaves Cost empty.
GUI_SituationGraph::GUI_SituationGraph(SIM_Situation* situation) : PSituation(situation) {
  SetName(kName);
  Title = GTranslation::GetString("SITUATION_GRAPH_TITLE");
  ValueText = GTranslation::GetString("SITUATION_VALUE");
  StartText = GTranslation::GetString("SITUATION_START");
  StopText = GTranslation::GetString("SITUATION_STOP");
  if (situation) Cost = CostText(situation->GetCost());
}

GUI_SituationGraph::~GUI_SituationGraph() = default;

// To be called once, after construction: each call makes and adds another value graph. The window
// places this graph later, in its own Resize, so the layout made here is not the final one.
void GUI_SituationGraph::Initialise() {
  PGraph = new GUI_NeuronGraph();
  AddChild(PGraph);
  if (PSituation) {
    PGraph->SetNeuron(PSituation, detailwindow::kHistoryTurns);
    PGraph->MinValue = PSituation->GetMin();
    PGraph->MaxValue = PSituation->GetMax();
  }
  // Draw takes these members for the threshold lines and the legend boxes alike, so the two match.
  StartColour = kStartColour;
  StopColour = kStopColour;
  Resize();
}

void GUI_SituationGraph::Resize() {
  // Works from Rect, so the parent has to place this window before the layout can be right.
  Places = LayoutFor(Rect);
  screenkit::Place(PGraph, Places.value);
  GUI_WindowBase::Resize();
}

void GUI_SituationGraph::Draw() {
  if (!BVisible) return;
  GEngine* engine = GEngine::GetEngine();
  DrawChildren();
  const RECT& v = Places.value;
  LibTextEngineUTF8* text = GetTextEngine();
  // Chosen after the children have drawn, so a font they leave set does not reach the texts below.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  text->AddQueueString(Title, static_cast<float>(v.left), static_cast<float>(v.top - kTitleRise),
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  // Shares the title's line, right-aligned in a box that ends at the right edge of the value area.
  if (!Cost.empty())
    text->AddQueueString(Cost, static_cast<float>(v.right - kCostBox),
                         static_cast<float>(v.top - kTitleRise), GUI_Host::TextColourBlack,
                         static_cast<float>(kCostBox), LibTextEngine::ALIGN_RIGHT);
  text->ProcessTextQueue(-1);
  if (PSituation) {
    // Stop comes before start, so the start line lies on top where the two thresholds are equal.
    // The colours are paired by index and must keep the same order.
    const float thresholds[2] = {PSituation->GetEndThreshold(), PSituation->GetStartThreshold()};
    const LibColor colours[2] = {StopColour, StartColour};
    for (int32_t i = 0; i < 2; ++i) {
      const float y = ThresholdY(v, thresholds[i]);
      const V2 line[2] = {{static_cast<float>(v.left), y}, {static_cast<float>(v.right), y}};
      GUI_SpriteLine::Draw(line, 2, BaseSprite::PackColour(colours[i]), kThresholdWidth);
    }
  }
  // Fills and labels are paired by index too, but in the legend's order of value, start, stop,
  // which is not the order of the lines above.
  const LibColor fills[3] = {kValueColour, StartColour, StopColour};
  const std::string* labels[3] = {&ValueText, &StartText, &StopText};
  for (int32_t i = 0; i < 3; ++i) {
    engine->FillRect(&Places.legend[i], BaseSprite::PackColour(fills[i]));
    engine->FrameRect(&Places.legend[i], kLegendFrame);
    text->AddQueueString(*labels[i], static_cast<float>(Places.legend[i].right + kLegendTextGap),
                         static_cast<float>(Places.legend[i].top), GUI_Host::TextColourBlack, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
  }
  // The loop only queues the labels; they go out here, after the last box is filled and framed.
  text->ProcessTextQueue(-1);
}

// --- The window ------------------------------------------------------------------------

GUI_SituationDetails::Layout GUI_SituationDetails::LayoutFor(int32_t width, int32_t height) {
  Layout l;
  l.frame = detailwindow::FrameFor(width, height);
  const RECT& p = l.frame.panel;
  if (l.frame.wide)
    l.text = {p.left + kTextLeftWide, p.top + kTextTopWide, p.right - kTextRightWide,
              p.top + kTextBottom};
  else
    l.text = {p.left + kTextLeftNarrow, p.top + kTextTopNarrow, p.right - kTextRightNarrow,
              p.top + kTextBottom};
  const int32_t graphHeight = l.frame.tall ? kTallGraphHeight : kShortGraphHeight;
  l.graph = {p.left + kGraphInset, l.text.bottom + kGraphGap, p.right - kGraphInset,
             l.text.bottom + kGraphGap + graphHeight};
  // The child works out the same rectangle from its own Rect. Any change to the value area belongs
  // in that shared function, or the markers and the graph drift apart.
  l.valueGraph = GUI_SituationGraph::LayoutFor(l.graph).value;
  // Counted from the bottom of the whole graph, 50 pixels on a tall panel and 20 on a short one.
  // The marker band hangs from the value area instead, whose bottom is 10 pixels higher.
  l.listsTop = l.graph.bottom + kListsGap + (l.frame.tall ? kListsMarkerRoom : 0);
  if (l.frame.tall) {
    const RECT& v = l.valueGraph;
    l.markerBand = {v.left, v.bottom, v.right, v.bottom + detailwindow::kMarkerSize};
    // The columns run on to the situation graph's own edge, left of the
    // value graph: a remainder can buy one more.
    l.markers = detailwindow::MarkerColumns(v.left, v.right, l.graph.left);
  }
  detailwindow::ListRects(p, l.listsTop, &l.influences, &l.effects);
  return l;
}

void GUI_SituationDetails::Create(SIM_Situation* situation) {
  TalmericAssert(situation != nullptr, kAssertSource, __LINE__, "pval");
  // The constructor reads the situation's icon and kind unchecked, so null must not get past here.
  if (!situation) return;
  screenkit::OpenFullScreen<GUI_SituationDetails>(situation);
}

// The button's value plays no part, as only one such window can be open.
void GUI_SituationDetails::Close(uintptr_t /*value*/) {
  screenkit::CloseFullScreen<GUI_SituationDetails>();
}

GUI_SituationDetails::GUI_SituationDetails(SIM_Situation* situation)
    : GUI_SingleInstance(this), PSituation(situation) {
  screenkit::ShowFullScreen(this);

  PCloseButton = screenkit::AddCloseCross(this, Close, 0, kCloseName);
  PDescription = detailwindow::AddDescription(this);

  PGraph = new GUI_SituationGraph(situation);
  AddChild(PGraph);
  PGraph->Initialise();

  detailwindow::AddLists(this, situation, "SITUATION_INFLUENCES", "SITUATION_EFFECTS", &PInfluences,
                         &PEffects);
  // Asked once, while the window is built; Resize places the disc without asking again.
  const bool good = situation->IsGood();
  detailwindow::SetUpIcon(&disc_, &picture_, situation->GetIcon(), good ? kGoodTop : kBadTop,
                          good ? kGoodBottom : kBadBottom);
  frame_.AddShadow();
  frame_.SetTexture(kBackgroundTexture);
  // Comes last because it uses the description and both lists without a null check.
  Resize();
}

GUI_SituationDetails::~GUI_SituationDetails() {
  screenkit::TransitionUnlessRunning();
  Leave();
}

void GUI_SituationDetails::Resize() {
  const int32_t width = GEngine::GetEngine()->GetWidth();
  const int32_t height = GEngine::GetEngine()->GetHeight();
  SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  // Everything placed below reads Places, and so does UpdatePopups, so it is renewed first.
  Places = LayoutFor(width, height);
  const detailwindow::Frame& f = Places.frame;
  screenkit::Place(PCloseButton, f.closeButton);
  if (PCloseButton) PCloseButton->PlaceSprite();
  detailwindow::PlaceIcon(f, &disc_, &picture_);
  PDescription->Initialise(PSituation->GetDescription(), Places.text);
  screenkit::Place(PGraph, Places.graph);
  UpdatePopups();
  screenkit::Place(PInfluences, Places.influences);
  screenkit::Place(PEffects, Places.effects);
  frame_.SetPosition(f.panel, kBackgroundCorner, true);
  GUI_WindowBase::Resize();
  // The lists refresh only once their rectangles and the window's own resize are done.
  PInfluences->RefreshList();
  PEffects->RefreshList();
}

void GUI_SituationDetails::UpdatePopups() {
  // The markers hang from the value area's bottom, not from the bottom of the situation graph
  // around it.
  detailwindow::RebuildMarkers(this, &Markers, Places.markers, Places.valueGraph.bottom,
                               PSituation);
}

void GUI_SituationDetails::Draw() {
  if (!BVisible) return;
  detailwindow::DrawHead(Places.frame, &frame_, &disc_, &picture_, Places.markerBand, Places.text,
                         PSituation->GetGUIName());
  DrawChildren();
  DrawButtons();
  // The graph flushes its own texts while it draws; this puts out whatever the other children and
  // the buttons have left in the queue.
  GetTextEngine()->ProcessTextQueue(-1);
}
