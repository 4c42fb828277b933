#include "SIM_CompassProgress.h"

// No path is kept yet.
void SIM_CompassProgress::Clear() {}
void SIM_CompassProgress::NextTurn() {}

SIM_CompassProgress* SIM_GetCompassProgress() {
  static SIM_CompassProgress instance;
  return &instance;
}
