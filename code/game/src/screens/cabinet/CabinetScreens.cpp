#include "CabinetScreens.h"

#include "GUI_Cabinet.h"
#include "GUI_Host.h"
#include "GUI_Minister.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_MinisterWarning.h"
#include "GUI_RendererLockCheck.h"
#include "SIM_CabinetPresenter.h"

namespace {

class CabinetPresenter : public SIM_CabinetPresenter {
 public:
  // The jobs compose the faces on the worker, under the renderer lock; the
  // main thread may compose one without. A portrait window of its own,
  // gone at once, makes and caches the face; a face cached already is only
  // bound.
  void ComposePortrait(SIM_MinisterPortrait* portrait) override {
    GUI_ExpectRendererLockOffMainThread(__FILE__, __LINE__);
    GUI_MinisterPortrait composer;
    composer.SetMinister(portrait);
  }
};

CabinetPresenter gPresenter;

// The cabinet window, replacing an open one.
GUI_WindowBase* OpenCabinet(uintptr_t /*value*/, int32_t /*tab*/, GUI_WindowBase* /*parent*/) {
  GUI_Cabinet::Create();
  return GUI_Cabinet::PTheWindow;
}

// The value is the minister; none opens nothing.
GUI_WindowBase* OpenMinisterWarning(uintptr_t value, int32_t /*tab*/, GUI_WindowBase* /*parent*/) {
  GUI_MinisterWarning::Create(reinterpret_cast<SIM_Minister*>(value));
  return GUI_MinisterWarning::PTheWindow;
}

// A widget for the minister (0: the empty post) as the parent's child; the
// parent places it.
GUI_WindowBase* OpenMinisterWidget(uintptr_t value, int32_t /*tab*/, GUI_WindowBase* parent) {
  if (!parent) return nullptr;
  auto* widget = new GUI_Minister(reinterpret_cast<SIM_Minister*>(value));
  parent->AddChild(widget);
  return widget;
}

}  // namespace

// The area has no game mode of its own; the table of openers is the
// process's, so its entries need no host.
void RegisterCabinetScreens(GUI_Host* /*host*/) {
  SIM_SetCabinetPresenter(&gPresenter);
  GUI_Host::SetOpener(GUI_Host::OPENER_CABINET, OpenCabinet);
  GUI_Host::SetOpener(GUI_Host::OPENER_MINISTERWARNING, OpenMinisterWarning);
  GUI_Host::SetOpener(GUI_Host::OPENER_MINISTERWIDGET, OpenMinisterWidget);
}

void ReleaseCabinetScreens() {
  GUI_Host::SetOpener(GUI_Host::OPENER_CABINET, nullptr);
  GUI_Host::SetOpener(GUI_Host::OPENER_MINISTERWIDGET, nullptr);
  GUI_Host::SetOpener(GUI_Host::OPENER_MINISTERWARNING, nullptr);
  SIM_SetCabinetPresenter(nullptr);
}

void RestoreCabinetScreens() { GUI_MinisterPortrait::RestoreAll(); }
