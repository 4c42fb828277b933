#include "SIM_IssueManager.h"

// Nothing is held yet: every step answers as it does with no data.
void SIM_IssueManager::Initialise() {}
void SIM_IssueManager::Release() {}

SIM_IssueManager* SIM_GetIssueManager() {
  static SIM_IssueManager instance;
  return &instance;
}
