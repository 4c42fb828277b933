#include "GUI_Minister.h"

// Draws nothing until the faces are built.
GUI_Minister::GUI_Minister(SIM_Minister* minister) { SetMinister(minister); }

GUI_Minister::~GUI_Minister() = default;

void GUI_Minister::SetMinister(SIM_Minister* minister) { PMinister = minister; }
