#include "SIM_SaveSections.h"

#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

namespace {

// clang-format off
const SIM_SaveSection kSections[] = {
  //  tag                  required  debug line             writer                              reader                               built
  {"header",              false,    nullptr,               &SIM_SaveGame::SaveHeader,          nullptr,                             true},
  {"mission",             true,     "LoadMission",         &SIM_SaveGame::SaveMission,         &SIM_LoadGame::LoadMission,          true},
  {"hashtable",           true,     "LoadHashes",          &SIM_SaveGame::SaveHashes,          &SIM_LoadGame::LoadHashes,           true},
  {"parties",             true,     "LoadParties",         &SIM_SaveGame::SaveParties,         &SIM_LoadGame::LoadParties,          true},
  {"voters",              true,     "LoadVoters",          &SIM_SaveGame::SaveVoters,          &SIM_LoadGame::LoadVoters,           true},
  {"policies",            true,     "LoadPolicies",        &SIM_SaveGame::SavePolicies,        &SIM_LoadGame::LoadPolicies,         true},
  {"situations",          true,     "LoadSituations",      &SIM_SaveGame::SaveSituations,      &SIM_LoadGame::LoadSituations,       true},
  {"dilemmas",            true,     "LoadDilemmas",        &SIM_SaveGame::SaveDilemmas,        &SIM_LoadGame::LoadDilemmas,         true},
  {"simvalues",           true,     "LoadSimValues",       &SIM_SaveGame::SaveSimValues,       &SIM_LoadGame::LoadSimValues,        true},
  {"votertypes",          true,     "LoadVoterTypes",      &SIM_SaveGame::SaveVoterTypes,      &SIM_LoadGame::LoadVoterTypes,       true},
  {"grudges",             true,     "LoadGrudges",         &SIM_SaveGame::SaveGrudges,         &SIM_LoadGame::LoadGrudges,          true},
  {"events",              true,     "LoadEvents",          &SIM_SaveGame::SaveEvents,          &SIM_LoadGame::LoadEvents,           true},
  {"finances",            true,     "LoadFinances",        &SIM_SaveGame::SaveFinance,         &SIM_LoadGame::LoadFinances,         true},
  {"ministers",           true,     "LoadMinisters",       &SIM_SaveGame::SaveMinisters,       &SIM_LoadGame::LoadMinisters,        true},
  {"election",            true,     "LoadElection",        &SIM_SaveGame::SaveElections,       &SIM_LoadGame::LoadElection,         true},
  {"polls",               true,     "LoadPolls",           &SIM_SaveGame::SavePolls,           &SIM_LoadGame::LoadPolls,            true},
  {"pressuregroups",      true,     "LoadPressureGroups",  &SIM_SaveGame::SavePressureGroups,  &SIM_LoadGame::LoadPressureGroups,   true},
  {"simulation",          true,     "LoadSimulation",      &SIM_SaveGame::SaveSimulation,      &SIM_LoadGame::LoadSimulation,       true},
  {"globaleconomy",       true,     "LoadGlobalEconomy",   &SIM_SaveGame::SaveGlobalEconomy,   &SIM_LoadGame::LoadGlobalEconomy,    true},
  {"gameplay",            true,     "LoadGameplay",        &SIM_SaveGame::SaveGameplay,        &SIM_LoadGame::LoadGameplay,         true},
  {"effects",             true,     "LoadEffects",         &SIM_SaveGame::SaveEffects,         &SIM_LoadGame::LoadEffects,          true},
  {"issues",              true,     "LoadIssues",          &SIM_SaveGame::SaveIssues,          &SIM_LoadGame::LoadIssues,           true},
  {"changelog",           true,     "LoadChangelog",       &SIM_SaveGame::SaveChangelog,       &SIM_LoadGame::LoadChangelog,        true},
  {"compass_progress",    false,    "LoadCompassProgress", &SIM_SaveGame::SaveCompassProgress, &SIM_LoadGame::LoadCompassProgress,  true},
  {"stats",               false,    "LoadStats",           &SIM_SaveGame::SaveStats,           &SIM_LoadGame::LoadStats,            true},
  {"manifesto_current",   false,    "LoadManifestos",      &SIM_SaveGame::SaveManifesto,       &SIM_LoadGame::LoadManifestos,       true},
  {"fundraising",         false,    "LoadFundraising",     &SIM_SaveGame::SaveFundraising,     &SIM_LoadGame::LoadFundraising,      true},
  {"perceptions",         false,    "LoadPerceptions",     &SIM_SaveGame::SavePerceptions,     &SIM_LoadGame::LoadPerceptions,      true},
};
// clang-format on

}  // namespace

const SIM_SaveSection* SIM_SaveSections(size_t* count) {
  *count = sizeof(kSections) / sizeof(kSections[0]);
  return kSections;
}
