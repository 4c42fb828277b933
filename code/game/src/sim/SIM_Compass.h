// Where the government stood on the political compass at every election
// the player won, kept across games in "compass.ini" of the user folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One election won: where the government stood, in which mission and when.
struct SIM_CompassEntry {
  float socialism = 0.5f;
  float liberalism = 0.5f;
  // The mission's name key.
  std::string missionName;
  // "day-month-year" of the win, in UTC.
  std::string date;
};

class SIM_CompassManager {
 public:
  // The file in the user folder and its one section.
  static constexpr const char* kFileName = "compass.ini";
  static constexpr const char* kSection = "entries";
  // Once the history is full, the oldest this many stay and each new win
  // takes the last place: at most kKeptEntries + 1 entries.
  static constexpr int32_t kKeptEntries = 49;
  // Decimals of the two axes in the file.
  static constexpr int kAxisDecimals = 4;

  // Reads the player's file at once.
  SIM_CompassManager();
  virtual ~SIM_CompassManager() = default;

  // Reads the file's entries, only while the list is empty; a missing file
  // adds nothing. A line "name,date,liberalism,socialism" whose name holds
  // commas has more fields: the last three are the date and the two axes.
  void Load();
  // Replaces the file with the list, oldest first; false (reported as
  // "pfile") when the write fails, and the old file is then kept.
  bool Save() const;
  // Forgets every entry; the file stays until the next Save.
  void Clear();
  // Records the current game's position after an election won, and saves.
  // Nothing is added when a global axis neuron is missing.
  void AddNewEntry();
  // Keeps the kKeptEntries oldest entries.
  void PruneOldEntries();

  const std::vector<SIM_CompassEntry>& GetEntries() const { return entries_; }
  // "compass.ini" in the user folder; empty without one.
  static std::string FilePath();

 private:
  std::vector<SIM_CompassEntry> entries_;
};

// The single SIM_CompassManager, created (and its file read) on first use.
SIM_CompassManager* SIM_GetCompass();
