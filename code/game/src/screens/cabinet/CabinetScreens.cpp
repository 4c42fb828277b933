#include "CabinetScreens.h"

#include "GUI_Cabinet.h"
#include "GUI_Host.h"
#include "GUI_RendererLockCheck.h"
#include "SIM_CabinetPresenter.h"

namespace {

// Until the area's screens are built it answers as the silent presenter
// does, after checking the promises its callers make.
class CabinetPresenter : public SIM_CabinetPresenter {
 public:
  // The jobs compose the faces on the worker, under the renderer lock; the
  // main thread may compose one without.
  void ComposePortrait(SIM_MinisterPortrait* /*portrait*/) override {
    GUI_ExpectRendererLockOffMainThread(__FILE__, __LINE__);
  }
};

CabinetPresenter gPresenter;

// The cabinet window, replacing an open one.
GUI_WindowBase* OpenCabinet(uintptr_t /*value*/, int32_t /*tab*/, GUI_WindowBase* /*parent*/) {
  GUI_Cabinet::Create();
  return GUI_Cabinet::PTheWindow;
}

}  // namespace

// No mode of the area is built yet.
void RegisterCabinetScreens(GUI_Host* /*host*/) {
  SIM_SetCabinetPresenter(&gPresenter);
  GUI_Host::SetOpener(GUI_Host::OPENER_CABINET, OpenCabinet);
}

void ReleaseCabinetScreens() {
  GUI_Host::SetOpener(GUI_Host::OPENER_CABINET, nullptr);
  SIM_SetCabinetPresenter(nullptr);
}
