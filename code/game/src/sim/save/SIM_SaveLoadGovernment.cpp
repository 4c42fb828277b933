// The sections of the government: the mission, the ministers, the election's timing and the game's
// own counters. Each section stands as its opening and closing lines until its records are written.
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

void SIM_SaveGame::SaveMission() { SaveEmptySection("mission"); }
void SIM_LoadGame::LoadMission() { LoadEmptySection("mission", false); }

void SIM_SaveGame::SaveMinisters() { SaveEmptySection("ministers"); }
void SIM_LoadGame::LoadMinisters() { LoadEmptySection("ministers", false); }

void SIM_SaveGame::SaveElections() { SaveEmptySection("election"); }
void SIM_LoadGame::LoadElection() { LoadEmptySection("election", false); }

void SIM_SaveGame::SaveGameplay() { SaveEmptySection("gameplay"); }
void SIM_LoadGame::LoadGameplay() { LoadEmptySection("gameplay", false); }
