/*
 * Turns each row of the layered situation tables into a heap-allocated neuron, kept in one list in
 * reading order. Loading takes two passes: Initialise creates and registers the situations, then
 * ResolveConnections reads their inputs and effects from the rows they kept. NextTurn then lets
 * each one compare its current value with its thresholds, so it belongs after a neural pass.
 */
#include "SIM_SituationManager.h"

#include "CSpreadsheet.h"
#include "SIM_ContentTables.h"
#include "SIM_Situation.h"
#include "app_assert.h"

#include <memory>

namespace {

// The base table, relative to the install folder; a mod's lies at the same
// path inside the mod.
const char kTable[] = "data/simulation/situations.csv";

}  // namespace

SIM_SituationManager::~SIM_SituationManager() { Release(); }

void SIM_SituationManager::Initialise() {
  Release();
  for (const std::string& path : SIM_ContentTables::LayeredPaths(kTable)) InitialiseFromFile(path);
}

void SIM_SituationManager::InitialiseFromFile(const std::string& path) {
  const std::shared_ptr<const CSpreadsheet> sheet = SIM_ContentTables::Sheet(path);
  // The copy's k-th row gives the texts of the table's k-th row.
  const std::shared_ptr<const CSpreadsheet> copy = SIM_ContentTables::KeptLanguageCopy(path);
  for (size_t i = 0; i < sheet->Rows.size(); ++i) {
    SIM_Situation* situation = new SIM_Situation();
    // Listed before its row is read, so Release owns it from here on.
    situations_.push_back(situation);
    situation->SetOrigin(sheet->Path, sheet->Lines[i]);
    {
      GContentScope where(sheet->Path, sheet->Lines[i]);
      situation->Initialise(sheet->Rows[i]);
    }
    // Rows past the end of a shorter copy keep the table's own texts.
    if (copy && i < copy->Rows.size()) situation->Translate(copy->Rows[i]);
  }
}

void SIM_SituationManager::ResolveConnections() {
  for (SIM_Situation* situation : situations_) situation->InitialiseConnections();
}

void SIM_SituationManager::NextTurn() {
  for (SIM_Situation* situation : situations_) situation->NextTurn();
}

SIM_Situation* SIM_SituationManager::GetSituation(const std::string& name) const {
  // Same-named rows from different tables all stay listed; the earliest read wins.
  for (SIM_Situation* situation : situations_)
    if (situation->GetName() == name) return situation;
  return nullptr;
}

void SIM_SituationManager::Release() {
  for (SIM_Situation* situation : situations_) delete situation;
  situations_.clear();
}

SIM_SituationManager* SIM_GetSituationsManager() {
  static SIM_SituationManager instance;
  return &instance;
}
