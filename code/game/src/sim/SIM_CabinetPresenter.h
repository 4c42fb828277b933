// What the game rules ask of the cabinet's screens: the ministers' faces.
// It does nothing until the cabinet area installs its own.
#pragma once

class SIM_MinisterPortrait;

class SIM_CabinetPresenter {
 public:
  virtual ~SIM_CabinetPresenter() = default;

  // A portrait widget takes the face: it composes the layers into a texture
  // of the portrait's cache name and marks the portrait cached, unless it
  // is cached already. Off the main thread the caller holds the renderer
  // lock.
  virtual void ComposePortrait(SIM_MinisterPortrait* /*portrait*/) {}
};

// The installed presenter of the cabinet, or one that does nothing.
SIM_CabinetPresenter* SIM_GetCabinetPresenter();
// Installs it (not owned); null restores the silent one.
void SIM_SetCabinetPresenter(SIM_CabinetPresenter* presenter);
