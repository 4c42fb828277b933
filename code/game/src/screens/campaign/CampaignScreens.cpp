#include "CampaignScreens.h"

#include "SIM_CampaignPresenter.h"

namespace {

// Until the area's screens are built it answers as the silent presenter
// does.
class CampaignPresenter : public SIM_CampaignPresenter {};

CampaignPresenter gPresenter;

}  // namespace

// No mode of the area is built yet.
void RegisterCampaignScreens(GUI_Host* /*host*/) { SIM_SetCampaignPresenter(&gPresenter); }

void ReleaseCampaignScreens() { SIM_SetCampaignPresenter(nullptr); }
