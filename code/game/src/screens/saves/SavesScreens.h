// The saved games' registration: the load-game mode (7) and the save-game
// dialog. The shell calls both functions through the registration list,
// ScreenAreas.h.
#pragma once

class GUI_Host;

// Registers the load-game mode.
void RegisterSavesScreens(GUI_Host* host);
// Lets it go again.
void ReleaseSavesScreens();
