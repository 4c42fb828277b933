#include "GUI_AchievementProgress.h"

#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_ValueBars.h"
#include "SIM_Achievements.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <cmath>
#include <cstdio>

namespace {

// The bar is grey whatever the share: it counts, it does not judge.
constexpr LibColor kGreyTop = {128, 128, 128, 255};
constexpr LibColor kGreyBottom = {64, 64, 64, 255};
// The text stands this far in from the panel's left.
constexpr float kTextLeft = 10.0f;

}  // namespace

std::string GUI_AchievementProgress::TextFor(const std::string& label, float progress) {
  const double percent = std::isnan(progress) ? 0.0 : static_cast<double>(progress) * 100.0;
  char buffer[kTextBytes + 1];
  const int whole = std::snprintf(buffer, sizeof(buffer), "%s %.0f%%", label.c_str(), percent);
  if (whole < 0) return std::string();
  // A long label was cut by the buffer, maybe inside a character: the cut
  // steps back to the character's start.
  return std::string(buffer, Utf8CutLength(buffer, static_cast<size_t>(whole), kTextBytes));
}

GUI_AchievementProgress::GUI_AchievementProgress() = default;

// The bar is a child and goes with the children.
GUI_AchievementProgress::~GUI_AchievementProgress() = default;

void GUI_AchievementProgress::Initialise() {
  const float progress = SIM_GetAchievements()->GetTotalProgress();
  if (!PBar) {
    PBar = new GUI_ValueBar();
    AddChild(PBar);
  }
  PBar->SetPercentage(progress, false);
  PBar->ForceColors(kGreyTop, kGreyBottom);
  Text = TextFor(GTranslation::GetString(kLabelKey), progress);
  Resize();
}

void GUI_AchievementProgress::SetPosition(float left, float top, float right, float bottom) {
  GUI_WindowBase::SetPosition(left, top, right, bottom);
  Resize();
}

void GUI_AchievementProgress::Resize() {
  if (PBar) {
    PBar->SetPosition(static_cast<float>(Rect.left), static_cast<float>(Rect.top + kBarTop),
                      static_cast<float>(Rect.right), static_cast<float>(Rect.bottom));
  }
  GUI_WindowBase::Resize();
}

void GUI_AchievementProgress::Draw() {
  if (!BVisible) return;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddQueueString(Text, static_cast<float>(Rect.left) + kTextLeft,
                                  static_cast<float>(Rect.top), GUI_Host::TextColourBlack, 0.0f,
                                  LibTextEngine::ALIGN_LEFT);
  DrawChildren();
}
