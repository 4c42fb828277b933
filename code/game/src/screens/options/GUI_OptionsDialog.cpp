#include "GUI_OptionsDialog.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GFile.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_CheckButton.h"
#include "GUI_Host.h"
#include "GUI_LanguageList.h"
#include "GUI_OptionsSlider.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "GUI_Tutorial.h"
#include "SIM_GameState.h"
#include "SIM_Presenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <cstdio>

namespace {

using D = GUI_OptionsDialog;

// The frame.
const char kBackgroundTexture[] = "window_background.dds";
constexpr float kBackgroundCorner = 32.0f;

// The title, centred across the top.
const char kTitleKey[] = "OPTIONS_TITLE";
constexpr float kTitleTop = 10.0f;
// The title is held to this many bytes.
constexpr size_t kTitleBytes = 255;

// The language list at the upper left.
constexpr int32_t kListLeft = 20;
constexpr int32_t kListTop = 40;
constexpr int32_t kListRight = 230;
constexpr int32_t kListBottom = 67;

// The three sliders, one under the other across the dialog.
constexpr int32_t kSliderInset = 20;
constexpr int32_t kSliderTops[D::kSliderCount] = {80, 160, 240};
constexpr int32_t kSliderHeight = 65;

// The boxes: two columns, a row every 40 pixels.
constexpr int32_t kBoxesTop = 320;
constexpr int32_t kBoxRowStep = 40;
constexpr int32_t kBoxColumnLefts[2] = {20, 350};
constexpr int32_t kBoxWidth = 300;
constexpr int32_t kBoxHeight = 40;
constexpr int32_t kBoxTooltipDelay = 60;

// The cross at the upper right.
constexpr int32_t kCloseLeftInset = 74;
constexpr int32_t kCloseInset = 10;
constexpr int32_t kCloseBottom = 74;

// The tutorial reset, at the bottom.
const char kResetTutorialKey[] = "OPTIONS_RESET_TUTORIAL";
constexpr int32_t kResetLeft = 320;
constexpr int32_t kResetRight = 620;
constexpr int32_t kResetTopRise = 50;
constexpr int32_t kResetBottomRise = 20;

std::string TooltipKey(const char* key) { return std::string(key) + "_TT"; }

}  // namespace

// --- Opening and closing ----------------------------------------------------------

void GUI_OptionsDialog::Create() {
  Replace();
  new GUI_OptionsDialog();
}

void GUI_OptionsDialog::Close() { Replace(); }

bool GUI_OptionsDialog::HasCampaignBox() { return SIM_GameState::IsCampaignOn(); }

// The mode owns the dialog and closes it as it goes; it holds nothing of a
// game, so the game flow leaves it alone.
GUI_OptionsDialog::GUI_OptionsDialog() : GUI_SingleInstance(this) {
  BCloseOnRestart = false;
  const bool campaign = HasCampaignBox();
  SetSize(static_cast<float>(kWidth), static_cast<float>(campaign ? kCampaignHeight : kHeight));
  PlaceCentral();
  AddToGUI();

  Title = GTranslation::GetString(kTitleKey);
  Title.resize(Utf8CutBytes(Title, kTitleBytes));
  PLanguageList = new GUI_LanguageList();
  AddChild(PLanguageList);

  const GSettings* settings = GetSettings();
  const GUI_OptionsSlider::Callback callbacks[kSliderCount] = {SFXChanged, MusicChanged,
                                                               MasterVolumeChanged};
  for (int32_t i = 0; i < kSliderCount; ++i) {
    PSliders[i] =
        new GUI_OptionsSlider(settings->GetOption(kSliderKeys[i]), kSliderKeys[i], callbacks[i]);
    AddChild(PSliders[i]);
  }

  const int32_t boxes = campaign ? kBoxCount : kCampaignBox;
  for (int32_t i = 0; i < boxes; ++i) {
    auto* box = new GUI_CheckButton(kBoxKeys[i], ToggleCheckBox, static_cast<uintptr_t>(i));
    box->SoundID = SOUND_HEAVYCLICK;
    box->SetTooltip(TooltipKey(kBoxKeys[i]).c_str(), kBoxTooltipDelay);
    AddButton(box);
    PCheckBoxes[i] = box;
  }
  UpdateCheckBoxes();

  PCloseButton = screenkit::AddCloseCross(this, Quit, 0);
  PCloseButton->SoundID = SOUND_HEAVYCLICK;
  Background.AddShadow();
  Background.SetTexture(kBackgroundTexture);
  auto* reset = new GUI_ButtonText(kResetTutorialKey, ResetTutorial, 0);
  reset->SoundID = SOUND_HEAVYCLICK;
  PResetTutorialButton = reset;
  AddButton(reset);

  Resize();
}

