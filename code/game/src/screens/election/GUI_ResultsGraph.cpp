#include "GUI_ResultsGraph.h"

#include "GTranslation.h"
#include "GUI_ElectionResults.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "SIM_ElectionResults.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_VoterManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <cmath>
#include <cstdio>

namespace {

// The grid keeps this much of the graph's width clear, and this much of
// its height below it for the columns' names; it starts this far down.
constexpr int32_t kGridWidthRoom = 30;
constexpr int32_t kGridHeightRoom = 55;
constexpr int32_t kGridTop = 10;
// The grid's sides are whole squares of this many pixels.
constexpr int32_t kGridStep = 10;
// The count's clock is read to this fraction of a millisecond.
constexpr double kClockReadsPerMs = 100.0;

float Left(const RECT& r) { return static_cast<float>(r.left); }
float Top(const RECT& r) { return static_cast<float>(r.top); }
float Right(const RECT& r) { return static_cast<float>(r.right); }
float Bottom(const RECT& r) { return static_cast<float>(r.bottom); }

int32_t VoterCount() { return static_cast<int32_t>(SIM_GetVoterManager()->GetVoters().size()); }

// A country with no mission in force shows the bare votes.
float Population() {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  return mission ? mission->GetPopulation() : 1.0f;
}

}  // namespace

// ---- GUI_ElectionColumn ------------------------------------------------------

GUI_ElectionColumn::GUI_ElectionColumn(const std::string& name, const char* texture,
                                       const LibColor& colour)
    : Name(name) {
  Bar.SetTexture(texture);
  Bar.SetVertexColor(colour);
}

GUI_ElectionColumn::~GUI_ElectionColumn() = default;

void GUI_ElectionColumn::Resize() {
  Bar.Width = kBarShare * static_cast<float>(Rect.right - Rect.left);
  PlaceBar();
  GUI_WindowBase::Resize();
}

void GUI_ElectionColumn::PlaceBar() {
  Bar.Height = BarHeight;
  const float centre = (Left(Rect) + Right(Rect)) * 0.5f;
  Bar.PlaceVerts(centre - Bar.Width * 0.5f, Bottom(Rect) - BarHeight, centre + Bar.Width * 0.5f,
                 Bottom(Rect));
}

void GUI_ElectionColumn::Draw() {
  if (!BVisible) return;
  PlaceBar();
  Bar.Draw();
  const float centre = (Left(Rect) + Right(Rect)) * 0.5f;
  const float boxLeft = centre - kTextBoxWidth * 0.5f;
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(Label, boxLeft, Bar.Verts[BaseSprite::TOP_LEFT].y - kLabelRise,
                       GUI_Host::TextColourBlack, kTextBoxWidth, LibTextEngine::ALIGN_CENTRE);
  text->AddQueueString(Name, boxLeft, Bar.Verts[BaseSprite::BOTTOM_LEFT].y + kNameDrop,
                       GUI_Host::TextColourBlack, kTextBoxWidth, LibTextEngine::ALIGN_CENTRE);
  GUI_WindowBase::Draw();
}

// ---- GUI_ResultsGraph --------------------------------------------------------

float GUI_ResultsGraph::BarHeightFor(int32_t count, int32_t voters, float usable) {
  if (voters <= 0) return 0.0f;
  return static_cast<float>(count) / static_cast<float>(voters) * usable;
}

// The shown count is people, not sampled voters: a large country's figure
// does not fit 32 bits.
std::string GUI_ResultsGraph::LabelFor(int32_t count, int32_t voters, float population,
                                       bool counting) {
  const int64_t people =
      static_cast<int64_t>(static_cast<double>(count) * static_cast<double>(population));
  std::string label = NumToDelimitedChar(people);
  if (counting) return label;
  const double share =
      voters > 0 ? static_cast<double>(count) / static_cast<double>(voters) * 100.0 : 0.0;
  char percent[32];
  std::snprintf(percent, sizeof percent, " (%.0f%%)", share);
  return label + percent;
}

