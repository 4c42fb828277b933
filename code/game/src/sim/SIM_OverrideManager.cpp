#include "SIM_OverrideManager.h"

// Nothing is read yet: no override is held, so applying changes nothing.
void SIM_OverrideManager::Load(const std::string&) {}
void SIM_OverrideManager::Apply() {}
void SIM_OverrideManager::Clear() {}

SIM_OverrideManager* SIM_GetOverrides() {
  static SIM_OverrideManager instance;
  return &instance;
}
