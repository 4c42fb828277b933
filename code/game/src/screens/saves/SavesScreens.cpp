#include "SavesScreens.h"

#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_LoadGame.h"
#include "GUI_Message.h"
#include "SIM_Presenter.h"
#include "SIM_SavesPresenter.h"

namespace {

// The shell keeps accessors to the modes' common base.
GUI_GameModeBase* LoadGameMode() { return GUI_GetLoadGame(); }

class SavesPresenter : public SIM_SavesPresenter {
 public:
  // A message holds only its texts, so the game it tells of may change
  // under it.
  void ShowCampaignLeftOut() override {
    GUI_Message::Create(GTranslation::GetString(GUI_LoadGame::kTitleKey),
                        GTranslation::GetString("LOAD_CAMPAIGN_LEFT_OUT"));
  }
};

SavesPresenter gPresenter;

}  // namespace

void RegisterSavesScreens(GUI_Host* host) {
  SIM_SetSavesPresenter(&gPresenter);
  host->RegisterMode(SIM_Presenter::GAMEMODE_LOADGAME, LoadGameMode);
}

void ReleaseSavesScreens() {
  GUI_ReleaseLoadGame();
  SIM_SetSavesPresenter(nullptr);
}
