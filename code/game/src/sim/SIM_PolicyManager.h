// The policies of the base game and of the enabled mods.
#pragma once

class SIM_PolicyManager {
 public:
  virtual ~SIM_PolicyManager() = default;

  // Deletes every policy and reads the tables again.
  void Initialise();
  // Wires every policy once all neurons exist.
  void ResolveConnections();
  // Puts into force the policies a government cannot do without.
  void ImplementUncancellablePolicies();
  // Every policy's turn.
  void NextTurn();
  // New game: every policy's cost and income history.
  void InitialiseFinanceHistories();
  // Deletes every policy.
  void Release();
};

// The single SIM_PolicyManager, created on first use.
SIM_PolicyManager* SIM_GetPolicyManager();
