#include "APP_Presenter.h"

#include "APP_Game.h"
#include "GEngine.h"
#include "GUI_Cursor.h"
#include "GUI_GameBackground.h"
#include "GUI_MusicManager.h"
#include "GUI_Sounds.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"

void APP_Presenter::SetGameMode(GAMEMODE mode) { GetGame()->SetGameMode(mode); }

SIM_Presenter::GAMEMODE APP_Presenter::GetGameMode() const {
  return static_cast<GAMEMODE>(GetGame()->ModeId());
}

void APP_Presenter::UpdateMusicMood() { GUI_GetMusic()->UpdateMood(); }

void APP_Presenter::PlaySound2D(const std::string& name, float volume) {
  GUI_GetSounds()->Play2DSound(name, volume, false, false);
}

void APP_Presenter::SetFeatureEnabled(const std::string& name, bool enabled) {
  GUI_GetFeatureManager()->SetFeatureEnabled(name, enabled);
}

void APP_Presenter::AddAllowedButton(const std::string& name) {
  GUI_GetFeatureManager()->AddAllowedButton(name);
}

void APP_Presenter::ClearAllowedButtons() { GUI_GetFeatureManager()->ClearAllowedButtons(); }

void APP_Presenter::LockRenderer(const char* file, int line) {
  GEngine::GetEngine()->LockRenderer(file, line);
}

void APP_Presenter::UnlockRenderer() { GEngine::GetEngine()->UnlockRenderer(); }

bool APP_Presenter::HasTexture(const std::string& name) const {
  return GEngine::GetEngine()->HasTexture(name);
}

void APP_Presenter::ReleaseTexture(const std::string& name) {
  GEngine::GetEngine()->ReleaseTexture(name);
}

void APP_Presenter::InitiateTransition() { GUI_GetTransition()->InitiateTransition(); }

// The flag takes the renderer lock itself, so the load job may set it.
void APP_Presenter::SetFlag(const std::string& texture) { GUI_GetFlag()->SetFlag(texture); }

// A load lets the game go on the worker: the windows go inside the renderer
// lock there, as the main screen's widgets do.
void APP_Presenter::CloseGameWindows() {
  LockRenderer(__FILE__, __LINE__);
  GUI_GetWindowManager()->CloseOnRestart();
  UnlockRenderer();
}
