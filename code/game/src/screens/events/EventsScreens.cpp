#include "EventsScreens.h"

#include "GUI_AttackDialog.h"
#include "GUI_GameOver.h"
#include "GUI_RendererLockCheck.h"
#include "SIM_EventsPresenter.h"

namespace {

class EventsPresenter : public SIM_EventsPresenter {
 public:
  // The turn's completion asks it on the main thread, after the worker
  // made the window.
  bool IsGameOverOpen() const override { return GUI_GameOver::PTheWindow != nullptr; }
  // Both are made on the worker during a turn, so their callers hold the
  // renderer lock on every thread.
  void ShowGameOver(SIM_Attack* attack) override {
    GUI_ExpectRendererLock(__FILE__, __LINE__);
    GUI_GameOver::Create(attack);
  }
  void ShowAttackReport(SIM_Attack* attack) override {
    GUI_ExpectRendererLock(__FILE__, __LINE__);
    GUI_AttackDialog::Create(attack);
  }
};

EventsPresenter gPresenter;

}  // namespace

// No mode of the area is built yet.
void RegisterEventsScreens(GUI_Host* /*host*/) { SIM_SetEventsPresenter(&gPresenter); }

void ReleaseEventsScreens() { SIM_SetEventsPresenter(nullptr); }
