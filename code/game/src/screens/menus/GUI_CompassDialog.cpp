#include "GUI_CompassDialog.h"

GUI_CompassDialog* GUI_CompassDialog::PTheWindow = nullptr;

GUI_CompassEntry::GUI_CompassEntry(SIM_CompassEntry* /*entry*/) {}
GUI_CompassEntry::~GUI_CompassEntry() = default;

void GUI_CompassDialog::Create(ORIGIN /*origin*/) {}
void GUI_CompassDialog::Close() {}

GUI_CompassDialog::GUI_CompassDialog(ORIGIN origin) : Origin(origin) {}
GUI_CompassDialog::~GUI_CompassDialog() = default;
