#include "VotersScreens.h"

#include "GUI_Host.h"
#include "GUI_Intel.h"

// The table is the process's, so the entries need no host.
void RegisterVotersScreens(GUI_Host* /*host*/) {
  // The voter-group window.

  // The intelligence window. It takes no value: it reports on every group.
  GUI_Host::SetOpener(GUI_Host::OPENER_INTELLIGENCE,
                      [](uintptr_t, int32_t, GUI_WindowBase*) -> GUI_WindowBase* {
                        GUI_Intel::Create();
                        return GUI_Intel::PTheWindow;
                      });
}

void ReleaseVotersScreens() {
  // The voter-group window.

  // The intelligence window.
  GUI_Host::SetOpener(GUI_Host::OPENER_INTELLIGENCE, nullptr);
}
