#include "GUI_ElectionVoterQueue.h"

#include "GEngine.h"
#include "GRandom.h"
#include "GUI_ResultsGraph.h"
#include "GUI_WindowManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_assert.h"

#include <algorithm>
#include <cstddef>

namespace {

// The grid keeps this far inside the queue's rectangle.
constexpr int32_t kInset = 10;
// A queued figure's centre from the grid cell's top-left corner.
constexpr float kFigureCentreX = 10.5f;
constexpr float kFigureCentreY = 21.0f;
// Black at low alpha behind the figures.
constexpr uint32_t kShade = 0x10000000;
// The last figure leaves this long before the count ends, so it lands as
// the count ends.
constexpr float kLastFlightMs = 500.0f;

// A voter can be shown only as a member of some group besides everyone.
bool HasGroupToShow(const SIM_Voter* voter) {
  for (const SIM_VoterType* group : voter->GetGroups())
    if (!group->IsAll()) return true;
  return false;
}

// The column a figure goes to. A voter the running count has counted goes
// where it was counted; any other is looked at, with the chance to turn out
// rolled on the interface's table, so the count's own votes and the
// simulation's table are left as they were.
int32_t ShownVote(const SIM_Voter* voter) {
  const SIM_ElectionResults* results = SIM_GetElectionResults();
  if (results->GetState() != SIM_ElectionResults::STATE_IDLE) {
    // The count takes the voters in list order: the counted are the first.
    const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
    const size_t counted = std::min(
        voters.size(),
        static_cast<size_t>(std::max(0, results->GetPlayerVotes() + results->GetOppositionVotes() +
                                            results->GetAbstentions())));
    const auto end = voters.begin() + static_cast<std::ptrdiff_t>(counted);
    if (std::find(voters.begin(), end, voter) != end) return voter->GetLastVote();
  }
  return voter->LookAtVote(GRandom::UIRandUnitFloat());
}

}  // namespace

// --- The queue -------------------------------------------------------------------

GUI_ElectionVoterQueue::GUI_ElectionVoterQueue() : GUI_SingleInstance(this) {}

GUI_ElectionVoterQueue::~GUI_ElectionVoterQueue() = default;

void GUI_ElectionVoterQueue::Draw() {
  if (!BVisible) return;
  GEngine::GetEngine()->FillRect(&InnerRect, kShade);
  DrawChildren();
  if (QueueTimer.IsPaused()) return;
  QueueTimer.Update();
  // One shuffle a frame at most: a late frame leaves the queue behind the
  // count, and it catches up by one interval a frame.
  if (QueueTimer.Total > StepInterval) {
    Shuffle();
    QueueTimer.Total -= StepInterval;
  }
}

void GUI_ElectionVoterQueue::Resize() {
  InnerRect = {Rect.left + kInset, Rect.top + kInset, Rect.right - kInset, Rect.bottom - kInset};
  Populate();
  // The base lays out the children (ResizeChildren would come back here).
  GUI_WindowBase::Resize();
}

void GUI_ElectionVoterQueue::Initialise() { Resize(); }

void GUI_ElectionVoterQueue::StartCounting() { QueueTimer.StartTimer(); }

void GUI_ElectionVoterQueue::Populate() {
  // The queue owns its figures; one still being drawn goes at the end of
  // the pass.
  for (GUI_ElectionVoterIcon* icon : Icons) {
    RemoveChild(icon);
    GUI_GetWindowManager()->DeleteWindow(icon);
  }
  Icons.clear();

  const float width = static_cast<float>(InnerRect.right - InnerRect.left);
  const float height = static_cast<float>(InnerRect.bottom - InnerRect.top);
  Columns = static_cast<int32_t>(width / kColumnStep);
  Rows = static_cast<int32_t>(height / kRowStep);
  const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
  if (Columns < 1 || Rows < 1 || voters.empty()) {
    Columns = 0;
    Rows = 0;
    return;
  }
  XMargin = (width - static_cast<float>(Columns) * kColumnStep) * 0.5f;
  YMargin = (height - static_cast<float>(Rows) * kRowStep) * 0.5f;
  const size_t places = static_cast<size_t>(Columns) * static_cast<size_t>(Rows);
  const size_t step = voters.size() / places;

  // Down each column in turn: the figures sample the voters evenly from the
  // first, and k stays below the number of voters.
  size_t k = 0;
  Icons.reserve(places);
  for (int32_t c = 0; c < Columns; ++c) {
    for (int32_t r = 0; r < Rows; ++r) {
      GUI_ElectionVoterIcon* icon = new GUI_ElectionVoterIcon(r, c, voters[k]);
      Icons.push_back(icon);
      AddChild(icon);
      k += step;
    }
  }
  StepInterval =
      (SIM_ElectionResults::kCountDuration - kLastFlightMs) / static_cast<float>(places + 1);
}

float GUI_ElectionVoterQueue::GridX(int32_t column) const {
  return static_cast<float>(InnerRect.left) + kFigureCentreX +
         static_cast<float>(column) * kColumnStep + XMargin;
}

