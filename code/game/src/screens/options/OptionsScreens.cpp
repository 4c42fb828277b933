#include "OptionsScreens.h"

#include "GUI_FrontEndModes.h"
#include "GUI_OptionsDialog.h"
#include "SIM_Presenter.h"

namespace {

// The options mode builds the dialog as it becomes current and after every
// resize; wherever it was opened from, its cross returns to the main menu.
void OpenOptionsDialog(int32_t /*origin*/) { GUI_OptionsDialog::Create(); }

}  // namespace

void RegisterOptionsScreens(GUI_Host* /*host*/) {
  GUI_SetHostedWindow(SIM_Presenter::GAMEMODE_OPTIONS, OpenOptionsDialog, GUI_OptionsDialog::Close);
}

void ReleaseOptionsScreens() {
  GUI_SetHostedWindow(SIM_Presenter::GAMEMODE_OPTIONS, nullptr, nullptr);
}
