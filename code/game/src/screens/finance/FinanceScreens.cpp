#include "FinanceScreens.h"

#include "GUI_Finance.h"
#include "GUI_Host.h"

namespace {

// An open window switches to the tab; otherwise a new one opens on it.
GUI_WindowBase* OpenFinance(uintptr_t /*value*/, int32_t tab, GUI_WindowBase* /*parent*/) {
  const uintptr_t shown = tab >= 0 && tab < GUI_Finance::kTabs ? static_cast<uintptr_t>(tab) : 0;
  if (!GUI_Finance::PTheWindow) GUI_Finance::Create();
  GUI_Finance::SetTab(shown);
  return GUI_Finance::PTheWindow;
}

}  // namespace

// The table is the process's, so the entries need no host.
void RegisterFinanceScreens(GUI_Host* /*host*/) {
  GUI_Host::SetOpener(GUI_Host::OPENER_FINANCE, OpenFinance);
}

void ReleaseFinanceScreens() { GUI_Host::SetOpener(GUI_Host::OPENER_FINANCE, nullptr); }
