#include "ModsScreens.h"

void RegisterModsScreens(GUI_Host* /*host*/) {}

void ReleaseModsScreens() {}
