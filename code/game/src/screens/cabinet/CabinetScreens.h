// The cabinet area's registration: its game modes, its presenter (what the game
// rules ask of the cabinet: the ministers' faces) and its openers (a
// minister's warning and widget). The shell calls these functions through
// the registration list, ScreenAreas.h.
#pragma once

class GUI_Host;

// Registers the area's game modes with the host and installs its
// presenter and openers.
void RegisterCabinetScreens(GUI_Host* host);
// Uninstalls them, as the shell lets go of its seams.
void ReleaseCabinetScreens();
// After the graphics device was made anew and the ministers' cached faces
// were let go: every face on screen is composed again. Under the renderer
// lock.
void RestoreCabinetScreens();
