#include "SIM_AttackManager.h"

// No attack is read yet, so no name finds one.
SIM_Attack* SIM_AttackManager::GetByName(const std::string&) const { return nullptr; }

SIM_AttackManager* SIM_GetAttackManager() {
  static SIM_AttackManager instance;
  return &instance;
}
