#include "SIM_PolicyGroupManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_PolicyGroupManager::Initialise() {}
void SIM_PolicyGroupManager::Release() {}

SIM_PolicyGroupManager* SIM_GetPolicyGroupManager() {
  static SIM_PolicyGroupManager instance;
  return &instance;
}
