#include "SavesScreens.h"

void RegisterSavesScreens(GUI_Host* /*host*/) {}

void ReleaseSavesScreens() {}
