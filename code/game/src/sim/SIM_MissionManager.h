// The missions found in the install folder and the enabled mods, and the
// mission of the game being set up or played.
#pragma once

class SIM_Mission;

class SIM_MissionManager {
 public:
  virtual ~SIM_MissionManager() = default;

  // The current mission, or null while none has been chosen.
  SIM_Mission* GetCurrent() const { return current_; }
  // Set by the mission choice and by the saved-game reader.
  void SetCurrent(SIM_Mission* mission) { current_ = mission; }

 private:
  SIM_Mission* current_ = nullptr;  // not owned
};

// The single SIM_MissionManager, created on first use.
SIM_MissionManager* SIM_GetMissions();
