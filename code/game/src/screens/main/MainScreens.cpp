#include "MainScreens.h"

#include "SIM_MainScreenPresenter.h"

namespace {

// Until the area's screens are built it answers as the silent presenter
// does.
class MainPresenter : public SIM_MainScreenPresenter {};

MainPresenter gPresenter;

}  // namespace

// No mode of the area is built yet.
void RegisterMainScreens(GUI_Host* /*host*/) { SIM_SetMainScreenPresenter(&gPresenter); }

void ReleaseMainScreens() { SIM_SetMainScreenPresenter(nullptr); }
