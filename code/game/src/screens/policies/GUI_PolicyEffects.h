// The policy window's list of what the policy does: one GUI_EffectStrip a
// row for every visible effect the policy has on the country, scrolled
// eight rows at a time. Every row follows the slider each frame, shown or
// not, so scrolling shows current values at once.
//
// The panel lives as long as the policy window; it keeps the policy as a
// plain pointer.
#pragma once

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUI_EffectStrip;
class GUI_ScrollingWindow;
class SIM_NeuralEffect;
class SIM_Policy;

class GUI_PolicyEffects : public GUI_WindowBase {
 public:
  static constexpr const char* kElementName = "POLICY_EFFECTS";
  static constexpr const char* kBackgroundTexture = "window_background.dds";
  // The rows: their first top, height and side margins, and the room the
  // panel keeps below them.
  static constexpr int32_t kRowsTop = 20;
  static constexpr int32_t kRowHeight = 32;
  static constexpr int32_t kRowsSlack = 20;
  static constexpr int32_t kRowLeft = 20;
  static constexpr int32_t kRowRightRoom = 45;
  static constexpr int32_t kBottomRoom = 52;

  // Whether the effect earns a row: situations while active; statistics,
  // voter groups and their frequencies and incomes, perceptions while
  // visible; nothing else.
  static bool IsListed(const SIM_NeuralEffect* effect);

  explicit GUI_PolicyEffects(SIM_Policy* policy);
  ~GUI_PolicyEffects() override;

  // The scroll bar, the rows and the background's shadow.
  void Initialise();
  void Populate();
  void RefreshList();

  void Draw() override;
  void Resize() override;
  void ProcessInput() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  const std::vector<GUI_EffectStrip*>& Shown() const { return shown_; }

  std::vector<std::unique_ptr<GUI_EffectStrip>> ScrollItems;
  SIM_Policy* PPolicy = nullptr;              // not owned
  GUI_ScrollingWindow* PScrollBar = nullptr;  // one of the children
  GUI_WindowBackground Background;

 private:
  void DetachShown();

  std::vector<GUI_EffectStrip*> shown_;           // into ScrollItems
  const GUI_EffectStrip* lastHovered_ = nullptr;  // compared, never followed
};
