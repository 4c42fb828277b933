// Every slider definition of the base game and of the enabled mods, read on
// first use and kept across games until the set of mods changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

class GUI_PolicySliderConfig;

class GUI_PolicySliderManager {
 public:
  static constexpr const char* kTablePath = "data/simulation/sliders.csv";

  GUI_PolicySliderManager();
  virtual ~GUI_PolicySliderManager();
  GUI_PolicySliderManager(const GUI_PolicySliderManager&) = delete;
  GUI_PolicySliderManager& operator=(const GUI_PolicySliderManager&) = delete;

  // The first definition with exactly this name, or null. Reads the tables
  // first when they have not been read since the last clear.
  const GUI_PolicySliderConfig* GetConfig(const std::string& name);

  // Deletes every definition, then reads the base table and each enabled
  // mod's table, in load order.
  void LoadSliderConfigs();
  // Appends the definitions of one table, with the descriptions of its
  // language copy when the player's language has one.
  void LoadSliders(const std::string& path);

  // Policies point at definitions, so both clears are for the mod support
  // while no game is loaded. Each deletes every definition; the next
  // GetConfig reads the tables again.
  void ClearSliderConfigs();
  void Clear();

  // Every definition in reading order.
  const std::vector<std::unique_ptr<GUI_PolicySliderConfig>>& GetConfigs() const {
    return configs_;
  }

 private:
  std::vector<std::unique_ptr<GUI_PolicySliderConfig>> configs_;
  // The tables were read since the last clear, even if they gave nothing:
  // a missing table is reported once, not once per policy.
  bool loaded_ = false;
};

// The single GUI_PolicySliderManager, created on first use.
GUI_PolicySliderManager* GUI_GetPolicySliders();
