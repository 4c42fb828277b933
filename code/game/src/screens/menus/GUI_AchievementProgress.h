// The small panel of the achievements window and the unlocked pop-up: the
// label with the share of achievements unlocked, over a grey bar.
#pragma once

#include <string>

#include "GUI_WindowBase.h"

class GUI_ValueBar;

class GUI_AchievementProgress : public GUI_WindowBase {
 public:
  GUI_AchievementProgress();
  ~GUI_AchievementProgress() override;

  // The bar and the text from the current total progress; once, after
  // construction.
  void Initialise();
  void Resize() override;
  void Draw() override;

  GUI_ValueBar* PBar = nullptr;
  std::string Text;
};
