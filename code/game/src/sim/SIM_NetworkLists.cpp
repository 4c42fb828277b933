#include "SIM_NetworkLists.h"

#include "SIM_Neuron.h"

namespace {

class UnlistedNetwork final : public SIM_NetworkLists {
 public:
  void AddNeuralEffect(SIM_NeuralEffect*) override {}
  void RemoveNeuralEffects(const std::vector<SIM_NeuralEffect*>&) override {}
  void RemoveNeuron(SIM_Neuron*) override {}
  SIM_RandomNeuron* AddRandomNeuron(std::unique_ptr<SIM_RandomNeuron> neuron) override {
    randomNeurons_.push_back(std::move(neuron));
    return randomNeurons_.back().get();
  }

 private:
  std::vector<std::unique_ptr<SIM_RandomNeuron>> randomNeurons_;
};

// Constant-initialised, so an installation made while the program's
// statics are built holds whatever their order.
SIM_NetworkLists* gInstalled = nullptr;

// Never destroyed, like the network's core: its neurons must outlive every
// owner that may still unlink from them at exit.
SIM_NetworkLists* Unlisted() {
  static UnlistedNetwork* const unlisted = new UnlistedNetwork();
  return unlisted;
}

}  // namespace

void SIM_NetworkLists::AddNeuralEffects(SIM_NeuralEffect* const* effects, size_t count) {
  for (size_t i = 0; i < count; ++i) AddNeuralEffect(effects[i]);
}

SIM_NetworkLists* SIM_GetNetworkLists() { return gInstalled ? gInstalled : Unlisted(); }

void SIM_SetNetworkLists(SIM_NetworkLists* lists) { gInstalled = lists; }
