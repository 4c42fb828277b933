#include "SIM_Grudge.h"

#include "SIM_GrudgeManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Simulation.h"
#include "Utils.h"

SIM_Grudge::SIM_Grudge() { SetType(NEURON_GRUDGE); }

void SIM_Grudge::Initialise(float decay, float value, const std::string& target) {
  SetValue(value);
  // A decay is saved with the game and multiplies the value every turn.
  decay_ = NoNaN(decay);
  target_ = target;
  SIM_Neuron* neuron = SIM_GetSimulation()->GetNeuronByName(target);
  if (neuron == nullptr) {
    SIM_GetGrudgeManager()->ReportMissingTarget(target, __FILE__, __LINE__);
  } else {
    // No delay and no inertia: the target takes the value as it stands.
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(this, neuron, 1.0f, GetValue());
    effect->SetFunction(kEquation);
  }
  SetActive(true);
  UpdateOutputs();
}

void SIM_Grudge::NextTurn() {
  SetValue(GetValue() * decay_);
  UpdateOutputs();
}
