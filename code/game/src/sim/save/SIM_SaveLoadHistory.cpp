// The sections of the game's history: dilemmas, grudges, events, issues, the change log, the
// compass track and the player's statistics. Each section stands as its opening and closing lines
// until its records are written.
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

void SIM_SaveGame::SaveDilemmas() { SaveEmptySection("dilemmas"); }
void SIM_LoadGame::LoadDilemmas() { LoadEmptySection("dilemmas", false); }

void SIM_SaveGame::SaveGrudges() { SaveEmptySection("grudges"); }
void SIM_LoadGame::LoadGrudges() { LoadEmptySection("grudges", false); }

void SIM_SaveGame::SaveEvents() { SaveEmptySection("events"); }
void SIM_LoadGame::LoadEvents() { LoadEmptySection("events", false); }

void SIM_SaveGame::SaveIssues() { SaveEmptySection("issues"); }
void SIM_LoadGame::LoadIssues() { LoadEmptySection("issues", false); }

void SIM_SaveGame::SaveChangelog() { SaveEmptySection("changelog"); }
void SIM_LoadGame::LoadChangelog() { LoadEmptySection("changelog", false); }

void SIM_SaveGame::SaveCompassProgress() { SaveEmptySection("compass_progress"); }
void SIM_LoadGame::LoadCompassProgress() { LoadEmptySection("compass_progress", true); }

void SIM_SaveGame::SaveStats() { SaveEmptySection("stats"); }
void SIM_LoadGame::LoadStats() { LoadEmptySection("stats", true); }
