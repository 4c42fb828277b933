#include "ContentTextures.h"

#include "CSV.h"
#include "CSpreadsheet.h"
#include "GFileList.h"
#include "IniLoader.h"
#include "SIM_Perceptions.h"
#include "Utils.h"

#include <algorithm>
#include <map>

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

// Each file's value of the key in its "config" section, for content kept
// a file per thing (events, attacks).
std::vector<std::string> ConfigValues(const char* pattern, const char* key) {
  GFileList files;
  files.fullPaths = true;
  files.AddFiles(pattern);
  std::sort(files.names.begin(), files.names.end());
  std::vector<std::string> values;
  for (const std::string& file : files.names) {
    IniLoader config;
    config.LoadSection("config", file);
    values.push_back(config.GetValue(key));
  }
  return values;
}

}  // namespace

std::vector<ContentPicture> ListContentPictures() {
  std::map<std::string, Kind> names;
  auto add = [&names](Kind kind, const std::vector<std::string>& found) {
    for (const std::string& name : found)
      if (!name.empty()) names.emplace(name, kind);
  };
  std::vector<std::string> policyIcons;
  for (const std::string& policy : Column("data/simulation/policies.csv", 1))
    if (!policy.empty()) policyIcons.push_back("icons_" + LowerCase(policy) + ".dds");
  add(Kind::Icon, policyIcons);
  // A statistic's icon is read in lower case; a situation's as written.
  std::vector<std::string> statisticIcons;
  for (const std::string& icon : Column("data/simulation/simulation.csv", 9))
    statisticIcons.push_back(LowerCase(icon));
  add(Kind::Icon, statisticIcons);
  add(Kind::Icon, Column("data/simulation/situations.csv", 5));
  add(Kind::Member, Column("data/simulation/votertypes.csv", 4));
  // A soundbyte card shows each voter group's face.
  std::vector<std::string> headshots;
  for (const std::string& group : Column("data/simulation/votertypes.csv", 1))
    if (!group.empty()) headshots.push_back("headshot_" + LowerCase(group) + ".dds");
  add(Kind::Headshot, headshots);
  add(Kind::Sector, Column("data/simulation/policygroups.csv", 4));
  for (const std::string& mission : MissionFiles()) {
    IniLoader config;
    config.LoadSection("config", mission);
    add(Kind::Flag, {config.GetValue("flag")});
    add(Kind::Mission, {config.GetValue("details_image")});
    // The mission's marker on the political compass.
    const std::string name = config.GetValue("name");
    if (!name.empty()) add(Kind::Compass, {"compass_" + name + ".dds"});
  }
  add(Kind::Achievement, Column("data/simulation/achievements.csv", 3));
  add(Kind::Picture, ConfigValues("data/simulation/events/*.txt", "Texture"));
  // The attack report's picture; the key is spelt as the files spell it.
  add(Kind::Picture, ConfigValues("data/simulation/attacks/*.txt", "protaginist_texture"));
  // The perceptions are in every game, each with its picture.
  std::vector<std::string> perceptions;
  for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i)
    perceptions.push_back(SIM_Perceptions::ImageName(i));
  add(Kind::Picture, perceptions);
  // The campaign add-on's stunts and events, drawn into its own folder.
  const std::string campaign = CampaignFolder();
  if (!campaign.empty()) {
    add(Kind::Campaign, ConfigValues((campaign + "/data/spin/*.txt").c_str(), "Sprite"));
    add(Kind::Campaign,
        ConfigValues((campaign + "/data/simulation/events/*.txt").c_str(), "Texture"));
  }
  std::vector<ContentPicture> pictures;
  for (const auto& entry : names) pictures.push_back({entry.first, entry.second});
  return pictures;
}

std::vector<std::string> ListContentTextures() {
  std::vector<std::string> names;
  for (const ContentPicture& picture : ListContentPictures()) names.push_back(picture.name);
  return names;
}

std::string CampaignFolder() {
  GFileList described;
  described.fullPaths = true;
  described.AddFiles("data/mods/*.txt");
  std::sort(described.names.begin(), described.names.end());
  for (const std::string& file : described.names) {
    IniLoader config;
    config.LoadSection("config", file);
    if (config.GetValue("name") == std::string("stumpora")) return config.GetValue("path");
  }
  return std::string();
}

const char* KindWord(Kind kind) {
  switch (kind) {
    case Kind::Campaign:
      return "campaign";
    case Kind::Headshot:
      return "headshot";
    case Kind::Flag:
      return "flag";
    case Kind::Member:
      return "member";
    case Kind::Sector:
      return "sector";
    case Kind::Picture:
      return "picture";
    case Kind::Compass:
      return "compass";
    case Kind::Mission:
      return "mission";
    case Kind::Achievement:
      return "achievement";
    case Kind::Icon:
      break;
  }
  return "icon";
}

}  // namespace contenttextures
