/*
 * Sizes, lays out and draws a centred pop-up with a title, wrapped body text, a button and a
 * picture hung on its left edge. A caller measures its text with TextHeight, feeds the result to
 * RectFor, then hands the rectangle to PlaceParts for layout and to DrawTexts for each frame. The
 * functions keep no state of their own, so the caller must measure at the width it later draws at.
 */
#include "AttackWindows.h"

#include "BaseSprite.h"
#include "GUI_BaseElement.h"
#include "GUI_Host.h"
#include "GUI_WindowBackground.h"
#include "TextEngineUTF8.h"

namespace {

// The button: this far in from the sides, from this far above the bottom
// to this far above it.
constexpr int32_t kButtonInset = 150;
constexpr int32_t kButtonTopFromBottom = 50;
constexpr int32_t kButtonBottomFromBottom = 20;
constexpr float kPictureWidth = 256.0f;
constexpr float kPictureHeight = 512.0f;
constexpr float kFrameCorner = 32.0f;
constexpr float kTitleTop = 20.0f;
constexpr float kTextLeft = 84.0f;
constexpr float kTextTop = 60.0f;

}  // namespace

namespace attackwindows {

// A 200 pixel text on a 1920 x 1080 screen gives a height of 320 and a rectangle from 685, 380 to
// 1235, 700. A window taller than the screen gets a negative top and overhangs above and below
// alike.
RECT RectFor(int32_t textHeight, int32_t screenWidth, int32_t screenHeight) {
  const int32_t height = textHeight + kChromeHeight;
  const int32_t left = (screenWidth - kWidth) / 2;
  const int32_t top = (screenHeight - height) / 2;
  return {left, top, left + kWidth, top + height};
}

int32_t TextHeight(const std::string& text, float width) {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  return static_cast<int32_t>(GetTextEngine()->GetWrappedHeight(text.c_str(), width));
}

void PlaceParts(const RECT& r, GUI_BaseElement* button, BaseSprite* picture,
                GUI_WindowBackground* frame) {
  button->SetPosition(static_cast<float>(r.left + kButtonInset),
                      static_cast<float>(r.bottom - kButtonTopFromBottom),
                      static_cast<float>(r.right - kButtonInset),
                      static_cast<float>(r.bottom - kButtonBottomFromBottom));
  const float middle = static_cast<float>(r.top + r.bottom) / 2.0f;
  const float left = static_cast<float>(r.left);
  picture->Width = kPictureWidth;
  picture->Height = kPictureHeight;
  picture->PlaceVerts(left - kPictureWidth / 2.0f, middle - kPictureHeight / 2.0f,
                      left + kPictureWidth / 2.0f, middle + kPictureHeight / 2.0f);
  frame->SetPosition(r, kFrameCorner, true);
}

void DrawTexts(const RECT& r, const std::string& title, const std::string& text, float textRoom) {
  const float width = static_cast<float>(r.right - r.left);
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  GetTextEngine()->AddQueueString(title, static_cast<float>(r.left),
                                  static_cast<float>(r.top) + kTitleTop, GUI_Host::TextColourBlack,
                                  width, LibTextEngine::ALIGN_CENTRE);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  // The wrap width has to equal the one given to TextHeight, or the window's height no longer
  // fits: the attack report passes 168, and 550 - 168 is the 382 it measured at.
  GetTextEngine()->AddWrappedString(text, static_cast<float>(r.left) + kTextLeft,
                                    static_cast<float>(r.top) + kTextTop, width - textRoom,
                                    GUI_Host::TextColourBlack, 0);
  GetTextEngine()->ProcessTextQueue(-1);
}

}  // namespace attackwindows
