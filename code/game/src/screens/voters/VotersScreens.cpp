#include "VotersScreens.h"

#include "GUI_Host.h"

// The table is the process's, so the entries need no host.
void RegisterVotersScreens(GUI_Host* /*host*/) {
  // The voter-group window.

  // The intelligence window.
}

void ReleaseVotersScreens() {
  // The voter-group window.

  // The intelligence window.
}
