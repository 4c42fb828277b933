// The mods area's registration: the mods dialog the mods mode (9) hosts.
// The shell calls both functions through the registration list,
// ScreenAreas.h.
#pragma once

class GUI_Host;

// Installs the mods mode's opener and closer of the mods dialog.
void RegisterModsScreens(GUI_Host* host);
// Empties them again.
void ReleaseModsScreens();
