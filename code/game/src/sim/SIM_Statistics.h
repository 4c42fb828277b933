// The player's counters and beaten missions, kept across games for the
// achievements.
#pragma once

#include <string>

class SIM_Statistics {
 public:
  // The counter's value; 0 for a counter never set.
  float GetStatistic(const std::string& name) const;
  void SetStatistic(const std::string& name, float value);
  void ChangeStatistic(const std::string& name, float delta);
  bool IsMissionBeaten(const std::string& name) const;
  void SetMissionBeaten(const std::string& name);
};

// The single SIM_Statistics, created on first use.
SIM_Statistics* SIM_GetStatistics();
