#include "EventsScreens.h"

#include "GUI_RendererLockCheck.h"
#include "SIM_EventsPresenter.h"

namespace {

// Until the area's screens are built it answers as the silent presenter
// does, after checking the promises its callers make.
class EventsPresenter : public SIM_EventsPresenter {
 public:
  // Both are made on the worker during a turn, so their callers hold the
  // renderer lock on every thread.
  void ShowGameOver(SIM_Attack* /*attack*/) override { GUI_ExpectRendererLock(__FILE__, __LINE__); }
  void ShowAttackReport(SIM_Attack* /*attack*/) override {
    GUI_ExpectRendererLock(__FILE__, __LINE__);
  }
};

EventsPresenter gPresenter;

}  // namespace

// No mode of the area is built yet.
void RegisterEventsScreens(GUI_Host* /*host*/) { SIM_SetEventsPresenter(&gPresenter); }

void ReleaseEventsScreens() { SIM_SetEventsPresenter(nullptr); }
