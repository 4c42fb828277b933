// What the game rules ask of the election night. It does nothing until the
// election area installs its own.
#pragma once

class SIM_ElectionPresenter {
 public:
  virtual ~SIM_ElectionPresenter() = default;

  // The election-night screen; building its count view resets the count.
  // Off the main thread the caller holds the renderer lock.
  virtual void OpenElectionResults() {}
  virtual void CloseElectionResults() {}
};

// The installed presenter of the election night, or one that does nothing.
SIM_ElectionPresenter* SIM_GetElectionPresenter();
// Installs it (not owned); null restores the silent one.
void SIM_SetElectionPresenter(SIM_ElectionPresenter* presenter);
