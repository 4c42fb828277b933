#include "GUI_GameOver.h"

#include "AttackWindows.h"
#include "GEngine.h"
#include "GUI_ButtonTypes.h"
#include "GUI_GameBackground.h"
#include "GUI_MusicManager.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "GUI_Transitions.h"
#include "SIM_Attack.h"
#include "SIM_Gameplay.h"
#include "SIM_Presenter.h"
#include "app_assert.h"

namespace {

constexpr int32_t kTooltipDelay = 60;
// The text's column is the window's less this.
constexpr float kTextRoom = 104.0f;

}  // namespace

RECT GUI_GameOver::RectFor(int32_t textHeight, int32_t screenWidth, int32_t screenHeight) {
  return attackwindows::RectFor(textHeight, screenWidth, screenHeight);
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
  if (!attack.GetProtagonistTexture().empty()) Picture.SetTexture(attack.GetProtagonistTexture());
  Resize();
}

void GUI_GameOver::Resize() {
  const int32_t textHeight = attackwindows::TextHeight(Text, kMeasureWidth);
  const GEngine* engine = GEngine::GetEngine();
  const RECT r = RectFor(textHeight, engine->GetWidth(), engine->GetHeight());
  screenkit::Place(this, r);
  attackwindows::PlaceParts(r, POKButton, &Picture, &Frame);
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
  attackwindows::DrawTexts(Rect, Title, Text, kTextRoom);
}
