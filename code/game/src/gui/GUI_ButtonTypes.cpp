/*
 * Push buttons built on GUI_ButtonBase, which take their place from its Rect, Width and Height.
 * The text button measures its full label when the text changes and keeps that width, so placing
 * the button again refits the label from the stored number; drawing then picks colours, draws the
 * frame and queues the fitted text. The picture buttons centre their sprites on the button at draw
 * time and choose a picture or tint from the enabled, pointer or toggle state. Clicks either pass
 * to the base class or replace its handling, as the close cross does, and the hold button repeats
 * its callback from Draw.
 */
#include "GUI_ButtonTypes.h"

#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// The label font, selected before every measure and every queued label.
void SelectLabelFont() { GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12); }

// The size comes from Width and Height and the centre from Rect. Halving as a float keeps the half
// pixel of an odd span: left 10 and right 21 give 15.5.
void Centre(BaseSprite& sprite, const GUI_BaseElement& button) {
  sprite.Width = static_cast<float>(button.Width);
  sprite.Height = static_cast<float>(button.Height);
  sprite.PlaceLocal(static_cast<float>(button.Rect.left + button.Rect.right) * 0.5f,
                    static_cast<float>(button.Rect.top + button.Rect.bottom) * 0.5f);
}

}  // namespace

// --- Text button -----------------------------------------------------------------

GUI_ButtonText::GUI_ButtonText(const std::string& key, Callback callback, uintptr_t value)
    : GUI_ButtonBase(callback, value) {
  SetText(key);
  Init();
}

void GUI_ButtonText::Init() {
  Frame.SetTexture(GUI_TextureCache::TEXTURE_TEXTBUTTON);
  Toggled = false;
}

void GUI_ButtonText::SetText(const std::string& key) {
  LabelText = GTranslation::GetString(key.c_str());
  MeasureLabel();
}

void GUI_ButtonText::SetRawText(const std::string& text) {
  LabelText = text;
  MeasureLabel();
}

// LabelWidth is the width of the whole label, never of the cut one, so SetPosition can decide
// again from it whether the label fits. Text assigned to LabelText directly would leave this width
// stale.
void GUI_ButtonText::MeasureLabel() {
  LabelWidth = GetTextWidthPx(LabelText);
  UpdateDisplayText();
}

int32_t GUI_ButtonText::GetTextWidthPx(const std::string& text) const {
  if (text.empty()) return 0;
  SelectLabelFont();
  return GetTextEngine()->GetStringLength(text.c_str(), LibTextEngine::ALIGN_CENTRE, false, false);
}

void GUI_ButtonText::UpdateDisplayText() {
  // The same as asking for LabelWidth <= Width - kLabelRoom to show it whole: on a button 100
  // wide, a label of 90 stays whole and one of 91 is cut.
  if (LabelWidth >= Width - (kLabelRoom - 1)) {
    CropTextToDots();
    return;
  }
  ShownText = LabelText;
  ShownWidth = LabelWidth;
}

void GUI_ButtonText::CropTextToDots() {
  // At a width of 10 or less the room for text would be zero or negative, so the engine is not
  // asked to crop. The constructor's SetText comes through here too, before the button has been
  // placed.
  if (Width <= kLabelRoom) {
    ShownText.clear();
    ShownWidth = 0;
    return;
  }
  SelectLabelFont();
  // The cut starts from LabelText, not from the text shown before, so a button that grows wider
  // gets its lost letters back.
  ShownText = GetTextEngine()->GetCroppedToDots(Width - kLabelRoom, LabelText,
                                                LibTextEngine::ALIGN_LEFT, false, false);
  ShownWidth = GetTextWidthPx(ShownText);
}

void GUI_ButtonText::SetPosition(float left, float top, float right, float bottom) {
  // The base goes first because the fit below reads the new Width.
  GUI_ButtonBase::SetPosition(left, top, right, bottom);
  UpdateDisplayText();
}

void GUI_ButtonText::Process() { GUI_ButtonBase::Process(); }

// A button given exactly this width shows its label whole: a label of 80 suggests 90, and
// UpdateDisplayText cuts from 81 up. When `maximum` is the smaller number, the label will be cut
// once the button is placed.
int32_t GUI_ButtonText::GetSuggestedWidth(int32_t maximum) const {
  return std::min(LabelWidth + kLabelRoom, maximum);
}

// The first state that applies wins: a disabled button stays grey whatever
// the pointer or the screen's toggle says.
void GUI_ButtonText::UpdateColors() {
  if (!BEnabled) {
    Frame.SetColor(kFramePlain);
    TextColour = kTextDisabled;
  } else if (HoverState == 1) {
    Frame.SetColor(kFrameHover);
    TextColour = kTextHover;
  } else if (Toggled) {
    Frame.SetColor(kFrameToggled);
    TextColour = GUI_Host::TextColourDark;
  } else {
    Frame.SetColor(kFramePlain);
    TextColour = GUI_Host::TextColourDark;
  }
}

// The frame is laid out from Rect on each draw, so it follows the button without SetPosition
// having to touch it.
void GUI_ButtonText::DrawBG() {
  Frame.SetPosition(Rect, kCornerSize, true);
  Frame.Draw();
}

// Each button draws its label over its frame before the next button draws.
void GUI_ButtonText::DrawText() {
  if (ShownText.empty()) return;
  SelectLabelFont();
  LibTextEngineUTF8* text = GetTextEngine();
  // The text is centred across the button's full width, and its top sits 13 above the middle: with
  // Rect.top 100 and Rect.bottom 140 the text starts at 107.
  text->AddQueueString(ShownText, static_cast<float>(Rect.left),
                       static_cast<float>(Rect.top + Rect.bottom) * 0.5f - kTextRise, TextColour,
                       static_cast<float>(Width), LibTextEngine::ALIGN_CENTRE, 0.0f, 0.0f, false,
                       false);
  text->ProcessTextQueue(-1);
}

