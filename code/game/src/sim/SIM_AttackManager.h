// The attacks of pressure and extremist groups on the government.
#pragma once

#include <string>

class SIM_Attack;

class SIM_AttackManager {
 public:
  virtual ~SIM_AttackManager() = default;

  // The first attack with exactly this name, or null.
  SIM_Attack* GetByName(const std::string& name) const;
};

// The single SIM_AttackManager, created on first use.
SIM_AttackManager* SIM_GetAttackManager();
