#include "GUI_SplashScreen.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_MusicManager.h"
#include "SIM_Presenter.h"
#include "TextEngineUTF8.h"

// The logo's texture loads as the splash becomes current, under the
// renderer lock: the shell makes a mode before it takes the lock, and a
// texture made then, with no context on the thread, stays blank.
GUI_SplashScreen::GUI_SplashScreen() {
  Logo.Width = static_cast<float>(kLogoWidth);
  Logo.Height = static_cast<float>(kLogoHeight);
  SplashText = GTranslation::GetString(kTextKey);
  Resize();
}

GUI_SplashScreen::~GUI_SplashScreen() = default;

// The cover is drawn last, over the logo and the text, so the whole screen
// comes up from black together.
void GUI_SplashScreen::Draw() {
  GEngine* engine = GEngine::GetEngine();
  engine->ClearScreen(kBackground);
  Logo.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(SplashText, 0.0f,
                       Logo.Verts[BaseSprite::BOTTOM_LEFT].y - kTextAboveLogoBottom, kTextColour,
                       static_cast<float>(engine->GetWidth()), LibTextEngine::ALIGN_CENTRE);
  text->ProcessTextQueue(-1);
  SplashTimer.Update();
  const uint32_t alpha = static_cast<uint32_t>(CoverAlpha(SplashTimer.Total));
  const RECT screen{0, 0, engine->GetWidth(), engine->GetHeight()};
  engine->FillRect(&screen, alpha << 24);
}

void GUI_SplashScreen::HandleKey(uint32_t scancode) {
  GUI_GameModeBase::HandleKey(scancode);
  if (scancode == kEscapeScancode) Exit();
}

void GUI_SplashScreen::ProcessInput() {
  if (SplashTimer.Total > kShowMs) Exit();
}

void GUI_SplashScreen::CheckClick() { Exit(); }

// The engine lets its textures go as the program ends, and the shell may
// start again in the same process: the logo is looked up afresh (a texture
// still loaded is only pointed at).
void GUI_SplashScreen::Activate() {
  Logo.SetTexture(kLogoTexture);
  GUI_GetMusic()->ForceMusicMode(GUI_MusicManager::MUSIC_THEME);
  SplashTimer.StartTimer();
}

void GUI_SplashScreen::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const float x = static_cast<float>(engine->GetWidth() / 2);
  const float y = static_cast<float>(engine->GetHeight() / 2);
  Logo.PlaceVerts(x - kLogoWidth / 2, y - kLogoHeight / 2, x + kLogoWidth / 2, y + kLogoHeight / 2);
}

// The shell starts the day's update check as the splash gives way to the
// main menu, so it is not started here.
void GUI_SplashScreen::Exit() {
  SIM_Presenter* presenter = SIM_GetPresenter();
  presenter->InitiateTransition();
  presenter->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
}

int32_t GUI_SplashScreen::CoverAlpha(double milliseconds) {
  if (milliseconds < 0.0) return 255;
  if (milliseconds > kFadeMs) return 0;
  return static_cast<int32_t>((1.0 - milliseconds / kFadeMs) * 255.0);
}

GUI_SplashScreen* GUI_GetSplashScreen() {
  static GUI_SplashScreen screen;
  return &screen;
}
