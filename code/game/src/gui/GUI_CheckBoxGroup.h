// A framed row of check boxes that act as one choice: each carries a value,
// the ticked one gives the group its Value, and a click on a box ticks it
// alone with the heavy click. The mission customisation chooses its term
// length and term limit this way.
#pragma once

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GUI_CheckButton;

class GUI_CheckBoxGroup : public GUI_WindowBase {
 public:
  // The choice that stands for no limit, shown as the translation of
  // "NOLIMIT".
  static constexpr int32_t kNoLimit = -1;
  // A choice's label is held to this many bytes, less one.
  static constexpr size_t kChoiceLabelBytes = 32;
  // Each choice takes its label's width and this much more.
  static constexpr int32_t kChoiceRoom = 64 + 20;
  static constexpr int32_t kChoiceTop = 40;
  static constexpr float kTitleTop = 10.0f;
  static constexpr float kFrameCorner = 20.0f;
  static constexpr const char* kFrameTexture = "window_background.dds";

  explicit GUI_CheckBoxGroup(const std::string& title);
  ~GUI_CheckBoxGroup() override;

  void AddOption(int32_t value);
  // Ticks the first choice carrying the value; none when no choice does,
  // while Value holds it all the same.
  void SetValue(int32_t value);
  void UncheckAll();

  bool CheckClick(float x, float y) override;
  void Resize() override;
  void Draw() override;

  GUI_WindowBackground Frame;
  int32_t Value = 0;
  std::vector<GUI_CheckButton*> Choices;  // owned through the buttons
  std::string Title;
};
