#include "ElectionScreens.h"

#include "GUI_ElectionResults.h"
#include "GUI_RendererLockCheck.h"
#include "SIM_ElectionPresenter.h"

namespace {

class ElectionPresenter : public SIM_ElectionPresenter {
 public:
  // A load opens it on the worker, under the renderer lock; the main thread
  // may open it without.
  void OpenElectionResults() override {
    GUI_ExpectRendererLockOffMainThread(__FILE__, __LINE__);
    GUI_ElectionResults::Create();
  }
  void CloseElectionResults() override { GUI_ElectionResults::Close(0); }
};

ElectionPresenter gPresenter;

}  // namespace

// The area has no game mode of its own: election night is a window over
// the main screen.
void RegisterElectionScreens(GUI_Host* /*host*/) { SIM_SetElectionPresenter(&gPresenter); }

void ReleaseElectionScreens() { SIM_SetElectionPresenter(nullptr); }
