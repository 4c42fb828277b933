#include "SIM_Names.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_Names::Initialise() {}

SIM_Names* SIM_GetNames() {
  static SIM_Names instance;
  return &instance;
}
