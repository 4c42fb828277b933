// The options area's registration: the options dialog, the window the
// options mode hosts, the in-game options of the opener table, and the
// slider the settings screens share. The shell
// calls both functions through the registration list, ScreenAreas.h.
#pragma once

class GUI_Host;

// Installs the options mode's opener and closer of the options dialog, and
// the opener table's in-game options entry.
void RegisterOptionsScreens(GUI_Host* host);
// Empties them again.
void ReleaseOptionsScreens();