// A failed write is reported by the store and the shell; the dialog goes
// anyway. The preferences keep the mode the window was asked for at
// start, not its present size, and the window state the player chose here.
GUI_OptionsDialog::~GUI_OptionsDialog() {
  GetSettings()->SaveOptions();
  const GEngine* engine = GEngine::GetEngine();
  GUI_GetHost()->WritePrefs(engine->GetRequestedMode(), engine->IsWindowed());
}

// --- The boxes ------------------------------------------------------------------------

void GUI_OptionsDialog::UpdateCheckBoxes() {
  const GSettings* settings = GetSettings();
  for (int32_t i = 0; i < kBoxCount; ++i) {
    GUI_CheckButton* box = PCheckBoxes[i];
    if (!box) continue;
    box->Ticked = i == kFullScreenBox ? !GEngine::GetEngine()->IsWindowed()
                                      : settings->GetOption(kBoxKeys[i]) != 0.0f;
  }
}

// The full-screen box keeps the tick its own click gave it: the window's
// state is not read back, so a toggle the window system refused leaves the
// box showing the player's wish until the dialog is built again.
void GUI_OptionsDialog::ToggleCheckBox(uintptr_t value) {
  if (value >= static_cast<uintptr_t>(kBoxCount)) return;
  const auto index = static_cast<int32_t>(value);
  if (index == kFullScreenBox) {
    GEngine::GetEngine()->ToggleFullscreen();
    return;
  }
  GSettings* settings = GetSettings();
  const char* key = kBoxKeys[index];
  settings->SetOption(key, settings->GetBool(key) ? 0.0f : 1.0f);
  if (PTheWindow) PTheWindow->UpdateCheckBoxes();
}

// --- The sliders ------------------------------------------------------------------------

void GUI_OptionsDialog::SliderChanged(SLIDER slider) {
  if (!PTheWindow || !PTheWindow->PSliders[slider]) return;
  GetSettings()->SetOption(kSliderKeys[slider], PTheWindow->PSliders[slider]->Value);
  GUI_GetSounds()->UpdateVolumes();
}

void GUI_OptionsDialog::SFXChanged(uintptr_t /*value*/) { SliderChanged(SLIDER_SFX); }

void GUI_OptionsDialog::MusicChanged(uintptr_t /*value*/) { SliderChanged(SLIDER_MUSIC); }

void GUI_OptionsDialog::MasterVolumeChanged(uintptr_t /*value*/) { SliderChanged(SLIDER_MASTER); }

// --- The other buttons ------------------------------------------------------------------

// With no user folder there is no seen list to delete, and a path built
// from an empty folder would name one at the file system's root.
void GUI_OptionsDialog::ResetTutorial(uintptr_t /*value*/) {
  const std::string folder = GetSettings()->UserFolder();
  if (folder.empty()) {
    GetDebug()->Debug("No user folder: no tutorial seen list to delete");
  } else {
    GFile::Delete(folder + "/" + kTutorialSeenFile);
  }
  GUI_GetTutorial()->Initialise();
}

void GUI_OptionsDialog::Quit(uintptr_t /*value*/) {
  SIM_Presenter* presenter = SIM_GetPresenter();
  presenter->InitiateTransition();
  presenter->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
}

// --- Layout, drawing and keys -------------------------------------------------------------

void GUI_OptionsDialog::Resize() {
  PlaceCentral();
  const int32_t l = Rect.left, t = Rect.top, r = Rect.right, b = Rect.bottom;
  screenkit::Place(PLanguageList, {l + kListLeft, t + kListTop, l + kListRight, t + kListBottom});
  for (int32_t i = 0; i < kSliderCount; ++i)
    screenkit::Place(PSliders[i], {l + kSliderInset, t + kSliderTops[i], r - kSliderInset,
                                   t + kSliderTops[i] + kSliderHeight});
  for (int32_t i = 0; i < kBoxCount; ++i) {
    const int32_t left = l + kBoxColumnLefts[i % 2];
    const int32_t top = t + kBoxesTop + kBoxRowStep * (i / 2);
    screenkit::Place(PCheckBoxes[i], {left, top, left + kBoxWidth, top + kBoxHeight});
  }
  screenkit::Place(PCloseButton,
                   {r - kCloseLeftInset, t + kCloseInset, r - kCloseInset, t + kCloseBottom});
  Background.SetPosition(Rect, kBackgroundCorner, true);
  screenkit::Place(PResetTutorialButton,
                   {l + kResetLeft, b - kResetTopRise, l + kResetRight, b - kResetBottomRise});
  GUI_WindowBase::Resize();
}

void GUI_OptionsDialog::Draw() {
  if (!BVisible) return;
  Background.Draw();
  DrawButtons();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddWrappedString(Title, static_cast<float>(Rect.left),
                         static_cast<float>(Rect.top) + kTitleTop, static_cast<float>(Width),
                         GUI_Host::TextColourBlack, -1, LibTextEngine::ALIGN_CENTRE);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  text->ProcessTextQueue(-1);
}

void GUI_OptionsDialog::HandleKey(uint32_t scancode) {
  if (PLanguageList) PLanguageList->HandleKey(scancode);
}
