// What the ministers' faces are drawn from, and the faces made once and
// kept as textures.
#pragma once

class SIM_PortraitManager {
 public:
  // Makes the face of every minister in the pool or in office, while the
  // loading screen is up.
  void PreCacheMinisters();
};

// The single SIM_PortraitManager, created on first use.
SIM_PortraitManager* SIM_GetPortraitManager();
