// The government's path on the political compass through the game being
// played: where it stood at the start and after every turn. Saved with the
// game.
#pragma once

#include <cstdint>
#include <vector>

class SIM_CompassProgress {
 public:
  // Where the government stood at one turn.
  struct Entry {
    int32_t turn = 0;
    float socialism = 0.0f;
    float liberalism = 0.0f;
  };

  // A new game starts with no path; so does a saved one before its path is
  // read.
  void Clear();
  // Records where the government stands at the current turn. Nothing is
  // recorded when a global axis neuron is missing.
  void NextTurn();
  // Where the government stands now, read from the two global axis
  // neurons; false (and each missing one reported) when either is missing.
  static bool CurrentPosition(float* socialism, float* liberalism);
  // A recorded point, as a saved game gives it back.
  void AddEntry(const Entry& entry) { entries_.push_back(entry); }

  // Oldest first.
  const std::vector<Entry>& GetEntries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// The single SIM_CompassProgress, created on first use.
SIM_CompassProgress* SIM_GetCompassProgress();
