// The protest and extremist groups, and through them the attacks.
#pragma once

class SIM_PressureGroupManager {
 public:
  virtual ~SIM_PressureGroupManager() = default;

  // New game and load: reads the groups and the attacks afresh.
  void Open();
  // Every group's turn, then the attacks when they are allowed.
  void NextTurn();
  // Deletes every group and closes the attacks.
  void Close();
};

// The single SIM_PressureGroupManager, created on first use.
SIM_PressureGroupManager* SIM_GetPressureGroups();
