// The polls area's registration: its entries in the host's table of
// openers (the polls window and the voting intentions). The shell calls
// both functions through the registration list, ScreenAreas.h.
#pragma once

class GUI_Host;

// Installs the area's openers.
void RegisterPollsScreens(GUI_Host* host);
// Takes them out again, as the shell lets go of its seams.
void ReleasePollsScreens();
