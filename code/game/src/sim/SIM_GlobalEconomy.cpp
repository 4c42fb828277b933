#include "SIM_GlobalEconomy.h"

#include "GRandom.h"
#include "SIM_GameState.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "Utils.h"
#include "app_assert.h"

#include <cmath>

namespace {

// Years from one boom to the next.
const SIM_Tuning kCycleLengthYears("GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS");
// How far the world economy swings either way at the top and bottom of the
// cycle.
const SIM_Tuning kIntensity("GLOBAL_ECONOMY_INTENSITY");

constexpr float kTwoPi = 6.28318530717958647692f;
// No two quarters of the world economy are quite alike.
constexpr float kNoiseLow = 0.9f;
constexpr float kNoiseHigh = 1.1f;

SIM_Neuron* EconomyNeuron() {
  SIM_Neuron* neuron = SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_ECONOMY);
  TalmericAssert(neuron != nullptr, __FILE__, __LINE__, "pneuron");
  return neuron;
}

}  // namespace

void SIM_GlobalEconomy::Initialise() {
  reportedNoCycle_ = false;
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  position_ = mission ? NoNaN(mission->GetEconomicCycleStart()) : 0.0f;
  years_ = kCycleLengthYears.Get();
  intensity_ = kIntensity.Get();
  Calculate();
}

float SIM_GlobalEconomy::QuarterStep() {
  if (years_ > 0.0f) return 1.0f / (SIM_GameState::kTurnsPerYear * years_);
  // A cycle of no length would step without end: the economy stands still.
  if (!reportedNoCycle_) {
    reportedNoCycle_ = true;
    TalmericWarningF(__FILE__, __LINE__,
                     "Global economy cycle of %g years: the world economy stands still", years_);
  }
  return 0.0f;
}

void SIM_GlobalEconomy::NextTurn() {
  position_ += QuarterStep();
  if (position_ > 1.0f) position_ -= 1.0f;
  Calculate();
}

void SIM_GlobalEconomy::Calculate() {
  SIM_Neuron* neuron = EconomyNeuron();
  if (!neuron) return;
  const float wave = intensity_ * std::sin(kTwoPi * position_);
  neuron->SetBaseValue(wave * GRandom::RandReal(kNoiseLow, kNoiseHigh));
  neuron->CalculateValue();
}

void SIM_GlobalEconomy::BackProjectHistory() {
  SIM_Neuron* neuron = EconomyNeuron();
  if (!neuron) return;
  const float step = QuarterStep();
  // Entry 0 is the quarter before this one; the cycle itself stays put.
  float position = position_;
  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) {
    position -= step;
    if (position < 0.0f) position += 1.0f;
    const float noise = GRandom::RandReal(kNoiseLow, kNoiseHigh);
    neuron->SetHistory(i, noise * std::sin(kTwoPi * position) * intensity_);
  }
}

void SIM_GlobalEconomy::SetPosition(float position) { position_ = NoNaN(position); }

void SIM_GlobalEconomy::SetYears(float years) {
  years_ = NoNaN(years);
  // A loaded game is a game of its own: its cycle's faults are reported anew.
  reportedNoCycle_ = false;
}

void SIM_GlobalEconomy::SetIntensity(float intensity) { intensity_ = NoNaN(intensity); }

SIM_GlobalEconomy* SIM_GetGlobalEconomy() {
  static SIM_GlobalEconomy instance;
  return &instance;
}
