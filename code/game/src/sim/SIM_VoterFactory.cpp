#include "SIM_VoterFactory.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_VoterFactory::Clear() {}

SIM_VoterFactory* SIM_GetVoterFactory() {
  static SIM_VoterFactory instance;
  return &instance;
}
