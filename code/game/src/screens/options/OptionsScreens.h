// The options area's registration: the settings screens' game modes and
// hosted windows. Today the area holds only the slider the settings
// screens share; the options dialogs come later. The shell calls both
// functions through the registration list, ScreenAreas.h.
#pragma once

class GUI_Host;

// Registers the area's game modes and installs its hosted windows.
void RegisterOptionsScreens(GUI_Host* host);
// Lets go of what the registration installed.
void ReleaseOptionsScreens();
