#include "MainScreens.h"

#include "GUI_VoterTypeCluster.h"
#include "SIM_MainScreenPresenter.h"

namespace {

// The widgets of the map the area has built; the others answer as the
// silent presenter does.
class MainPresenter : public SIM_MainScreenPresenter {
 public:
  void OpenWidget(MAINSCREENWIDGET widget) override {
    switch (widget) {
      case WIDGET_VOTERTYPECLUSTER:
        GUI_VoterTypeCluster::Open();
        break;
      default:
        break;
    }
  }
  void CloseWidget(MAINSCREENWIDGET widget) override {
    switch (widget) {
      case WIDGET_VOTERTYPECLUSTER:
        GUI_VoterTypeCluster::Close();
        break;
      default:
        break;
    }
  }
};

MainPresenter gPresenter;

}  // namespace

// No mode of the area is built yet.
void RegisterMainScreens(GUI_Host* /*host*/) { SIM_SetMainScreenPresenter(&gPresenter); }

void ReleaseMainScreens() { SIM_SetMainScreenPresenter(nullptr); }
