#include "SIM_ContentTables.h"

#include "CSV.h"
#include "CSpreadsheet.h"
#include "GFile.h"
#include "GLanguageSpecificFilenames.h"
#include "GSettings.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralEquation.h"
#include "SIM_Neuron.h"
#include "Utils.h"
#include "app_assert.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace {
// A connection cell shorter than this is a stray mark, not a link.
constexpr size_t kShortestConnection = 3;
// The rows kept at the most; past it the store is let go whole (a player
// switching mods on and off all day).
constexpr size_t kMaxKeptRows = 1u << 16;
// The table files kept at the most, for the same reason.
constexpr size_t kMaxKeptSheets = 256;

// An output effect's parts, with its equation cleaned once and numbered
// among every equation text read, so each game compiles each text once.
struct KeptEffect {
  SIM_ContentTables::EffectCell parts;
  std::string cleaned;
  int32_t equation = 0;
};

// A row's connection cells as ReadConnectionCells hands them over: each an
// output effect or an input, in the row's order.
struct ConnectionCell {
  bool effect = false;
  std::string text;
  // An output effect's parts, when its text has a comma.
  bool parsed = false;
  KeptEffect kept;
};
using ConnectionRow = std::vector<ConnectionCell>;

// A policy's row past its fixed cells.
struct PolicyRow {
  bool marked = false;
  std::vector<KeptEffect> effects;
  std::vector<std::string> missions;
};

// A table file as it stood on disk when its rows were read.
struct KeptSheet {
  uintmax_t size = 0;
  std::filesystem::file_time_type time;
  std::shared_ptr<const CSpreadsheet> sheet;
};

// Everything read once a process, under one lock: the new game and the load
// run on the worker, tests on their own threads.
struct Store {
  std::mutex guard;
  std::unordered_map<std::string, std::shared_ptr<const ConnectionRow>> rows;
  std::unordered_map<std::string, std::shared_ptr<const PolicyRow>> policyRows;
  std::unordered_map<std::string, KeptSheet> sheets;
  // Equation texts by number, and the game's compiled form of each (valid
  // while the factory's equations are of the generation noted).
  std::unordered_map<std::string, int32_t> equationNumbers;
  std::vector<const SIM_NeuralEquation*> compiled;
  uint32_t compiledGeneration = 0;
  std::atomic<int32_t> filesRead{0};
};

Store& TheStore() {
  static Store store;
  return store;
}

// Cleans and numbers an effect's equation. Called under the store's lock.
void KeepEquation(Store& store, KeptEffect* effect) {
  char cleaned[SIM_NeuralEquation::kMaxLength + 1];
  SIM_NeuralEquation::Clean(effect->parts.equation.c_str(), cleaned);
  effect->cleaned = cleaned;
  const auto found =
      store.equationNumbers
          .emplace(effect->cleaned, static_cast<int32_t>(store.equationNumbers.size()))
          .first;
  effect->equation = found->second;
}

KeptEffect KeepEffect(Store& store, const std::string& cell) {
  KeptEffect kept;
  kept.parts = SIM_ContentTables::ParseEffectCell(cell);
  KeepEquation(store, &kept);
  return kept;
}

// The game's compiled equation for a kept effect. Only the simulation's
// thread builds the network, so the compiled list is that thread's; the
// lock is for the numbers other threads may add.
const SIM_NeuralEquation* Compiled(Store& store, const KeptEffect& effect) {
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  std::lock_guard<std::mutex> lock(store.guard);
  if (store.compiledGeneration != factory->EquationGeneration()) {
    store.compiled.assign(store.compiled.size(), nullptr);
    store.compiledGeneration = factory->EquationGeneration();
  }
  const size_t number = static_cast<size_t>(effect.equation);
  if (number >= store.compiled.size()) store.compiled.resize(store.equationNumbers.size(), nullptr);
  if (store.compiled[number] == nullptr)
    store.compiled[number] = factory->Compile(effect.cleaned.c_str());
  return store.compiled[number];
}

void AddKeptEffect(Store& store, SIM_Neuron* host, const KeptEffect& effect) {
  SIM_ContentTables::AddEffect(host, effect.parts, Compiled(store, effect));
}

std::string RowKey(const std::string& row, int32_t firstCell) {
  std::string key = std::to_string(firstCell);
  key += ':';
  key += row;
  return key;
}

std::shared_ptr<const ConnectionRow> SplitRow(const std::string& row, int32_t firstCell) {
  Store& store = TheStore();
  std::string key = RowKey(row, firstCell);
  std::lock_guard<std::mutex> lock(store.guard);
  auto found = store.rows.find(key);
  if (found != store.rows.end()) return found->second;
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
        kept.kept = KeepEffect(store, kept.text);
      }
      cells->push_back(std::move(kept));
    }
  }
  if (store.rows.size() >= kMaxKeptRows) store.rows.clear();
  store.rows.emplace(std::move(key), cells);
  return cells;
}

