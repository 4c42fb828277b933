#include "GUI_Achievements.h"

GUI_Achievements* GUI_Achievements::PTheWindow = nullptr;

GUI_Achievement::GUI_Achievement(SIM_Achievement* achievement) : PAchievement(achievement) {}
GUI_Achievement::~GUI_Achievement() = default;

void GUI_Achievements::Create() {}
void GUI_Achievements::CreateScreen() {}
void GUI_Achievements::CloseScreen() {}
void GUI_Achievements::Close(uintptr_t /*value*/) {}

GUI_Achievements::GUI_Achievements() = default;
GUI_Achievements::~GUI_Achievements() = default;
