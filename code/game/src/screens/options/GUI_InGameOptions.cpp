/*
 * Builds the two buttons and three volume sliders of the in-game dialog and carries out what they
 * ask. The callbacks are static: the buttons let the dialog go first and then work through global
 * objects, while the sliders reach the open dialog through PTheWindow. One slider index ties
 * together the key, the callback, the position and the PSliders slot.
 */
#include "GUI_InGameOptions.h"

#include "GSettings.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_OptionsSlider.h"
#include "GUI_SaveGame.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "SIM_Gameplay.h"
#include "SIM_Presenter.h"
#include "TextEngineUTF8.h"

namespace {

const char kTitleKey[] = "GUI_INGAMEOPTIONS_TITLE";
const char kQuitKey[] = "OPTIONS_QUIT";
const char kQuitTooltipKey[] = "OPTIONS_QUIT_TT";
const char kSaveKey[] = "OPTIONS_SAVE";
const char kSaveTooltipKey[] = "OPTIONS_SAVE_TT";

}  // namespace

void GUI_InGameOptions::Create() {
  Replace();
  new GUI_InGameOptions();  // the window manager's from now on
}

void GUI_InGameOptions::Close() { Replace(); }

// It reads only the options: a change of game leaves it open (the main
// screen's leaving closes it).
GUI_InGameOptions::GUI_InGameOptions() : GUI_Dialog(true), GUI_SingleInstance(this) {
  BCloseOnRestart = false;
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  PQuitButton = new GUI_ButtonText(kQuitKey, MainMenu, 0);
  PQuitButton->SetTooltip(kQuitTooltipKey, kTooltipDelay);
  AddButton(PQuitButton);
  PSaveButton = new GUI_ButtonText(kSaveKey, SaveGame, 0);
  PSaveButton->SetTooltip(kSaveTooltipKey, kTooltipDelay);
  AddButton(PSaveButton);
  const GSettings* settings = GetSettings();
  // The order must follow the SLIDER enum: a callback later reads PSliders and kSliderKeys at its
  // own enum value, so a swapped pair would store another slider's value.
  const GUI_OptionsSlider::Callback callbacks[kSliderCount] = {SFXChanged, MusicChanged,
                                                               MasterVolumeChanged};
  for (int32_t i = 0; i < kSliderCount; ++i) {
    PSliders[i] =
        new GUI_OptionsSlider(settings->GetOption(kSliderKeys[i]), kSliderKeys[i], callbacks[i]);
    AddChild(PSliders[i]);
  }
  Resize();
  SetTitle(kTitleKey);
}

GUI_InGameOptions::~GUI_InGameOptions() = default;

void GUI_InGameOptions::Resize() {
  PlaceCentral();
  UpdateClientArea();
  // With Rect from 390 to 890, cx is 640 and both buttons run from 490 to 790. Save ends 50 above
  // the client bottom and Quit starts 40 above it, a gap of 10.
  const int32_t cx = (Rect.left + Rect.right) / 2;
  const int32_t cb = ClientRect.bottom;
  screenkit::Place(PQuitButton, {cx - kButtonHalfWidth, cb - kQuitTopRise, cx + kButtonHalfWidth,
                                 cb - kQuitBottomRise});
  screenkit::Place(PSaveButton, {cx - kButtonHalfWidth, cb - kSaveTopRise, cx + kButtonHalfWidth,
                                 cb - kSaveBottomRise});
  // Each slider is 460 wide (500 less 20 a side). The first spans 80 to 145, 15 short of the next
  // at 160; the last ends at 305.
  for (int32_t i = 0; i < kSliderCount; ++i)
    screenkit::Place(PSliders[i],
                     {Rect.left + kSliderInset, Rect.top + kSliderTops[i],
                      Rect.right - kSliderInset, Rect.top + kSliderTops[i] + kSliderHeight});
  GUI_WindowBase::Resize();
}

void GUI_InGameOptions::Draw() {
  if (!BVisible) return;
  GUI_Dialog::Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}

// The menu is current before the game goes, as every way back to the menu
// does it; the dialog was forgotten first and nothing of it is touched.
void GUI_InGameOptions::MainMenu(uintptr_t /*value*/) {
  Replace();
  SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
  SIM_GetGameplay()->Release();
}

void GUI_InGameOptions::SaveGame(uintptr_t /*value*/) {
  Replace();
  GUI_SaveGame::Create();
}

void GUI_InGameOptions::SliderChanged(SLIDER slider) {
  // With no dialog open, or a slot the constructor has not filled yet, nothing is stored.
  if (!PTheWindow || !PTheWindow->PSliders[slider]) return;
  // The option is written first because UpdateVolumes reads the volumes from the options.
  GetSettings()->SetOption(kSliderKeys[slider], PTheWindow->PSliders[slider]->Value);
  GUI_GetSounds()->UpdateVolumes();
}

void GUI_InGameOptions::SFXChanged(uintptr_t /*value*/) { SliderChanged(SLIDER_SFX); }

void GUI_InGameOptions::MusicChanged(uintptr_t /*value*/) { SliderChanged(SLIDER_MUSIC); }

void GUI_InGameOptions::MasterVolumeChanged(uintptr_t /*value*/) { SliderChanged(SLIDER_MASTER); }
