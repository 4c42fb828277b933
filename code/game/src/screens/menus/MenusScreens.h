// The menus area's registration: its game modes, its presenter (what the game
// rules ask of the front end: the loading screen, the start screen of a new
// game and the achievement pop-up) and, later, its openers. The shell calls
// both functions through the registration list, ScreenAreas.h.
#pragma once

class GUI_Host;

// Registers the area's game modes with the host and installs its
// presenter.
void RegisterMenusScreens(GUI_Host* host);
// Uninstalls the presenter and lets the main menu's art and add-on bar go,
// as the shell lets go of its seams.
void ReleaseMenusScreens();
