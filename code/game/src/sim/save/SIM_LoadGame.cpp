#include "SIM_LoadGame.h"

#include "app_assert.h"

// Games cannot be read yet: no save is ever found, and the game in memory
// stays.
bool SIM_LoadGame::AutoLoad() {
  TalmericError("Failed to open save game", __FILE__, __LINE__);
  return false;
}
