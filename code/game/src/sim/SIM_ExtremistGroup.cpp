#include "SIM_ExtremistGroup.h"

#include "SIM_SimulationConfig.h"

#include <vector>

namespace {

// Strength at which an extremist group is at its most dangerous.
const SIM_Tuning kThreatStrengthLimit("EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT");

// The cells an extremist row adds to the common ones.
constexpr size_t kJoinRadicalisation = 12;
constexpr size_t kLeaveRadicalisation = 13;
constexpr size_t kParent = 14;

}  // namespace

void SIM_ExtremistGroup::Initialise(const std::string& row) {
  const std::vector<std::string> cells = SplitRow(row);
  ReadCommonCells(cells, __FILE__, __LINE__);
  joinRadicalisation_ = Number(cells, kJoinRadicalisation);
  leaveRadicalisation_ = Number(cells, kLeaveRadicalisation);
  parentName_ = kParent < cells.size() ? cells[kParent] : std::string();
  // Kept as for protest groups, though the extremists' threat does not use it.
  ComputeThreatStrengthLimit();
}

void SIM_ExtremistGroup::RecalculateThreat() {
  SetThreat(ThreatShare(GetStrength(), kThreatStrengthLimit.Get()) * GetBaseThreatLevel());
}