float GUI_ElectionVoterQueue::GridY(int32_t row) const {
  return static_cast<float>(InnerRect.top) + kFigureCentreY + static_cast<float>(row) * kRowStep +
         YMargin;
}

bool GUI_ElectionVoterQueue::FirstReportOfGroupless(const SIM_Voter* voter) {
  if (std::find(reportedGroupless_.begin(), reportedGroupless_.end(), voter) !=
      reportedGroupless_.end())
    return false;
  reportedGroupless_.push_back(voter);
  return true;
}

// A figure at row r, column c leaves at shuffle r x columns + c + 1.
void GUI_ElectionVoterQueue::Shuffle() {
  for (GUI_ElectionVoterIcon* icon : Icons) {
    if (icon->State != GUI_ElectionVoterIcon::STATE_QUEUED) continue;
    if (--icon->Column < 0) {
      --icon->Row;
      icon->Column = Columns - 1;
    }
    if (icon->Row < 0) {
      icon->Leave();
    } else {
      icon->Place(GridX(icon->Column), GridY(icon->Row));
    }
  }
}

// --- A figure --------------------------------------------------------------------

GUI_ElectionVoterIcon::GUI_ElectionVoterIcon(int32_t row, int32_t column, SIM_Voter* voter)
    : PVoter(voter), Row(row), Column(column) {
  // The figures only show the count: clicks pass through them.
  BClaimsMouse = false;
  BConsumesClicks = false;
  if (voter && HasGroupToShow(voter)) {
    if (const SIM_VoterType* group = voter->GetStrongestGroup())
      Figure.SetTexture(group->GetMemberPicture());
  } else {
    GUI_ElectionVoterQueue* queue = GUI_ElectionVoterQueue::PTheWindow;
    if (!queue || queue->FirstReportOfGroupless(voter))
      TalmericAssert(false, __FILE__, __LINE__, "ptype");
  }
  Figure.Width = kFigureWidth;
  Figure.Height = kFigureHeight;
  Figure.SetVertexColor(0xffffffffu);
  Destination = voter ? ShownVote(voter) : static_cast<int32_t>(SIM_Voter::VOTE_ABSTAIN);
  Resize();
}

GUI_ElectionVoterIcon::~GUI_ElectionVoterIcon() = default;

void GUI_ElectionVoterIcon::Draw() {
  if (State == STATE_QUEUED) {
    Figure.Draw();
    return;
  }
  if (State == STATE_GONE) return;
  FlightTimer.Update();
  const float b = static_cast<float>(FlightTimer.Total) / kFlightMs;
  if (State == STATE_FLYING) {
    const float t = 2.0f * b;
    const float destX = GetDestX();
    if (t <= 1.0f) {
      Place(StartX - (StartX - destX) * t, StartY);
      Figure.Draw();
      return;
    }
    State = STATE_SINKING;
    Place(destX, StartY);
  }
  const float t = (b - 0.5f) * 2.0f;
  if (t >= 1.0f) {
    State = STATE_GONE;
    return;
  }
  Place(GetDestX(), StartY + (GetDestBottom() - StartY) * t);
  Figure.SetVertexColor(255, 255, 255, static_cast<int32_t>((1.0f - t) * 255.0f));
  Figure.Draw();
}

void GUI_ElectionVoterIcon::Resize() {
  const GUI_ElectionVoterQueue* queue = GUI_ElectionVoterQueue::PTheWindow;
  if (State != STATE_QUEUED || !queue) return;
  Place(queue->GridX(Column), queue->GridY(Row));
}

float GUI_ElectionVoterIcon::GetDestX() const {
  RECT column;
  if (!DestColumn(&column)) return 0.0f;
  return static_cast<float>(column.left + column.right) * 0.5f;
}

float GUI_ElectionVoterIcon::GetDestBottom() const {
  RECT column;
  if (!DestColumn(&column)) return StartY;
  return static_cast<float>(column.bottom);
}

// With no graph standing the figures have nowhere to go.
bool GUI_ElectionVoterIcon::DestColumn(RECT* column) const {
  const GUI_ResultsGraph* graph = GUI_ResultsGraph::PTheWindow;
  if (!graph || Destination < 0 || Destination >= GUI_ResultsGraph::kColumnCount) return false;
  const GUI_ElectionColumn* target = graph->PColumns[Destination];
  if (!target) return false;
  *column = target->Rect;
  return true;
}

void GUI_ElectionVoterIcon::Leave() {
  State = STATE_FLYING;
  StartX = Figure.GetCenterX();
  StartY = Figure.GetCenterY();
  FlightTimer.StartTimer();
}

void GUI_ElectionVoterIcon::Place(float x, float y) {
  Figure.PlaceLocal(x, y);
  SetPosition(x - kFigureWidth * 0.5f, y - kFigureHeight * 0.5f, x + kFigureWidth * 0.5f,
              y + kFigureHeight * 0.5f);
}
