// Overrides: small files from a mission, the player's overrides folder or a
// mod that change one effect of the network after it is built.
#pragma once

#include <string>

class SIM_OverrideManager {
 public:
  virtual ~SIM_OverrideManager() = default;

  // Replaces the held overrides with one per file matching the pattern (a
  // folder followed by "/*.ini").
  void Load(const std::string& pattern);
  // Applies every held override, in load order.
  void Apply();
  // Deletes every held override.
  void Clear();
};

// The single SIM_OverrideManager, created on first use.
SIM_OverrideManager* SIM_GetOverrides();
