// The attacks of pressure and extremist groups on the government: every
// file of "data/simulation/attacks/", and once a turn (while the player
// allows assassinations) the launch of one of the attacks that can be made
// and need the most strength.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SIM_Attack;

class SIM_AttackManager {
 public:
  // The install folder's attacks; mods bring none.
  static constexpr const char* kFolder = "data/simulation/attacks/";

  SIM_AttackManager();
  virtual ~SIM_AttackManager();
  SIM_AttackManager(const SIM_AttackManager&) = delete;
  SIM_AttackManager& operator=(const SIM_AttackManager&) = delete;

  // Reads every attack file afresh, once the groups exist.
  void Open();
  // Deletes every attack.
  void Close();
  // The first attack with exactly this name, or null.
  SIM_Attack* GetByName(const std::string& name) const;
  // At most one attack a turn: one of the viable attacks that need the
  // most strength, chosen with the C library generator.
  void NextTurn();

  // The turn of the last assassination attempt; saved games keep it.
  int32_t GetLastAssassinationTurn() const { return lastAssassinationTurn_; }
  void SetLastAssassinationTurn(int32_t turn) { lastAssassinationTurn_ = turn; }
  const std::vector<std::unique_ptr<SIM_Attack>>& GetAttacks() const { return attacks_; }

 private:
  int32_t lastAssassinationTurn_ = 0;
  std::vector<std::unique_ptr<SIM_Attack>> attacks_;
};

// The single SIM_AttackManager, created on first use.
SIM_AttackManager* SIM_GetAttackManager();
