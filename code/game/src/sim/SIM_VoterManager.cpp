#include "SIM_VoterManager.h"

#include "CSpreadsheet.h"
#include "GLanguageSpecificFilenames.h"
#include "GRandom.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_PartyManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterType.h"
#include "app_assert.h"

#include <utility>

namespace {

// The strength a voter's link from a group needs for the voter to count as
// a member.
const SIM_Tuning kMembershipThreshold("VOTER_GROUP_MEMBERSHIP_THRESHHOLD");

// The spread of the made-up past of the groups' happiness.
constexpr float kHistorySpread = 0.05f;

// The chosen language's copy of a table, or null when the table itself is
// what the player reads.
std::unique_ptr<CSpreadsheet> LanguageCopy(const std::string& path) {
  const std::string copy = GLanguageSpecificFilenames::GetLanguageSpecificFilename(path);
  if (copy == path) return nullptr;
  return CSpreadsheet::Create(copy.c_str());
}

// A voter counts for a policy when it gains, against it when it loses; the
// unmoved do not count.
float Popularity(int32_t gaining, int32_t moved) {
  if (moved == 0) return 0.5f;
  return static_cast<float>(gaining) / static_cast<float>(moved);
}

}  // namespace

SIM_VoterManager::SIM_VoterManager() { GetMembershipThreshold(); }

SIM_VoterManager::~SIM_VoterManager() = default;

float SIM_VoterManager::GetMembershipThreshold() const {
  // The store is read once in a run, but tests reset it between cases.
  const SIM_SimulationConfig* config = SIM_GetSimConfig();
  if (thresholdRevision_ == 0 || config->Revision() != thresholdRevision_) {
    membershipThreshold_ = kMembershipThreshold.Get();
    // Reading may have loaded the store: the revision after it is the one read.
    thresholdRevision_ = config->Revision();
  }
  return membershipThreshold_;
}

SIM_VoterType* SIM_VoterManager::GetVoterType(int32_t index) const {
  if (index < 0 || index >= GetVoterTypeCount()) return nullptr;
  return groups_[static_cast<size_t>(index)].get();
}

SIM_VoterType* SIM_VoterManager::GetVoterTypeByName(const std::string& name) const {
  for (const auto& group : groups_)
    if (group->GetName() == name) return group.get();
  return nullptr;
}

// --- A new game ------------------------------------------------------------------

void SIM_VoterManager::Initialise() {
  DeleteGroups();
  voters_.clear();
  LoadTypes();
  SIM_Voter::RefreshRules();
  CreateVoters();
  AssignVotersToGroups();
  // Every voter's income link carries its group's income from the start.
  for (const auto& group : groups_) group->GetIncome()->UpdateOutputs();
  SIM_VoterType* young = GetVoterTypeByName("Young");
  TalmericAssert(young != nullptr, __FILE__, __LINE__, "pyoung");
  SIM_VoterType* retired = GetVoterTypeByName("Retired");
  TalmericAssert(retired != nullptr, __FILE__, __LINE__, "pretired");
  for (SIM_Voter* voter : voters_) voter->SkewMilitancy(young, retired);
}

void SIM_VoterManager::LoadTypes() {
  // Mods add no groups: the voters' rules know the groups by name.
  LoadTable(kTable);
  for (size_t i = 0; i < groups_.size(); ++i) groups_[i]->SetIndex(static_cast<int32_t>(i));
  for (const auto& group : groups_) group->ResolveAdjusters();
  wealthy_ = GetVoterTypeByName("Wealthy");
  middleIncome_ = GetVoterTypeByName("MiddleIncome");
  poor_ = GetVoterTypeByName("Poor");
  socialist_ = GetVoterTypeByName("Socialist");
  capitalist_ = GetVoterTypeByName("Capitalist");
  liberal_ = GetVoterTypeByName("Liberal");
  conservatives_ = GetVoterTypeByName("Conservatives");
}

