// The tutorial area's registration: its game modes, its presenter (what the
// game rules ask of the tutorial and its spotlight) and, later, its openers.
// The shell calls both functions through the registration list, ScreenAreas.h.
#pragma once

class GUI_Host;

// Registers the area's game modes with the host and installs its
// presenter.
void RegisterTutorialScreens(GUI_Host* host);
// Uninstalls the presenter, as the shell lets go of its seams.
void ReleaseTutorialScreens();
