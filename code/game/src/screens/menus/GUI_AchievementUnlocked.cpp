#include "GUI_AchievementUnlocked.h"

std::vector<GUI_AchievementUnlocked*> GUI_AchievementUnlocked::ActiveWindows;
bool GUI_AchievementUnlocked::BQuitToMain = false;