void SIM_VoterManager::LoadTable(const std::string& path) {
  std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(path.c_str());
  TalmericAssert(sheet != nullptr, __FILE__, __LINE__, "psheet");
  if (!sheet) return;
  // The copy's k-th row gives the texts of the table's k-th row.
  std::unique_ptr<CSpreadsheet> copy = LanguageCopy(path);
  for (size_t i = 0; i < sheet->Rows.size(); ++i) {
    auto group = std::make_unique<SIM_VoterType>();
    {
      GContentScope where(sheet->Path, sheet->Lines[i]);
      group->Initialise(sheet->Rows[i]);
    }
    if (copy && i < copy->Rows.size()) {
      GContentScope where(copy->Path, copy->Lines[i]);
      group->Translate(copy->Rows[i]);
    }
    groups_.push_back(std::move(group));
  }
}

void SIM_VoterManager::CreateVoters() {
  voters_.clear();
  SIM_VoterFactory* pool = SIM_GetVoterFactory();
  for (int32_t i = 0; i < votersToCreate_; ++i) {
    SIM_Voter* voter = pool->CreateVoter();
    // The pool has reported it: an electorate made twice over without a
    // release stops where the pool ran out.
    if (voter == nullptr) break;
    voters_.push_back(voter);
    voter->Initialise();
    AddDummyConnections(voter);
  }
}

// The draws of a new game's voters come in a fixed order, so a seeded game
// replays: per voter its own, then two for every group that is not derived.
void SIM_VoterManager::AddDummyConnections(SIM_Voter* voter) {
  const float threshold = GetMembershipThreshold();
  std::vector<float> strengths;
  strengths.reserve(groups_.size());
  for (const auto& group : groups_) {
    float x = 0.0f;
    if (!group->IsDerived()) {
      // A group's initial share is each voter's chance to be a strong member.
      const float share = group->GetShare()->GetValue();
      if (GRandom::IsChance(share)) {
        x = GRandom::RandReal(threshold, 1.0f);
      } else {
        x = GRandom::RandReal(0.0f, threshold);
      }
    }
    if (group->IsAll()) x = 1.0f;
    strengths.push_back(x);
  }
  // The links draw nothing: made after the draws, they are the same.
  SIM_VoterType::CreateDummyLinks(voter, strengths.data());
  voter->RationaliseInputs();
}

void SIM_VoterManager::AssignVotersToGroups() {
  for (const auto& group : groups_) group->AddMostSuitable();
}

void SIM_VoterManager::InitialisePercentages() {
  for (const auto& group : groups_) {
    group->CalculatePercentage();
    group->GetShare()->BackProjectHistory(0.0f);
  }
}

void SIM_VoterManager::BackprojectHistory() {
  for (const auto& group : groups_) group->BackProjectHistory(kHistorySpread);
  InitialisePercentages();
}

void SIM_VoterManager::PreCalculateIncome() {
  SIM_Voter::RefreshRules();
  const SIM_VoterTurn turn = SIM_Voter::TurnNow();
  for (SIM_Voter* voter : voters_) voter->UpdateIncome(turn);
  for (const auto& group : groups_) {
    SIM_Neuron* income = group->GetIncome();
    for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i)
      income->SetHistory(i, income->GetValue());
    income->UpdateOutputs();
  }
}

void SIM_VoterManager::PreJoinParties() {
  SIM_Voter::RefreshRules();
  // As if ten turns of sympathy had passed.
  constexpr int32_t kTurnsOfSympathy = 10;
  for (SIM_Voter* voter : voters_) {
    voter->CalculateValue();
    voter->ConsiderPartyMembership(kTurnsOfSympathy);
  }
  // A new game's turn is 0 whatever game came before in this process.
  SIM_GetPartyManager()->FormRolls(voters_, 0);
}

// --- Turns -----------------------------------------------------------------------

