// The simulation's processing lists as the network's own units see them: an
// effect the pool hands out joins them, a neuron or an effect that goes
// leaves them, and the neuron of a "_random_" cell is handed to them to own.
// The simulation answers for them (SIM_Simulation.cpp installs it before
// main), so the neuron and the effect reach the lists through this seam and
// depend on nothing above themselves.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class SIM_NeuralEffect;
class SIM_Neuron;
class SIM_RandomNeuron;

class SIM_NetworkLists {
 public:
  virtual void AddNeuralEffect(SIM_NeuralEffect* effect) = 0;
  // The effects in their order, each as AddNeuralEffect adds it.
  virtual void AddNeuralEffects(SIM_NeuralEffect* const* effects, size_t count);
  virtual void RemoveNeuralEffects(const std::vector<SIM_NeuralEffect*>& effects) = 0;
  virtual void RemoveNeuron(SIM_Neuron* neuron) = 0;
  // Takes the neuron and keeps it until the network goes; the neuron.
  virtual SIM_RandomNeuron* AddRandomNeuron(std::unique_ptr<SIM_RandomNeuron> neuron) = 0;

 protected:
  ~SIM_NetworkLists() = default;
};

// The installed lists. A program without the simulation processes no
// network: its effects and neurons are listed nowhere, and its random
// neurons are kept to the end of the process.
SIM_NetworkLists* SIM_GetNetworkLists();
// Installs the lists (not owned; null restores the default).
void SIM_SetNetworkLists(SIM_NetworkLists* lists);
