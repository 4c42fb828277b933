#include "SIM_VoterManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_VoterManager::Initialise() {}
void SIM_VoterManager::PreLoad() {}
void SIM_VoterManager::PostLoad() {}
void SIM_VoterManager::PreSimulatedNextTurn() {}
void SIM_VoterManager::NextTurn() {}
void SIM_VoterManager::BackprojectHistory() {}
void SIM_VoterManager::PreCalculateIncome() {}
void SIM_VoterManager::PreJoinParties() {}
void SIM_VoterManager::Release() {}

// With no voter to ask, opinion is evenly split.
float SIM_VoterManager::GetPopularity(SIM_Neuron*) { return 0.5f; }
float SIM_VoterManager::GetEstimatedPopularity(SIM_Neuron*) { return 0.5f; }

SIM_VoterManager* SIM_GetVoterManager() {
  static SIM_VoterManager instance;
  return &instance;
}
