/*
 * Turns ten history entries into a line on a grid in two steps. The constructor reads the party
 * once and stores each entry as a share of Scale; Resize turns those shares into pixel points for
 * the current rectangle, so a new size needs no second look at the party. Draw uses the stored
 * points and shows no plot until Resize has given it one.
 */
#include "GUI_PartyGraph.h"

#include "GUI_Host.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "TextEngineUTF8.h"

#include <algorithm>
#include <utility>

namespace {

// The points keep this far in from the plot's sides.
constexpr float kPointInset = 4.0f;

bool IsPlayers(const SIM_Party* party) {
  return party && party == SIM_GetPartyManager()->GetPlayerParty();
}

}  // namespace

float GUI_PartyGraph::ScaleFor(const std::array<int32_t, kPoints>& history) {
  // Starting from the minimum keeps the scale above zero, so the constructor can divide by it even
  // for an empty history. A largest entry of 50 gives 60 and peaks at five sixths of the plot; all
  // zeros give 12.
  int32_t largest = kMinimumScale;
  for (int32_t entry : history) largest = std::max(largest, entry);
  return static_cast<float>(largest) * kHeadroom;
}

RECT GUI_PartyGraph::PlotFor(const RECT& chart) {
  // Whole-number division drops the remainder: a chart 275 wide gives cells of 27 and a plot of
  // 270. The 5.0f below is half of kPoints and must change with it.
  const int32_t q = (chart.right - chart.left) / kPoints;
  const float cx = static_cast<float>(chart.left + chart.right) * 0.5f;
  // A chart 135 high leaves 105 under the title, so 10 cells. Below 40 high the count is zero or
  // negative, and Draw then leaves the plot out.
  const int32_t cells = (chart.bottom - chart.top - kPlotTop) / 10;
  return RECT{static_cast<int32_t>(cx - 5.0f * static_cast<float>(q)), chart.top + kPlotTop,
              static_cast<int32_t>(cx + 5.0f * static_cast<float>(q)),
              chart.top + kPlotTop + cells * 10};
}

std::array<V2, GUI_PartyGraph::kPoints> GUI_PartyGraph::PointsFor(
    const RECT& plot, const std::array<float, kPoints>& values) {
  std::array<V2, kPoints> points = {};
  // In a plot from 0 to 270, entry 0 sits at 266 and the step is 262 / 9, about 29.1, which brings
  // entry 9 to 4. Time therefore runs from right to left through the array.
  const float x0 = static_cast<float>(plot.right) - kPointInset;
  const float step =
      static_cast<float>(plot.right - 2 * static_cast<int32_t>(kPointInset) - plot.left) /
      static_cast<float>(kPoints - 1);
  const float height = static_cast<float>(plot.bottom - plot.top);
  for (int32_t i = 0; i < kPoints; ++i) {
    points[i].x = x0 - static_cast<float>(i) * step;
    // Screen y grows downwards, so the height is taken off the bottom.
    points[i].y = static_cast<float>(plot.bottom) - height * values[i];
  }
  return points;
}

GUI_PartyGraph::GUI_PartyGraph(TYPE type, SIM_Party* party, std::string title, std::string value)
    : Type(type), PParty(party), Title(std::move(title)), ValueText(std::move(value)) {
  std::array<int32_t, kPoints> history = {};
  if (party) {
    // One index covers both histories: members come first and activists start at kHistoryTurns.
    // Without a party the entries stay zero and the line lies along the bottom.
    const int32_t first = type == TYPE_ACTIVISTS ? SIM_Party::kHistoryTurns : 0;
    for (int32_t i = 0; i < kPoints; ++i) history[i] = party->GetHistory(first + i);
  }
  // The scale has to be known before the entries are divided by it.
  Scale = ScaleFor(history);
  for (int32_t i = 0; i < kPoints; ++i) Values[i] = static_cast<float>(history[i]) / Scale;
  Colour = IsPlayers(party) ? kPlayerColour : kOppositionColour;
}

GUI_PartyGraph::~GUI_PartyGraph() = default;

void GUI_PartyGraph::Resize() {
  // The points are worked out from PlotRect, so it must be renewed first.
  PlotRect = PlotFor(Rect);
  Points = PointsFor(PlotRect, Values);
  GUI_WindowBase::Resize();
}

void GUI_PartyGraph::Draw() {
  if (!BVisible) return;
  // A chart too small for one cell shows its texts alone.
  if (PlotRect.bottom > PlotRect.top && PlotRect.right > PlotRect.left) {
    // The grid goes down first so that the line lies over it.
    DrawGrid(PlotRect, kGridSpacing);
    GUI_SpriteLine::Draw(Points.data(), kPoints, Colour, kLineWidth);
  }
  LibTextEngineUTF8* text = GetTextEngine();
  // No font is chosen here; GUI_Party::Draw sets its own before it draws its charts.
  text->AddQueueString(Title, static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(ValueText, static_cast<float>(Rect.right) - kValueBoxRight,
                       static_cast<float>(Rect.top), GUI_Host::TextColourBlack, kValueBoxWidth,
                       LibTextEngine::ALIGN_RIGHT);
  DrawChildren();
}
