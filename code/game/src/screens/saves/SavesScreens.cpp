#include "SavesScreens.h"

#include "GUI_Host.h"
#include "GUI_LoadGame.h"
#include "SIM_Presenter.h"

namespace {

// The shell keeps accessors to the modes' common base.
GUI_GameModeBase* LoadGameMode() { return GUI_GetLoadGame(); }

}  // namespace

void RegisterSavesScreens(GUI_Host* host) {
  host->RegisterMode(SIM_Presenter::GAMEMODE_LOADGAME, LoadGameMode);
}

void ReleaseSavesScreens() { GUI_ReleaseLoadGame(); }
