#include "SIM_SaveGame.h"

// Games cannot be written yet: nothing is saved, and the caller is told.
bool SIM_SaveGame::AutoSave() { return false; }
