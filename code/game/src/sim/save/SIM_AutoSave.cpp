#include "SIM_AutoSave.h"

#include "GDebugEngine.h"
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

// Only a whole file is read back: reading an older one after a failed save
// would silently undo turns.
bool SIM_AutoSaveAndReload() {
  if (!SIM_SaveGame::AutoSave()) return false;
  GetDebug()->DebugOut("Debug::Autosave complete");
  if (SIM_LoadGame::AutoLoad()) GetDebug()->DebugOut("Debug::Autoload complete");
  return true;
}
