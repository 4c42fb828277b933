#include "GUI_Party.h"

#include "GTranslation.h"
#include "GUI_Host.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace {

const char kFrameTexture[] = "window_background.dds";
// The points keep this far in from the plot's sides.
constexpr float kPointInset = 4.0f;

std::string Cut(std::string text, size_t bytes) {
  text.resize(Utf8CutBytes(text, bytes - 1));
  return text;
}

void Place(GUI_BaseElement* element, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  element->SetPosition(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                       static_cast<float>(bottom));
}

bool IsPlayers(const SIM_Party* party) {
  return party && party == SIM_GetPartyManager()->GetPlayerParty();
}

}  // namespace

// --- A chart -------------------------------------------------------------------------

float GUI_PartyGraph::ScaleFor(const std::array<int32_t, kPoints>& history) {
  int32_t largest = kMinimumScale;
  for (int32_t entry : history) largest = std::max(largest, entry);
  return static_cast<float>(largest) * kHeadroom;
}

RECT GUI_PartyGraph::PlotFor(const RECT& chart) {
  const int32_t q = (chart.right - chart.left) / kPoints;
  const float cx = static_cast<float>(chart.left + chart.right) * 0.5f;
  const int32_t cells = (chart.bottom - chart.top - kPlotTop) / 10;
  return RECT{static_cast<int32_t>(cx - 5.0f * static_cast<float>(q)), chart.top + kPlotTop,
              static_cast<int32_t>(cx + 5.0f * static_cast<float>(q)),
              chart.top + kPlotTop + cells * 10};
}

std::array<V2, GUI_PartyGraph::kPoints> GUI_PartyGraph::PointsFor(
    const RECT& plot, const std::array<float, kPoints>& values) {
  std::array<V2, kPoints> points = {};
  const float x0 = static_cast<float>(plot.right) - kPointInset;
  const float step =
      static_cast<float>(plot.right - 2 * static_cast<int32_t>(kPointInset) - plot.left) /
      static_cast<float>(kPoints - 1);
  const float height = static_cast<float>(plot.bottom - plot.top);
  for (int32_t i = 0; i < kPoints; ++i) {
    points[i].x = x0 - static_cast<float>(i) * step;
    points[i].y = static_cast<float>(plot.bottom) - height * values[i];
  }
  return points;
}

GUI_PartyGraph::GUI_PartyGraph(TYPE type, SIM_Party* party, std::string title, std::string value)
    : Type(type), PParty(party), Title(std::move(title)), ValueText(std::move(value)) {
  std::array<int32_t, kPoints> history = {};
  if (party) {
    const int32_t first = type == TYPE_ACTIVISTS ? SIM_Party::kHistoryTurns : 0;
    for (int32_t i = 0; i < kPoints; ++i) history[i] = party->GetHistory(first + i);
  }
  Scale = ScaleFor(history);
  for (int32_t i = 0; i < kPoints; ++i) Values[i] = static_cast<float>(history[i]) / Scale;
  Colour = IsPlayers(party) ? kPlayerColour : kOppositionColour;
}

GUI_PartyGraph::~GUI_PartyGraph() = default;

void GUI_PartyGraph::Resize() {
  PlotRect = PlotFor(Rect);
  Points = PointsFor(PlotRect, Values);
  GUI_WindowBase::Resize();
}

