#include "GUI_AchievementUnlocked.h"

std::vector<GUI_AchievementUnlocked*> GUI_AchievementUnlocked::ActiveWindows;
bool GUI_AchievementUnlocked::BQuitToMain = false;

void GUI_AchievementUnlocked::Create(SIM_Achievement* /*achievement*/) {}
void GUI_AchievementUnlocked::Close(uintptr_t /*value*/) {}
