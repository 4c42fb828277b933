#include "GUI_Elect_PartysTab.h"

// Empty until the tab is built.
GUI_Elect_PartysTab::GUI_Elect_PartysTab() = default;

GUI_Elect_PartysTab::~GUI_Elect_PartysTab() = default;

void GUI_Elect_PartysTab::Initialise() {}
