// A voter group's complacency: a group that has been happy for a while takes
// the government for granted. The neuron grows a little every quarter while
// its group is content, wears off while the group is unhappy, and its value
// is taken off the group's happiness through one effect. The ceiling rises
// with every election the player has won.
//
// The neuron is the group's own and is not registered with the simulation:
// the neural pass never touches it, only its turn step changes it.
#pragma once

#include "SIM_Neuron.h"

class SIM_VoterType;

class SIM_Complacency : public SIM_Neuron {
 public:
  // The neuron's name in data, scripts and saved games.
  static constexpr const char* kName = "_complacency_";
  // The effect's equation: the complacency as it stands, taken off.
  static constexpr const char* kEquation = "0-(1.0*x)";

  // Binds the neuron to its group and links it into the group.
  void Initialise(SIM_VoterType* group);
  // The most complacency a group may gather in the current term.
  static float GetMaxComplacency();
  // The quarter's step, from the group's happiness now.
  void NextTurn();

  SIM_VoterType* GetGroup() const { return group_; }

 private:
  SIM_VoterType* group_ = nullptr;  // not owned
};
