// What the loaders of the layered content tables share: the base table and
// the mods' copies read in order, the chosen language's copy of a table, and
// the connection cells at the end of a row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSV;
class CSpreadsheet;
class SIM_Neuron;

namespace SIM_ContentTables {

// The install folder's table (relative to the working folder), then the
// copy of every enabled mod that has one, in mod order. Mods only add rows;
// they never replace one.
std::vector<std::string> LayeredPaths(const std::string& table);

// The chosen language's copy of a table, or null when the table itself is
// what the player reads.
std::unique_ptr<CSpreadsheet> LanguageCopy(const std::string& path);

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
void AddEffect(SIM_Neuron* host, const EffectCell& cell);

// ReadConnectionCells for a whole table row whose connection cells begin at
// cell `firstCell`. The row's cells are told apart, and its output effects
// read into their parts, once a process and kept by the row's text, so a new game or a load of the
// same content does not read the row again; a changed row (its file edited, a mod's or a language's
// copy) is another text and is read afresh.
void ReadConnectionRow(SIM_Neuron* neuron, const std::string& row, int32_t firstCell);

}  // namespace SIM_ContentTables
