#include "SIM_Mission.h"

// Being filled in: only where the mission came from is kept so far.
void SIM_Mission::Load(const std::string& path) { file_ = path; }

// No policy is read yet, so none is put into force.
void SIM_Mission::ApplyPolicies() {}

std::string SIM_Mission::GetGUIAmount(float) const { return std::string(); }

void SIM_Mission::SetWealthModifier(float wealth) {
  if (wealth == wealth) wealthModifier_ = wealth;
}
