#include "GUI_PolicySliderManager.h"

#include "CSpreadsheet.h"
#include "GBufferedFile.h"
#include "GFile.h"
#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "GUI_PolicySliderConfig.h"
#include "app_assert.h"

#include <cstring>

namespace {

// Lines are read into a buffer of this size; the rest of a longer line is
// dropped.
constexpr int kMaxLineLength = 2048;
// Lines this short are headers or notes, even when they begin with "#".
constexpr size_t kMaxNoteLength = 8;

bool IsDefinitionLine(const char* line) {
  return line[0] == '#' && std::strlen(line) > kMaxNoteLength;
}

// The copy's definition lines, in order; empty when the player reads the
// default language or the table has no copy. A path that is its own copy
// has none: pairing a table with itself would shift descriptions that
// follow an empty cell.
std::vector<std::string> CopyDefinitions(const std::string& path) {
  std::vector<std::string> rows;
  if (GLanguageSpecificFilenames::IsLanguageDefault()) return rows;
  const std::string copyPath = GLanguageSpecificFilenames::GetLanguageSpecificFilename(path);
  if (copyPath == path) return rows;
  std::unique_ptr<CSpreadsheet> copy = CSpreadsheet::Create(copyPath.c_str());
  for (std::string& row : copy->Rows)
    if (IsDefinitionLine(row.c_str())) rows.push_back(std::move(row));
  return rows;
}

}  // namespace

GUI_PolicySliderManager::GUI_PolicySliderManager() = default;

GUI_PolicySliderManager::~GUI_PolicySliderManager() = default;

const GUI_PolicySliderConfig* GUI_PolicySliderManager::GetConfig(const std::string& name) {
  if (!loaded_) LoadSliderConfigs();
  for (const auto& config : configs_)
    if (config->GetName() == name) return config.get();
  return nullptr;
}

void GUI_PolicySliderManager::LoadSliderConfigs() {
  ClearSliderConfigs();
  LoadSliders(kTablePath);
  for (const std::string& mod : GetSettings()->ModFolders()) {
    if (mod.empty()) continue;
    const std::string path = mod + "/" + kTablePath;
    if (GFile::FileExists(path)) LoadSliders(path);
  }
  loaded_ = true;
}

void GUI_PolicySliderManager::LoadSliders(const std::string& path) {
  GBufferedFile file;
  {
    GContentScope where(path, 0);
    const bool ret = file.Load(path.c_str());
    TalmericAssert(ret, __FILE__, __LINE__, "ret");
    if (!ret) return;
  }
  // The k-th definition line of the table takes its descriptions from the
  // k-th definition line of the copy; notes and headers move neither side,
  // so a translator's comment never shifts a translation.
  const std::vector<std::string> copy = CopyDefinitions(path);
  size_t paired = 0;
  char line[kMaxLineLength];
  int32_t lineNumber = 0;
  while (!file.end) {
    file.FGets(line, kMaxLineLength);
    ++lineNumber;
    if (!IsDefinitionLine(line)) continue;
    GContentScope where(path, lineNumber);
    auto config = std::make_unique<GUI_PolicySliderConfig>(line);
    if (paired < copy.size()) config->TakeDescriptionsFrom(copy[paired]);
    ++paired;
    configs_.push_back(std::move(config));
  }
}

void GUI_PolicySliderManager::ClearSliderConfigs() {
  configs_.clear();
  loaded_ = false;
}

// The mod support empties the list while it rebuilds its folders; the list
// owns its definitions, so they go with it.
void GUI_PolicySliderManager::Clear() { ClearSliderConfigs(); }

GUI_PolicySliderManager* GUI_GetPolicySliders() {
  static GUI_PolicySliderManager instance;
  return &instance;
}
