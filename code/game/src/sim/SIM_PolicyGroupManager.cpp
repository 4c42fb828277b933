#include "SIM_PolicyGroupManager.h"

#include "GDebugEngine.h"
#include "SIM_PolicyGroup.h"

SIM_PolicyGroupManager::~SIM_PolicyGroupManager() = default;

// The groups' table is not read yet: a game has no groups.
void SIM_PolicyGroupManager::Initialise() { Release(); }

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

SIM_PolicyGroupManager* SIM_GetPolicyGroupManager() {
  static SIM_PolicyGroupManager instance;
  return &instance;
}
