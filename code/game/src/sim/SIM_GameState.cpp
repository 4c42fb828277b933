#include "SIM_GameState.h"

#include "GFileList.h"
#include "GSettings.h"

#include <utility>

namespace {

// Written by the jobs on the worker and by a load, read by the main thread
// only while no job runs.
int32_t gCurrentTurn = 0;
std::vector<SIM_GameState::InheritedValue> gInheritedValues;

// The campaign content lives in the mod folders named for it.
const char kCampaignFolder[] = "stumpora";

// The folder's last part, trailing separators aside, is the campaign's
// name; and no part of it climbs out of where it points.
bool IsCampaignFolder(const std::string& folder) {
  size_t end = folder.find_last_not_of("/\\");
  if (end == std::string::npos) return false;
  const std::string trimmed = folder.substr(0, end + 1);
  const size_t length = sizeof(kCampaignFolder) - 1;
  if (trimmed.size() < length ||
      trimmed.compare(trimmed.size() - length, length, kCampaignFolder) != 0)
    return false;
  size_t start = 0;
  while (start <= trimmed.size()) {
    size_t cut = trimmed.find_first_of("/\\", start);
    if (cut == std::string::npos) cut = trimmed.size();
    if (trimmed.compare(start, cut - start, "..") == 0) return false;
    start = cut + 1;
  }
  return true;
}

}  // namespace

int32_t SIM_GameState::GetCurrentTurn() { return gCurrentTurn; }

void SIM_GameState::SetCurrentTurn(int32_t turn) { gCurrentTurn = turn; }

float SIM_GameState::GetInheritedValue(const std::string& name) {
  for (const InheritedValue& entry : gInheritedValues)
    if (entry.name == name) return entry.value;
  return 0.0f;
}

const std::vector<SIM_GameState::InheritedValue>& SIM_GameState::GetInheritedValues() {
  return gInheritedValues;
}

void SIM_GameState::SetInheritedValues(std::vector<InheritedValue> values) {
  gInheritedValues = std::move(values);
}

bool SIM_GameState::IsCampaignOn() {
  GSettings* settings = GetSettings();
  return settings->IsModEnabled("stumpora_osx") || settings->IsModEnabled("stumpora");
}

std::vector<std::string> SIM_GameState::FindCampaignFiles(const std::string& pattern) {
  for (const std::string& folder : GetSettings()->ModFolders()) {
    if (!IsCampaignFolder(folder)) continue;
    GFileList files;
    files.fullPaths = true;
    files.AddFiles(folder + pattern);
    if (!files.names.empty()) return files.names;
  }
  return {};
}

std::string SIM_GameState::FindCampaignFile(const std::string& relative) {
  const std::vector<std::string> files = FindCampaignFiles(relative);
  return files.empty() ? std::string() : files.front();
}
