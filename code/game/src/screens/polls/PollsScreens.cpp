#include "PollsScreens.h"

#include "GUI_Host.h"
#include "GUI_Polls.h"
#include "GUI_VotingIntentions.h"

namespace {

// The polls window on the tab asked for (tab 0 for anything past the last).
GUI_WindowBase* OpenPolls(uintptr_t /*value*/, int32_t tab, GUI_WindowBase* /*parent*/) {
  GUI_Polls::Create();
  GUI_Polls::ClickTab(tab >= 0 ? static_cast<uintptr_t>(tab) : 0);
  return GUI_Polls::PTheWindow;
}

}  // namespace

// The table is the process's, so the entries need no host.
void RegisterPollsScreens(GUI_Host* /*host*/) {
  // The polls window.
  GUI_Host::SetOpener(GUI_Host::OPENER_POLLS, OpenPolls);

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
  GUI_Host::SetOpener(GUI_Host::OPENER_POLLS, nullptr);

  // The voting intentions.
  GUI_Host::SetOpener(GUI_Host::OPENER_VOTINGINTENTIONS, nullptr);
}
