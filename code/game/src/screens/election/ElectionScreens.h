// The election area's registration: its game modes, its presenter (what the
// game rules ask of the election night) and, later, its openers. The shell
// calls both functions through the registration list, ScreenAreas.h.
#pragma once

class GUI_Host;

// Registers the area's game modes with the host and installs its
// presenter.
void RegisterElectionScreens(GUI_Host* host);
// Uninstalls the presenter, as the shell lets go of its seams.
void ReleaseElectionScreens();
