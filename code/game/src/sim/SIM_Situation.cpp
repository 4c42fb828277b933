#include "SIM_Situation.h"

SIM_Situation::SIM_Situation() {
  SetType(NEURON_SITUATION);
  SetMin(0.0f);
  SetMax(1.0f);
}

// The neuron's own destructor unregisters it from the simulation.
SIM_Situation::~SIM_Situation() = default;

// Being filled in: the table's cells are not read yet.
void SIM_Situation::Initialise(const std::string& row) { row_ = row; }
void SIM_Situation::InitialiseConnections() {}
void SIM_Situation::NextTurn() {}
void SIM_Situation::Activate() {}
void SIM_Situation::Deactivate() {}
void SIM_Situation::LoadAsActive() {}

namespace {
float Clamped(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
}  // namespace

float SIM_Situation::GetCost() const { return finance_.GetQuarterlyCost(Clamped(GetValue())); }
float SIM_Situation::GetIncome() const { return finance_.GetQuarterlyIncome(Clamped(GetValue())); }
