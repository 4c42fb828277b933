// The saved games' registration: the load-game mode (7), the save-game
// dialog and the saves' presenter (the notice after a load). The shell
// calls both functions through the registration list, ScreenAreas.h.
#pragma once

class GUI_Host;

// Registers the load-game mode and installs the presenter.
void RegisterSavesScreens(GUI_Host* host);
// Lets it go again.
void ReleaseSavesScreens();
