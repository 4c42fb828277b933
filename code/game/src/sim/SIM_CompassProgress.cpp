/*
 * Samples the two global axis neurons and appends their values, with the current turn, to a list
 * that grows by one point per successful NextTurn.
 */
#include "SIM_CompassProgress.h"

#include "SIM_GameState.h"
#include "SIM_Neuron.h"
#include "app_assert.h"

void SIM_CompassProgress::Clear() { entries_.clear(); }

void SIM_CompassProgress::NextTurn() {
  Entry entry;
  if (!CurrentPosition(&entry.socialism, &entry.liberalism)) return;
  entry.turn = SIM_GameState::GetCurrentTurn();
  entries_.push_back(entry);
}

// The name index finds the globals without walking the whole network.
bool SIM_CompassProgress::CurrentPosition(float* socialism, float* liberalism) {
  const SIM_Neuron* social = SIM_Neuron::FindFirstNamed("_global_socialism");
  TalmericAssert(social != nullptr, __FILE__, __LINE__, "psocialism");
  const SIM_Neuron* liberal = SIM_Neuron::FindFirstNamed("_global_liberalism");
  TalmericAssert(liberal != nullptr, __FILE__, __LINE__, "pliberalism");
  // Checked only after both lookups, so each missing neuron gets its own report. On false neither
  // output has been written, and NextTurn drops its entry.
  if (social == nullptr || liberal == nullptr) return false;
  *socialism = social->GetValue();
  *liberalism = liberal->GetValue();
  return true;
}

SIM_CompassProgress* SIM_GetCompassProgress() {
  static SIM_CompassProgress instance;
  return &instance;
}
