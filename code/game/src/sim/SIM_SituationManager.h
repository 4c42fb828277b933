// The situations that start and end as the country changes.
#pragma once

#include <string>
#include <vector>

class SIM_Situation;

class SIM_SituationManager {
 public:
  virtual ~SIM_SituationManager();

  // Deletes every situation and reads the tables again.
  void Initialise();
  // Reads one table and its language copy.
  void InitialiseFromFile(const std::string& path);
  // Wires every situation once all neurons exist.
  void ResolveConnections();
  // Starts and ends situations.
  void NextTurn();
  // The first situation with exactly this name, or null.
  SIM_Situation* GetSituation(const std::string& name) const;
  // Deletes every situation.
  void Release();

  const std::vector<SIM_Situation*>& GetSituations() const { return situations_; }

 private:
  std::vector<SIM_Situation*> situations_;  // owned
};

// The single SIM_SituationManager, created on first use.
SIM_SituationManager* SIM_GetSituationsManager();
