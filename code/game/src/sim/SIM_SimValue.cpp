#include "SIM_SimValue.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "SIM_ContentTables.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_Simulation.h"
#include "Utils.h"
#include "app_assert.h"

#include <optional>

namespace {

// The statistic's own cells come first: the marker, name, GUI name,
// description, group, default, minimum, maximum, orientation, icon and one
// cell nobody reads.
constexpr int32_t kFirstConnectionCell = 11;
// Statistics that only carry influence between other nodes.
const char kHiddenGroup[] = "HIDDEN";

int32_t ReadOrientation(const std::string& cell) {
  if (cell == "HIGHGOOD") return SIM_SimValue::HIGHGOOD;
  if (cell == "HIGHBAD") return SIM_SimValue::HIGHBAD;
  return SIM_SimValue::NEUTRAL;
}

}  // namespace

SIM_SimValue::SIM_SimValue() {
  SetType(NEURON_SIMVALUE);
  SetActive(true);
  for (int32_t i = 0; i < kHistorySize; ++i) SetActiveHistory(i, true);
}

// The neuron's own destructor unregisters it from the simulation.
SIM_SimValue::~SIM_SimValue() = default;

void SIM_SimValue::SetOrigin(const std::string& file, int32_t line) {
  originFile_ = file;
  originLine_ = line;
}

void SIM_SimValue::Initialise(const std::string& row) {
  row_ = row;
  CSV cells;
  cells.Initialise(row.c_str(), ',');
  cells.SkipNextToken();
  SetName(cells.GetNextString());
  SetGUIName(cells.GetNextString());
  description_ = cells.GetNextString();
  const std::string groupName = cells.GetNextString();
  SetBaseValue(cells.GetNextFloat());
  SetMin(cells.GetNextFloat());
  SetMax(cells.GetNextFloat());
  orientation_ = ReadOrientation(cells.GetNextString());
  icon_ = LowerCase(cells.GetNextString());

  if (groupName == kHiddenGroup) {
    SetHidden(true);
    group_ = nullptr;
  } else {
    group_ = SIM_GetPolicyGroupManager()->GetGroupByName(groupName);
    if (group_) {
      group_->AddSimValue(this);
    } else {
      // The value still works; no sector of the main screen shows it.
      GetDebug()->Error("Failed to find policy group [%s] from simvalue [%s]%s", groupName.c_str(),
                        GetName().c_str(), GContentScope::Suffix().c_str());
    }
  }
  SIM_GetSimulation()->AddNeuron(this);
}

void SIM_SimValue::Translate(const std::string& copyRow) {
  CSV cells;
  cells.Initialise(copyRow.c_str(), ',');
  cells.SkipNextToken();
  cells.SkipNextToken();
  SetGUIName(cells.GetNextString());
  description_ = cells.GetNextString();
}

void SIM_SimValue::InitialiseConnections() {
  std::optional<GContentScope> where;
  if (!originFile_.empty()) where.emplace(originFile_, originLine_);
  SIM_ContentTables::ReadConnectionRow(this, row_, kFirstConnectionCell);
}
