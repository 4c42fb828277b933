#include "SIM_Perceptions.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_Perceptions::Initialise() {}
void SIM_Perceptions::Release() {}
void SIM_Perceptions::NextTurn() {}
void SIM_Perceptions::PostLoad() {}

SIM_Perceptions* SIM_GetPerceptions() {
  static SIM_Perceptions instance;
  return &instance;
}
