#include "SIM_SimValueManager.h"

#include "SIM_SimValue.h"

SIM_SimValueManager::~SIM_SimValueManager() { Release(); }

// Being filled in: no table is read yet.
void SIM_SimValueManager::Initialise() { Release(); }
void SIM_SimValueManager::InitialiseFromFile(const std::string&) {}

void SIM_SimValueManager::ResolveConnections() {
  for (SIM_SimValue* value : values_) value->InitialiseConnections();
}

SIM_SimValue* SIM_SimValueManager::GetSimValue(const std::string& name) const {
  for (SIM_SimValue* value : values_)
    if (value->GetName() == name) return value;
  return nullptr;
}

void SIM_SimValueManager::Release() {
  for (SIM_SimValue* value : values_) delete value;
  values_.clear();
  for (SIM_SimValue*& cached : PCachedValues) cached = nullptr;
}

SIM_SimValueManager* SIM_GetSimValueManager() {
  static SIM_SimValueManager instance;
  return &instance;
}
