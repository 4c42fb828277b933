/*
 * Binds each section of a saved game to the pair of member functions that write and read it, in
 * one constant table whose row order is the file order. Moving a row moves the section for both
 * writer and reader. The rows from mission to changelog are required, while the header and the
 * five rows after changelog are optional, so a section added later has to be optional if saves
 * made without it are to pass the check. The header row has a null load pointer, which a loop over
 * the table must test before calling through it.
 */
#include "SIM_SaveSections.h"

#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

namespace {

// clang-format off
const SIM_SaveSection kSections[] = {
  //  tag                  required  debug line             writer                              reader
  {"header",              false,    nullptr,               &SIM_SaveGame::SaveHeader,          nullptr},
  {"mission",             true,     "LoadMission",         &SIM_SaveGame::SaveMission,         &SIM_LoadGame::LoadMission},
  {"hashtable",           true,     "LoadHashes",          &SIM_SaveGame::SaveHashes,          &SIM_LoadGame::LoadHashes},
  {"parties",             true,     "LoadParties",         &SIM_SaveGame::SaveParties,         &SIM_LoadGame::LoadParties},
  {"voters",              true,     "LoadVoters",          &SIM_SaveGame::SaveVoters,          &SIM_LoadGame::LoadVoters},
  {"policies",            true,     "LoadPolicies",        &SIM_SaveGame::SavePolicies,        &SIM_LoadGame::LoadPolicies},
  {"situations",          true,     "LoadSituations",      &SIM_SaveGame::SaveSituations,      &SIM_LoadGame::LoadSituations},
  {"dilemmas",            true,     "LoadDilemmas",        &SIM_SaveGame::SaveDilemmas,        &SIM_LoadGame::LoadDilemmas},
  {"simvalues",           true,     "LoadSimValues",       &SIM_SaveGame::SaveSimValues,       &SIM_LoadGame::LoadSimValues},
  {"votertypes",          true,     "LoadVoterTypes",      &SIM_SaveGame::SaveVoterTypes,      &SIM_LoadGame::LoadVoterTypes},
  {"grudges",             true,     "LoadGrudges",         &SIM_SaveGame::SaveGrudges,         &SIM_LoadGame::LoadGrudges},
  {"events",              true,     "LoadEvents",          &SIM_SaveGame::SaveEvents,          &SIM_LoadGame::LoadEvents},
  {"finances",            true,     "LoadFinances",        &SIM_SaveGame::SaveFinance,         &SIM_LoadGame::LoadFinances},
  {"ministers",           true,     "LoadMinisters",       &SIM_SaveGame::SaveMinisters,       &SIM_LoadGame::LoadMinisters},
  {"election",            true,     "LoadElection",        &SIM_SaveGame::SaveElections,       &SIM_LoadGame::LoadElection},
  {"polls",               true,     "LoadPolls",           &SIM_SaveGame::SavePolls,           &SIM_LoadGame::LoadPolls},
  {"pressuregroups",      true,     "LoadPressureGroups",  &SIM_SaveGame::SavePressureGroups,  &SIM_LoadGame::LoadPressureGroups},
  {"simulation",          true,     "LoadSimulation",      &SIM_SaveGame::SaveSimulation,      &SIM_LoadGame::LoadSimulation},
  {"globaleconomy",       true,     "LoadGlobalEconomy",   &SIM_SaveGame::SaveGlobalEconomy,   &SIM_LoadGame::LoadGlobalEconomy},
  {"gameplay",            true,     "LoadGameplay",        &SIM_SaveGame::SaveGameplay,        &SIM_LoadGame::LoadGameplay},
  {"effects",             true,     "LoadEffects",         &SIM_SaveGame::SaveEffects,         &SIM_LoadGame::LoadEffects},
  {"issues",              true,     "LoadIssues",          &SIM_SaveGame::SaveIssues,          &SIM_LoadGame::LoadIssues},
  {"changelog",           true,     "LoadChangelog",       &SIM_SaveGame::SaveChangelog,       &SIM_LoadGame::LoadChangelog},
  {"compass_progress",    false,    "LoadCompassProgress", &SIM_SaveGame::SaveCompassProgress, &SIM_LoadGame::LoadCompassProgress},
  {"stats",               false,    "LoadStats",           &SIM_SaveGame::SaveStats,           &SIM_LoadGame::LoadStats},
  {"manifesto_current",   false,    "LoadManifestos",      &SIM_SaveGame::SaveManifesto,       &SIM_LoadGame::LoadManifestos},
  {"fundraising",         false,    "LoadFundraising",     &SIM_SaveGame::SaveFundraising,     &SIM_LoadGame::LoadFundraising},
  {"perceptions",         false,    "LoadPerceptions",     &SIM_SaveGame::SavePerceptions,     &SIM_LoadGame::LoadPerceptions},
};
// clang-format on

}  // namespace

// Callers step through the result by index, from 0 to count - 1, since no blank row marks the end.
// The count is written without a test, so the pointer must not be null. It comes from the array's
// own size, 28 rows at present, and a row added to the table is counted with no other edit.
const SIM_SaveSection* SIM_SaveSections(size_t* count) {
  *count = sizeof(kSections) / sizeof(kSections[0]);
  // The table has static storage, so the pointer stays good for the whole run and must not be
  // freed. Its rows are const and can be read from several threads without a lock.
  return kSections;
}
