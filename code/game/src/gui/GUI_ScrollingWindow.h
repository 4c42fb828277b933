// The scroll bar every list and wrapped text scrolls with: a strip along the
// right edge or the bottom of its owner's content holding a position from 0
// to a maximum, a track with a thumb and an arrow at each end. Arrows, the
// track either side of the thumb, the wheel over the bar and a thumb drag
// move the position. The bar never moves or clips the content: its owner
// reads ScrollPos, lays its rows out again when Changed is set and clears
// it.
#pragma once

#include "BaseSprite.h"
#include "GUI_ButtonTypes.h"
#include "GUI_WindowBase.h"

#include <cstdint>

class GUI_ScrollingWindow;

// An arrow at one end of the bar. Its click steps its bar and plays the
// scroll sound; the feature gate and the tutorial are not asked.
class GUI_ScrollButton : public GUI_IconButton {
 public:
  GUI_ScrollButton(const char* texture, const char* highlightTexture, bool back);
  ~GUI_ScrollButton() override;

  void Click() override;

  int32_t Forward = 0;  // 1: down or right
};

class GUI_ScrollingWindow : public GUI_WindowBase {
 public:
  enum STYLE : int32_t { HORIZONTAL = 0, VERTICAL = 1 };

  static constexpr const char* kTrackTexture = "ui_scrollbar.dds";
  static constexpr const char* kThumbTexture = "ui_scrollbar_slider.dds";
  static constexpr const char* kArrowTexture = "ui_scroll_left.dds";
  static constexpr const char* kArrowHighlightTexture = "ui_scroll_left_h.dds";

  explicit GUI_ScrollingWindow(STYLE style);
  ~GUI_ScrollingWindow() override;

  // The whole content and its visible part, in the position's units.
  void Setup(float content, float visible);
  // A negative maximum is 0. The position is not clamped here.
  void SetMaxScrollPos(int32_t maximum);
  // Clamped to 0..maximum; Changed only when the argument differs.
  void SetScrollPos(int32_t position);
  // One step back or forward; a step that cannot move is silent.
  void ScrollUp();
  void ScrollDown();
  void PlayScrollSound();

  // A grab of the thumb starts a drag but returns false, so the click is
  // still offered to the windows below.
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  // Only while the pointer is over the bar.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  bool Changed = false;
  int32_t ScrollPos = 0;
  int32_t MaxScrollPos = 0;
  float ContentSize = 0.0f;
  float VisibleSize = 0.0f;
  GUI_ScrollButton* PForwardButton = nullptr;  // one of the buttons
  GUI_ScrollButton* PBackButton = nullptr;     // one of the buttons
  // Worked out at every Draw, for the next click.
  RECT BackArea = {0, 0, 0, 0};
  RECT ForwardArea = {0, 0, 0, 0};
  RECT ThumbArea = {0, 0, 0, 0};
  bool BDraggingThumb = false;
  float GrabOffsetY = 0.0f;
  float GrabOffsetX = 0.0f;
  STYLE Style;
  CTexturedSprite TrackStart, TrackMiddle, TrackEnd;
  CTexturedSprite ThumbStart, ThumbEnd, ThumbMiddle;

 private:
  // The thumb follows the pointer while the left button stays down.
  void ProcessScroll();
  void LayOut();
  bool Vertical() const { return Style == VERTICAL; }
};
