#include "PollsScreens.h"

#include "GUI_Host.h"

// The table is the process's, so the entries need no host.
void RegisterPollsScreens(GUI_Host* /*host*/) {
  // The polls window.

  // The voting intentions.
}

void ReleasePollsScreens() {
  // The polls window.

  // The voting intentions.
}
