#include "SIM_SituationManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_SituationManager::Initialise() {}
void SIM_SituationManager::ResolveConnections() {}
void SIM_SituationManager::NextTurn() {}
void SIM_SituationManager::Release() {}

SIM_SituationManager* SIM_GetSituationsManager() {
  static SIM_SituationManager instance;
  return &instance;
}
