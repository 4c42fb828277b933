#include "SIM_MinisterManager.h"

#include "GRandom.h"
#include "SIM_Minister.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// Loyalty every minister in office gains when the player wins an election.
const SIM_Tuning kElectionWinBoost("MINISTER_ELECTIONWIN_BOOST");

}  // namespace

SIM_MinisterManager::SIM_MinisterManager() = default;

// At exit the ministers go with the list; a game let go has none left.
SIM_MinisterManager::~SIM_MinisterManager() = default;

SIM_Minister* SIM_MinisterManager::AddMinister(std::unique_ptr<SIM_Minister> minister) {
  if (!minister) return nullptr;
  ministers_.push_back(std::move(minister));
  return ministers_.back().get();
}

// --- A new game ------------------------------------------------------------------

void SIM_MinisterManager::Initialise() {
  DeleteAll();
  ForgetReports();
  spawnCounter_ = 0;
  for (int32_t i = 0; i < kStartingMinisters; ++i) GenerateNewMinister();
  AssignInitialCabinet();
  turnsSinceResignation_ = 0;
  churnCounter_ = 0;
}

// Ministries are served greedily in their order: an early one takes its
// best minister even when a later one would suit that minister better. Of
// equal suitabilities the earlier minister wins.
void SIM_MinisterManager::AssignInitialCabinet() {
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
    SIM_Minister* best = nullptr;
    float bestSuitability = -1.0f;
    for (const auto& minister : ministers_) {
      if (minister->GetStatus() != SIM_Minister::STATUS_AVAILABLE) continue;
      const float suitability = minister->GetSuitability(group.get());
      if (suitability > bestSuitability) {
        bestSuitability = suitability;
        best = minister.get();
      }
    }
    if (best == nullptr) continue;
    group->SetMinister(best);
    best->SetCurrentJob(group.get());
  }
}

SIM_Minister* SIM_MinisterManager::GenerateNewMinister() {
  spawnCounter_ = 0;
  SIM_Minister* minister = AddMinister(std::make_unique<SIM_Minister>());
  minister->Initialise();
  return minister;
}

// --- The turn --------------------------------------------------------------------

void SIM_MinisterManager::NextTurn() {
  // Ministers made during the turn join at the end and start next turn.
  const size_t count = ministers_.size();
  for (size_t i = 0; i < count; ++i) ministers_[i]->NextTurn();
  HandleResignations();
  ++turnsSinceResignation_;

  const int32_t available = GetAvailableMinisters();
  if (available < kShortPool) {
    ++spawnCounter_;
    if (spawnCounter_ > kSpawnTurns || available <= kUrgentPool) GenerateNewMinister();
  }

  ++churnCounter_;
  if (churnCounter_ > kChurnTurns) {
    DestroyRandomMinister();
    spawnCounter_ = 0;
    GenerateNewMinister();
    churnCounter_ = 0;
  }
}

// A resignation resets the count to 0 and the turn then makes it 1, so the
// next turn's offers are all refused: resignations come two turns apart at
// the least, and none in the first two turns of a game.
void SIM_MinisterManager::PotentiallyResign(SIM_Minister* minister) {
  if (minister == nullptr) return;
  if (turnsSinceResignation_ > kTurnsBetweenResignations) pending_.push_back(minister);
}

void SIM_MinisterManager::HandleResignations() {
  if (!pending_.empty()) {
    const int32_t choice = GRandom::RandomChoice(static_cast<int32_t>(pending_.size()));
    SIM_Minister* leaving = pending_[static_cast<size_t>(choice)];
    pending_.clear();
    leaving->Resign();
    turnsSinceResignation_ = 0;
  }
  pending_.clear();
}

void SIM_MinisterManager::EnsureSufficientMinisters() {
  int32_t vacant = 0;
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups())
    if (group->GetMinister() == nullptr) ++vacant;
  const int32_t missing = vacant - GetAvailableMinisters();
  for (int32_t i = 0; i < missing; ++i) GenerateNewMinister();
}

// The minister stays listed: its name keeps identifying it.
void SIM_MinisterManager::DestroyRandomMinister() {
  std::vector<SIM_Minister*> available;
  for (const auto& minister : ministers_)
    if (minister->GetStatus() == SIM_Minister::STATUS_AVAILABLE)
      available.push_back(minister.get());
  if (available.empty()) return;
  const int32_t choice = GRandom::RandomChoice(static_cast<int32_t>(available.size()));
  available[static_cast<size_t>(choice)]->SetStatus(SIM_Minister::STATUS_GONE);
}

