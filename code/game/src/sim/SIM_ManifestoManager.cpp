#include "SIM_ManifestoManager.h"

// No pledge is offered yet.
void SIM_ManifestoManager::Initialise() {}
void SIM_ManifestoManager::NextTurn() {}

SIM_ManifestoManager* SIM_GetManifesto() {
  static SIM_ManifestoManager instance;
  return &instance;
}
