#include "SIM_MissionManager.h"

#include "GFileList.h"
#include "GSettings.h"
#include "SIM_Mission.h"
#include "app_assert.h"

#include <algorithm>

namespace {

const char kInstallMissions[] = "data/missions/*.*";
const char kModMissions[] = "/data/missions/*.*";

// Folder listings come in whatever order the disk or the archive keeps;
// sorted, every machine loads a source's missions in the same order, and the
// same file of a folder holding several is its mission.
std::vector<std::string> SortedListing(const std::string& pattern, bool folders) {
  GFileList list;
  list.fullPaths = true;
  if (folders) {
    list.AddDirectories(pattern);
  } else {
    list.AddFiles(pattern);
  }
  std::sort(list.names.begin(), list.names.end());
  return list.names;
}

}  // namespace

SIM_MissionManager::SIM_MissionManager() = default;
SIM_MissionManager::~SIM_MissionManager() { Clear(); }

void SIM_MissionManager::LoadMissions() {
  if (!missions_.empty()) return;
  Clear();
  LoadMissionsFromPath(kInstallMissions);
  // An empty mod folder would read the missions of the file system's root.
  for (const std::string& mod : GetSettings()->ModFolders())
    if (!mod.empty()) LoadMissionsFromPath(mod + kModMissions);
}

void SIM_MissionManager::LoadMissionsFromPath(const std::string& pattern) {
  for (const std::string& folder : SortedListing(pattern, true)) {
    const std::vector<std::string> files = SortedListing(folder + "/*.txt", false);
    if (files.empty()) {
      GContentScope where(folder, 0);
      TalmericAssert(false, __FILE__, __LINE__, "!filelist.Filenames.empty()");
      continue;
    }
    auto mission = std::make_unique<SIM_Mission>();
    mission->Load(files.front());
    missions_.push_back(std::move(mission));
  }
}

SIM_Mission* SIM_MissionManager::GetByName(const std::string& name) {
  if (missions_.empty()) LoadMissions();
  if (SIM_Mission* mission = FindByName(name)) return mission;
  TalmericErrorF(__FILE__, __LINE__, "Mission [%s] not found", name.c_str());
  return nullptr;
}

SIM_Mission* SIM_MissionManager::FindByName(const std::string& name) const {
  for (const std::unique_ptr<SIM_Mission>& mission : missions_)
    if (mission->GetName() == name) return mission.get();
  return nullptr;
}

SIM_Mission* SIM_MissionManager::GetCurrent() const {
  TalmericAssert(current_ != nullptr, __FILE__, __LINE__, "PCurrent");
  return current_;
}

void SIM_MissionManager::SetCurrent(SIM_Mission* mission) {
  TalmericAssert(mission != nullptr, __FILE__, __LINE__, "pcurrent");
  current_ = mission;
}

void SIM_MissionManager::Clear() {
  current_ = nullptr;
  missions_.clear();
}

SIM_MissionManager* SIM_GetMissions() {
  static SIM_MissionManager instance;
  return &instance;
}
