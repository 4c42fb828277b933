#include "SIM_SimValueManager.h"

#include "CSpreadsheet.h"
#include "SIM_ContentTables.h"
#include "SIM_SimValue.h"
#include "app_assert.h"

#include <memory>

namespace {

// The base table, relative to the install folder; a mod's lies at the same
// path inside the mod.
const char kTable[] = "data/simulation/simulation.csv";

}  // namespace

SIM_SimValueManager::~SIM_SimValueManager() { Release(); }

void SIM_SimValueManager::Initialise() {
  Release();
  for (const std::string& path : SIM_ContentTables::LayeredPaths(kTable)) InitialiseFromFile(path);
  // The voters read the country's education at every turn.
  PCachedValues[EDUCATION] = GetSimValue("Education");
  TalmericAssert(PCachedValues[EDUCATION] != nullptr, __FILE__, __LINE__,
                 "PCachedValues[EDUCATION]");
}

void SIM_SimValueManager::InitialiseFromFile(const std::string& path) {
  const std::shared_ptr<const CSpreadsheet> sheet = SIM_ContentTables::Sheet(path);
  // The copy's k-th row gives the texts of the table's k-th row.
  const std::shared_ptr<const CSpreadsheet> copy = SIM_ContentTables::KeptLanguageCopy(path);
  for (size_t i = 0; i < sheet->Rows.size(); ++i) {
    SIM_SimValue* value = new SIM_SimValue();
    values_.push_back(value);
    value->SetOrigin(sheet->Path, sheet->Lines[i]);
    {
      GContentScope where(sheet->Path, sheet->Lines[i]);
      value->Initialise(sheet->Rows[i]);
    }
    if (copy && i < copy->Rows.size()) value->Translate(copy->Rows[i]);
  }
}

void SIM_SimValueManager::ResolveConnections() {
  for (SIM_SimValue* value : values_) value->InitialiseConnections();
}

SIM_SimValue* SIM_SimValueManager::GetSimValue(const std::string& name) const {
  for (SIM_SimValue* value : values_)
    if (value->GetName() == name) return value;
  return nullptr;
}

void SIM_SimValueManager::Release() {
  for (SIM_SimValue* value : values_) delete value;
  values_.clear();
  for (SIM_SimValue*& cached : PCachedValues) cached = nullptr;
}

SIM_SimValueManager* SIM_GetSimValueManager() {
  static SIM_SimValueManager instance;
  return &instance;
}
