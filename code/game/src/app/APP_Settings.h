// The shell's answer to what the lower rooms ask of it (GSettings): the
// player's options from the options store, the folders start-up made, the
// version text, and the enabled mods from mod support.
#pragma once

#include "APP_ModSupport.h"

class APP_Settings : public APP_ModSettings {
 public:
  // An option the store does not hold reads as 0, without the store's
  // warning: the rooms below ask for options the player never set.
  float GetOption(const std::string& key) const override;
  bool GetBool(const std::string& key) const override;
  bool HasOption(const std::string& key) const override;
  void SetOption(const std::string& key, float value) override;
  void SetOptionText(const std::string& key, const std::string& text) override;
  bool SaveOptions() override;
  std::string UserFolder() const override;
  std::string OverridesFolder() const override;
  std::string SaveGameFolder() const override;
  std::string VersionText() const override;
};
