#include "GUI_ElectSpeechesTab.h"

// Empty until the tab is built.
GUI_ElectSpeechesTab::GUI_ElectSpeechesTab() = default;

GUI_ElectSpeechesTab::~GUI_ElectSpeechesTab() = default;

void GUI_ElectSpeechesTab::Initialise() {}
