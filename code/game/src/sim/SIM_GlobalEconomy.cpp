#include "SIM_GlobalEconomy.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_GlobalEconomy::Initialise() {}
void SIM_GlobalEconomy::NextTurn() {}
void SIM_GlobalEconomy::BackProjectHistory() {}

SIM_GlobalEconomy* SIM_GetGlobalEconomy() {
  static SIM_GlobalEconomy instance;
  return &instance;
}
