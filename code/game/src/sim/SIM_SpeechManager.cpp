#include "SIM_SpeechManager.h"

// No speech is offered yet.
void SIM_SpeechManager::NextTurn() {}

SIM_SpeechManager* SIM_GetSpeechManager() {
  static SIM_SpeechManager instance;
  return &instance;
}
