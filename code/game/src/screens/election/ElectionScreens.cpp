#include "ElectionScreens.h"

#include "GUI_RendererLockCheck.h"
#include "SIM_ElectionPresenter.h"

namespace {

// Until the area's screens are built it answers as the silent presenter
// does, after checking the promises its callers make.
class ElectionPresenter : public SIM_ElectionPresenter {
 public:
  // A load opens it on the worker, under the renderer lock; the main thread
  // may open it without.
  void OpenElectionResults() override { GUI_ExpectRendererLockOffMainThread(__FILE__, __LINE__); }
};

ElectionPresenter gPresenter;

}  // namespace

// No mode of the area is built yet.
void RegisterElectionScreens(GUI_Host* /*host*/) { SIM_SetElectionPresenter(&gPresenter); }

void ReleaseElectionScreens() { SIM_SetElectionPresenter(nullptr); }
