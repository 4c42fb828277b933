/*
 * Builds the three perception neurons from a fixed table, lends them to the simulation and boils
 * their values down to one impact figure. The neurons are owned here, so they must be unregistered
 * before they are deleted. The impact is a stored result: it changes only when CalculateImpact
 * runs, after a turn or a load, or when Release clears it.
 */
#include "SIM_Perceptions.h"

#include "GTranslation.h"
#include "SIM_GameState.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"

namespace {

// How far the three perceptions together can move a voter's approval.
const SIM_Tuning kTotalImpact("ELECT_PERCEPTION_TOTAL_IMPACT");

// The GUI name and description are translation keys, looked up in Initialise; the neuron name and
// image are used as they stand.
struct PerceptionSpec {
  const char* name;
  const char* guiNameKey;
  const char* descriptionKey;
  const char* image;
};

// By index.
const PerceptionSpec kPerceptions[SIM_Perceptions::PERCEPT_COUNT] = {
    {"_percept_trust", "PERCEPT_TRUSTWORTHINESS", "PERCEPT_TRUST_DESC",
     "perception_trustworthy.dds"},
    {"_percept_strength", "PERCEPT_STRENGTH", "PERCEPT_STRONG_DESC", "perception_strong.dds"},
    {"_percept_compassion", "PERCEPT_COMPASSION", "PERCEPT_COMPAS_DESC",
     "perception_compassion.dds"},
};

// A clamp that reads NaN as 0.
float ClampImpact(float value) {
  // Only NaN differs from itself. Without this test it would fail both comparisons below and be
  // returned unchanged.
  if (!(value == value)) return 0.0f;
  if (value < -1.0f) return -1.0f;
  return value > 1.0f ? 1.0f : value;
}

}  // namespace

SIM_Perception::SIM_Perception() {
  SetType(NEURON_PERCEPTION);
  SetActive(true);
  SetHidden(false);
  SetMin(0.0f);
  SetMax(1.0f);
  SetBaseValue(kStartValue);
  SIM_Neuron::CalculateValue();
  BackProjectHistory(kHistorySpread);
}

float SIM_Perception::CalculateValue() { return SIM_Neuron::CalculateValue(); }

SIM_Perceptions::SIM_Perceptions() = default;
SIM_Perceptions::~SIM_Perceptions() = default;

void SIM_Perceptions::Initialise() {
  // Made twice over, the old ones would stay listed for processing.
  if (perceptions_[PERCEPT_TRUST]) Release();
  SIM_Simulation* simulation = SIM_GetSimulation();
  // Each constructor draws its made-up past from the simulation's random table, so the order of
  // creation is part of what a seeded game replays.
  for (int32_t i = 0; i < PERCEPT_COUNT; ++i) {
    perceptions_[i] = std::make_unique<SIM_Perception>();
    simulation->AddNeuron(perceptions_[i].get());
    perceptions_[i]->SetIndex(i);
  }
  for (int32_t i = 0; i < PERCEPT_COUNT; ++i) {
    SIM_Perception* perception = perceptions_[i].get();
    const PerceptionSpec& spec = kPerceptions[i];
    perception->SetName(spec.name);
    perception->CalculateValue();
    perception->SetGUIName(GTranslation::GetString(spec.guiNameKey));
    perception->SetDescription(GTranslation::GetString(spec.descriptionKey));
    perception->SetImage(spec.image);
  }
}

// A new game's pre-run must not read the last game's impact, and a seeded
// game must replay the same in one process as in two.
void SIM_Perceptions::Release() {
  SIM_Simulation* simulation = SIM_GetSimulation();
  for (std::unique_ptr<SIM_Perception>& perception : perceptions_) {
    if (!perception) continue;
    // The simulation was given a bare pointer, so it has to drop the neuron before reset deletes
    // it.
    simulation->RemoveNeuron(perception.get());
    perception.reset();
  }
  impact_ = 0.0f;
}

// Values of 0.5, 0.6 and 0.4 sum to 1.5; with a tuning constant of 0.2 the impact would be 0.3.
// Perceptions not yet made add nothing, so with none the impact is 0.
void SIM_Perceptions::CalculateImpact() {
  float sum = 0.0f;
  for (const std::unique_ptr<SIM_Perception>& perception : perceptions_)
    if (perception) sum += perception->GetValue();
  impact_ = ClampImpact(sum * kTotalImpact.Get());
}

void SIM_Perceptions::NextTurn() { CalculateImpact(); }

void SIM_Perceptions::PostLoad() { CalculateImpact(); }

// Reads the table and not the neurons, so it also answers before Initialise and after Release.
const char* SIM_Perceptions::ImageName(int32_t index) {
  if (index < 0 || index >= PERCEPT_COUNT) return "";
  return kPerceptions[index].image;
}

SIM_Perception* SIM_Perceptions::GetPerception(int32_t index) const {
  if (index < 0 || index >= PERCEPT_COUNT) return nullptr;
  return perceptions_[index].get();
}

void SIM_Perceptions::Recalculate(int32_t index) {
  if (SIM_Perception* perception = GetPerception(index)) perception->CalculateValue();
}

void SIM_Perceptions::RunCampaignScript(const char* relative, int32_t index) {
  if (!SIM_GameState::IsCampaignOn()) return;
  const std::string script = SIM_GameState::FindCampaignFile(relative);
  // The script runs before Recalculate so that the new value takes in what it changed. An empty
  // path skips only the script.
  if (!script.empty()) SIM_GetScript()->RunScript(script);
  Recalculate(index);
}

SIM_Perceptions* SIM_GetPerceptions() {
  static SIM_Perceptions instance;
  return &instance;
}