// The colours must be settled first, since DrawBG uses the frame's colour and DrawText uses
// TextColour.
void GUI_ButtonText::Draw() {
  UpdateColors();
  DrawBG();
  DrawText();
  GUI_ButtonBase::Draw();
}

// --- Picture button --------------------------------------------------------------

GUI_IconButton::GUI_IconButton(const char* texture, Callback callback, uintptr_t value)
    : GUI_ButtonBase(callback, value) {
  // The tests run in this order so that a null name is never read and the second character is
  // looked at only when the first is not the end. A name of one character or none leaves both
  // sprites without a texture here.
  if (texture && texture[0] != '\0' && texture[1] != '\0') {
    Sprite.SetTexture(texture);
    HighlightSprite.SetTexture(texture);
  }
}

// The highlight picture keeps its old texture, so changing the look of both states takes
// SetHighlightTexture as well.
void GUI_IconButton::SetTexture(const char* name) { Sprite.SetTexture(name); }

void GUI_IconButton::SetHighlightTexture(const char* name) { HighlightSprite.SetTexture(name); }

// The two cells are counted in one grid layout, so a separate highlight texture has to be divided
// the same way as the normal one.
void GUI_IconButton::SetAtlasUVs(int32_t rows, int32_t columns, int32_t cell,
                                 int32_t highlightCell) {
  Sprite.SetUV(rows, columns, cell);
  HighlightSprite.SetUV(rows, columns, highlightCell);
}

void GUI_IconButton::SetAtlasUVs(int32_t count, int32_t cell, int32_t highlightCell) {
  Sprite.SetUV(count, cell);
  HighlightSprite.SetUV(count, highlightCell);
}

void GUI_IconButton::PlaceSprite() {
  Centre(Sprite, *this);
  Centre(HighlightSprite, *this);
}

// The picture follows the pointer itself, not the hover state: a window
// above that took the mouse does not change it.
void GUI_IconButton::Draw() {
  PlaceSprite();
  if (!BEnabled) {
    // The disabled look is the normal picture at half brightness and half alpha. The sprite holds
    // its colour between draws, which is why the enabled branches set full white again; without
    // that a button enabled later would stay dim.
    Sprite.SetVertexColor(128, 128, 128, 128);
    Sprite.Draw();
  } else if (MouseInside()) {
    HighlightSprite.SetVertexColor(255, 255, 255, 255);
    HighlightSprite.Draw();
  } else {
    Sprite.SetVertexColor(255, 255, 255, 255);
    Sprite.Draw();
  }
  GUI_ButtonBase::Draw();
}

// --- Close cross -----------------------------------------------------------------

GUI_CloseButton::GUI_CloseButton() : GUI_IconButton(kTexture, nullptr, 0) {
  SetHighlightTexture(kTexture);
  SetAtlasUVs(kAtlasRows, kAtlasColumns, kCell, kHighlightCell);
}

// The whole click: no gate, no tutorial, no callback. The owner goes
// through the window manager, late while a dispatch runs, and this button
// goes with it, so nothing of it is touched afterwards.
void GUI_CloseButton::Click() {
  // The sound is started before the window goes, while this button still exists.
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
  TalmericAssert(POwner != nullptr, "code/game/src/GUI_ButtonTypes", 310, "POwner");
  if (POwner) GUI_GetWindowManager()->DeleteWindow(POwner);
}

// --- Help ------------------------------------------------------------------------

GUI_HelpButton::GUI_HelpButton(const char* key)
    : GUI_IconButton(kTexture, nullptr, 0), HelpKey(key ? key : "") {
  SetHighlightTexture(kTexture);
  SetAtlasUVs(kCells, kCell, kHighlightCell);
}

// --- Toggle ----------------------------------------------------------------------

GUI_ToggleButton::GUI_ToggleButton(const char* texture, Callback callback, uintptr_t value)
    : GUI_ButtonBase(callback, value) {
  FirstSprite.SetTexture(texture);
  SecondSprite.SetTexture(texture);
}

void GUI_ToggleButton::Click() {
  // The flip comes before the base click so that a callback reading BToggled sees the new state.
  BToggled = !BToggled;
  GUI_ButtonBase::Click();
}

void GUI_ToggleButton::Draw() {
  // Only the picture about to be drawn is placed. The hidden one may hold an old position, which
  // is corrected when its turn comes.
  CTexturedSprite& shown = BToggled ? FirstSprite : SecondSprite;
  Centre(shown, *this);
  shown.SetVertexColor(255, 255, 255, BEnabled ? 255 : kDisabledAlpha);
  shown.Draw();
  GUI_ButtonBase::Draw();
}

// --- Hold ------------------------------------------------------------------------

GUI_IconHoldButton::GUI_IconHoldButton(const char* texture, Callback callback, uintptr_t value)
    : GUI_IconButton(texture, callback, value) {}

// Held only when the click was obeyed, and marked before the callback runs,
// which may close the button's window.
void GUI_IconHoldButton::Click() {
  BHolding = BEnabled && GUI_GetFeatureManager()->IsButtonAllowed(Name);
  GUI_ButtonBase::Click();
}

void GUI_IconHoldButton::Draw() {
  // Leaving the button or letting go ends the hold for good: sliding back with the mouse button
  // still down does not resume it, because only Click sets BHolding.
  if (BHolding && (!MouseInside() || !GetInput()->BLeftDown)) BHolding = false;
  if (BHolding && PCallback) PCallback(Value);
  GUI_IconButton::Draw();
}
