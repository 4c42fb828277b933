#include "SIM_Statistics.h"

// Nothing is kept yet: every counter reads 0 and no mission is beaten.
float SIM_Statistics::GetStatistic(const std::string&) const { return 0.0f; }
void SIM_Statistics::SetStatistic(const std::string&, float) {}
void SIM_Statistics::ChangeStatistic(const std::string&, float) {}
bool SIM_Statistics::IsMissionBeaten(const std::string&) const { return false; }
void SIM_Statistics::SetMissionBeaten(const std::string&) {}

SIM_Statistics* SIM_GetStatistics() {
  static SIM_Statistics instance;
  return &instance;
}
