#include "GUI_AchievementProgress.h"

GUI_AchievementProgress::GUI_AchievementProgress() = default;
GUI_AchievementProgress::~GUI_AchievementProgress() = default;

void GUI_AchievementProgress::Initialise() {}
void GUI_AchievementProgress::Resize() {}
void GUI_AchievementProgress::Draw() {}
