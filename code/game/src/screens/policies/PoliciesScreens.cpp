#include "PoliciesScreens.h"

#include "GUI_EffectStrip.h"
#include "GUI_Host.h"
#include "GUI_NewPolicies.h"
#include "GUI_PolicyDetails.h"

namespace {

// Tab 1 is a policy introduced a moment ago. A null policy opens nothing.
GUI_WindowBase* OpenPolicy(uintptr_t value, int32_t tab, GUI_WindowBase* /*parent*/) {
  SIM_Policy* policy = reinterpret_cast<SIM_Policy*>(value);
  if (!policy) return nullptr;
  GUI_PolicyDetails::Create(policy, tab == 1);
  return GUI_PolicyDetails::PTheWindow;
}

// The screen opens on the group asked for, or on the first with none. The
// caller that must show one policy sets it on the screen returned.
GUI_WindowBase* OpenNewPolicies(uintptr_t value, int32_t /*tab*/, GUI_WindowBase* /*parent*/) {
  GUI_NewPolicies::Create();
  GUI_NewPolicies* screen = GUI_NewPolicies::PTheWindow;
  SIM_PolicyGroup* group = reinterpret_cast<SIM_PolicyGroup*>(value);
  if (screen && group) screen->SetCurrentGroup(group);
  return screen;
}

// An effect row asks an open policy window to close before its target
// opens; while the window waits for a confirmation or has refused, nothing
// opens.
bool ClosePolicyWindow() {
  GUI_PolicyDetails* window = GUI_PolicyDetails::PTheWindow;
  return !window || window->AttemptToClose() == 1;
}

}  // namespace

// The table is the process's, so the entries need no host.
void RegisterPoliciesScreens(GUI_Host* /*host*/) {
  GUI_Host::SetOpener(GUI_Host::OPENER_POLICY, OpenPolicy);
  GUI_Host::SetOpener(GUI_Host::OPENER_NEWPOLICIES, OpenNewPolicies);
  GUI_EffectStrip::PClosePolicyWindow = ClosePolicyWindow;
}

void ReleasePoliciesScreens() {
  GUI_EffectStrip::PClosePolicyWindow = nullptr;
  GUI_Host::SetOpener(GUI_Host::OPENER_POLICY, nullptr);
  GUI_Host::SetOpener(GUI_Host::OPENER_NEWPOLICIES, nullptr);
}
