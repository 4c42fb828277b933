// Every presenter's accessor pair: the shell's and each screen area's.
#include "SIM_Presenter.h"

#include <atomic>

#include "SIM_CabinetPresenter.h"
#include "SIM_CampaignPresenter.h"
#include "SIM_ElectionPresenter.h"
#include "SIM_EventsPresenter.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_MenusPresenter.h"
#include "SIM_SavesPresenter.h"
#include "SIM_TutorialPresenter.h"

namespace {

// One installed presenter of an interface, or its silent default. The
// worker asks while the main thread may install or uninstall, so the
// pointer is atomic.
template <class Presenter>
class Slot {
 public:
  // Reads the pointer once into a local, so the null test and the returned value agree even when
  // another thread calls Set(nullptr) between them. The acquire pairs with the release in Set: a
  // thread that sees a new presenter also sees everything written to it before it was installed.
  static Presenter* Get() {
    Presenter* installed = installed_.load(std::memory_order_acquire);
    return installed ? installed : Silent();
  }
  // Swaps the pointer only and does not wait for callers that already fetched the old one, so a
  // presenter must outlive any call still running on it.
  static void Set(Presenter* presenter) { installed_.store(presenter, std::memory_order_release); }

 private:
  static Presenter* Silent() {
    // Built on the first request with nothing installed; the language makes that initialisation
    // safe between threads. It needs an interface that can be created as it stands, so a pure
    // virtual method in one would stop this compiling.
    static Presenter silent;
    return &silent;
  }
  // One pointer per interface type, null before any constructor of a global runs.
  static inline std::atomic<Presenter*> installed_{nullptr};
};

}  // namespace

// The result is never null, so callers need no check.
SIM_Presenter* SIM_GetPresenter() { return Slot<SIM_Presenter>::Get(); }
void SIM_SetPresenter(SIM_Presenter* presenter) { Slot<SIM_Presenter>::Set(presenter); }

SIM_MenusPresenter* SIM_GetMenusPresenter() { return Slot<SIM_MenusPresenter>::Get(); }
void SIM_SetMenusPresenter(SIM_MenusPresenter* presenter) {
  Slot<SIM_MenusPresenter>::Set(presenter);
}

SIM_MainScreenPresenter* SIM_GetMainScreenPresenter() {
  return Slot<SIM_MainScreenPresenter>::Get();
}
void SIM_SetMainScreenPresenter(SIM_MainScreenPresenter* presenter) {
  Slot<SIM_MainScreenPresenter>::Set(presenter);
}

SIM_ElectionPresenter* SIM_GetElectionPresenter() { return Slot<SIM_ElectionPresenter>::Get(); }
void SIM_SetElectionPresenter(SIM_ElectionPresenter* presenter) {
  Slot<SIM_ElectionPresenter>::Set(presenter);
}

SIM_EventsPresenter* SIM_GetEventsPresenter() { return Slot<SIM_EventsPresenter>::Get(); }
void SIM_SetEventsPresenter(SIM_EventsPresenter* presenter) {
  Slot<SIM_EventsPresenter>::Set(presenter);
}

SIM_TutorialPresenter* SIM_GetTutorialPresenter() { return Slot<SIM_TutorialPresenter>::Get(); }
void SIM_SetTutorialPresenter(SIM_TutorialPresenter* presenter) {
  Slot<SIM_TutorialPresenter>::Set(presenter);
}

SIM_CabinetPresenter* SIM_GetCabinetPresenter() { return Slot<SIM_CabinetPresenter>::Get(); }
void SIM_SetCabinetPresenter(SIM_CabinetPresenter* presenter) {
  Slot<SIM_CabinetPresenter>::Set(presenter);
}

SIM_CampaignPresenter* SIM_GetCampaignPresenter() { return Slot<SIM_CampaignPresenter>::Get(); }
void SIM_SetCampaignPresenter(SIM_CampaignPresenter* presenter) {
  Slot<SIM_CampaignPresenter>::Set(presenter);
}

// Each pair names its own Slot, so installing here leaves the other interfaces as they were.
SIM_SavesPresenter* SIM_GetSavesPresenter() { return Slot<SIM_SavesPresenter>::Get(); }
void SIM_SetSavesPresenter(SIM_SavesPresenter* presenter) {
  Slot<SIM_SavesPresenter>::Set(presenter);
}
