#include "SIM_GrudgeManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_GrudgeManager::Initialise() {}
void SIM_GrudgeManager::ClearGrudges() {}
void SIM_GrudgeManager::NextTurn() {}
SIM_Grudge* SIM_GrudgeManager::SCR_CreateGrudge(const std::string&, const std::string&,
                                                const std::string&, float, float) {
  return nullptr;
}

SIM_GrudgeManager* SIM_GetGrudgeManager() {
  static SIM_GrudgeManager instance;
  return &instance;
}
