#include "ModsScreens.h"

#include "GUI_FrontEndModes.h"
#include "GUI_ModsDialog.h"
#include "SIM_Presenter.h"

namespace {

// The dialog is only ever opened as its mode's window; its cross returns
// to the main menu.
void OpenModsDialog(int32_t /*origin*/) { GUI_ModsDialog::Create(); }
void CloseModsDialog() { GUI_ModsDialog::Close(); }

}  // namespace

void RegisterModsScreens(GUI_Host* /*host*/) {
  GUI_SetHostedWindow(SIM_Presenter::GAMEMODE_MODS, OpenModsDialog, CloseModsDialog);
}

void ReleaseModsScreens() {
  GUI_SetHostedWindow(SIM_Presenter::GAMEMODE_MODS, nullptr, nullptr);
  GUI_ModsDialog::Close();
}
