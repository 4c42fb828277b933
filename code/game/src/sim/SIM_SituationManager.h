// The situations that start and end as the country changes.
#pragma once

class SIM_SituationManager {
 public:
  virtual ~SIM_SituationManager() = default;

  // Deletes every situation and reads the tables again.
  void Initialise();
  // Wires every situation once all neurons exist.
  void ResolveConnections();
  // Starts and ends situations.
  void NextTurn();
  // Deletes every situation.
  void Release();
};

// The single SIM_SituationManager, created on first use.
SIM_SituationManager* SIM_GetSituationsManager();
