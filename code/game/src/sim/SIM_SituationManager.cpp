#include "SIM_SituationManager.h"

#include "SIM_Situation.h"

SIM_SituationManager::~SIM_SituationManager() { Release(); }

// Being filled in: no table is read yet.
void SIM_SituationManager::Initialise() { Release(); }
void SIM_SituationManager::InitialiseFromFile(const std::string&) {}

void SIM_SituationManager::ResolveConnections() {
  for (SIM_Situation* situation : situations_) situation->InitialiseConnections();
}

void SIM_SituationManager::NextTurn() {
  for (SIM_Situation* situation : situations_) situation->NextTurn();
}

SIM_Situation* SIM_SituationManager::GetSituation(const std::string& name) const {
  for (SIM_Situation* situation : situations_)
    if (situation->GetName() == name) return situation;
  return nullptr;
}

void SIM_SituationManager::Release() {
  for (SIM_Situation* situation : situations_) delete situation;
  situations_.clear();
}

SIM_SituationManager* SIM_GetSituationsManager() {
  static SIM_SituationManager instance;
  return &instance;
}
