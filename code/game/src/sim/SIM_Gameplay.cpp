#include "SIM_Gameplay.h"

#include "GSettings.h"

bool SIM_Gameplay::IsCampaignOn() {
  GSettings* settings = GetSettings();
  return settings->IsModEnabled("stumpora_osx") || settings->IsModEnabled("stumpora");
}

SIM_Gameplay* SIM_GetGameplay() {
  static SIM_Gameplay instance;
  return &instance;
}