int32_t SIM_MinisterManager::GetAvailableMinisters() const {
  return static_cast<int32_t>(
      std::count_if(ministers_.begin(), ministers_.end(), [](const auto& minister) {
        return minister->GetStatus() == SIM_Minister::STATUS_AVAILABLE;
      }));
}

void SIM_MinisterManager::ElectionWin() {
  const float boost = kElectionWinBoost.Get();
  for (const auto& minister : ministers_)
    if (minister->GetCurrentJob() != nullptr) minister->AdjustLoyalty(boost);
}

// --- Questions -------------------------------------------------------------------

bool SIM_MinisterManager::IsMinisterialGrudge(const SIM_Grudge* grudge) const {
  return std::any_of(ministers_.begin(), ministers_.end(), [grudge](const auto& minister) {
    return minister->IsMinisterialGrudge(grudge);
  });
}

SIM_Minister* SIM_MinisterManager::GetMinisterByFullName(const std::string& name) const {
  for (const auto& minister : ministers_)
    if (minister->GetFullName() == name) return minister.get();
  return nullptr;
}

bool SIM_MinisterManager::IsNameTaken(const std::string& name, const SIM_Minister* asking) const {
  return std::any_of(ministers_.begin(), ministers_.end(), [&](const auto& minister) {
    return minister.get() != asking && minister->GetFullName() == name;
  });
}

float SIM_MinisterManager::GetCabinetPoliticalCapital() const {
  float sum = 0.0f;
  for (const auto& minister : ministers_)
    if (minister->GetCurrentJob() != nullptr) sum += minister->GetPoliticalCapital();
  return sum;
}

// --- Life cycle ------------------------------------------------------------------

// Every minister takes its inputs again, whatever its status: each had
// them in the game that was saved (a new minister gets them at once and
// keeps them when it leaves), so the loaded game goes on as the saved one.
void SIM_MinisterManager::PostLoad() {
  for (const auto& minister : ministers_) minister->PostLoad();
}

void SIM_MinisterManager::PreLoad() {
  DeleteAll();
  ForgetReports();
}

void SIM_MinisterManager::Release() { DeleteAll(); }

void SIM_MinisterManager::RestorePortraits() {
  SIM_Presenter* screens = SIM_GetPresenter();
  for (const auto& minister : ministers_) {
    SIM_MinisterPortrait& portrait = minister->GetPortrait();
    portrait.SetCached(false);
    screens->ReleaseTexture(portrait.GetCachedFilename());
  }
}

// A ministry that still exists never keeps a minister who is gone. (When
// the whole game goes, the ministries have gone first.)
void SIM_MinisterManager::DeleteAll() {
  pending_.clear();
  std::vector<std::unique_ptr<SIM_Minister>> doomed;
  doomed.swap(ministers_);
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
    const SIM_Minister* minister = group->GetMinister();
    for (const auto& leaving : doomed)
      if (leaving.get() == minister) group->SetMinister(nullptr);
  }
  for (std::unique_ptr<SIM_Minister>& minister : doomed) minister.reset();
}

// --- Reports made once a game ----------------------------------------------------

void SIM_MinisterManager::ForgetReports() {
  reportedNoResignationEvent_ = false;
  reportedNamesRanOut_ = false;
  reportedCacheNamesRanOut_ = false;
}

void SIM_MinisterManager::ReportMissingResignationEvent() {
  if (reportedNoResignationEvent_) return;
  reportedNoResignationEvent_ = true;
  TalmericAssert(false, __FILE__, __LINE__, "pevent");
}

void SIM_MinisterManager::ReportNamesRanOut() {
  if (reportedNamesRanOut_) return;
  reportedNamesRanOut_ = true;
  TalmericWarningF(__FILE__, __LINE__,
                   "The names file has too few names for every minister: a taken name gets a "
                   "number after %d draws",
                   SIM_Minister::kMaxNameDraws);
}

void SIM_MinisterManager::ReportCacheNamesRanOut() {
  if (reportedCacheNamesRanOut_) return;
  reportedCacheNamesRanOut_ = true;
  TalmericAssert(false, __FILE__, __LINE__, "sanitycheck < 1000");
}

SIM_MinisterManager* SIM_GetMinisters() {
  static SIM_MinisterManager instance;
  return &instance;
}
