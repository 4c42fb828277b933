// The shell's answer to what the game rules ask of it: game modes, the
// renderer lock, sounds and the music's mood, the feature gate and the
// engine's textures, the flag and the screen transition. What a screen
// shows is asked of its area's presenter, which the area installs itself.
#pragma once

#include "SIM_Presenter.h"

class APP_Presenter : public SIM_Presenter {
 public:
  void SetGameMode(GAMEMODE mode) override;
  GAMEMODE GetGameMode() const override;
  void UpdateMusicMood() override;
  void PlaySound2D(const std::string& name, float volume) override;
  void SetFeatureEnabled(const std::string& name, bool enabled) override;
  void AddAllowedButton(const std::string& name) override;
  void ClearAllowedButtons() override;
  void LockRenderer(const char* file, int line) override;
  void UnlockRenderer() override;
  bool HasTexture(const std::string& name) const override;
  void ReleaseTexture(const std::string& name) override;
  void InitiateTransition() override;
  void SetFlag(const std::string& texture) override;
  void CloseGameWindows() override;
};
