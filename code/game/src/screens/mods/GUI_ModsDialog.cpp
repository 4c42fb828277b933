/*
 * Puts up a fixed-size window that draws its own frame, title and close cross, and leaves the list
 * and details to a single browser child. Opening and closing both go through Replace, so a new
 * window is made only after the old one has been let go. The constructor makes the cross and the
 * browser before it calls Resize, which uses both pointers unchecked, and the browser fills itself
 * once it has its rectangle.
 */
#include "GUI_ModsDialog.h"

#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_ModsBrowser.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "SIM_Presenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <memory>

namespace {

const char kBackgroundTexture[] = "window_background.dds";
constexpr float kCornerSize = 32.0f;

// The close cross, in the top right corner.
constexpr int32_t kCloseOuter = 10;
constexpr int32_t kCloseInner = 74;

// The title's top, and the browser's place inside the dialog.
constexpr float kTitleTop = 10.0f;
// In the 1000 by 654 dialog these insets leave the browser 960 wide (1000 - 20 - 20) and 554 high
// (654 - 80 - 20).
constexpr int32_t kBrowserSide = 20;
constexpr int32_t kBrowserTop = 80;
constexpr int32_t kBrowserBottom = 20;

}  // namespace

void GUI_ModsDialog::Create() {
  Replace();
  new GUI_ModsDialog();  // the window manager's from now on
}

void GUI_ModsDialog::Close() { Replace(); }

// Leaving the mode closes the dialog, late: nothing here touches it after.
void GUI_ModsDialog::Quit(uintptr_t /*value*/) {
  SIM_Presenter* presenter = SIM_GetPresenter();
  presenter->InitiateTransition();
  presenter->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
}

GUI_ModsDialog::GUI_ModsDialog() : GUI_SingleInstance(this) {
  // It holds file names only; its mode puts it up and takes it down.
  BCloseOnRestart = false;
  Title = GTranslation::GetString(kTitleKey);
  Title.resize(Utf8CutBytes(Title, kTitleBytes));

  PCloseButton = screenkit::AddCloseCross(this, Quit, 0);
  PCloseButton->SoundID = SOUND_HEAVYCLICK;

  Background.AddShadow();
  Background.SetTexture(kBackgroundTexture);
  AddToGUI();

  // The order matters: Resize needs PBrowser set, and Initialise builds the browser's parts after
  // Resize has given it a place.
  PBrowser = new GUI_ModsBrowser();
  AddChild(PBrowser);
  Resize();
  PBrowser->Initialise();
}

GUI_ModsDialog::~GUI_ModsDialog() = default;

void GUI_ModsDialog::Resize() {
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  PlaceCentral();
  const RECT r = Rect;
  // The insets 74 and 10 make the cross 64 pixels square, 10 in from the top and right edges.
  PCloseButton->SetPosition(
      static_cast<float>(r.right - kCloseInner), static_cast<float>(r.top + kCloseOuter),
      static_cast<float>(r.right - kCloseOuter), static_cast<float>(r.top + kCloseInner));
  PCloseButton->PlaceSprite();
  Background.SetPosition(r, kCornerSize, true);
  PBrowser->SetPosition(
      static_cast<float>(r.left + kBrowserSide), static_cast<float>(r.top + kBrowserTop),
      static_cast<float>(r.right - kBrowserSide), static_cast<float>(r.bottom - kBrowserBottom));
  GUI_WindowBase::Resize();
}

void GUI_ModsDialog::Draw() {
  if (!BVisible) return;
  Background.Draw();
  DrawButtons();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Title, static_cast<float>(Rect.left),
                       static_cast<float>(Rect.top) + kTitleTop, GUI_Host::TextColourBlack,
                       static_cast<float>(Rect.right - Rect.left), LibTextEngine::ALIGN_CENTRE);
  // The title leaves the queue before the font changes; the second call takes what the children
  // queued.
  text->ProcessTextQueue(-1);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  text->ProcessTextQueue(-1);
}

void GUI_ModsDialog::ShowDetails(const std::string& configPath) {
  PBrowser->ShowDetails(configPath);
}
