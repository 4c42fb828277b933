#include "SIM_PolicyManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_PolicyManager::Initialise() {}
void SIM_PolicyManager::ResolveConnections() {}
void SIM_PolicyManager::ImplementUncancellablePolicies() {}
void SIM_PolicyManager::NextTurn() {}
void SIM_PolicyManager::InitialiseFinanceHistories() {}
void SIM_PolicyManager::Release() {}

SIM_PolicyManager* SIM_GetPolicyManager() {
  static SIM_PolicyManager instance;
  return &instance;
}
