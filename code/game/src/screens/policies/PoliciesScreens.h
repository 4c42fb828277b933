// The policies area's registration: the windows of one policy, opened through
// the host's opener table. The shell calls both functions through the
// registration list, ScreenAreas.h.
#pragma once

class GUI_Host;

// Installs the area's opener entries (the policy window).
void RegisterPoliciesScreens(GUI_Host* host);
// Empties them again, as the shell lets go of its seams.
void ReleasePoliciesScreens();
