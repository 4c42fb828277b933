#include "ContentTextures.h"

#include "CSV.h"
#include "CSpreadsheet.h"
#include "GFileList.h"
#include "IniLoader.h"
#include "SIM_Perceptions.h"
#include "Utils.h"

#include <algorithm>
#include <set>

namespace contenttextures {

namespace {

// Cell `index` (the "#" marker is cell 0) of every row of the table.
std::vector<std::string> Column(const char* table, int index) {
  std::vector<std::string> cells;
  std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(table);
  for (const std::string& row : sheet->Rows) {
    CSV cell;
    cell.Initialise(row.c_str(), ',');
    for (int i = 0; i < index; ++i) cell.SkipNextToken();
    cells.push_back(cell.GetNextString());
  }
  return cells;
}

// The mission file of every mission folder: the first ".txt" in name
// order, as the mission list takes it.
std::vector<std::string> MissionFiles() {
  GFileList folders;
  folders.fullPaths = true;
  folders.AddDirectories("data/missions/*.*");
  std::sort(folders.names.begin(), folders.names.end());
  std::vector<std::string> files;
  for (const std::string& folder : folders.names) {
    GFileList texts;
    texts.fullPaths = true;
    texts.AddFiles(folder + "/*.txt");
    std::sort(texts.names.begin(), texts.names.end());
    if (!texts.names.empty()) files.push_back(texts.names.front());
  }
  return files;
}

// The value of the key in the [config] section of every ".txt" file of the
// folder.
std::vector<std::string> ConfigValues(const char* folder, const char* key) {
  GFileList files;
  files.fullPaths = true;
  files.AddFiles(std::string(folder) + "/*.txt");
  std::vector<std::string> values;
  for (const std::string& file : files.names) {
    IniLoader config;
    config.LoadSection("config", file);
    values.push_back(config.GetValue(key));
  }
  return values;
}

}  // namespace

std::vector<std::string> ListContentTextures() {
  std::set<std::string> names;
  for (const std::string& policy : Column("data/simulation/policies.csv", 1))
    if (!policy.empty()) names.insert("icons_" + LowerCase(policy) + ".dds");
  // A statistic's icon is read in lower case; a situation's as written.
  for (const std::string& icon : Column("data/simulation/simulation.csv", 9))
    names.insert(LowerCase(icon));
  for (const std::string& icon : Column("data/simulation/situations.csv", 5)) names.insert(icon);
  for (const std::string& picture : Column("data/simulation/votertypes.csv", 4))
    names.insert(picture);
  for (const std::string& sector : Column("data/simulation/policygroups.csv", 4))
    names.insert(sector);
  for (const std::string& mission : MissionFiles()) {
    IniLoader config;
    config.LoadSection("config", mission);
    names.insert(config.GetValue("flag"));
    names.insert(config.GetValue("details_image"));
  }
  // An event's picture, an attack's (the key is spelt as the files spell it).
  for (const std::string& texture : ConfigValues("data/simulation/events", "Texture"))
    names.insert(texture);
  for (const std::string& texture : ConfigValues("data/simulation/attacks", "protaginist_texture"))
    names.insert(texture);
  // The perceptions are in every game, each with its picture.
  for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i)
    names.insert(SIM_Perceptions::ImageName(i));
  names.erase(std::string());
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace contenttextures
