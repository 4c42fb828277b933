#include "CampaignScreens.h"

#include "GUI_DonorPortraits.h"
#include "GUI_Elect_ManifestoTab.h"
#include "SIM_CampaignPresenter.h"

namespace {

// The manifesto's mark is kept for the next-turn button and the donors' faces
// come from the add-on's pool; what is not built yet is answered as the
// silent presenter does.
class CampaignPresenter : public SIM_CampaignPresenter {
 public:
  void SetManifestoPendingView() override { GUI_Elect_ManifestoTab::BPendingView = true; }
  std::string GetNewDonorPortrait(int32_t gender) override {
    return GUI_GetDonorPortraits()->GetNewDonorPortrait(gender);
  }
};

CampaignPresenter gPresenter;

}  // namespace

// No mode of the area is built yet.
void RegisterCampaignScreens(GUI_Host* /*host*/) { SIM_SetCampaignPresenter(&gPresenter); }

void ReleaseCampaignScreens() { SIM_SetCampaignPresenter(nullptr); }
