// An extremist group recruits the most radical members of one protest group,
// builds strength as every pressure group does, and spends it on attacks
// when the assassinations option is on. Its threat is measured against one
// limit for all extremists.
#pragma once

#include "SIM_PressureGroup.h"

#include <string>

class SIM_ExtremistGroup : public SIM_PressureGroupBase {
 public:
  SIM_ExtremistGroup() : SIM_PressureGroupBase(KIND_EXTREMIST) {}

  void Initialise(const std::string& row) override;
  // Threat from strength against the extremists' own limit; the base turn
  // step calls it.
  void RecalculateThreat() override;

  // Voters more radical than this join...
  float GetJoinRadicalisation() const { return joinRadicalisation_; }
  // ...and members less radical than this leave.
  float GetLeaveRadicalisation() const { return leaveRadicalisation_; }
  const std::string& GetParentName() const { return parentName_; }
  // The protest group of the parent's name, found once the table is read;
  // null when there is none.
  SIM_PressureGroupBase* GetParent() const { return parent_; }
  void SetParent(SIM_PressureGroupBase* parent) { parent_ = parent; }

 private:
  float joinRadicalisation_ = 0.0f;
  float leaveRadicalisation_ = 0.0f;
  std::string parentName_;
  SIM_PressureGroupBase* parent_ = nullptr;  // not owned
};
