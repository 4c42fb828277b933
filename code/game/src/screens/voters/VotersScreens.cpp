#include "VotersScreens.h"

#include "GUI_Host.h"
#include "GUI_Intel.h"
#include "GUI_VoterDetails.h"

namespace {

// Tab 1 opens the summary on the group's membership. A null group opens
// nothing.
GUI_WindowBase* OpenVoterGroup(uintptr_t value, int32_t tab, GUI_WindowBase* /*parent*/) {
  SIM_VoterType* group = reinterpret_cast<SIM_VoterType*>(value);
  if (!group) return nullptr;
  GUI_VoterDetails::Create(group);
  if (tab == GUI_VoterDetailsSummary::TAB_MEMBERSHIP && GUI_VoterDetailsSummary::PTheWindow)
    GUI_VoterDetailsSummary::PTheWindow->SetTab(GUI_VoterDetailsSummary::TAB_MEMBERSHIP);
  return GUI_VoterDetails::PTheWindow;
}

}  // namespace

// The table is the process's, so the entries need no host.
void RegisterVotersScreens(GUI_Host* /*host*/) {
  // The voter-group window.
  GUI_Host::SetOpener(GUI_Host::OPENER_VOTERGROUP, OpenVoterGroup);

  // The intelligence window. It takes no value: it reports on every group.
  GUI_Host::SetOpener(GUI_Host::OPENER_INTELLIGENCE,
                      [](uintptr_t, int32_t, GUI_WindowBase*) -> GUI_WindowBase* {
                        GUI_Intel::Create();
                        return GUI_Intel::PTheWindow;
                      });
}

void ReleaseVotersScreens() {
  // The voter-group window.
  GUI_Host::SetOpener(GUI_Host::OPENER_VOTERGROUP, nullptr);

  // The intelligence window.
  GUI_Host::SetOpener(GUI_Host::OPENER_INTELLIGENCE, nullptr);
}
