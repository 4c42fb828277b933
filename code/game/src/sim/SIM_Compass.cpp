#include "SIM_Compass.h"

// No entry is kept yet.
void SIM_CompassManager::AddNewEntry() {}

SIM_CompassManager* SIM_GetCompass() {
  static SIM_CompassManager instance;
  return &instance;
}
