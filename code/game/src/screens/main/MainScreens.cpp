#include "MainScreens.h"

#include "GUI_Game.h"
#include "GUI_Host.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_TopStrip.h"
#include "GUI_VoterTypeCluster.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_Presenter.h"

namespace {

// The game flow's hands on the main screen's widgets, its icons and the
// quarterly report; a widget the screen does not know is passed over.
class MainPresenter : public SIM_MainScreenPresenter {
 public:
  void OpenWidget(MAINSCREENWIDGET widget) override {
    switch (widget) {
      case WIDGET_TOPSTRIP:
        GUI_TopStrip::Open();
        break;
      case WIDGET_POLICYGROUPS:
        GUI_PolicyGroupManager::Open();
        break;
      case WIDGET_VOTERTYPECLUSTER:
        GUI_VoterTypeCluster::Open();
        break;
      case WIDGET_ICONCONNECTIONS:
        GUI_GetIconConnectionManager()->Open();
        break;
      default:
        break;
    }
  }

  void CloseWidget(MAINSCREENWIDGET widget) override {
    switch (widget) {
      case WIDGET_TOPSTRIP:
        GUI_TopStrip::Close();
        break;
      case WIDGET_POLICYGROUPS:
        GUI_PolicyGroupManager::Close();
        break;
      case WIDGET_VOTERTYPECLUSTER:
        GUI_VoterTypeCluster::Close();
        break;
      case WIDGET_ICONCONNECTIONS:
        GUI_GetIconConnectionManager()->Close();
        break;
      default:
        break;
    }
  }

  void ClearPolicyGroupIcons() override {
    if (GUI_PolicyGroupManager::PTheWindow) GUI_PolicyGroupManager::PTheWindow->ClearAllIcons();
  }

  int32_t CountMapIcons() const override {
    return static_cast<int32_t>(GUI_GetIconManager()->All.size());
  }

  void RefreshIconTargets() override { GUI_GetIconConnectionManager()->RefreshTargets(); }

  // The quarterly report.
  void OpenQuarterlyReport() override { GUI_NextTurn::Create(); }
  void RefreshQuarterlyReport() override { GUI_NextTurn::Refresh(); }
};

MainPresenter gPresenter;

GUI_GameModeBase* GameMode() { return GUI_GetGame(); }

// The quarterly report, from the control panel's button.
GUI_WindowBase* OpenReport(uintptr_t, int32_t, GUI_WindowBase*) {
  GUI_NextTurn::Create();
  return GUI_NextTurn::PTheWindow;
}

// The statistic and situation windows, from the map's icons, the report,
// the effect rows and the charts' keys.
GUI_WindowBase* OpenStatistic(uintptr_t value, int32_t, GUI_WindowBase*) {
  GUI_SimValueDetails::Create(reinterpret_cast<SIM_SimValue*>(value));
  return GUI_SimValueDetails::PTheWindow;
}

GUI_WindowBase* OpenSituation(uintptr_t value, int32_t, GUI_WindowBase*) {
  GUI_SituationDetails::Create(reinterpret_cast<SIM_Situation*>(value));
  return GUI_SituationDetails::PTheWindow;
}

}  // namespace

// Tests that need only the presenter pass no host.
void RegisterMainScreens(GUI_Host* host) {
  SIM_SetMainScreenPresenter(&gPresenter);
  if (host) host->RegisterMode(SIM_Presenter::GAMEMODE_GAME, GameMode);
  GUI_Host::SetOpener(GUI_Host::OPENER_REPORT, OpenReport);
  GUI_Host::SetOpener(GUI_Host::OPENER_STATISTIC, OpenStatistic);
  GUI_Host::SetOpener(GUI_Host::OPENER_SITUATION, OpenSituation);
  GUI_Host::SetOpener(GUI_Host::OPENER_DETAILS, GUI_Game::OpenDetails);
}

void ReleaseMainScreens() { SIM_SetMainScreenPresenter(nullptr); }
