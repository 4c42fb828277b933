#include "PollsScreens.h"

#include "GUI_Host.h"
#include "GUI_VotingIntentions.h"

// The table is the process's, so the entries need no host.
void RegisterPollsScreens(GUI_Host* /*host*/) {
  // The polls window.

  // The voting intentions. It takes no value and starts no transition: the
  // quarterly report starts one before it asks.
  GUI_Host::SetOpener(GUI_Host::OPENER_VOTINGINTENTIONS,
                      [](uintptr_t, int32_t, GUI_WindowBase*) -> GUI_WindowBase* {
                        GUI_VotingIntentions::Create();
                        return GUI_VotingIntentions::PTheWindow;
                      });
}

void ReleasePollsScreens() {
  // The polls window.

  // The voting intentions.
  GUI_Host::SetOpener(GUI_Host::OPENER_VOTINGINTENTIONS, nullptr);
}
