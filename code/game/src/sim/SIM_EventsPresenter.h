// What the game rules ask of the windows that break into a turn: the attack
// report and the game over. It does nothing until the events area installs
// its own.
#pragma once

class SIM_Attack;

class SIM_EventsPresenter {
 public:
  virtual ~SIM_EventsPresenter() = default;

  // True while the game-over window is open.
  virtual bool IsGameOverOpen() const { return false; }
  // The game-over window for the fatal attack; the caller holds the
  // renderer lock.
  virtual void ShowGameOver(SIM_Attack* /*attack*/) {}
  // The full-screen report of a plot that succeeded (any open one goes
  // first); the caller holds the renderer lock.
  virtual void ShowAttackReport(SIM_Attack* /*attack*/) {}
};

// The installed presenter of the events, or one that does nothing.
SIM_EventsPresenter* SIM_GetEventsPresenter();
// Installs it (not owned); null restores the silent one.
void SIM_SetEventsPresenter(SIM_EventsPresenter* presenter);
