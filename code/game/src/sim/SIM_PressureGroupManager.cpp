/*
 * Builds the pressure groups from the rows of a table, steps them each turn and finds them by
 * name. Open empties the list, makes one object per protest or extremist row, then numbers the
 * groups and links extremists to their parents once the list is complete. The attack manager is
 * closed and opened along with the groups, and takes its turn after them.
 */
#include "SIM_PressureGroupManager.h"

#include "CSV.h"
#include "CSpreadsheet.h"
#include "GSettings.h"
#include "SIM_AttackManager.h"
#include "SIM_ContentTables.h"
#include "SIM_ExtremistGroup.h"
#include "SIM_PressureGroup.h"
#include "app_assert.h"

namespace {

const char kProtest[] = "PROTEST";
const char kExtremist[] = "EXTREMIST";

// The row's kind, its third cell.
std::string Kind(const std::string& row) {
  // For a row "x,Miners,PROTEST" the two skips pass "x" and "Miners", and "PROTEST" is returned.
  CSV cells;
  cells.Initialise(row.c_str(), ',');
  cells.SkipNextToken();
  cells.SkipNextToken();
  return cells.GetNextString();
}

}  // namespace

SIM_PressureGroupManager::SIM_PressureGroupManager() = default;
SIM_PressureGroupManager::~SIM_PressureGroupManager() = default;

void SIM_PressureGroupManager::Open() {
  DeleteGroups();
  SIM_GetAttackManager()->Close();
  std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(kTable);
  if (sheet) {
    // The copy's k-th row gives the texts of the table's k-th row.
    std::unique_ptr<CSpreadsheet> copy = SIM_ContentTables::LanguageCopy(kTable);
    for (size_t i = 0; i < sheet->Rows.size(); ++i) {
      const std::string& row = sheet->Rows[i];
      GContentScope where(sheet->Path, sheet->Lines[i]);
      const std::string kind = Kind(row);
      std::unique_ptr<SIM_PressureGroupBase> group;
      if (kind == kProtest) {
        group = std::make_unique<SIM_PressureGroup>();
      } else if (kind == kExtremist) {
        group = std::make_unique<SIM_ExtremistGroup>();
      } else {
        // A skipped row still counts in i but adds no group: with kinds PROTEST, blank, EXTREMIST
        // the last has copy row 2 but index 1.
        continue;
      }
      group->Initialise(row);
      // Comes after Initialise, whose texts it overwrites; a shorter copy leaves the later groups
      // with the table's own.
      if (copy && i < copy->Rows.size()) {
        GContentScope inCopy(copy->Path, copy->Lines[i]);
        group->Translate(copy->Rows[i]);
      }
      groups_.push_back(std::move(group));
    }
    for (size_t i = 0; i < groups_.size(); ++i) groups_[i]->SetIndex(static_cast<int32_t>(i));
    // The parent is the same group all game: found once, by name.
    for (const auto& group : groups_) {
      // A second pass, because a parent may stand in a later row than its extremists. An unknown
      // parent name gives null.
      if (!group->IsExtremist()) continue;
      auto* extremist = static_cast<SIM_ExtremistGroup*>(group.get());
      extremist->SetParent(GetGroup(extremist->GetParentName()));
    }
  }
  SIM_GetAttackManager()->Open();
}

void SIM_PressureGroupManager::NextTurn() {
  // All groups gain their new strength before any attack is considered; switching the option off
  // stops only the attacks.
  for (const auto& group : groups_) group->NextTurn();
  if (GetSettings()->GetBool(kAttacksOption)) SIM_GetAttackManager()->NextTurn();
}

void SIM_PressureGroupManager::Close() {
  DeleteGroups();
  SIM_GetAttackManager()->Close();
}

// The match is exact, and the first in table order wins. The pointer is good until the next Open
// or Close.
SIM_PressureGroupBase* SIM_PressureGroupManager::GetGroup(const std::string& name) const {
  for (const auto& group : groups_)
    if (group->GetName() == name) return group.get();
  return nullptr;
}

// The attacks point at the groups, so they never outlive them: Open and
// Close let the attacks go right after.
void SIM_PressureGroupManager::DeleteGroups() { groups_.clear(); }

SIM_PressureGroupManager* SIM_GetPressureGroups() {
  static SIM_PressureGroupManager instance;
  return &instance;
}
