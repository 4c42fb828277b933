#include "SIM_PortraitManager.h"

// No minister exists yet, so there is no face to make.
void SIM_PortraitManager::PreCacheMinisters() {}

SIM_PortraitManager* SIM_GetPortraitManager() {
  static SIM_PortraitManager instance;
  return &instance;
}
