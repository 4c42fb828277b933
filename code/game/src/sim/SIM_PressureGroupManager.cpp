#include "SIM_PressureGroupManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_PressureGroupManager::Open() {}
void SIM_PressureGroupManager::NextTurn() {}
void SIM_PressureGroupManager::Close() {}

SIM_PressureGroupManager* SIM_GetPressureGroups() {
  static SIM_PressureGroupManager instance;
  return &instance;
}
