// The policies of the base game and of the enabled mods, and their turn.
#pragma once

#include <string>
#include <vector>

class SIM_Policy;

class SIM_PolicyManager {
 public:
  static constexpr const char* kTablePath = "data/simulation/policies.csv";

  virtual ~SIM_PolicyManager();

  // Deletes every policy and reads the base table, then each enabled mod's.
  void Initialise();
  // Reads one table and its language copy; its policies come after those
  // already read, never in their place.
  void InitialiseFromFile(const std::string& path);
  // Wires every policy once all neurons exist.
  void ResolveConnections();
  // Puts into force the policies a government cannot do without.
  void ImplementUncancellablePolicies();
  // Every policy's turn.
  void NextTurn();
  // New game: every policy's cost and income history.
  void InitialiseFinanceHistories();
  // The first policy with exactly this name, or null.
  SIM_Policy* GetPolicy(const std::string& name) const;
  // Deletes every policy.
  void Release();

  // Every policy in reading order.
  const std::vector<SIM_Policy*>& GetPolicies() const { return policies_; }

 private:
  std::vector<SIM_Policy*> policies_;  // owned
};

// The single SIM_PolicyManager, created on first use.
SIM_PolicyManager* SIM_GetPolicyManager();
