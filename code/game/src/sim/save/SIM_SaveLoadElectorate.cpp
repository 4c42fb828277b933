// The sections of the electorate: parties, voters, voter groups, polls, pressure groups and the
// perceptions. Each section stands as its opening and closing lines until its records are written.
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

#include "SIM_Gameplay.h"

void SIM_SaveGame::SaveParties() { SaveEmptySection("parties"); }
void SIM_LoadGame::LoadParties() { LoadEmptySection("parties", false); }

void SIM_SaveGame::SaveVoters() { SaveEmptySection("voters"); }
void SIM_LoadGame::LoadVoters() { LoadEmptySection("voters", false); }

void SIM_SaveGame::SaveVoterTypes() { SaveEmptySection("votertypes"); }
void SIM_LoadGame::LoadVoterTypes() { LoadEmptySection("votertypes", false); }

void SIM_SaveGame::SavePolls() { SaveEmptySection("polls"); }
void SIM_LoadGame::LoadPolls() { LoadEmptySection("polls", false); }

void SIM_SaveGame::SavePressureGroups() { SaveEmptySection("pressuregroups"); }
void SIM_LoadGame::LoadPressureGroups() { LoadEmptySection("pressuregroups", false); }

// Written only with the campaign content; read when present.
void SIM_SaveGame::SavePerceptions() {
  if (SIM_Gameplay::IsCampaignOn()) SaveEmptySection("perceptions");
}
void SIM_LoadGame::LoadPerceptions() { LoadEmptySection("perceptions", true); }
