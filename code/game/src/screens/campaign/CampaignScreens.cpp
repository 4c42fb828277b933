#include "CampaignScreens.h"

#include "GUI_DonorPortraits.h"
#include "GUI_Elect_ManifestoTab.h"
#include "GUI_Host.h"
#include "GUI_PartyManager.h"
#include "GUI_PledgeDetails.h"
#include "GUI_SpinResultsDialog.h"
#include "GUI_Stumpora.h"
#include "SIM_CampaignPresenter.h"
#include "SIM_Gameplay.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Neuron.h"

namespace {

// The manifesto's mark is kept for the next-turn button, the donors' faces
// come from the add-on's pool and a stunt's result opens its dialog.
class CampaignPresenter : public SIM_CampaignPresenter {
 public:
  void SetManifestoPendingView() override { GUI_Elect_ManifestoTab::BPendingView = true; }
  void ClearManifestoPendingView() override { GUI_Elect_ManifestoTab::BPendingView = false; }
  bool IsManifestoPendingView() const override { return GUI_Elect_ManifestoTab::BPendingView; }
  std::string GetNewDonorPortrait(int32_t gender) override {
    return GUI_GetDonorPortraits()->GetNewDonorPortrait(gender);
  }
  // A stunt just played, inside the launch button's click.
  void ShowSpinResults(SIM_SpinEvent* event, bool worked, float oldValue) override {
    GUI_SpinResultsDialog::Create(event, worked, oldValue);
  }
};

CampaignPresenter gPresenter;

// The campaign dialog at a tab; a tab other than the parties is chosen
// after it opens.
GUI_WindowBase* OpenCampaign(uintptr_t /*value*/, int32_t tab, GUI_WindowBase* /*parent*/) {
  GUI_Stumpora::Create();
  if (tab != GUI_Stumpora::TAB_PARTIES) GUI_Stumpora::SetTab(static_cast<uintptr_t>(tab));
  return GUI_Stumpora::PTheWindow;
}

// The parties button's window: the campaign dialog with the campaign on,
// else the parties dialog.
GUI_WindowBase* OpenParties(uintptr_t /*value*/, int32_t /*tab*/, GUI_WindowBase* /*parent*/) {
  GUI_PartyManager::Create();
  if (SIM_Gameplay::IsCampaignOn()) return GUI_Stumpora::PTheWindow;
  return GUI_PartyManager::PTheWindow;
}

// A pledge's panel in its host window (a policy's slider, a statistic's
// window), which places it; a pledge whose target is gone has none (the
// name is reported once).
GUI_WindowBase* OpenPledge(uintptr_t value, int32_t /*tab*/, GUI_WindowBase* parent) {
  auto* pledge = reinterpret_cast<SIM_ManifestoPledge*>(value);
  if (!pledge || !parent || !SIM_Neuron::GetNeuronFromName(pledge->GetTarget())) return nullptr;
  auto* panel = new GUI_PledgeDetails(pledge);
  parent->AddChild(panel);
  panel->Initialise();
  return panel;
}

}  // namespace

// The area has no game mode of its own.
void RegisterCampaignScreens(GUI_Host* /*host*/) {
  SIM_SetCampaignPresenter(&gPresenter);
  GUI_Host::SetOpener(GUI_Host::OPENER_CAMPAIGN, OpenCampaign);
  GUI_Host::SetOpener(GUI_Host::OPENER_PARTIES, OpenParties);
  GUI_Host::SetOpener(GUI_Host::OPENER_PLEDGE, OpenPledge);
}

void ReleaseCampaignScreens() {
  GUI_Host::SetOpener(GUI_Host::OPENER_PARTIES, nullptr);
  GUI_Host::SetOpener(GUI_Host::OPENER_CAMPAIGN, nullptr);
  GUI_Host::SetOpener(GUI_Host::OPENER_PLEDGE, nullptr);
  SIM_SetCampaignPresenter(nullptr);
}
