#include "GUI_ElectFundraisingTab.h"

// Empty until the tab is built.
GUI_ElectFundraisingTab::GUI_ElectFundraisingTab() = default;

GUI_ElectFundraisingTab::~GUI_ElectFundraisingTab() = default;

void GUI_ElectFundraisingTab::Initialise() {}
