// The events area's registration: its game modes, its presenter (what the game
// rules ask of the windows that break into a turn: the attack report and the
// game over) and its entries of the opener table (the dilemma dialog). The shell calls both
// functions through the registration list, ScreenAreas.h.
#pragma once

class GUI_Host;

// Registers the area's game modes with the host and installs its
// presenter and its opener entries.
void RegisterEventsScreens(GUI_Host* host);
// Uninstalls the presenter and empties the entries, as the shell lets go
// of its seams.
void ReleaseEventsScreens();
