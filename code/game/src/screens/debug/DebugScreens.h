// The debug area's registration: the developers' lists of grudges and of
// neurons. Nothing in the game opens them; the release closes any a
// developer left open. The shell calls both functions through the
// registration list, ScreenAreas.h.
#pragma once

class GUI_Host;

void RegisterDebugScreens(GUI_Host* host);
void ReleaseDebugScreens();
