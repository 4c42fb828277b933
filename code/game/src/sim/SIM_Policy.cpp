#include "SIM_Policy.h"

SIM_Policy::SIM_Policy() {
  SetType(NEURON_POLICY);
  SetPolicy(this);
}

void SIM_Policy::SetImplementation(float implementation) {
  // No NaN enters the network.
  if (implementation != implementation) implementation = 0.0f;
  implementation_ = implementation;
}

float SIM_Policy::GetMinisterialEffect() const {
  // No cabinet exists yet: every post is vacant.
  return kVacantMinisterialEffect;
}

namespace {
float Clamped(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
}  // namespace

// The policy's cost and income neurons come with the policy table; until
// then the finance line is taken whole.
float SIM_Policy::GetCost() const { return finance_.GetQuarterlyCost(Clamped(GetValue())); }
float SIM_Policy::GetIncome() const { return finance_.GetQuarterlyIncome(Clamped(GetValue())); }
