#include "SIM_ContentTables.h"

#include "CSV.h"
#include "CSpreadsheet.h"
#include "GFile.h"
#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "SIM_Neuron.h"
#include "Utils.h"

#include <mutex>
#include <unordered_map>

namespace {
// A connection cell shorter than this is a stray mark, not a link.
constexpr size_t kShortestConnection = 3;
// The rows kept at the most; past it the store is let go whole (a player
// switching mods on and off all day).
constexpr size_t kMaxKeptRows = 1u << 16;

// A row's connection cells as ReadConnectionCells hands them over: each an
// output effect or an input, in the row's order.
struct ConnectionCell {
  bool effect = false;
  std::string text;
  // An output effect's parts, when its text has a comma.
  bool parsed = false;
  SIM_ContentTables::EffectCell parts;
};
using ConnectionRow = std::vector<ConnectionCell>;

std::shared_ptr<const ConnectionRow> SplitRow(const std::string& row, int32_t firstCell) {
  static std::mutex guard;
  static std::unordered_map<std::string, std::shared_ptr<const ConnectionRow>> kept;
  std::string key = std::to_string(firstCell);
  key += ':';
  key += row;
  {
    std::lock_guard<std::mutex> lock(guard);
    auto found = kept.find(key);
    if (found != kept.end()) return found->second;
  }
  auto cells = std::make_shared<ConnectionRow>();
  CSV csv;
  csv.Initialise(row.c_str(), ',');
  for (int32_t i = 0; i < firstCell; ++i) csv.SkipNextToken();
  bool effects = false;
  while (!csv.Finished()) {
    std::string cell = csv.GetNextString();
    if (Utf8Length(cell) < kShortestConnection) continue;
    if (cell[0] == '#') {
      effects = true;
    } else {
      ConnectionCell kept;
      kept.effect = effects;
      kept.text = std::move(cell);
      if (effects && kept.text.find(',') != std::string::npos) {
        kept.parsed = true;
        kept.parts = SIM_ContentTables::ParseEffectCell(kept.text);
      }
      cells->push_back(std::move(kept));
    }
  }
  std::lock_guard<std::mutex> lock(guard);
  if (kept.size() >= kMaxKeptRows) kept.clear();
  kept.emplace(std::move(key), cells);
  return cells;
}

}  // namespace

namespace SIM_ContentTables {

std::vector<std::string> LayeredPaths(const std::string& table) {
  std::vector<std::string> paths{table};
  for (const std::string& mod : GetSettings()->ModFolders()) {
    // An empty folder would name the file system's root.
    if (mod.empty()) continue;
    const std::string path = mod + "/" + table;
    if (GFile::FileExists(path)) paths.push_back(path);
  }
  return paths;
}

std::unique_ptr<CSpreadsheet> LanguageCopy(const std::string& path) {
  const std::string copy = GLanguageSpecificFilenames::GetLanguageSpecificFilename(path);
  if (copy == path) return nullptr;
  return CSpreadsheet::Create(copy.c_str());
}

void ReadConnectionCells(SIM_Neuron* neuron, CSV* cells) {
  bool effects = false;
  while (!cells->Finished()) {
    const std::string cell = cells->GetNextString();
    if (Utf8Length(cell) < kShortestConnection) continue;
    if (cell[0] == '#') {
      effects = true;
    } else if (effects) {
      neuron->AddEffectFromString(cell);
    } else {
      neuron->AddInputFromString(cell);
    }
  }
}

void ReadConnectionRow(SIM_Neuron* neuron, const std::string& row, int32_t firstCell) {
  const std::shared_ptr<const ConnectionRow> cells = SplitRow(row, firstCell);
  for (const ConnectionCell& cell : *cells) {
    if (cell.effect) {
      if (cell.parsed) AddEffect(neuron, cell.parts);
    } else {
      neuron->AddInputFromString(cell.text);
    }
  }
}

}  // namespace SIM_ContentTables
