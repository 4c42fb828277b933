// A grudge: a temporary push on one neuron of the network. Its value goes,
// unchanged, through one effect into the target, and shrinks by its decay
// every turn until the grudge manager prunes it.
//
// A grudge is not registered with the simulation, so the neural pass never
// recalculates it (with no inputs it would fall to 0); only its own decay
// changes its value. Its effect is an ordinary registered effect and steps
// with all the others.
#pragma once

#include "SIM_Neuron.h"

#include <string>

class SIM_Grudge : public SIM_Neuron {
 public:
  SIM_Grudge();

  // Stores the value, the decay and the target's name, and links the grudge
  // to the target by one effect "0+(1.0*x)" that carries the value at once.
  // A target that is not registered is reported; the grudge then pushes on
  // nothing until it decays away.
  void Initialise(float decay, float value, const std::string& target);
  // The value shrinks by the decay (single precision) and is pushed on.
  void NextTurn();

  const std::string& GetTarget() const { return target_; }
  float GetDecay() const { return decay_; }

  // The equation of a grudge's effect: the value as it stands.
  static constexpr const char* kEquation = "0+(1.0*x)";

 private:
  std::string target_;
  float decay_ = 0.0f;
};
