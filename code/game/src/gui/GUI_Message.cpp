/*
 * Three modal dialogs that measure their wrapped text first and take their window height from it.
 * Create closes the open dialog of its kind and makes a new one, which hands itself to
 * GUI_SingleInstance. Layout runs from the constructor and again from Resize, and it has to set
 * size, position and client area before anything inside is placed. The button callbacks get no
 * dialog pointer, so they reach the open dialog through CallThenClose, which passes it to a lambda
 * that runs the stored function.
 */
#include "GUI_Message.h"

#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

#include <algorithm>

namespace {

float WrappedHeight(const std::string& text, float width) {
  // Measuring uses the current font, so this must be the font QueueBody draws with; otherwise the
  // window's height would not fit its text.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  return GetTextEngine()->GetWrappedHeight(text.c_str(), width);
}

void QueueBody(const std::string& text, float x, float y, float width, uint32_t colour) {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddWrappedString(text, x, y, width, colour, 0);
}

}  // namespace

// --- Message ---------------------------------------------------------------------

void GUI_Message::Create(const std::string& title, const std::string& text) {
  // Replace comes first so that the old instance is gone before the new constructor registers
  // itself. The pointer from new is not kept here, as later access goes through the single
  // instance.
  Replace();
  new GUI_Message(title, text);
}

int32_t GUI_Message::WidthFor(int32_t titleWidth) {
  // A short title leaves the window at kMinimumWidth; a longer one widens it to the title plus
  // kTitleRoom.
  return std::max(kMinimumWidth, titleWidth + kTitleRoom);
}

GUI_Message::GUI_Message(const std::string& title, const std::string& text)
    : GUI_Dialog(true), GUI_SingleInstance(this), Text(text), MessageTitle(title) {
  BCloseOnRestart = false;
  Layout();
  SetTitle(MessageTitle);
  SetModal(true);
}

// The width is measured on the title as it shows, the key's translation.
void GUI_Message::Layout() {
  // The title is measured before the body because WrappedHeight switches the text engine to the
  // body font.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  const int32_t titleWidth =
      GetTextEngine()->GetStringLength(GTranslation::GetString(MessageTitle.c_str()));
  const int32_t width = WidthFor(titleWidth);
  // Draw wraps the body at the client area's width less 20, so the two widths have to change
  // together. A window 400 wide gives 380 less the two side margins.
  const float textWidth = static_cast<float>(width) - 20.0f - 2.0f * SideMargin;
  const float height = WrappedHeight(Text, textWidth) + static_cast<float>(kChromeHeight);
  SetSize(static_cast<float>(width), height);
  PlaceCentral();
  UpdateClientArea();
}

void GUI_Message::Resize() {
  // The whole layout is worked out again, so the dialog returns to the centre of the screen and
  // its height follows the text.
  Layout();
  GUI_WindowBase::Resize();
}

void GUI_Message::Draw() {
  GUI_Dialog::Draw();
  QueueBody(Text, static_cast<float>(ClientRect.left) + kTextLeft,
            static_cast<float>(ClientRect.top) + kTextTop,
            static_cast<float>(ClientRect.right - ClientRect.left) - 20.0f,
            GUI_Host::TextColourBlack);
  GetTextEngine()->ProcessTextQueue(-1);
}

// --- Confirmation ----------------------------------------------------------------

void GUI_ConfirmDialog::Create(const std::string& text, const std::string& title,
                               Callback okFunction, Callback cancelFunction) {
  Replace();
  new GUI_ConfirmDialog(text, title, okFunction, cancelFunction);
}

GUI_ConfirmDialog::GUI_ConfirmDialog(const std::string& text, const std::string& title,
                                     Callback okFunction, Callback cancelFunction)
    : GUI_Dialog(true), GUI_SingleInstance(this), Text(text) {
  SetModal(true);
  OKFunction = okFunction;
  CancelFunction = cancelFunction;
  // A missing function is reported, but construction goes on: Confirm tests for null, so OK then
  // just closes the dialog.
  TalmericAssert(okFunction != nullptr, "code/game/src/GUI_ConfirmDialog", 40, "PFunc");
  POKButton = new GUI_ButtonText("CONFIRM_OK", Confirm, 0);
  POKButton->SoundID = SOUND_HEAVYCLICK;
  PCancelButton = new GUI_ButtonText("CONFIRM_CANCEL", Close, 0);
  AddButton(POKButton);
  AddButton(PCancelButton);
  // Layout places both buttons without a null test, so it must come after they are made.
  Layout();
  SetTitle(title);
}

void GUI_ConfirmDialog::Layout() {
  // The height is measured at kTextWidth less the margins while Draw wraps at the client width
  // less 40; a change to one needs the same change to the other.
  const float textHeight = WrappedHeight(Text, static_cast<float>(kTextWidth) - 2.0f * SideMargin);
  SetSize(static_cast<float>(kWidth),
          textHeight + TopMargin + BottomMargin + static_cast<float>(kButtonRoom));
  PlaceCentral();
  UpdateClientArea();
  const RECT& c = ClientRect;
  // Both buttons are 145 wide and 30 high, 15 in from their side and 10 up from the bottom of the
  // client area, with OK at the right and Cancel at the left.
  POKButton->SetPosition(static_cast<float>(c.right - 160), static_cast<float>(c.bottom - 40),
                         static_cast<float>(c.right - 15), static_cast<float>(c.bottom - 10));
  PCancelButton->SetPosition(static_cast<float>(c.left + 15), static_cast<float>(c.bottom - 40),
                             static_cast<float>(c.left + 160), static_cast<float>(c.bottom - 10));
}

