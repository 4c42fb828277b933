/*
 * Builds the cabinet's ministries from one table and owns them for as long as they are listed.
 * Policies and others find their group by name, while the cabinet figures are worked out afresh
 * from the ministers in post at each call. Initialise and Release delete the groups, so a group
 * pointer obtained earlier must not be used after either.
 */
#include "SIM_PolicyGroupManager.h"

#include "CSV.h"
#include "CSpreadsheet.h"
#include "GDebugEngine.h"
#include "SIM_ContentTables.h"
#include "SIM_Minister.h"
#include "SIM_PolicyGroup.h"
#include "app_assert.h"

#include <algorithm>

SIM_PolicyGroupManager::~SIM_PolicyGroupManager() = default;

void SIM_PolicyGroupManager::Initialise() {
  Release();
  const std::shared_ptr<const CSpreadsheet> sheet = SIM_ContentTables::Sheet(kTablePath);
  for (size_t i = 0; i < sheet->Rows.size(); ++i) {
    GContentScope where(sheet->Path, sheet->Lines[i]);
    CSV cells;
    cells.Initialise(sheet->Rows[i].c_str(), ',');
    cells.SkipNextToken();
    // Each call takes the next cell of the row, so these reads must stay in column order. They go
    // into locals because C++ does not fix the order in which the arguments of one call are
    // evaluated.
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

// A linear search that compares letter case too; of two groups with the same name, the later one
// cannot be found here.
SIM_PolicyGroup* SIM_PolicyGroupManager::GetGroupByName(const std::string& name) const {
  for (const std::unique_ptr<SIM_PolicyGroup>& group : groups_)
    if (group->GetName() == name) return group.get();
  GetDebug()->Debug("Failed to find policy group: [%s]", name.c_str());
  return nullptr;
}

void SIM_PolicyGroupManager::Release() { groups_.clear(); }

// The means are over the posts that are filled; with none, the cabinet
// report shows 0.
float SIM_PolicyGroupManager::GetCabinetEffectiveness() const {
  float sum = 0.0f;
  int32_t posts = 0;
  for (const std::unique_ptr<SIM_PolicyGroup>& group : groups_) {
    if (const SIM_Minister* minister = group->GetMinister()) {
      sum += minister->GetEffectiveness();
      ++posts;
    }
  }
  // Vacant posts count in neither the sum nor the divisor: with 0.6, 0.8 and one vacancy the mean
  // is 1.4 / 2 = 0.7. The test also keeps an empty cabinet from dividing by zero.
  return posts > 0 ? sum / static_cast<float>(posts) : 0.0f;
}

float SIM_PolicyGroupManager::GetCabinetLoyalty() const {
  float sum = 0.0f;
  int32_t posts = 0;
  for (const std::unique_ptr<SIM_PolicyGroup>& group : groups_) {
    if (const SIM_Minister* minister = group->GetMinister()) {
      sum += minister->GetLoyalty();
      ++posts;
    }
  }
  return posts > 0 ? sum / static_cast<float>(posts) : 0.0f;
}

// A minister exactly at the resignation threshold counts as angry.
bool SIM_PolicyGroupManager::HasAngryMinisters() const {
  const float threshold = SIM_Minister::ResignThreshold();
  return std::any_of(groups_.begin(), groups_.end(),
                     [threshold](const std::unique_ptr<SIM_PolicyGroup>& group) {
                       // A vacant post has nobody to be angry, so the null test comes before the
                       // loyalty is read.
                       const SIM_Minister* minister = group->GetMinister();
                       return minister != nullptr && minister->GetLoyalty() <= threshold;
                     });
}

bool SIM_PolicyGroupManager::IsMinisterJobAvailable() const {
  // With no groups loaded there is no post to fill, and the answer is false.
  return std::any_of(groups_.begin(), groups_.end(),
                     [](const std::unique_ptr<SIM_PolicyGroup>& group) {
                       return group->GetMinister() == nullptr;
                     });
}

SIM_PolicyGroupManager* SIM_GetPolicyGroupManager() {
  static SIM_PolicyGroupManager instance;
  return &instance;
}
