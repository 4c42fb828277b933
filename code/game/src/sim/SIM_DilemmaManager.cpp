#include "SIM_DilemmaManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_DilemmaManager::Initialise() {}
void SIM_DilemmaManager::ResolveConnections() {}
void SIM_DilemmaManager::NextTurn() {}
void SIM_DilemmaManager::Release() {}
SIM_Dilemma* SIM_DilemmaManager::GetDilemma(const std::string&) const { return nullptr; }

SIM_DilemmaManager* SIM_GetDilemmaManager() {
  static SIM_DilemmaManager instance;
  return &instance;
}
