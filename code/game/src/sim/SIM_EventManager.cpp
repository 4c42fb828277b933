#include "SIM_EventManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_EventManager::Initialise() {}
void SIM_EventManager::ResolveConnections() {}
void SIM_EventManager::NextTurn() {}
void SIM_EventManager::Release() {}

// No event is read yet, so no name finds one.
SIM_Event* SIM_EventManager::GetEvent(const std::string&) const { return nullptr; }

SIM_EventManager* SIM_GetEventManager() {
  static SIM_EventManager instance;
  return &instance;
}
