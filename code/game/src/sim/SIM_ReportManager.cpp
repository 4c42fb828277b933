#include "SIM_ReportManager.h"

// No item is written yet: the report stays empty.
void SIM_ReportManager::GenerateReport() {}
void SIM_ReportManager::Initialise() { Release(); }
void SIM_ReportManager::Release() {}

SIM_ReportManager* SIM_GetReports() {
  static SIM_ReportManager instance;
  return &instance;
}
