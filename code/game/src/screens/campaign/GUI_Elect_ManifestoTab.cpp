#include "GUI_Elect_ManifestoTab.h"

bool GUI_Elect_ManifestoTab::BPendingView = false;

// Empty until the tab is built.
GUI_Elect_ManifestoTab::GUI_Elect_ManifestoTab() = default;

GUI_Elect_ManifestoTab::~GUI_Elect_ManifestoTab() = default;

void GUI_Elect_ManifestoTab::Initialise() {}
