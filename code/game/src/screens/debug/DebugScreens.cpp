#include "DebugScreens.h"

void RegisterDebugScreens(GUI_Host* /*host*/) {}

void ReleaseDebugScreens() {}
