// The world economy's boom and bust: a sine wave over a cycle of some years
// that drives the "_globaleconomy_" global neuron.
#pragma once

class SIM_GlobalEconomy {
 public:
  // New game: the cycle starts where the mission says, with the length and
  // intensity of the tuning constants.
  void Initialise();
  // Moves the cycle on by one quarter.
  void NextTurn();
  // Sets "_globaleconomy_" from the position in the cycle.
  void Calculate();
  // Fills the past of a new game as if the cycle had always run.
  void BackProjectHistory();

  // Position in the cycle, 0..1.
  float GetPosition() const { return position_; }
  // Length of the cycle in years.
  float GetYears() const { return years_; }
  float GetIntensity() const { return intensity_; }
  // A saved game's cycle; no NaN is taken.
  void SetPosition(float position);
  void SetYears(float years);
  void SetIntensity(float intensity);

 private:
  // The share of the cycle one quarter covers; 0 (reported once per game)
  // for a cycle of no length.
  float QuarterStep();

  float position_ = 0.0f;
  float years_ = 0.0f;
  float intensity_ = 0.0f;
  bool reportedNoCycle_ = false;
};

// The single SIM_GlobalEconomy, created on first use.
SIM_GlobalEconomy* SIM_GetGlobalEconomy();
