#include "GUI_ElectPerceptionsTab.h"

// Empty until the tab is built.
GUI_ElectPerceptionsTab::GUI_ElectPerceptionsTab() = default;

GUI_ElectPerceptionsTab::~GUI_ElectPerceptionsTab() = default;

void GUI_ElectPerceptionsTab::Initialise() {}
