#include "SIM_Situation.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "SIM_Changelog.h"
#include "SIM_ContentTables.h"
#include "SIM_IssueManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_Simulation.h"
#include "Utils.h"
#include "app_assert.h"

#include <optional>

namespace {

// The situation's own cells come first: the marker, name, GUI name,
// description, group, icon, second text, end message, good, the two
// thresholds, cost and income. Cost and income are plain numbers, so
// reading the connections from them would add nothing.
constexpr int32_t kFirstConnectionCell = 13;

float Clamped(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

}  // namespace

SIM_Situation::SIM_Situation() {
  SetType(NEURON_SITUATION);
  SetMin(0.0f);
  SetMax(1.0f);
}

// The neuron's own destructor unregisters it from the simulation.
SIM_Situation::~SIM_Situation() = default;

void SIM_Situation::SetOrigin(const std::string& file, int32_t line) {
  originFile_ = file;
  originLine_ = line;
}

void SIM_Situation::Initialise(const std::string& row) {
  row_ = row;
  CSV cells;
  cells.Initialise(row.c_str(), ',');
  cells.SkipNextToken();
  SetName(cells.GetNextString());
  SetGUIName(cells.GetNextString());
  description_ = cells.GetNextString();
  const std::string groupName = cells.GetNextString();
  group_ = SIM_GetPolicyGroupManager()->GetGroupByName(groupName);
  if (!group_) {
    // The situation still works; no sector of the main screen shows it.
    GetDebug()->Error("Failed to find policy group [%s] from situation [%s]%s", groupName.c_str(),
                      GetName().c_str(), GContentScope::Suffix().c_str());
  }
  icon_ = cells.GetNextString();
  secondText_ = cells.GetNextString();
  endMessage_ = cells.GetNextString();
  good_ = cells.GetNextBool();
  startThreshold_ = cells.GetNextFloat();
  endThreshold_ = cells.GetNextFloat();
  // Whole millions, the same at any value of the situation.
  const int32_t cost = cells.GetNextInt();
  const int32_t income = cells.GetNextInt();
  finance_.costAtZero = finance_.costAtOne = static_cast<float>(cost);
  finance_.incomeAtZero = finance_.incomeAtOne = static_cast<float>(income);
  SIM_GetSimulation()->AddNeuron(this);
}

void SIM_Situation::Translate(const std::string& copyRow) {
  CSV cells;
  cells.Initialise(copyRow.c_str(), ',');
  cells.SkipNextToken();
  cells.SkipNextToken();
  SetGUIName(cells.GetNextString());
  description_ = cells.GetNextString();
  cells.SkipNextToken();
  cells.SkipNextToken();
  secondText_ = cells.GetNextString();
  endMessage_ = cells.GetNextString();
}

void SIM_Situation::InitialiseConnections() {
  std::optional<GContentScope> where;
  if (!originFile_.empty()) where.emplace(originFile_, originLine_);
  SIM_ContentTables::ReadConnectionRow(this, row_, kFirstConnectionCell);
}

// The value judged is the one the last neural pass computed. Between the two
// thresholds nothing changes, so a situation whose end lies below its start
// does not flicker around one line.
void SIM_Situation::NextTurn() {
  const float value = GetValue();
  if (!IsActive()) {
    if (value >= startThreshold_) {
      SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::SITUATION_STARTED, GetName(), this);
      Activate();
    }
  } else if (value < endThreshold_) {
    SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::SITUATION_ENDED, GetName(), this);
    Deactivate();
  }
}

void SIM_Situation::Activate() {
  TalmericAssert(!IsActive(), __FILE__, __LINE__, "!BActive");
  SetActive(true);
  SetActiveHistory(0, true);
  if (group_) group_->AddSituation(this);
  SIM_GetIssueManager()->AddIssue(this, ISSUE_SITSTART);
  UpdateOutputs();
}

// A situation without a group is shown in none, so it leaves none.
void SIM_Situation::Deactivate() {
  if (IsActive()) SIM_GetIssueManager()->AddIssue(this, ISSUE_SITEND);
  SetActive(false);
  SetActiveHistory(0, false);
  if (group_) group_->RemoveSituation(this);
}

void SIM_Situation::LoadAsActive() {
  SetActive(true);
  if (group_) group_->AddSituation(this);
}

float SIM_Situation::GetCost() const { return finance_.GetQuarterlyCost(Clamped(GetValue())); }
float SIM_Situation::GetIncome() const { return finance_.GetQuarterlyIncome(Clamped(GetValue())); }
