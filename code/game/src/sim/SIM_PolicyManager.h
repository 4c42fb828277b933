// The policies of the base game and of the enabled mods.
#pragma once

#include <vector>

class SIM_Policy;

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

  // Every policy in table order.
  const std::vector<SIM_Policy*>& GetPolicies() const { return policies_; }

 private:
  std::vector<SIM_Policy*> policies_;  // owned
};

// The single SIM_PolicyManager, created on first use.
SIM_PolicyManager* SIM_GetPolicyManager();
