// The player's counters and beaten missions, kept across games for the
// achievements in "stats.ini" of the user folder, and the time the program
// has run with the window in focus.
#pragma once

#include <string>
#include <vector>

#include "TalmericTimer.h"

// One named counter of the player.
struct SIM_Stat {
  std::string name;
  float value = 0.0f;
};

class SIM_Statistics {
 public:
  // Names and values of "stats.ini" keep at most this many bytes less one,
  // cut at a character boundary.
  static constexpr int kStatTextSize = 128;
  // The file's name in the user folder and its two sections.
  static constexpr const char* kFileName = "stats.ini";
  static constexpr const char* kStatsSection = "stats";
  static constexpr const char* kMissionsSection = "missions_beaten";

  // Starts the play timer.
  SIM_Statistics();

  // Start-up only: reads the counters in file order, then the beaten
  // missions. A missing file leaves both lists empty. Reported (and nothing
  // read) when something is loaded already.
  void Load();
  // Rewrites the whole file at once; false (and a warning) when the write
  // fails, and the old file is then kept as it was.
  bool Save() const;
  // Empties both lists and starts the play timer afresh, as at start-up.
  void Release();

  // The first counter with exactly that name; 0 for a counter never set.
  float GetStatistic(const std::string& name) const;
  // An existing counter takes the value and the file is saved; a new one is
  // kept in memory until the next save.
  void SetStatistic(const std::string& name, float value);
  // As SetStatistic, with the counter grown by delta (a new one starts at
  // delta).
  void ChangeStatistic(const std::string& name, float delta);
  bool IsMissionBeaten(const std::string& name) const;
  // Saves when the mission is beaten for the first time.
  void SetMissionBeaten(const std::string& name);

  // Seconds the program has run with the window in focus.
  float GetAppTimeInSeconds();
  // The window lost (true) or gained (false) the focus.
  void PauseAppTimer(bool pause);

  // "stats.ini" in the settings' user folder; empty without a user folder.
  static std::string FilePath();

 private:
  SIM_Stat* Find(const std::string& name);
  const SIM_Stat* Find(const std::string& name) const;

  std::vector<SIM_Stat> statistics_;
  TalmericTimer playTimer_;
  std::vector<std::string> missionsBeaten_;
};

// The single SIM_Statistics, created on first use.
SIM_Statistics* SIM_GetStatistics();

// The player's files kept across games ("stats.ini", "compass.ini",
// "achievements.ini") live in the settings' user folder: the file's path
// there, empty without a user folder.
std::string SIM_UserFilePath(const char* name);
// Makes the user folder when it is missing and replaces the file whole;
// false when that fails, and the old file is then kept as it was.
bool SIM_WriteUserFile(const std::string& path, const std::string& text);
