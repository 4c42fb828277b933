#include "GUI_GameOver.h"

#include "GEngine.h"
#include "GUI_ButtonTypes.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_MusicManager.h"
#include "GUI_Sounds.h"
#include "GUI_Transitions.h"
#include "SIM_Attack.h"
#include "SIM_Gameplay.h"
#include "SIM_Presenter.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

namespace {

// The OK button: this far in from the sides, from this far above the bottom
// to this far above it.
constexpr int32_t kButtonInset = 150;
constexpr int32_t kButtonTopFromBottom = 50;
constexpr int32_t kButtonBottomFromBottom = 20;
constexpr int32_t kTooltipDelay = 60;
constexpr float kPictureWidth = 256.0f;
constexpr float kPictureHeight = 512.0f;
constexpr float kFrameCorner = 32.0f;
constexpr float kTitleTop = 20.0f;
constexpr float kTextLeft = 84.0f;
constexpr float kTextTop = 60.0f;
// The text's width is the window's less this.
constexpr float kTextRoom = 104.0f;

}  // namespace

RECT GUI_GameOver::RectFor(int32_t textHeight, int32_t screenWidth, int32_t screenHeight) {
  const int32_t height = textHeight + kChromeHeight;
  const int32_t left = (screenWidth - kWidth) / 2;
  const int32_t top = (screenHeight - height) / 2;
  return {left, top, left + kWidth, top + height};
}

void GUI_GameOver::Create(SIM_Attack* attack) {
  TalmericAssert(attack != nullptr, __FILE__, __LINE__, "pattack");
  if (!attack) return;
  Replace();
  new GUI_GameOver(*attack);
}

// The game goes last: the menu is already current when it is released.
void GUI_GameOver::Close(uintptr_t) {
  if (!PTheWindow) return;
  GUI_GetTransition()->InitiateTransition();
  Replace();
  SIM_Presenter* shell = SIM_GetPresenter();
  shell->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
  SIM_GetGameplay()->Release();
}

GUI_GameOver::GUI_GameOver(const SIM_Attack& attack)
    : GUI_SingleInstance(this),
      Title(attack.GetGUIName()),
      Text(attack.GetSuccessText()),
      SoundName(attack.GetSound()) {
  // Made during a turn: it outlives the turn's autosave read-back on its
  // own copies; only its button lets the game go.
  BCloseOnRestart = false;
  BFullScreen = true;
  SetModal(true);
  AddToGUI();
  POKButton = new GUI_ButtonText("KILLED_OK", Close, 0);
  POKButton->SetTooltip("KILLED_OK_TT", kTooltipDelay);
  AddButton(POKButton);
  Frame.SetTexture("window_background.dds");
  Picture.Width = kPictureWidth;
  Picture.Height = kPictureHeight;
  if (!attack.GetProtagonistTexture().empty()) Picture.SetTexture(attack.GetProtagonistTexture());
  Resize();
}

void GUI_GameOver::Resize() {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const int32_t textHeight =
      static_cast<int32_t>(GetTextEngine()->GetWrappedHeight(Text.c_str(), kMeasureWidth));
  const GEngine* engine = GEngine::GetEngine();
  const RECT r = RectFor(textHeight, engine->GetWidth(), engine->GetHeight());
  SetPosition(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
              static_cast<float>(r.bottom));
  POKButton->SetPosition(static_cast<float>(r.left + kButtonInset),
                         static_cast<float>(r.bottom - kButtonTopFromBottom),
                         static_cast<float>(r.right - kButtonInset),
                         static_cast<float>(r.bottom - kButtonBottomFromBottom));
  const float middle = static_cast<float>(r.top + r.bottom) / 2.0f;
  const float left = static_cast<float>(r.left);
  Picture.PlaceVerts(left - kPictureWidth / 2.0f, middle - kPictureHeight / 2.0f,
                     left + kPictureWidth / 2.0f, middle + kPictureHeight / 2.0f);
  Frame.SetPosition(r, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

// The sound is left to finish when the window goes.
void GUI_GameOver::Draw() {
  if (!BVisible) return;
  if (BFirstDraw) {
    BFirstDraw = false;
    if (!SoundName.empty()) GUI_GetSounds()->Play2DSound(SoundName, kSoundGain, false, false);
    GUI_GetMusic()->ForceMusicMode(GUI_MusicManager::MUSIC_FAILURE);
  }
  GUI_GetFlag()->Draw();
  Frame.Draw();
  GUI_WindowBase::Draw();
  Picture.Draw();
  const float width = static_cast<float>(Rect.right - Rect.left);
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  GetTextEngine()->AddQueueString(Title, static_cast<float>(Rect.left),
                                  static_cast<float>(Rect.top) + kTitleTop,
                                  GUI_Host::TextColourBlack, width, LibTextEngine::ALIGN_CENTRE);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddWrappedString(Text, static_cast<float>(Rect.left) + kTextLeft,
                                    static_cast<float>(Rect.top) + kTextTop, width - kTextRoom,
                                    GUI_Host::TextColourBlack, 0);
  GetTextEngine()->ProcessTextQueue(-1);
}
