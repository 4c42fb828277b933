#include "CampaignScreens.h"

#include "GUI_Elect_ManifestoTab.h"
#include "SIM_CampaignPresenter.h"

namespace {

// The manifesto's mark is kept for the next-turn button; what is not built
// yet is answered as the silent presenter does.
class CampaignPresenter : public SIM_CampaignPresenter {
 public:
  void SetManifestoPendingView() override { GUI_Elect_ManifestoTab::BPendingView = true; }
};

CampaignPresenter gPresenter;

}  // namespace

// No mode of the area is built yet.
void RegisterCampaignScreens(GUI_Host* /*host*/) { SIM_SetCampaignPresenter(&gPresenter); }

void ReleaseCampaignScreens() { SIM_SetCampaignPresenter(nullptr); }
