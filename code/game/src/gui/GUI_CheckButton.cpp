/*
 * Draws a tick box with a label and flips its state on a click in the box. SetPosition places the
 * box and cuts LabelText into ShownLabel, which is what gets drawn, so a new text needs another
 * SetPosition. The box and tick are plain sprites that share one place and borrow the engine's
 * current texture.
 */
#include "GUI_CheckButton.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

GUI_CheckButton::GUI_CheckButton(const char* key, Callback callback, uintptr_t value)
    : GUI_ButtonBase(callback, value), LabelText(GTranslation::GetString(key ? key : "")) {
  Box.Width = Box.Height = kBoxSize;
  Tick.Width = Tick.Height = kBoxSize;
  LabelFrame.SetTexture(GUI_TextureCache::TEXTURE_HIGHLIGHT);
}

GUI_CheckButton::~GUI_CheckButton() = default;

void GUI_CheckButton::SetRawText(const char* text) {
  LabelText = text ? text : "";
  // The old fitted text is dropped at once, so it cannot be drawn beside the new state while the
  // new label waits to be fitted.
  ShownLabel.clear();
}

void GUI_CheckButton::PlaceBox() {
  // The box is 34 wide around a centre at 37, so it spans 20 to 54 from the button's left, and the
  // label's area begins 5 further on at 59.
  const float x = static_cast<float>(Rect.left) + kBoxCentreX;
  const float y = static_cast<float>(Rect.top) + kBoxCentreY;
  Box.PlaceLocal(x, y);
  Tick.PlaceLocal(x, y);
}

// A byte cut could end inside a character, and the text engine draws
// nothing of a string that is not whole UTF-8.
void GUI_CheckButton::SetPosition(float left, float top, float right, float bottom) {
  GUI_ButtonBase::SetPosition(left, top, right, bottom);
  PlaceBox();
  // Written as a negated test so that edges that are not numbers are turned away too. The label's
  // area and its fitted text then stay as they were.
  if (!(left < right && top < bottom)) return;
  LabelArea = {Rect.left + kLabelLeft, Rect.top + kLabelInset, Rect.right,
               Rect.bottom - kLabelInset};
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  ShownLabel = GetTextEngine()->GetCroppedToDots(LabelArea.right - LabelArea.left, LabelText,
                                                 LibTextEngine::ALIGN_LEFT, false, false);
  ShownLabel.resize(Utf8CutBytes(ShownLabel, kShownLabelBytes - 1));
}

bool GUI_CheckButton::CheckClick(float x, float y) {
  if (!Box.IsPointInside(x, y)) return false;
  Ticked = !Ticked;
  Click();
  return true;
}

void GUI_CheckButton::Process() { GUI_ButtonBase::Process(); }

void GUI_CheckButton::Draw() {
  GUI_ButtonBase::Draw();
  DrawCheck();
  if (BShowLabel) DrawLabel();
}

void GUI_CheckButton::DrawCheck() {
  GEngine* engine = GEngine::GetEngine();
  PlaceBox();
  // The texture must be bound just before each sprite, since drawing uses whichever one is
  // current; the tick comes second to lie over the box.
  engine->SetTextureByName(kBoxTexture);
  Box.Draw();
  if (Ticked) {
    engine->SetTextureByName(kTickTexture);
    Tick.Draw();
  }
}

void GUI_CheckButton::DrawLabel() {
  if (!BLabelFrameOff) {
    LabelFrame.SetPosition(LabelArea, kFrameCorner, true);
    LabelFrame.Draw();
  }
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* engine = GetTextEngine();
  engine->AddQueueString(ShownLabel, static_cast<float>(LabelArea.left),
                         static_cast<float>(Rect.top) + kLabelTop, GUI_Host::TextColourBlack,
                         static_cast<float>(LabelArea.right - LabelArea.left),
                         LibTextEngine::ALIGN_LEFT);
  // The queue is emptied here so that the text lands on top of the frame just drawn.
  engine->ProcessTextQueue(-1);
}
