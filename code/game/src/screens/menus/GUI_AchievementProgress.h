// The small panel of the achievements window and the unlocked pop-up: the
// label with the share of achievements unlocked, over a grey bar. Its owner
// places it (at least 40 pixels high: the text above, the bar below) and
// calls Initialise once; it reads the achievements then, and never after.
#pragma once

#include <cstddef>
#include <string>

#include "GUI_WindowBase.h"

class GUI_ValueBar;

class GUI_AchievementProgress : public GUI_WindowBase {
 public:
  static constexpr const char* kLabelKey = "ACHIEVEMENTS_PROGRESS";
  // The text is cut at this many bytes, on a character boundary.
  static constexpr size_t kTextBytes = 255;
  // The bar starts this far below the panel's top.
  static constexpr int32_t kBarTop = 20;

  // The label, a blank and the share as a whole percentage: ("Done", 0.333)
  // gives "Done 33%". A share that is not a number reads 0.
  static std::string TextFor(const std::string& label, float progress);

  GUI_AchievementProgress();
  ~GUI_AchievementProgress() override;

  // The bar and the text from the current total progress; once, after
  // construction.
  void Initialise();
  // The bar follows the panel wherever its owner puts it, resized or not.
  using GUI_WindowBase::SetPosition;
  void SetPosition(float left, float top, float right, float bottom) override;
  void Resize() override;
  void Draw() override;

  GUI_ValueBar* PBar = nullptr;  // a child
  std::string Text;
};