GUI_ResultsGraph::GUI_ResultsGraph() : GUI_SingleInstance(this) {}

GUI_ResultsGraph::~GUI_ResultsGraph() = default;

void GUI_ResultsGraph::Initialise() {
  for (int32_t c = 0; c < kColumnCount; ++c) {
    PColumns[c] = new GUI_ElectionColumn(GTranslation::GetString(kColumnNames[c]), kBarTexture,
                                         kColumnColours[c]);
    AddChild(PColumns[c]);
  }
  SIM_GetElectionResults()->Reset();
  UpdateColumns();
}

void GUI_ResultsGraph::StartCount() {
  CountTimer.StartTimer();
  BCounting = true;
}

void GUI_ResultsGraph::Resize() {
  const int32_t w = Rect.right - Rect.left;
  const int32_t h = Rect.bottom - Rect.top;
  const float centre = static_cast<float>(Rect.left + Rect.right) * 0.5f;
  const float half = static_cast<float>((w - kGridWidthRoom) / kGridStep * (kGridStep / 2));
  Grid = RECT{static_cast<int32_t>(centre - half), Rect.top + kGridTop,
              static_cast<int32_t>(centre + half),
              Rect.top + kGridTop + (h - kGridHeightRoom) / kGridStep * kGridStep};
  const int32_t columnWidth = (Grid.right - Grid.left) / kColumnCount;
  for (int32_t c = 0; c < kColumnCount; ++c) {
    if (!PColumns[c]) continue;
    const int32_t left = Grid.left + c * columnWidth;
    PColumns[c]->SetPosition(static_cast<float>(left), Top(Grid),
                             static_cast<float>(left + columnWidth), Bottom(Grid));
  }
  GUI_WindowBase::Resize();
}

int32_t GUI_ResultsGraph::UsableHeight() const { return Grid.bottom - Grid.top - kLabelRoom; }

// The state is read once: the frame that counts the last voter draws it,
// and the next one finishes.
void GUI_ResultsGraph::AdvanceCount() {
  SIM_ElectionResults* results = SIM_GetElectionResults();
  if (results->GetState() == SIM_ElectionResults::STATE_COUNTING) {
    CountTimer.Update();
    // Each frame's time is a float, so their sum drifts by a few millionths
    // of a millisecond: read to a hundredth, a frame at 4000 ms counts
    // exactly half the voters at any frame rate.
    const double elapsed = std::round(CountTimer.Total * kClockReadsPerMs) / kClockReadsPerMs;
    float progress = static_cast<float>(elapsed / SIM_ElectionResults::kCountDuration);
    if (progress < 0.0f) progress = 0.0f;
    if (progress > 1.0f) progress = 1.0f;
    results->CountToProgress(progress);
  } else if (results->GetState() == SIM_ElectionResults::STATE_COUNTED && BCounting) {
    BCounting = false;
    SIM_GetVoterManager()->CalculateElectionData();
    if (GUI_ElectionResults* screen = GUI_ElectionResults::PTheWindow) screen->FinishCount();
  }
}

void GUI_ResultsGraph::UpdateColumns() {
  const SIM_ElectionResults* results = SIM_GetElectionResults();
  const int32_t counts[kColumnCount] = {results->GetPlayerVotes(), results->GetOppositionVotes(),
                                        results->GetAbstentions()};
  const int32_t voters = VoterCount();
  const float usable = static_cast<float>(UsableHeight());
  const float population = Population();
  for (int32_t c = 0; c < kColumnCount; ++c) {
    if (!PColumns[c]) continue;
    PColumns[c]->BarHeight = BarHeightFor(counts[c], voters, usable);
    PColumns[c]->Label = LabelFor(counts[c], voters, population, BCounting);
  }
}

void GUI_ResultsGraph::Draw() {
  if (!BVisible) return;
  AdvanceCount();
  GUI_GraphBase::DrawGrid(Grid, kGridSpacing);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  UpdateColumns();
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}
