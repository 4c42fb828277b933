#include "SIM_Statistics.h"

#include "GFile.h"
#include "GSettings.h"
#include "IniLoader.h"
#include "PlatformCore.h"
#include "Utils.h"
#include "app_assert.h"

#include <cmath>

SIM_Statistics::SIM_Statistics() { playTimer_.StartTimer(); }

void SIM_Statistics::Load() {
  // A second load would repeat every counter in the next save.
  const bool empty = statistics_.empty() && missionsBeaten_.empty();
  TalmericAssert(empty, __FILE__, __LINE__, "All.empty()");
  if (!empty) return;
  const std::string path = FilePath();
  if (path.empty()) return;

  IniLoader ini;
  ini.LoadSection(kStatsSection, path);
  char name[kStatTextSize];
  char value[kStatTextSize];
  while (ini.GetNextLine(name, kStatTextSize, value, kStatTextSize)) {
    // A value that is no number (or no defined one) counts as 0.
    const float read = static_cast<float>(StringToDoubleC(value));
    statistics_.push_back({name, std::isfinite(read) ? read : 0.0f});
  }
  ini.LoadSection(kMissionsSection, path);
  std::string mission;
  while (ini.GetNextKey(&mission)) missionsBeaten_.push_back(mission);
}

// Both sections go to the disk in one write: a failure between them could
// otherwise leave the counters without the beaten missions.
bool SIM_Statistics::Save() const {
  const std::string path = FilePath();
  if (path.empty()) return false;
  IniLoader stats;
  stats.SetSectionName(kStatsSection);
  for (const SIM_Stat& stat : statistics_) stats.AddEntry(stat.name.c_str(), stat.value);
  IniLoader missions;
  missions.SetSectionName(kMissionsSection);
  for (const std::string& mission : missionsBeaten_) missions.AddEntry(mission.c_str());

  if (!SIM_WriteUserFile(path, stats.SectionText() + missions.SectionText())) {
    const std::string message = "Failed to save statistics " + path;
    TalmericWarning(message.c_str(), __FILE__, __LINE__);
    return false;
  }
  return true;
}

void SIM_Statistics::Release() {
  statistics_.clear();
  missionsBeaten_.clear();
  playTimer_.StartTimer();
}

float SIM_Statistics::GetStatistic(const std::string& name) const {
  const SIM_Stat* stat = Find(name);
  return stat ? stat->value : 0.0f;
}

void SIM_Statistics::SetStatistic(const std::string& name, float value) {
  if (SIM_Stat* stat = Find(name)) {
    // The file already holds an unchanged value: no write (each load sets
    // the term's counters, and a write waits for the disk).
    if (stat->value == value) return;
    stat->value = value;
    Save();
    return;
  }
  statistics_.push_back({name, value});
}

void SIM_Statistics::ChangeStatistic(const std::string& name, float delta) {
  if (SIM_Stat* stat = Find(name)) {
    stat->value += delta;
    Save();
    return;
  }
  statistics_.push_back({name, delta});
}

bool SIM_Statistics::IsMissionBeaten(const std::string& name) const {
  for (const std::string& mission : missionsBeaten_) {
    if (mission == name) return true;
  }
  return false;
}

void SIM_Statistics::SetMissionBeaten(const std::string& name) {
  if (IsMissionBeaten(name)) return;
  missionsBeaten_.push_back(name);
  Save();
}

float SIM_Statistics::GetAppTimeInSeconds() {
  playTimer_.Update();
  return static_cast<float>(playTimer_.Total / 1000.0);
}

// A focus gained twice must not drop the time since the last measurement.
void SIM_Statistics::PauseAppTimer(bool pause) {
  if (pause) {
    playTimer_.PauseTimer();
  } else if (playTimer_.IsPaused()) {
    playTimer_.UnPauseTimer();
  }
}

std::string SIM_Statistics::FilePath() { return SIM_UserFilePath(kFileName); }

SIM_Stat* SIM_Statistics::Find(const std::string& name) {
  for (SIM_Stat& stat : statistics_) {
    if (stat.name == name) return &stat;
  }
  return nullptr;
}

const SIM_Stat* SIM_Statistics::Find(const std::string& name) const {
  for (const SIM_Stat& stat : statistics_) {
    if (stat.name == name) return &stat;
  }
  return nullptr;
}

SIM_Statistics* SIM_GetStatistics() {
  static SIM_Statistics instance;
  return &instance;
}

std::string SIM_UserFilePath(const char* name) {
  const std::string folder = GetSettings()->UserFolder();
  if (folder.empty()) return std::string();
  return folder + "/" + name;
}

bool SIM_WriteUserFile(const std::string& path, const std::string& text) {
  if (path.empty()) return false;
  MakeFolderPath(GetSettings()->UserFolder().c_str(), nullptr);
  return GFile::WriteAtomically(path, text);
}
