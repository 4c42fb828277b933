#include "SIM_AttackManager.h"

#include "GFileList.h"
#include "GRandom.h"
#include "SIM_Attack.h"

namespace {

const char kFiles[] = "*.txt";

}  // namespace

SIM_AttackManager::SIM_AttackManager() = default;
SIM_AttackManager::~SIM_AttackManager() = default;

void SIM_AttackManager::Open() {
  Close();
  lastAssassinationTurn_ = 0;
  GFileList files;
  files.AddFiles(std::string(kFolder) + kFiles);
  for (const std::string& file : files.names) {
    auto attack = std::make_unique<SIM_Attack>();
    attack->Load(kFolder + file);
    attacks_.push_back(std::move(attack));
  }
}

void SIM_AttackManager::Close() { attacks_.clear(); }

SIM_Attack* SIM_AttackManager::GetByName(const std::string& name) const {
  for (const auto& attack : attacks_)
    if (attack->GetName() == name) return attack.get();
  return nullptr;
}

// The candidates are the viable attacks of the highest minimum strength.
// The best is kept as a whole number: a fractional strength compares with
// the truncated best, so of several equal fractions only the last stays.
void SIM_AttackManager::NextTurn() {
  int32_t best = -1;
  std::vector<SIM_Attack*> candidates;
  for (const auto& attack : attacks_) {
    if (!attack->IsViable()) continue;
    const float m = attack->GetMinStrength();
    if (m > static_cast<float>(best)) {
      candidates.clear();
      candidates.push_back(attack.get());
      best = m >= 2.0e9f ? 2000000000 : static_cast<int32_t>(m);
    } else if (m == static_cast<float>(best)) {
      candidates.push_back(attack.get());
    }
  }
  if (candidates.empty()) return;
  const int32_t choice = GRandom::RandomChoice(static_cast<int32_t>(candidates.size()));
  candidates[static_cast<size_t>(choice)]->Trigger();
}

SIM_AttackManager* SIM_GetAttackManager() {
  static SIM_AttackManager instance;
  return &instance;
}
