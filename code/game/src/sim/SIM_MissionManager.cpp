#include "SIM_MissionManager.h"

#include "SIM_Mission.h"
#include "app_assert.h"

SIM_MissionManager::SIM_MissionManager() = default;
SIM_MissionManager::~SIM_MissionManager() { Clear(); }

void SIM_MissionManager::LoadMissions() {}
void SIM_MissionManager::LoadMissionsFromPath(const std::string&) {}
SIM_Mission* SIM_MissionManager::GetByName(const std::string&) { return nullptr; }

SIM_Mission* SIM_MissionManager::GetCurrent() const {
  TalmericAssert(current_ != nullptr, __FILE__, __LINE__, "PCurrent");
  return current_;
}

void SIM_MissionManager::SetCurrent(SIM_Mission* mission) {
  TalmericAssert(mission != nullptr, __FILE__, __LINE__, "pcurrent");
  current_ = mission;
}

void SIM_MissionManager::Clear() {
  current_ = nullptr;
  missions_.clear();
}

SIM_MissionManager* SIM_GetMissions() {
  static SIM_MissionManager instance;
  return &instance;
}