void GUI_PartyGraph::Draw() {
  if (!BVisible) return;
  // A chart too small for one cell shows its texts alone.
  if (PlotRect.bottom > PlotRect.top && PlotRect.right > PlotRect.left) {
    DrawGrid(PlotRect, kGridSpacing);
    GUI_SpriteLine::Draw(Points.data(), kPoints, Colour, kLineWidth);
  }
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(Title, static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(ValueText, static_cast<float>(Rect.right) - kValueBoxRight,
                       static_cast<float>(Rect.top), GUI_Host::TextColourBlack, kValueBoxWidth,
                       LibTextEngine::ALIGN_RIGHT);
  DrawChildren();
}

// --- A party's panel -------------------------------------------------------------------

std::string GUI_Party::PeopleText(int32_t count, float population) {
  const double people = static_cast<double>(count) * static_cast<double>(population);
  // No number, or past what a count can hold, shows as the nearest bound.
  int64_t whole = 0;
  if (people >= static_cast<double>(std::numeric_limits<int64_t>::max()))
    whole = std::numeric_limits<int64_t>::max();
  else if (people <= static_cast<double>(std::numeric_limits<int64_t>::min()))
    whole = std::numeric_limits<int64_t>::min();
  else if (!std::isnan(people))
    whole = static_cast<int64_t>(people);
  return NumToDelimitedChar(whole);
}

std::string GUI_Party::TurnoutText(float strength) {
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%.0f%%",
                std::isnan(strength) ? 0.0 : static_cast<double>(strength) * 100.0);
  return buffer;
}

bool GUI_Party::ShowsTurnout() {
  return !SIM_GetMissionOptions()->IsOptionActive(kCompulsoryVoting);
}

GUI_Party::GUI_Party(SIM_Party* party) : PParty(party) {
  Frame.SetTexture(kFrameTexture);
  if (!party) return;
  const char* key = IsPlayers(party) ? kPlayerTitleKey : kOppositionTitleKey;
  TitleText = Cut(party->GetName() + GTranslation::GetString(key), kTextBytes);
  TurnoutLabel = Cut(GTranslation::GetString(kTurnoutKey), kTextBytes);
  TurnoutValue = TurnoutText(party->GetStrength());
}

GUI_Party::~GUI_Party() = default;

void GUI_Party::Initialise() {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  const float population = mission ? mission->GetPopulation() : 0.0f;
  const int32_t members = PParty ? PParty->GetMemberCount() : 0;
  const int32_t activists = PParty ? PParty->GetActivists() : 0;
  PMembers = new GUI_PartyGraph(GUI_PartyGraph::TYPE_MEMBERS, PParty,
                                Cut(GTranslation::GetString(kMembersKey), kTextBytes),
                                PeopleText(members, population));
  AddChild(PMembers);
  PActivists = new GUI_PartyGraph(GUI_PartyGraph::TYPE_ACTIVISTS, PParty,
                                  Cut(GTranslation::GetString(kActivistsKey), kTextBytes),
                                  PeopleText(activists, population));
  AddChild(PActivists);
  Resize();
}

void GUI_Party::Resize() {
  Frame.SetPosition(Rect, kCornerSize, true);
  const int32_t middle = (Rect.left + Rect.right) / 2;
  if (PMembers) {
    Place(PMembers, Rect.left + kChartSide, Rect.top + kChartTop, middle - kChartGap,
          Rect.bottom - kChartSide);
  }
  if (PActivists) {
    Place(PActivists, middle + kChartGap, Rect.top + kChartTop, Rect.right - kChartSide,
          Rect.bottom - kChartSide);
  }
  GUI_WindowBase::Resize();
}

void GUI_Party::Draw() {
  if (!BVisible) return;
  Frame.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(TitleText, static_cast<float>(Rect.left),
                       static_cast<float>(Rect.top + kTitleTop), GUI_Host::TextColourBlack,
                       static_cast<float>(Rect.right - Rect.left), LibTextEngine::ALIGN_CENTRE);
  if (ShowsTurnout()) {
    text->AddQueueString(TurnoutLabel, static_cast<float>(Rect.left + kTurnoutLeft),
                         static_cast<float>(Rect.top + kTurnoutTop), GUI_Host::TextColourBlack,
                         0.0f, LibTextEngine::ALIGN_LEFT);
    text->AddQueueString(TurnoutValue, static_cast<float>(Rect.right - kTurnoutBoxRight),
                         static_cast<float>(Rect.top + kTurnoutTop), GUI_Host::TextColourBlack,
                         static_cast<float>(kTurnoutBoxWidth), LibTextEngine::ALIGN_RIGHT);
  }
  text->ProcessTextQueue(-1);
  DrawChildren();
}
