#include "SIM_Spin.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_SpinManager::Reset() {}

std::vector<std::string> SIM_SpinManager::GetUsedEventNames() const { return {}; }

bool SIM_SpinManager::SetEventUsed(const std::string&) { return false; }

SIM_SpinManager* SIM_GetSpinManager() {
  static SIM_SpinManager instance;
  return &instance;
}
