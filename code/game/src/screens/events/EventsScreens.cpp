#include "EventsScreens.h"

#include "GUI_AttackDialog.h"
#include "GUI_Dilemma.h"
#include "GUI_Event.h"
#include "GUI_GameOver.h"
#include "GUI_Host.h"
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

// A null dilemma opens nothing.
GUI_WindowBase* OpenDilemma(uintptr_t value, int32_t /*tab*/, GUI_WindowBase* /*parent*/) {
  SIM_Dilemma* dilemma = reinterpret_cast<SIM_Dilemma*>(value);
  if (!dilemma) return nullptr;
  GUI_Dilemma::Create(dilemma);
  return GUI_Dilemma::PTheWindow;
}

// A null event opens nothing.
GUI_WindowBase* OpenEvent(uintptr_t value, int32_t /*tab*/, GUI_WindowBase* /*parent*/) {
  GUI_Event::Create(reinterpret_cast<SIM_Event*>(value));
  return GUI_Event::PTheWindow;
}

}  // namespace

// The area has no game mode of its own; the table of openers is the
// process's, so its entries need no host.
void RegisterEventsScreens(GUI_Host* /*host*/) {
  SIM_SetEventsPresenter(&gPresenter);
  GUI_Host::SetOpener(GUI_Host::OPENER_DILEMMA, OpenDilemma);
  GUI_Host::SetOpener(GUI_Host::OPENER_EVENT, OpenEvent);
}

void ReleaseEventsScreens() {
  GUI_Host::SetOpener(GUI_Host::OPENER_EVENT, nullptr);
  GUI_Host::SetOpener(GUI_Host::OPENER_DILEMMA, nullptr);
  SIM_SetEventsPresenter(nullptr);
}
