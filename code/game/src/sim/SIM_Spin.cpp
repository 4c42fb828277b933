#include "SIM_Spin.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_SpinManager::Reset() {}

SIM_SpinManager* SIM_GetSpinManager() {
  static SIM_SpinManager instance;
  return &instance;
}
