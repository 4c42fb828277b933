#include "SIM_PollsManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_PollsManager::Initialise() {}
void SIM_PollsManager::NextTurn() {}

SIM_PollsManager* SIM_GetPollsManager() {
  static SIM_PollsManager instance;
  return &instance;
}
