/*
 * Holds the settings of one game in a single shared object: Initialise() resets them and reads the
 * mission file's option names, after which setters and AddOption() adjust them.
 */
#include "SIM_MissionOptions.h"

#include "IniLoader.h"
#include "SIM_Mission.h"

#include <algorithm>

namespace {

const char kOptionsSection[] = "options";

}  // namespace

// The customise dialog fills the party names, the term and apathy after
// this, from the mission's presets and the player's choices.
void SIM_MissionOptions::Initialise(const SIM_Mission* mission) {
  activeOptions_.clear();
  difficulty_ = socialism_ = liberalism_ = 0.5f;
  // The reset above has already happened, so a null mission leaves no options and middle values.
  if (!mission) return;
  IniLoader ini;
  ini.LoadSection(kOptionsSection, mission->GetFile());
  // Just the key counts; whatever value follows it in the file is ignored.
  for (const auto& entry : ini.GetEntries()) AddOption(entry->key);
}

void SIM_MissionOptions::AddOption(const std::string& name) {
  if (!IsOptionActive(name)) activeOptions_.push_back(name);
}

bool SIM_MissionOptions::IsOptionActive(const std::string& name) const {
  return std::find(activeOptions_.begin(), activeOptions_.end(), name) != activeOptions_.end();
}

void SIM_MissionOptions::SetDifficulty(float value) {
  // NaN is the one value unequal to itself, so it is dropped and the former setting stays.
  if (value == value) difficulty_ = value;
}
void SIM_MissionOptions::SetApathy(float value) {
  if (value == value) apathy_ = value;
}
void SIM_MissionOptions::SetSocialism(float value) {
  if (value == value) socialism_ = value;
}
void SIM_MissionOptions::SetLiberalism(float value) {
  if (value == value) liberalism_ = value;
}

SIM_MissionOptions* SIM_GetMissionOptions() {
  static SIM_MissionOptions instance;
  return &instance;
}
