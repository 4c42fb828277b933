// What the loaders of the layered content tables share: the base table and
// the mods' copies read in order, the chosen language's copy of a table, and
// the connection cells at the end of a row.
//
// The tables are read once a process: a file's rows are kept by its path and
// its size and time on disk, and a row's connection cells are kept told apart
// with their equations cleaned, so a new game or a load builds its neurons
// and effects from what was read before. A file edited since, a mod switched
// on or off (other paths) or another language (other copies) is read afresh.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSV;
class CSpreadsheet;
struct SIM_NeuralEquation;
class SIM_Neuron;

namespace SIM_ContentTables {

// The install folder's table (relative to the working folder), then the
// copy of every enabled mod that has one, in mod order. Mods only add rows;
// they never replace one.
std::vector<std::string> LayeredPaths(const std::string& table);

// The rows of a table file, read the first time and kept while the file
// stays as it was (never null; a missing file has no rows and is looked for
// again next time). A file that is no plain file on disk (inside a mod's
// archive) is read every time.
std::shared_ptr<const CSpreadsheet> Sheet(const std::string& path);

// The chosen language's copy of a table, or null when the table itself is
// what the player reads: read afresh, or kept as Sheet keeps a table.
std::unique_ptr<CSpreadsheet> LanguageCopy(const std::string& path);
std::shared_ptr<const CSpreadsheet> KeptLanguageCopy(const std::string& path);

// Forgets every table and row read (tests, and a player's content changed
// under a running program is found by its file's time anyway).
void ReleaseKept();
// Files read from disk since the program started or the last ReleaseKept.
int32_t FilesRead();

// The rest of the row as connection cells: inputs of the neuron until the
// first cell that begins with "#", its output effects after it. Cells of
// fewer than three characters are stray marks and are passed over.
void ReadConnectionCells(SIM_Neuron* neuron, CSV* cells);

// An output-effect cell ("target,equation[,inertia]") read into its parts,
// and the effect it makes from the host (a missing target is reported and
// makes none). A cell without a comma is no effect: the callers pass over it.
struct EffectCell {
  std::string target;
  std::string equation;
  int32_t inertia = 0;
};
EffectCell ParseEffectCell(const std::string& cell);
// `compiled`, when given, is the game's compiled form of the cleaned
// equation, which then is not cleaned and looked up again.
void AddEffect(SIM_Neuron* host, const EffectCell& cell,
               const SIM_NeuralEquation* compiled = nullptr);

// ReadConnectionCells for a whole table row whose connection cells begin at
// cell `firstCell`. The row's cells are told apart, and its output effects
// read into their parts, once a process and kept by the row's text, so a new game or a load of the
// same content does not read the row again; a changed row (its file edited, a mod's or a language's
// copy) is another text and is read afresh.
void ReadConnectionRow(SIM_Neuron* neuron, const std::string& row, int32_t firstCell);

// A policy's row from cell `firstCell` on: the effects marker (a row
// without it is reported, and the cell in its place is lost), then output
// effects until the restricted marker, then the missions that may use the
// policy. The effects are added to `host`; the missions are given back.
// Kept by the row's text like the connection rows.
std::vector<std::string> ReadPolicyRow(SIM_Neuron* host, const std::string& row, int32_t firstCell,
                                       const char* effectsMarker, const char* restrictedMarker);

}  // namespace SIM_ContentTables
