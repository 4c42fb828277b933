// What the game rules ask of the screens. The simulation never includes a
// screen's header: it calls this interface, which does nothing until the
// game installs its own at start-up (tests install recorders).
#pragma once

#include <string>

class SIM_Attack;

class SIM_Presenter {
 public:
  virtual ~SIM_Presenter() = default;

  // The main screen's lines between icons follow the policies in force.
  virtual void RefreshIconTargets() {}

  // Sound: plays the named file of the sounds folder once, at the volume
  // given times the player's volumes.
  virtual void PlaySound2D(const std::string& /*name*/, float /*volume*/) {}

  // The feature gate of tutorials and scripts: a disabled feature is not
  // offered; while any button is allowed, only allowed buttons react.
  virtual void SetFeatureEnabled(const std::string& /*name*/, bool /*enabled*/) {}
  virtual void AddAllowedButton(const std::string& /*name*/) {}
  virtual void ClearAllowedButtons() {}

  // The tutorial's spotlight: every screen element whose name holds the text.
  virtual void Highlight(const std::string& /*text*/) {}
  virtual void ClearHighlights() {}
  // The tutorial's step ends when the player does the action, or presses
  // the button (which is enabled for it).
  virtual void WaitForAction(const std::string& /*name*/) {}
  virtual void WaitForButton(const std::string& /*name*/) {}
  virtual void QuitTutorial() {}

  // The game-over window for the fatal attack; the caller holds the
  // renderer lock.
  virtual void ShowGameOver(SIM_Attack* /*attack*/) {}
  // The renderer's recursive lock, taken around every window made off the
  // main thread; file and line name the waiter in the debug log.
  virtual void LockRenderer(const char* /*file*/, int /*line*/) {}
  virtual void UnlockRenderer() {}
};

// The installed presenter, or one that does nothing.
SIM_Presenter* SIM_GetPresenter();
// Installs the game's presenter (not owned); null restores the silent one.
void SIM_SetPresenter(SIM_Presenter* presenter);
