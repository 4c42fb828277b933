#include "SIM_MinisterManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_MinisterManager::Initialise() {}
void SIM_MinisterManager::PreLoad() {}
void SIM_MinisterManager::PostLoad() {}
void SIM_MinisterManager::NextTurn() {}
void SIM_MinisterManager::Release() {}
void SIM_MinisterManager::ElectionWin() {}
float SIM_MinisterManager::GetCabinetPoliticalCapital() const { return 0.0f; }

SIM_MinisterManager* SIM_GetMinisters() {
  static SIM_MinisterManager instance;
  return &instance;
}
