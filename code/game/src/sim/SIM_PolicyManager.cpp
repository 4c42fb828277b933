/*
 * Owns the policies and takes them through loading in two passes, then through each turn.
 * Initialise creates them table by table; ResolveConnections may run only after that, once the
 * other neurons exist too. For a new game, the policies that cannot be cancelled go into force
 * before the finance histories are filled, since those are filled for active policies.
 */
#include "SIM_PolicyManager.h"

#include "CSpreadsheet.h"
#include "GUI_PolicySliderConfig.h"
#include "SIM_ContentTables.h"
#include "SIM_Policy.h"
#include "app_assert.h"

#include <memory>

SIM_PolicyManager::~SIM_PolicyManager() { Release(); }

void SIM_PolicyManager::Initialise() {
  Release();
  for (const std::string& path : SIM_ContentTables::LayeredPaths(kTablePath))
    InitialiseFromFile(path);
}

void SIM_PolicyManager::InitialiseFromFile(const std::string& path) {
  const std::shared_ptr<const CSpreadsheet> sheet = SIM_ContentTables::Sheet(path);
  // The copy's k-th row gives the texts of the table's k-th row.
  const std::shared_ptr<const CSpreadsheet> copy = SIM_ContentTables::KeptLanguageCopy(path);
  for (size_t i = 0; i < sheet->Rows.size(); ++i) {
    SIM_Policy* policy = new SIM_Policy();
    policies_.push_back(policy);
    policy->SetOrigin(sheet->Path, sheet->Lines[i]);
    {
      // The inner block ends this scope before the language copy's row is read.
      GContentScope where(sheet->Path, sheet->Lines[i]);
      policy->Initialise(sheet->Rows[i]);
    }
    // Without a copy, or past the end of a shorter one, a policy keeps what its own row gave it.
    if (copy && i < copy->Rows.size()) policy->Translate(copy->Rows[i]);
  }
}

void SIM_PolicyManager::ResolveConnections() {
  for (SIM_Policy* policy : policies_) policy->InitialiseConnections();
}

// A new game's government already runs these, fully, as it always has; a
// slider stops at the notch nearest its middle (halfway snaps up).
void SIM_PolicyManager::ImplementUncancellablePolicies() {
  for (SIM_Policy* policy : policies_) {
    if (policy->IsCancellable() || !policy->IsAllowed()) continue;
    float setting = SIM_Policy::kIntroducedSetting;
    if (const GUI_PolicySliderConfig* slider = policy->GetSliderConfig())
      setting = slider->GetNotchSnap(setting);
    policy->SetSlider(setting);
    policy->CalculateValue();
    policy->ForceImplemented(1.0f);
  }
}

void SIM_PolicyManager::NextTurn() {
  for (SIM_Policy* policy : policies_) policy->NextTurn();
}

void SIM_PolicyManager::InitialiseFinanceHistories() {
  for (SIM_Policy* policy : policies_) policy->InitialiseFinanceHistory();
}

SIM_Policy* SIM_PolicyManager::GetPolicy(const std::string& name) const {
  // Base policies are read first, so a mod's policy that repeats a name stays in the list and
  // takes its turns but is not found by name.
  for (SIM_Policy* policy : policies_)
    if (policy->GetName() == name) return policy;
  return nullptr;
}

void SIM_PolicyManager::Release() {
  // The list still holds the deleted pointers until it is cleared, so nothing run by a policy's
  // destructor may walk it.
  for (SIM_Policy* policy : policies_) delete policy;
  policies_.clear();
}

SIM_PolicyManager* SIM_GetPolicyManager() {
  static SIM_PolicyManager instance;
  return &instance;
}
