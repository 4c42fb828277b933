#include "SIM_Compass.h"

#include "IniLoader.h"
#include "PlatformCore.h"
#include "SIM_CompassProgress.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Statistics.h"
#include "Utils.h"
#include "app_assert.h"

#include <cmath>

namespace {

// The number of a field; one that is no number (or no defined one) reads 0.
float Axis(const std::string& text) {
  const float value = static_cast<float>(StringToDoubleC(text.c_str()));
  return std::isfinite(value) ? value : 0.0f;
}

// Mission names may hold commas but dates and numbers never do, so the
// last three commas divide the line; a short line leaves the rest empty.
SIM_CompassEntry ParseLine(const std::string& line) {
  std::vector<std::string> tail;
  std::string head = line;
  for (int field = 0; field < 3; ++field) {
    const size_t comma = head.rfind(',');
    if (comma == std::string::npos) break;
    tail.insert(tail.begin(), head.substr(comma + 1));
    head.erase(comma);
  }
  // With fewer than four fields, they come in order from the name on.
  std::vector<std::string> fields{head};
  fields.insert(fields.end(), tail.begin(), tail.end());
  fields.resize(4);
  SIM_CompassEntry entry;
  entry.missionName = TrimEnd(fields[0]);
  entry.date = TrimEnd(fields[1]);
  entry.liberalism = Axis(fields[2]);
  entry.socialism = Axis(fields[3]);
  return entry;
}

}  // namespace

SIM_CompassManager::SIM_CompassManager() { Load(); }

void SIM_CompassManager::Load() {
  if (!entries_.empty()) return;
  const std::string path = FilePath();
  if (path.empty()) return;
  IniLoader ini;
  ini.LoadSection(kSection, path);
  std::string line;
  while (ini.GetNextKey(&line)) entries_.push_back(ParseLine(line));
}

bool SIM_CompassManager::Save() const {
  std::string text = std::string("[") + kSection + "]\n";
  for (const SIM_CompassEntry& entry : entries_) {
    text += entry.missionName + "," + entry.date + "," +
            FormatFloatC(entry.liberalism, kAxisDecimals) + "," +
            FormatFloatC(entry.socialism, kAxisDecimals) + "\n";
  }
  text += "\n";
  const bool saved = SIM_WriteUserFile(FilePath(), text);
  TalmericAssert(saved, __FILE__, __LINE__, "pfile");
  return saved;
}

void SIM_CompassManager::Clear() { entries_.clear(); }

void SIM_CompassManager::AddNewEntry() {
  SIM_CompassEntry entry;
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  if (mission) entry.missionName = mission->GetName();
  const TimeParts now = PlatformUtils::GetTimePartsForNow(false);
  entry.date =
      std::to_string(now.Day) + "-" + std::to_string(now.Month) + "-" + std::to_string(now.Year);

  if (!SIM_CompassProgress::CurrentPosition(&entry.socialism, &entry.liberalism)) return;
  PruneOldEntries();
  entries_.push_back(entry);
  Save();
}

void SIM_CompassManager::PruneOldEntries() {
  if (entries_.size() > static_cast<size_t>(kKeptEntries)) entries_.resize(kKeptEntries);
}

std::string SIM_CompassManager::FilePath() { return SIM_UserFilePath(kFileName); }

SIM_CompassManager* SIM_GetCompass() {
  static SIM_CompassManager instance;
  return &instance;
}
