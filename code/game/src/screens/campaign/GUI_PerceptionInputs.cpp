#include "GUI_PerceptionInputs.h"

// Nothing hides until the dialog is built.
void GUI_PerceptionInputs::Hide() {}

void GUI_PerceptionInputs::Recover() {}
