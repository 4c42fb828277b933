#include "GUI_CompassProgress.h"

GUI_CompassTurn::GUI_CompassTurn(int32_t turn, float socialism, float liberalism)
    : Socialism(socialism), Liberalism(liberalism), Turn(turn) {}
GUI_CompassTurn::~GUI_CompassTurn() = default;

GUI_CompassProgress::GUI_CompassProgress() = default;
GUI_CompassProgress::~GUI_CompassProgress() = default;

void GUI_CompassProgress::Initialise() {}
