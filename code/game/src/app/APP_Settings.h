// The shell's answer to what the lower rooms ask of it (GSettings): the
// player's options from the options store, the folders start-up made, the
// version text. Mods answer the defaults until mod support lands.
#pragma once

#include "GSettings.h"

class APP_Settings : public GSettings {
 public:
  // An option the store does not hold reads as 0, without the store's
  // warning: the rooms below ask for options the player never set.
  float GetOption(const std::string& key) const override;
  bool GetBool(const std::string& key) const override;
  std::string UserFolder() const override;
  std::string OverridesFolder() const override;
  std::string SaveGameFolder() const override;
  std::string VersionText() const override;
};