std::shared_ptr<const PolicyRow> SplitPolicyRow(const std::string& row, int32_t firstCell,
                                                const char* effectsMarker,
                                                const char* restrictedMarker) {
  Store& store = TheStore();
  std::string key = RowKey(row, firstCell);
  std::lock_guard<std::mutex> lock(store.guard);
  auto found = store.policyRows.find(key);
  if (found != store.policyRows.end()) return found->second;
  auto kept = std::make_shared<PolicyRow>();
  CSV cells;
  cells.Initialise(row.c_str(), ',');
  for (int32_t i = 0; i < firstCell; ++i) cells.SkipNextToken();
  kept->marked = cells.GetNextString() == effectsMarker;
  bool missions = false;
  while (!cells.Finished()) {
    std::string cell = cells.GetNextString();
    if (cell.empty()) continue;
    if (cell == restrictedMarker) {
      missions = true;
    } else if (missions) {
      kept->missions.push_back(std::move(cell));
    } else if (cell.find(',') != std::string::npos) {
      // A cell without a comma is no effect.
      kept->effects.push_back(KeepEffect(store, cell));
    }
  }
  if (store.policyRows.size() >= kMaxKeptRows) store.policyRows.clear();
  store.policyRows.emplace(std::move(key), kept);
  return kept;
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

std::shared_ptr<const CSpreadsheet> Sheet(const std::string& path) {
  Store& store = TheStore();
  // The file as it stands now; a relative path is kept by the folder it was
  // read from too, since tests and tools change the working folder.
  std::error_code error;
  const std::filesystem::path file(path);
  const bool plain = std::filesystem::is_regular_file(file, error) && !error;
  uintmax_t size = 0;
  std::filesystem::file_time_type time;
  std::string key;
  if (plain) {
    size = std::filesystem::file_size(file, error);
    if (!error) time = std::filesystem::last_write_time(file, error);
    if (!error) key = std::filesystem::absolute(file, error).string();
    if (!error) {
      key += '\n';
      key += path;
      std::lock_guard<std::mutex> lock(store.guard);
      const auto found = store.sheets.find(key);
      if (found != store.sheets.end() && found->second.size == size && found->second.time == time)
        return found->second.sheet;
    }
  }
  std::shared_ptr<const CSpreadsheet> sheet = CSpreadsheet::Create(path.c_str());
  ++store.filesRead;
  // A missing file, or one that is not on disk as a plain file, is looked
  // for again next time.
  if (!plain || error) return sheet;
  std::lock_guard<std::mutex> lock(store.guard);
  if (store.sheets.size() >= kMaxKeptSheets) store.sheets.clear();
  store.sheets[key] = KeptSheet{size, time, sheet};
  return sheet;
}

std::unique_ptr<CSpreadsheet> LanguageCopy(const std::string& path) {
  const std::string copy = GLanguageSpecificFilenames::GetLanguageSpecificFilename(path);
  if (copy == path) return nullptr;
  return CSpreadsheet::Create(copy.c_str());
}

std::shared_ptr<const CSpreadsheet> KeptLanguageCopy(const std::string& path) {
  const std::string copy = GLanguageSpecificFilenames::GetLanguageSpecificFilename(path);
  if (copy == path) return nullptr;
  return Sheet(copy);
}

void ReleaseKept() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.guard);
  store.rows.clear();
  store.policyRows.clear();
  store.sheets.clear();
  // The equations keep their numbers: a row still in use keeps its own.
  store.compiled.assign(store.compiled.size(), nullptr);
  store.compiledGeneration = 0;
  store.filesRead = 0;
}

int32_t FilesRead() { return TheStore().filesRead; }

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
  Store& store = TheStore();
  const std::shared_ptr<const ConnectionRow> cells = SplitRow(row, firstCell);
  for (const ConnectionCell& cell : *cells) {
    if (cell.effect) {
      if (cell.parsed) AddKeptEffect(store, neuron, cell.kept);
    } else {
      neuron->AddInputFromString(cell.text);
    }
  }
}

std::vector<std::string> ReadPolicyRow(SIM_Neuron* host, const std::string& row, int32_t firstCell,
                                       const char* effectsMarker, const char* restrictedMarker) {
  Store& store = TheStore();
  const std::shared_ptr<const PolicyRow> kept =
      SplitPolicyRow(row, firstCell, effectsMarker, restrictedMarker);
  // A row without the marker is still read: the cell in its place is lost.
  if (!kept->marked) TalmericError("Policy data corrupted", __FILE__, __LINE__);
  for (const KeptEffect& effect : kept->effects) AddKeptEffect(store, host, effect);
  return kept->missions;
}

}  // namespace SIM_ContentTables
