// What the game rules ask of the saves' screens: a notice about the game
// just loaded. It does nothing until the saves area installs its own.
#pragma once

class SIM_SavesPresenter {
 public:
  virtual ~SIM_SavesPresenter() = default;

  // The save held a campaign that was left out because its add-on is off;
  // the game read back plays on without it. Main thread, once a load has
  // ended.
  virtual void ShowCampaignLeftOut() {}
};

// The installed presenter of the saves, or one that does nothing.
SIM_SavesPresenter* SIM_GetSavesPresenter();
// Installs it (not owned); null restores the silent one.
void SIM_SetSavesPresenter(SIM_SavesPresenter* presenter);
