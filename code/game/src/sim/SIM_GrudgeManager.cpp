#include "SIM_GrudgeManager.h"

#include "SIM_Grudge.h"
#include "SIM_MinisterManager.h"
#include "SIM_Neuron.h"
#include "app_assert.h"

#include <algorithm>

namespace {

const char kHiddenName[] = "_hidden_";

// Strictly between 0 and the threshold on either side: a grudge at exactly
// 0 (a decay of 0, or made with nothing) is never pruned.
bool HasFaded(float value) {
  return (value > 0.0f && value < SIM_GrudgeManager::kPruneBelow) ||
         (value < 0.0f && value > -SIM_GrudgeManager::kPruneBelow);
}

}  // namespace

SIM_GrudgeManager::SIM_GrudgeManager() = default;
SIM_GrudgeManager::~SIM_GrudgeManager() = default;

void SIM_GrudgeManager::Initialise() { ClearGrudges(); }

void SIM_GrudgeManager::ClearGrudges() {
  // Oldest first; the list is let go before any grudge dies, so nothing a
  // grudge's end does can meet a half-emptied list.
  std::vector<std::unique_ptr<SIM_Grudge>> doomed;
  doomed.swap(grudges_);
  for (std::unique_ptr<SIM_Grudge>& grudge : doomed) grudge.reset();
  reportedTargets_.clear();
}

void SIM_GrudgeManager::NextTurn() {
  for (const std::unique_ptr<SIM_Grudge>& grudge : grudges_) grudge->NextTurn();
  // Pruned after the walk, in list order; each takes its effect with it. A
  // minister's boost lasts while the minister is in office, however small:
  // the minister deletes it on leaving.
  std::vector<std::unique_ptr<SIM_Grudge>> faded;
  const SIM_MinisterManager* ministers = SIM_GetMinisters();
  for (std::unique_ptr<SIM_Grudge>& grudge : grudges_)
    if (HasFaded(grudge->GetValue()) && !ministers->IsMinisterialGrudge(grudge.get()))
      faded.push_back(std::move(grudge));
  if (faded.empty()) return;
  grudges_.erase(std::remove(grudges_.begin(), grudges_.end(), nullptr), grudges_.end());
  for (std::unique_ptr<SIM_Grudge>& grudge : faded) grudge.reset();
}

SIM_Grudge* SIM_GrudgeManager::SCR_CreateGrudge(const std::string& guiName, const std::string& name,
                                                const std::string& target, float value,
                                                float decay) {
  if (SIM_Neuron::GetNeuronFromName(target) == nullptr)
    ReportMissingTarget(target, __FILE__, __LINE__);
  SIM_Grudge* grudge = AddGrudge(std::make_unique<SIM_Grudge>());
  grudge->SetName(name);
  grudge->SetGUIName(guiName);
  grudge->Initialise(decay, value, target);
  if (name == kHiddenName) grudge->SetHidden(true);
  return grudge;
}

SIM_Grudge* SIM_GrudgeManager::AddGrudge(std::unique_ptr<SIM_Grudge> grudge) {
  grudges_.push_back(std::move(grudge));
  return grudges_.back().get();
}

void SIM_GrudgeManager::DeleteGrudge(const SIM_Grudge* grudge) {
  auto found =
      std::find_if(grudges_.begin(), grudges_.end(),
                   [grudge](const std::unique_ptr<SIM_Grudge>& g) { return g.get() == grudge; });
  if (found == grudges_.end()) return;
  // Out of the list first, then gone.
  std::unique_ptr<SIM_Grudge> doomed = std::move(*found);
  grudges_.erase(found);
}

void SIM_GrudgeManager::ReportMissingTarget(const std::string& target, const char* file, int line) {
  if (reportedTargets_.insert(target).second) TalmericAssert(false, file, line, "ptarget");
}

SIM_GrudgeManager* SIM_GetGrudgeManager() {
  static SIM_GrudgeManager instance;
  return &instance;
}