void SIM_VoterManager::PreSimulatedNextTurn() {
  SIM_Voter::RefreshRules();
  SIM_VoterTurn turn = SIM_Voter::TurnNow();
  std::vector<SIM_OrganisationRule> organisations;
  SIM_Voter::ReadOrganisationRules(turn, organisations);
  for (SIM_Voter* voter : voters_) voter->PreSimulatedNextTurn(turn);
  for (const auto& group : groups_) group->NextTurn();
}

void SIM_VoterManager::NextTurn() {
  SIM_Voter::RefreshRules();
  // Each voter's records lie apart on the heap, and the turn's neural pass
  // has just pushed them out of the caches: asking for a voter a little
  // ahead while another's turn runs hides part of the wait.
  constexpr size_t kAhead = 2;
  const SIM_VoterTurn turn = SIM_Voter::TurnNow();
  const size_t count = voters_.size();
  {
    // No voter's turn moves the campaign's pulls: each approval takes them
    // as the step began.
    const SIM_Voter::HeldCampaignPulls pulls;
    for (size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) voters_[i + kAhead]->PrefetchTurn();
      voters_[i]->NextTurn(turn);
    }
  }
  for (const auto& group : groups_) group->NextTurn();
}

void SIM_VoterManager::CalculateElectionData() {
  for (const auto& group : groups_) group->CalculateElectionData();
}

// --- Loading ---------------------------------------------------------------------

void SIM_VoterManager::PreLoad() {
  DeleteGroups();
  voters_.clear();
  LoadTypes();
}

void SIM_VoterManager::AddVoter(SIM_Voter* voter) {
  if (voter) voters_.push_back(voter);
}

void SIM_VoterManager::CalculateApprovals() {
  const SIM_Voter::HeldCampaignPulls pulls;
  for (SIM_Voter* voter : voters_) voter->CalculateApproval();
}

void SIM_VoterManager::PostLoad() {
  SIM_Voter::RefreshRules();
  {
    const SIM_Voter::HeldCampaignPulls pulls;
    for (SIM_Voter* voter : voters_) voter->PostLoad();
  }
  for (const auto& group : groups_) group->PostLoad();
}

// --- Release ---------------------------------------------------------------------

void SIM_VoterManager::DeleteGroups() {
  groups_.clear();
  wealthy_ = middleIncome_ = poor_ = nullptr;
  socialist_ = capitalist_ = liberal_ = conservatives_ = nullptr;
}

void SIM_VoterManager::Release() {
  DeleteGroups();
  voters_.clear();
}

void SIM_VoterManager::DeleteVoters() { voters_.clear(); }

// --- Popularity ------------------------------------------------------------------

float SIM_VoterManager::GetPopularity(SIM_Neuron* neuron) {
  if (neuron == nullptr) return 0.5f;
  int32_t gaining = 0;
  int32_t moved = 0;
  for (SIM_Voter* voter : voters_) {
    const float effect = voter->CalcEffectOfNeuron(neuron);
    if (effect == 0.0f) continue;
    ++moved;
    if (effect > 0.0f) ++gaining;
  }
  return Popularity(gaining, moved);
}

float SIM_VoterManager::GetEstimatedPopularity(SIM_Neuron* policy) {
  if (policy == nullptr) return 0.5f;
  // Asked only of a policy not in force: switched on while the voters
  // judge it at its middle setting.
  policy->SetActive(true);
  int32_t gaining = 0;
  int32_t moved = 0;
  for (SIM_Voter* voter : voters_) {
    const float effect = voter->CalcPotentialPolicyEffect(policy);
    if (effect == 0.0f) continue;
    ++moved;
    if (effect > 0.0f) ++gaining;
  }
  policy->SetActive(false);
  // The predictions recomputed the effects while the policy was on: they
  // carry what an inactive policy's carry again.
  for (SIM_NeuralEffect* effect : policy->GetOutputs()) effect->CalculateCurrentEffect();
  return Popularity(gaining, moved);
}

SIM_VoterManager* SIM_GetVoterManager() {
  static SIM_VoterManager instance;
  return &instance;
}
