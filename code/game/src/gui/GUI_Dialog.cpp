/*
 * Gives dialogs their frame, title strip, close cross and client area, all derived from the
 * dialog's rectangle. Setting a title stores the full text in the dialog and has the title bar
 * keep a copy cropped to the width of that moment; the copy is what gets painted. Draw works out
 * the cross, the client area, the background and the title strip anew each time, so they follow a
 * dialog that moves. The crop and the help button are worked out once, so the dialog needs its
 * rectangle before either is set.
 */
#include "GUI_Dialog.h"

#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <vector>

// --- Title bar -----------------------------------------------------------------

GUI_TitleBar::GUI_TitleBar() { BClaimsMouse = false; }

GUI_TitleBar::~GUI_TitleBar() = default;

// The title font is selected first so that the text is measured in the font that Draw uses. Width
// must come from an earlier SetPosition.
void GUI_TitleBar::SetTitle(const std::string& title) {
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  TalmericAssert(Width > 0, "code/game/src/GUI_TitleBar", 17, "Width > 0");
  // Tests the asserted condition again, so that a bar without width ends with an empty title if
  // the program goes on.
  if (Width <= 0 || title.empty()) {
    Title.clear();
    return;
  }
  // At most 2047 bytes are copied into 2048 zeroed ones, so a terminating zero remains for
  // CropText, which shortens the text in place.
  std::vector<char> buffer(kTitleBufferBytes, '\0');
  const size_t length = Utf8CutBytes(title, kTitleBufferBytes - 1);
  title.copy(buffer.data(), length);
  GetTextEngine()->CropText(Width, buffer.data());
  Title = buffer.data();
}

void GUI_TitleBar::Draw() {
  if (Title.empty()) return;
  // Selected again at each draw, since other windows change the font in between.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(Title, static_cast<float>(Rect.left) + kTextLeft,
                       static_cast<float>(Rect.top) + kTextTop, GUI_Host::TextColourDark, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
}

// --- Dialog --------------------------------------------------------------------

GUI_Dialog::GUI_Dialog(bool withCloseButton) {
  if (withCloseButton) {
    // The cross gets no place here; Draw gives it one every time.
    PCloseButton = new GUI_CloseButton();
    AddButton(PCloseButton);
  }
  // Registering happens while only the GUI_Dialog part of the object exists, so no override of a
  // subclass can be reached from here.
  AddToGUI();
  Background.AddShadow();
  Background.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
}

GUI_Dialog::~GUI_Dialog() = default;

void GUI_Dialog::Draw() {
  if (PCloseButton) {
    // For a dialog whose top-right corner is (800, 100), the cross runs from (726, 110) to (790,
    // 174).
    PCloseButton->SetPosition(static_cast<float>(Rect.right - kCloseInset - kCloseSize),
                              static_cast<float>(Rect.top + kCloseInset),
                              static_cast<float>(Rect.right - kCloseInset),
                              static_cast<float>(Rect.top + kCloseInset + kCloseSize));
  }
  // A virtual call, so a subclass can shape its own client area, and it is brought up to date
  // before anything is painted.
  UpdateClientArea();
  Background.SetPosition(Rect, kCornerSize, true);
  Background.Draw();
  if (!Title.empty()) DrawTitle();
  DrawButtons();
}

// PrepareTitleBar lays the bar over the whole top margin, while this puts it in the strip from 10
// to 40. Both use the dialog's full width, so the crop still fits. The bar adds its own 10 pixels,
// which starts the text 20 below the dialog's top.
void GUI_Dialog::DrawTitle() {
  TitleBar.SetPosition(static_cast<float>(Rect.left), static_cast<float>(Rect.top + kTitleTop),
                       static_cast<float>(Rect.right), static_cast<float>(Rect.top + kTitleBottom));
  TitleBar.Draw();
}

void GUI_Dialog::PlaceCentral() { GUI_BaseElement::PlaceCentral(); }

void GUI_Dialog::StartDragging() {
  // The bar's rectangle is the one it was last given, so the strip drawn last is the one that can
  // be grabbed.
  if (TitleBar.MouseInside()) GUI_WindowBase::StartDragging();
}

// With the default margins a dialog from (100, 100) to (500, 400) gets the area from (116, 156) to
// (484, 384). Fractions are cut off, not rounded.
void GUI_Dialog::UpdateClientArea() {
  ClientRect = RECT{static_cast<int32_t>(static_cast<float>(Rect.left) + SideMargin),
                    static_cast<int32_t>(static_cast<float>(Rect.top) + TopMargin),
                    static_cast<int32_t>(static_cast<float>(Rect.right) - SideMargin),
                    static_cast<int32_t>(static_cast<float>(Rect.bottom) - BottomMargin)};
}

void GUI_Dialog::SetTitle(const char* key) { SetRawTitle(GTranslation::GetString(key)); }

void GUI_Dialog::SetTitle(const std::string& key) { SetTitle(key.c_str()); }

void GUI_Dialog::SetRawTitle(const std::string& text) {
  Title = text;
  PrepareTitleBar();
}

// The bar must have its width before SetTitle, which crops to it.
void GUI_Dialog::PrepareTitleBar() {
  TitleBar.SetPosition(static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                       static_cast<float>(Rect.right), static_cast<float>(Rect.top) + TopMargin);
  TitleBar.SetTitle(Title);
}

void GUI_Dialog::AddHelpButton(const char* text) {
  auto* help = new GUI_HelpButton(text);
  // Draw does not place this button again, so call this when the dialog's rectangle is settled.
  help->SetPosition(static_cast<float>(Rect.right - kHelpRightInset - kHelpSize),
                    static_cast<float>(Rect.top + kHelpTop),
                    static_cast<float>(Rect.right - kHelpRightInset),
                    static_cast<float>(Rect.top + kHelpTop + kHelpSize));
  AddButton(help);
}
