#include "SIM_PartyManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_PartyManager::Initialise() {}
void SIM_PartyManager::NextTurn() {}
void SIM_PartyManager::Release() {}

SIM_PartyManager* SIM_GetPartyManager() {
  static SIM_PartyManager instance;
  return &instance;
}
