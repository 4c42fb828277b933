#include "SIM_SimValue.h"

SIM_SimValue::SIM_SimValue() {
  SetType(NEURON_SIMVALUE);
  SetActive(true);
  for (int32_t i = 0; i < kHistorySize; ++i) SetActiveHistory(i, true);
}

// The neuron's own destructor unregisters it from the simulation.
SIM_SimValue::~SIM_SimValue() = default;

// Being filled in: the table's cells are not read yet.
void SIM_SimValue::Initialise(const std::string& row) { row_ = row; }
void SIM_SimValue::InitialiseConnections() {}
