#include "SIM_Presenter.h"

#include <atomic>

namespace {
SIM_Presenter gSilent;
std::atomic<SIM_Presenter*> gInstalled{nullptr};
}  // namespace

SIM_Presenter* SIM_GetPresenter() {
  SIM_Presenter* presenter = gInstalled.load(std::memory_order_acquire);
  return presenter ? presenter : &gSilent;
}

void SIM_SetPresenter(SIM_Presenter* presenter) {
  gInstalled.store(presenter, std::memory_order_release);
}
