#include "TutorialScreens.h"

#include "SIM_TutorialPresenter.h"

namespace {

// Until the area's screens are built it answers as the silent presenter
// does.
class TutorialPresenter : public SIM_TutorialPresenter {};

TutorialPresenter gPresenter;

}  // namespace

// No mode of the area is built yet.
void RegisterTutorialScreens(GUI_Host* /*host*/) { SIM_SetTutorialPresenter(&gPresenter); }

void ReleaseTutorialScreens() { SIM_SetTutorialPresenter(nullptr); }
