// The sections of the simulation network: policies, situations, statistics, the budget, the global
// neurons, the world economy and the effects. Each section stands as its opening and closing lines
// until its records are written.
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

void SIM_SaveGame::SavePolicies() { SaveEmptySection("policies"); }
void SIM_LoadGame::LoadPolicies() { LoadEmptySection("policies", false); }

void SIM_SaveGame::SaveSituations() { SaveEmptySection("situations"); }
void SIM_LoadGame::LoadSituations() { LoadEmptySection("situations", false); }

void SIM_SaveGame::SaveSimValues() { SaveEmptySection("simvalues"); }
void SIM_LoadGame::LoadSimValues() { LoadEmptySection("simvalues", false); }

void SIM_SaveGame::SaveFinance() { SaveEmptySection("finances"); }
void SIM_LoadGame::LoadFinances() { LoadEmptySection("finances", false); }

void SIM_SaveGame::SaveSimulation() { SaveEmptySection("simulation"); }
void SIM_LoadGame::LoadSimulation() { LoadEmptySection("simulation", false); }

void SIM_SaveGame::SaveGlobalEconomy() { SaveEmptySection("globaleconomy"); }
void SIM_LoadGame::LoadGlobalEconomy() { LoadEmptySection("globaleconomy", false); }

void SIM_SaveGame::SaveEffects() { SaveEmptySection("effects"); }
void SIM_LoadGame::LoadEffects() { LoadEmptySection("effects", false); }
