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
