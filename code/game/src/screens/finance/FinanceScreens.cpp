#include "FinanceScreens.h"

#include "GUI_Host.h"

// The table is the process's, so the entries need no host.
void RegisterFinanceScreens(GUI_Host* /*host*/) {}

void ReleaseFinanceScreens() {}
