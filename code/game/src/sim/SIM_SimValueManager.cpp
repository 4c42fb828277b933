#include "SIM_SimValueManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_SimValueManager::Initialise() {}
void SIM_SimValueManager::ResolveConnections() {}
void SIM_SimValueManager::Release() {}

SIM_SimValueManager* SIM_GetSimValueManager() {
  static SIM_SimValueManager instance;
  return &instance;
}
