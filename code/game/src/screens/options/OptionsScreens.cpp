#include "OptionsScreens.h"

#include "GUI_FrontEndModes.h"
#include "GUI_Host.h"
#include "GUI_InGameOptions.h"
#include "GUI_OptionsDialog.h"
#include "SIM_Presenter.h"

namespace {

// The options mode builds the dialog as it becomes current and after every
// resize; wherever it was opened from, its cross returns to the main menu.
void OpenOptionsDialog(int32_t /*origin*/) { GUI_OptionsDialog::Create(); }

// Escape on the map and the control panel's options button: a fresh
// dialog each time.
GUI_WindowBase* OpenInGameOptions(uintptr_t /*value*/, int32_t /*tab*/,
                                  GUI_WindowBase* /*parent*/) {
  GUI_InGameOptions::Create();
  return GUI_InGameOptions::PTheWindow;
}

}  // namespace

void RegisterOptionsScreens(GUI_Host* /*host*/) {
  GUI_SetHostedWindow(SIM_Presenter::GAMEMODE_OPTIONS, OpenOptionsDialog, GUI_OptionsDialog::Close);
  GUI_Host::SetOpener(GUI_Host::OPENER_INGAMEOPTIONS, OpenInGameOptions);
}

void ReleaseOptionsScreens() {
  GUI_SetHostedWindow(SIM_Presenter::GAMEMODE_OPTIONS, nullptr, nullptr);
  GUI_Host::SetOpener(GUI_Host::OPENER_INGAMEOPTIONS, nullptr);
}
