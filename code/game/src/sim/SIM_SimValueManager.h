// The country's statistics.
#pragma once

class SIM_SimValueManager {
 public:
  virtual ~SIM_SimValueManager() = default;

  // Deletes every statistic and reads the tables again.
  void Initialise();
  // Wires every statistic once all neurons exist.
  void ResolveConnections();
  // Deletes every statistic.
  void Release();
};

// The single SIM_SimValueManager, created on first use.
SIM_SimValueManager* SIM_GetSimValueManager();
