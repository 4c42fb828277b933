// What the game rules ask of the shell: the game modes, the renderer lock,
// sounds and the music's mood, the feature gate, textures, the screen
// transition and the flag backdrop. The simulation never includes a
// screen's header: it calls this interface (and each screen area's own,
// SIM_<Area>Presenter.h), which does nothing until the game installs its
// own at start-up (tests install recorders).
#pragma once

#include <cstdint>
#include <string>

class SIM_Presenter {
 public:
  // The full-screen game modes; exactly one is current.
  enum GAMEMODE : int32_t {
    GAMEMODE_SPLASH = 0,
    GAMEMODE_ACHIEVEMENTS = 1,
    GAMEMODE_GAME = 2,  // the in-game main screen
    GAMEMODE_MAINMENU = 3,
    GAMEMODE_OPTIONS = 4,
    GAMEMODE_CHOOSEMISSION = 5,
    GAMEMODE_CUSTOMISEMISSION = 6,
    GAMEMODE_LOADGAME = 7,
    GAMEMODE_LOADING = 8,
    GAMEMODE_MODS = 9,
    GAMEMODE_COMPASS = 10,
    GAMEMODE_NONE = 11,  // before the first switch
  };
  // The ids a game mode may have: 0 up to, not including, GAMEMODE_NONE.
  static constexpr int32_t kModeCount = GAMEMODE_NONE;

  virtual ~SIM_Presenter() = default;

  // ---- Game modes ---------------------------------------------------------
  // Switching to the current mode does nothing.
  virtual void SetGameMode(GAMEMODE /*mode*/) {}
  virtual GAMEMODE GetGameMode() const { return GAMEMODE_SPLASH; }
  // The next change of screen is drawn as a transition from this one.
  virtual void InitiateTransition() {}

  // ---- The renderer lock ----------------------------------------------------
  // The renderer's recursive lock, taken around every window made off the
  // main thread; file and line name the waiter in the debug log.
  virtual void LockRenderer(const char* /*file*/, int /*line*/) {}
  virtual void UnlockRenderer() {}

  // ---- Sound and music --------------------------------------------------------
  // Plays the named file of the sounds folder once, at the volume given
  // times the player's volumes.
  virtual void PlaySound2D(const std::string& /*name*/, float /*volume*/) {}
  // The music follows the polls: the loop of the mood they are in.
  virtual void UpdateMusicMood() {}

  // ---- The feature gate ---------------------------------------------------------
  // The feature gate of tutorials and scripts: a disabled feature is not
  // offered; while any button is allowed, only allowed buttons react.
  virtual void SetFeatureEnabled(const std::string& /*name*/, bool /*enabled*/) {}
  virtual void AddAllowedButton(const std::string& /*name*/) {}
  virtual void ClearAllowedButtons() {}

  // ---- Textures -------------------------------------------------------------------
  // True when a texture or render target of that name is held.
  virtual bool HasTexture(const std::string& /*name*/) const { return false; }
  // Lets the named texture go.
  virtual void ReleaseTexture(const std::string& /*name*/) {}
  // The national flag backdrop shows this texture.
  virtual void SetFlag(const std::string& /*texture*/) {}

  // ---- Windows and the game's objects -----------------------------------------
  // Closes every window that may point into the running game (which ones is
  // the windows' rule, told where they are built): the flow asks before a
  // new game, a turn or a load lets the game's objects go, and when a game
  // is released. Any thread: off the main thread the shell takes the
  // renderer lock itself.
  virtual void CloseGameWindows() {}
};

// The installed presenter, or one that does nothing.
SIM_Presenter* SIM_GetPresenter();
// Installs the game's presenter (not owned); null restores the silent one.
void SIM_SetPresenter(SIM_Presenter* presenter);
