// The protest and extremist groups of "data/simulation/pressuregroups.csv"
// (with its language copy), in file order, and through them the attacks.
#pragma once

#include <memory>
#include <string>
#include <vector>

class SIM_PressureGroupBase;

class SIM_PressureGroupManager {
 public:
  // The table every game reads.
  static constexpr const char* kTable = "data/simulation/pressuregroups.csv";
  // The player's option that lets extremists strike.
  static constexpr const char* kAttacksOption = "OPTIONS_ASSASSINATIONS";

  SIM_PressureGroupManager();
  virtual ~SIM_PressureGroupManager();
  SIM_PressureGroupManager(const SIM_PressureGroupManager&) = delete;
  SIM_PressureGroupManager& operator=(const SIM_PressureGroupManager&) = delete;

  // New game and load: reads the groups and the attacks afresh. Each
  // extremist group finds its parent once, when the table has been read.
  void Open();
  // Every group's turn, then the attacks when they are allowed.
  void NextTurn();
  // Deletes every group and closes the attacks.
  void Close();

  // The first group with exactly this name, or null.
  SIM_PressureGroupBase* GetGroup(const std::string& name) const;
  const std::vector<std::unique_ptr<SIM_PressureGroupBase>>& GetGroups() const { return groups_; }

 private:
  void DeleteGroups();

  std::vector<std::unique_ptr<SIM_PressureGroupBase>> groups_;
};

// The single SIM_PressureGroupManager, created on first use.
SIM_PressureGroupManager* SIM_GetPressureGroups();
