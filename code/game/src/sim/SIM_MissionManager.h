// The missions found in the install folder and the enabled mods, and the
// mission of the game being set up or played.
#pragma once

#include <memory>
#include <string>
#include <vector>

class SIM_Mission;

class SIM_MissionManager {
 public:
  SIM_MissionManager();
  virtual ~SIM_MissionManager();

  // Loads every mission once: the install folder's, then each enabled mod's.
  void LoadMissions();
  // Loads the missions of the folders matching a pattern ("<folder>/*.*").
  void LoadMissionsFromPath(const std::string& pattern);
  // The first mission loaded with exactly this name, or null (reported).
  SIM_Mission* GetByName(const std::string& name);
  // The same among the missions loaded, without a report: a saved game's
  // check reports an unknown mission once, as the reason it is refused.
  SIM_Mission* FindByName(const std::string& name) const;
  // The mission of the game being set up or played (asserted to be set).
  SIM_Mission* GetCurrent() const;
  // The same without the check, for callers that manage without one.
  SIM_Mission* GetCurrentOrNull() const { return current_; }
  // Set by the mission choice and by the saved-game reader.
  void SetCurrent(SIM_Mission* mission);
  // Deletes every mission; none is current afterwards.
  void Clear();

  const std::vector<std::unique_ptr<SIM_Mission>>& GetMissions() const { return missions_; }

 private:
  std::vector<std::unique_ptr<SIM_Mission>> missions_;
  SIM_Mission* current_ = nullptr;  // one of missions_, or a caller's own
};

// The single SIM_MissionManager, created on first use.
SIM_MissionManager* SIM_GetMissions();
