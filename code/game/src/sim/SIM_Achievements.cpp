#include "SIM_Achievements.h"

void SIM_Achievement::Trigger() { unlocked_ = true; }

// No achievement is loaded yet: there is nothing to test or to find.
void SIM_Achievements::Initialise() {}
void SIM_Achievements::Check() {}
SIM_Achievement* SIM_Achievements::GetByName(const std::string&) const { return nullptr; }

SIM_Achievements* SIM_GetAchievements() {
  static SIM_Achievements instance;
  return &instance;
}
