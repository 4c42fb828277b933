#include "SIM_ContentTables.h"

#include "CSV.h"
#include "CSpreadsheet.h"
#include "GFile.h"
#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "SIM_Neuron.h"
#include "Utils.h"

namespace {
// A connection cell shorter than this is a stray mark, not a link.
constexpr size_t kShortestConnection = 3;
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

}  // namespace SIM_ContentTables
