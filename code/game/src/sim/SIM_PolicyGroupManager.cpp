#include "SIM_PolicyGroupManager.h"

#include "CSV.h"
#include "CSpreadsheet.h"
#include "GDebugEngine.h"
#include "SIM_PolicyGroup.h"
#include "app_assert.h"

#include <algorithm>

SIM_PolicyGroupManager::~SIM_PolicyGroupManager() = default;

void SIM_PolicyGroupManager::Initialise() {
  Release();
  std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(kTablePath);
  for (size_t i = 0; i < sheet->Rows.size(); ++i) {
    GContentScope where(sheet->Path, sheet->Lines[i]);
    CSV cells;
    cells.Initialise(sheet->Rows[i].c_str(), ',');
    cells.SkipNextToken();
    const std::string name = cells.GetNextString();
    const float startAngle = cells.GetNextFloat();
    const float endAngle = cells.GetNextFloat();
    const std::string texture = cells.GetNextString();
    const int32_t width = cells.GetNextInt();
    const int32_t height = cells.GetNextInt();
    auto group = std::make_unique<SIM_PolicyGroup>();
    group->Initialise(name, startAngle, endAngle, texture, width, height);
    groups_.push_back(std::move(group));
  }
}

void SIM_PolicyGroupManager::AddGroup(std::unique_ptr<SIM_PolicyGroup> group) {
  if (group) groups_.push_back(std::move(group));
}

SIM_PolicyGroup* SIM_PolicyGroupManager::GetGroupByName(const std::string& name) const {
  for (const std::unique_ptr<SIM_PolicyGroup>& group : groups_)
    if (group->GetName() == name) return group.get();
  GetDebug()->Debug("Failed to find policy group: [%s]", name.c_str());
  return nullptr;
}

void SIM_PolicyGroupManager::Release() { groups_.clear(); }

// Ministers are not appointed yet, so every post is vacant: the means are
// over nobody, which the cabinet report shows as 0, and nobody is angry.
// Once ministers carry their figures, these sum them over the groups whose
// post is filled (an angry one is loyal no more than the tuning constant
// "MINISTER_RESIGN_THRESHHOLD").
float SIM_PolicyGroupManager::GetCabinetEffectiveness() const { return 0.0f; }
float SIM_PolicyGroupManager::GetCabinetLoyalty() const { return 0.0f; }
bool SIM_PolicyGroupManager::HasAngryMinisters() const { return false; }

bool SIM_PolicyGroupManager::IsMinisterJobAvailable() const {
  return std::any_of(groups_.begin(), groups_.end(),
                     [](const std::unique_ptr<SIM_PolicyGroup>& group) {
                       return group->GetMinister() == nullptr;
                     });
}

SIM_PolicyGroupManager* SIM_GetPolicyGroupManager() {
  static SIM_PolicyGroupManager instance;
  return &instance;
}
