/*
 * Measures a text wrapped to its box and decides whether it needs a scroll bar. Initialise stores
 * the text and box and calls Populate, which sets BFits and the bar's range; Draw and the wheel
 * methods then rely on both. The bar's ScrollPos is handed to the text engine at each Draw, so
 * scrolling needs no new layout.
 */
#include "GUI_TextContainer.h"

#include "APP_Input.h"
#include "GUI_Host.h"
#include "GUI_ScrollingWindow.h"
#include "NonWindowsUtils.h"
#include "TextEngineUTF8.h"

GUI_TextContainer::GUI_TextContainer() : TextColour(GUI_Host::TextColourBlack) {
  PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  AddChild(PScrollBar);
}

// The bar is a child and goes with the children.
GUI_TextContainer::~GUI_TextContainer() = default;

void GUI_TextContainer::Initialise(const std::string& text, RECT box) {
  BoxRect = box;
  SetPosition(static_cast<float>(box.left), static_cast<float>(box.top),
              static_cast<float>(box.right), static_cast<float>(box.bottom));
  Text = text;
  Populate();
}

void GUI_TextContainer::Populate() {
  // The font is chosen before measuring, and Draw chooses the same one, so that the measured
  // height matches the drawn text.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* engine = GetTextEngine();
  const float boxHeight = static_cast<float>(BoxRect.bottom - BoxRect.top);
  const float width = static_cast<float>(BoxRect.right - BoxRect.left - kSideRoom);
  // In a box 200 wide and 100 high the text is wrapped at 190 and fits up to a height of 88.
  BFits = boxHeight >= engine->GetWrappedHeight(Text.c_str(), width, false, false) + kVerticalRoom;
  // A text that fits has no bar to click or to wheel.
  PScrollBar->BVisible = !BFits;
  if (BFits) return;
  // Measured again because the bar narrows the wrap, from 190 to 180 in that box, which can add
  // lines.
  const float height =
      engine->GetWrappedHeight(Text.c_str(), width - static_cast<float>(kBarWidth), false, false);
  PScrollBar->SetPosition(static_cast<float>(BoxRect.right - kBarWidth),
                          static_cast<float>(BoxRect.top), static_cast<float>(BoxRect.right),
                          static_cast<float>(BoxRect.bottom));
  const float visible = boxHeight - kVerticalRoom;
  PScrollBar->Setup(height, visible);
  // A text 150 high with 88 showing can scroll by 62.
  PScrollBar->SetMaxScrollPos(static_cast<int32_t>(height - visible));
}

float GUI_TextContainer::WrapWidth() const {
  const int32_t width = BoxRect.right - BoxRect.left - kSideRoom;
  return static_cast<float>(BFits ? width : width - kBarWidth);
}

void GUI_TextContainer::Draw() {
  if (!BVisible) return;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const float boxHeight = static_cast<float>(BoxRect.bottom - BoxRect.top);
  GetTextEngine()->AddQueueString(Text.c_str(), static_cast<float>(BoxRect.left) + kTextLeft,
                                  static_cast<float>(BoxRect.top) + kTextTop, 0,
                                  PScrollBar->ScrollPos, 0,
                                  static_cast<int32_t>(boxHeight - kVerticalRoom), TextColour,
                                  WrapWidth(), LibTextEngine::ALIGN_LEFT, 0.0f, 0.0f, false, false);
  if (!BFits) DrawChildren();
}

void GUI_TextContainer::MouseWheelUp() {
  if (!MouseInside()) return;
  GUI_WindowBase::MouseWheelUp();
  if (BFits) return;
  // Single steps, so the bar stops at its end by itself.
  for (int32_t step = 0; step < kWheelSteps; ++step) PScrollBar->ScrollUp();
}

void GUI_TextContainer::MouseWheelDown() {
  if (!MouseInside()) return;
  GUI_WindowBase::MouseWheelDown();
  if (BFits) return;
  for (int32_t step = 0; step < kWheelSteps; ++step) PScrollBar->ScrollDown();
}

bool GUI_TextContainer::HasMouseScrollFocus() const {
  const APP_Input* input = GetInput();
  return !BFits && BVisible &&
         PtInRect(&Rect,
                  POINT{static_cast<int32_t>(input->MouseX), static_cast<int32_t>(input->MouseY)});
}
