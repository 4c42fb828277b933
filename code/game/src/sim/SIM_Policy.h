// One lever of government: a neuron of type 10 fed by its hidden slider
// neuron, whose output effects are scaled by how far it has been put into
// practice and by the minister who runs it.
#pragma once

#include "SIM_FinanceObject.h"
#include "SIM_Neuron.h"

class SIM_Policy : public SIM_Neuron {
 public:
  // The factor of an unfilled post.
  static constexpr float kVacantMinisterialEffect = 0.8f;

  SIM_Policy();

  // How far the policy has been put into practice, 0..1.
  float GetImplementation() const { return implementation_; }
  void SetImplementation(float implementation);

  // The factor of the minister who runs the policy's group, or that of a
  // vacant post while no minister runs it.
  float GetMinisterialEffect() const;

  // The quarter's money at the policy's value.
  float GetCost() const;
  float GetIncome() const;
  SIM_FinanceObject& GetFinance() { return finance_; }

 private:
  float implementation_ = 0.0f;
  SIM_FinanceObject finance_;
};
