#include "SIM_MissionManager.h"

SIM_MissionManager* SIM_GetMissions() {
  static SIM_MissionManager instance;
  return &instance;
}
