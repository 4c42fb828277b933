#include "PoliciesScreens.h"

#include "GUI_Host.h"
#include "GUI_PolicyDetails.h"

namespace {

// Tab 1 is a policy introduced a moment ago. A null policy opens nothing.
GUI_WindowBase* OpenPolicy(uintptr_t value, int32_t tab, GUI_WindowBase* /*parent*/) {
  SIM_Policy* policy = reinterpret_cast<SIM_Policy*>(value);
  if (!policy) return nullptr;
  GUI_PolicyDetails::Create(policy, tab == 1);
  return GUI_PolicyDetails::PTheWindow;
}

}  // namespace

// The table is the process's, so the entries need no host.
void RegisterPoliciesScreens(GUI_Host* /*host*/) {
  GUI_Host::SetOpener(GUI_Host::OPENER_POLICY, OpenPolicy);
}

void ReleasePoliciesScreens() { GUI_Host::SetOpener(GUI_Host::OPENER_POLICY, nullptr); }
