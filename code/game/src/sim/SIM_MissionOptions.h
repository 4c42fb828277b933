// The settings of the game about to start or being played: party names,
// term, difficulty, apathy, the electorate's leanings and the named options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SIM_Mission;

class SIM_MissionOptions {
 public:
  // Resets the options for a chosen mission: no active option but the
  // mission file's [options], difficulty and leanings at 0.5.
  void Initialise(const SIM_Mission* mission);
  // Adds an option name unless it is already active.
  void AddOption(const std::string& name);
  // No option active (a saved game's list replaces the game's).
  void ClearOptions() { activeOptions_.clear(); }
  // True when exactly this name is active.
  bool IsOptionActive(const std::string& name) const;

  const std::string& GetPlayerPartyName() const { return playerPartyName_; }
  void SetPlayerPartyName(const std::string& name) { playerPartyName_ = name; }
  const std::string& GetOppositionPartyName() const { return oppositionPartyName_; }
  void SetOppositionPartyName(const std::string& name) { oppositionPartyName_ = name; }
  // Terms the player may win; -1 means no limit.
  int32_t GetTermLimit() const { return termLimit_; }
  void SetTermLimit(int32_t terms) { termLimit_ = terms; }
  // Turns per term (a year is 4 turns).
  int32_t GetTermLength() const { return termLength_; }
  void SetTermLength(int32_t turns) { termLength_ = turns; }
  float GetDifficulty() const { return difficulty_; }
  void SetDifficulty(float difficulty);
  float GetApathy() const { return apathy_; }
  void SetApathy(float apathy);
  float GetSocialism() const { return socialism_; }
  void SetSocialism(float socialism);
  float GetLiberalism() const { return liberalism_; }
  void SetLiberalism(float liberalism);
  const std::vector<std::string>& GetActiveOptions() const { return activeOptions_; }

 private:
  std::string playerPartyName_;
  std::string oppositionPartyName_;
  int32_t termLimit_ = 0;
  int32_t termLength_ = 0;
  float difficulty_ = 0.5f;
  float apathy_ = 0.0f;
  float socialism_ = 0.5f;
  float liberalism_ = 0.5f;
  std::vector<std::string> activeOptions_;
};

// The single SIM_MissionOptions, created on first use.
SIM_MissionOptions* SIM_GetMissionOptions();
