#include "SIM_Mission.h"

#include "NonWindowsUtils.h"

// Being filled in: where the mission came from and the figures of its
// economy are kept so far (a missing key reads 0; a file that cannot be read
// keeps the defaults).
void SIM_Mission::Load(const std::string& path) {
  file_ = path;
  const char* file = path.c_str();
  economicCycleStart_ =
      GetPrivateProfileFloat("config", "economic_cycle_start", economicCycleStart_, file);
  minGDP_ = GetPrivateProfileFloat("config", "min_gdp", minGDP_, file);
  maxGDP_ = GetPrivateProfileFloat("config", "max_gdp", maxGDP_, file);
  wealthModifier_ = GetPrivateProfileFloat("config", "wealth_mod", wealthModifier_, file);
  startingDebt_ = GetPrivateProfileFloat("config", "starting_debt", startingDebt_, file);
}

// No policy is read yet, so none is put into force.
void SIM_Mission::ApplyPolicies() {}

std::string SIM_Mission::GetGUIAmount(float) const { return std::string(); }

void SIM_Mission::SetWealthModifier(float wealth) {
  if (wealth == wealth) wealthModifier_ = wealth;
}
