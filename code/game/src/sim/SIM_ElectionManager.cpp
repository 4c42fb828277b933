#include "SIM_ElectionManager.h"

#include "SIM_Compass.h"
#include "SIM_ElectionPresenter.h"
#include "SIM_ElectionResults.h"
#include "SIM_Fundraising.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Statistics.h"

namespace {

// The player's counters the term keeps.
const char kMinistersFiredPerTerm[] = "MINISTERS_FIRED_PER_TERM";
const char kElectionsApathy[] = "ELECTIONS_APATHY";
const char kElectionWins[] = "ELECTION_WINS";

// How far the cabinet's campaigning moves every voter's approval.
const SIM_Tuning kMinistersImpact("ELECT_MINISTERS_TOTAL_IMPACT");
// The campaign value of a minister who neither helps nor harms.
constexpr float kAverageCampaigner = 0.5f;

}  // namespace

void SIM_ElectionManager::Initialise() {
  const SIM_MissionOptions* options = SIM_GetMissionOptions();
  termLength_ = options->GetTermLength();
  termLimit_ = options->GetTermLimit();
  currentTerm_ = 0;
  turnsUntilElection_ = termLength_;
  SIM_GetStatistics()->SetStatistic(kMinistersFiredPerTerm, 0.0f);
  SIM_GetStatistics()->SetStatistic(kElectionsApathy, 0.0f);
}

void SIM_ElectionManager::Release() {
  termLength_ = 0;
  termLimit_ = 0;
  turnsUntilElection_ = 0;
  currentTerm_ = 0;
}

// The turn that starts with one turn or fewer to go is the election turn;
// after its step the countdown is at 0 or below.
void SIM_ElectionManager::NextTurn() { --turnsUntilElection_; }

// A term of no turns has no progress to show (and nothing to divide by).
float SIM_ElectionManager::GetProgress() const {
  if (termLength_ <= 0) return 0.0f;
  return 1.0f - static_cast<float>(turnsUntilElection_) / static_cast<float>(termLength_);
}

int32_t SIM_ElectionManager::GetTurnsSinceElection() const {
  return termLength_ - turnsUntilElection_;
}

void SIM_ElectionManager::ProcessElection() {
  SIM_GetElectionResults()->SetState(SIM_ElectionResults::STATE_IDLE);
  // The screen may be opened off the main thread (after a load), so under
  // the renderer's lock.
  SIM_Presenter* shell = SIM_GetPresenter();
  shell->LockRenderer(__FILE__, __LINE__);
  SIM_GetElectionPresenter()->OpenElectionResults();
  shell->UnlockRenderer();
  turnsUntilElection_ = termLength_;
}

void SIM_ElectionManager::OnElectionWin() {
  turnsUntilElection_ = termLength_;
  ++currentTerm_;
  SIM_GetStatistics()->ChangeStatistic(kElectionWins, 1.0f);
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  if (mission) SIM_GetStatistics()->SetMissionBeaten(mission->GetName());
  SIM_GetCompass()->AddNewEntry();
  SIM_GetMinisters()->ElectionWin();
  SIM_GetStatistics()->SetStatistic(kMinistersFiredPerTerm, 0.0f);
  SIM_GetFundraising()->ClearFunds();
}

// Ministers worth more than an average campaigner pull the voters to the
// government, weaker ones push them away.
float SIM_ElectionManager::GetMinisterEffect() const {
  float sum = 0.0f;
  for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups())
    if (const SIM_Minister* minister = group->GetMinister())
      sum += minister->GetCampaignValue() - kAverageCampaigner;
  return sum * kMinistersImpact.Get();
}

SIM_ElectionManager* SIM_GetElections() {
  static SIM_ElectionManager instance;
  return &instance;
}
