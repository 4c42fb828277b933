// The sections of the campaign: the manifesto and the fundraising.
// Each section stands as its opening and closing lines until its records
// are written.
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

#include "SIM_Gameplay.h"

// Written only with the campaign content; read when present.
void SIM_SaveGame::SaveManifesto() {
  if (SIM_Gameplay::IsCampaignOn()) SaveEmptySection("manifesto_current");
}
void SIM_LoadGame::LoadManifestos() { LoadEmptySection("manifesto_current", true); }

// Written only with the campaign content; read when present.
void SIM_SaveGame::SaveFundraising() {
  if (SIM_Gameplay::IsCampaignOn()) SaveEmptySection("fundraising");
}
void SIM_LoadGame::LoadFundraising() { LoadEmptySection("fundraising", true); }