void GUI_ConfirmDialog::Resize() {
  Layout();
  GUI_WindowBase::Resize();
}

void GUI_ConfirmDialog::Draw() {
  GUI_Dialog::Draw();
  QueueBody(
      Text, static_cast<float>(ClientRect.left) + 20.0f, static_cast<float>(ClientRect.top) + 10.0f,
      static_cast<float>(ClientRect.right - ClientRect.left) - 40.0f, GUI_Host::TextColourBlack);
  GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_ConfirmDialog::Confirm(uintptr_t) {
  CallThenClose([](const GUI_ConfirmDialog& dialog) {
    if (Callback function = dialog.OKFunction) function(0);
  });
}

void GUI_ConfirmDialog::Close(uintptr_t) {
  CallThenClose([](const GUI_ConfirmDialog& dialog) {
    // A null cancel function is allowed and not reported: the dialog closes and nothing else
    // happens.
    if (Callback function = dialog.CancelFunction) function(0);
  });
}

// --- Picture message -------------------------------------------------------------

void GUI_ImageMessage::Create(const std::string& picture, const std::string& name,
                              const std::string& text, const std::string& buttonKey,
                              Callback action) {
  Replace();
  new GUI_ImageMessage(picture, name, text, buttonKey, action);
}

int32_t GUI_ImageMessage::ContentHeightFor(int32_t textHeight) {
  // The text stands beside the picture, so the taller of the two decides the height and a short
  // text cannot cut the picture off.
  return std::max(textHeight, kPictureSide);
}

GUI_ImageMessage::GUI_ImageMessage(const std::string& picture, const std::string& name,
                                   const std::string& text, const std::string& buttonKey,
                                   Callback action)
    : GUI_Dialog(true), GUI_SingleInstance(this), Text(text), ActionFunction(action) {
  SetModal(true);
  Picture.Width = Picture.Height = static_cast<float>(kPictureSide);
  Picture.SetTexture(picture);
  // Without an action no button is made, and Layout then leaves out the button's room.
  if (action) {
    PActionButton = new GUI_ButtonText(buttonKey, Action, 0);
    AddButton(PActionButton);
  }
  Layout();
  SetRawTitle(name);
}

GUI_ImageMessage::~GUI_ImageMessage() {
  // A handle of -1 stands for no sound. Stopping it here keeps a sound from outlasting its dialog,
  // however that dialog is closed.
  if (SoundHandle != -1) GUI_GetSounds()->StopSound(SoundHandle);
}

void GUI_ImageMessage::Layout() {
  const int32_t textHeight = static_cast<int32_t>(WrappedHeight(Text, kTextWidth));
  int32_t height =
      ContentHeightFor(textHeight) + static_cast<int32_t>(TopMargin + BottomMargin) + kContentRoom;
  if (PActionButton) height += kButtonRoom;
  SetSize(static_cast<float>(kWidth), static_cast<float>(height));
  PlaceCentral();
  UpdateClientArea();
  const float left = static_cast<float>(ClientRect.left + kPictureInset);
  const float top = static_cast<float>(ClientRect.top + kPictureInset);
  // Draw takes the text's left edge from these corners, so the picture must be placed before the
  // first Draw, and moving it moves the text as well.
  Picture.PlaceVerts(left, top, left + static_cast<float>(kPictureSide),
                     top + static_cast<float>(kPictureSide));
  if (PActionButton) {
    // The button is centred on the whole window, not on the client area: with edges at 200 and 800
    // its middle is at 500. Its top is 40 above the window's bottom.
    const int32_t x = (Rect.left + Rect.right) / 2 - kButtonWidth / 2;
    PActionButton->SetPosition(static_cast<float>(x), static_cast<float>(Rect.bottom - 40),
                               static_cast<float>(x + kButtonWidth),
                               static_cast<float>(Rect.bottom - 40 + kButtonHeight));
  }
}

void GUI_ImageMessage::Resize() {
  Layout();
  GUI_WindowBase::Resize();
}

void GUI_ImageMessage::Draw() {
  GUI_Dialog::Draw();
  const float x = Picture.Verts[BaseSprite::TOP_RIGHT].x + static_cast<float>(kTextGap);
  QueueBody(Text, x, static_cast<float>(ClientRect.top + kTextTop),
            static_cast<float>(ClientRect.right) - x, GUI_Host::TextColourGrey);
  // The sprite is drawn after the background and before the queue is flushed, so the body text
  // comes out last.
  Picture.SetVertexColor(0xffffffffu);
  Picture.Draw();
  GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_ImageMessage::Action(uintptr_t value) {
  // The button's own value is captured and passed on, unlike the confirmation's callbacks, which
  // pass 0.
  CallThenClose([value](const GUI_ImageMessage& message) {
    if (Callback function = message.ActionFunction) function(value);
  });
}

// Replace with no new dialog after it simply closes the open one, and the action function is not
// called.
void GUI_ImageMessage::Close() { Replace(); }
