// One block of wrapped text in a fixed box, with a scroll bar down the box's
// right edge when the text is taller than the box. The detail windows own
// one as a child and initialise it again whenever their text or layout
// changes; backgrounds and frames are the owner's.
#pragma once

#include "GUI_WindowBase.h"

#include <cstdint>
#include <string>

class GUI_ScrollingWindow;

class GUI_TextContainer : public GUI_WindowBase {
 public:
  // The text sits this far in from the box's left and top; the box's
  // height less kVerticalRoom is what shows of it.
  static constexpr float kTextLeft = 5.0f;
  static constexpr float kTextTop = 6.0f;
  static constexpr float kVerticalRoom = 12.0f;
  // Taken off the box's width for the wrap, and again for the bar.
  static constexpr int32_t kSideRoom = 10;
  static constexpr int32_t kBarWidth = 10;
  // A wheel notch over the text moves it this many pixels.
  static constexpr int32_t kWheelSteps = 5;

  GUI_TextContainer();
  ~GUI_TextContainer() override;

  // The scroll offset is kept, even above the new text's maximum.
  void Initialise(const std::string& text, RECT box);
  void Populate();
  void Draw() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;
  // True while the pointer is over a text that scrolls: the wheel is the
  // box's.
  bool HasMouseScrollFocus() const;
  void Rebuild() {}

  GUI_ScrollingWindow* PScrollBar = nullptr;  // one of the children
  RECT BoxRect = {0, 0, 0, 0};
  bool BFits = true;
  std::string Text;
  uint32_t TextColour;

 private:
  // The wrap width for the text as it fits or not.
  float WrapWidth() const;
};
