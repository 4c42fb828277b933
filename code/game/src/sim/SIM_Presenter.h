// What the game rules ask of the screens. The simulation never includes a
// screen's header: it calls this interface, which does nothing until the
// game installs its own at start-up (tests install recorders).
#pragma once

class SIM_Presenter {
 public:
  virtual ~SIM_Presenter() = default;

  // The main screen's lines between icons follow the policies in force.
  virtual void RefreshIconTargets() {}
};

// The installed presenter, or one that does nothing.
SIM_Presenter* SIM_GetPresenter();
// Installs the game's presenter (not owned); null restores the silent one.
void SIM_SetPresenter(SIM_Presenter* presenter);
