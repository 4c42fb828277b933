#include "SIM_ManifestoManager.h"

#include "SIM_ElectionManager.h"
#include "SIM_IssueManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Presenter.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_assert.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The offer's steps: a policy at or below the first bound may be raised by
// half, up to the second by a quarter; a cut of half needs the value at
// least at the cut bound (a policy's lower than a statistic's), a quarter at
// least the floor.
constexpr float kRaiseHalfUpTo = 0.66f;
constexpr float kRaiseQuarterUpTo = 0.8f;
constexpr float kPolicyCutHalfFrom = 0.5f;
constexpr float kStatisticCutHalfFrom = 0.66f;
constexpr float kCutQuarterFrom = 0.25f;
constexpr float kHalf = 0.5f;
constexpr float kQuarter = 0.25f;

// NaN reads as the low bound.
float Clamp01(float v) {
  if (!(v >= 0.0f)) return 0.0f;
  return v > 1.0f ? 1.0f : v;
}

// The candidates of one value: a raise first, then a cut. Returns how many.
int Steps(float v, float cutHalfFrom, int32_t* types, float* amounts) {
  int n = 0;
  if (v <= kRaiseHalfUpTo) {
    types[n] = SIM_ManifestoPledge::PLEDGE_RAISE;
    amounts[n++] = kHalf;
  } else if (v <= kRaiseQuarterUpTo) {
    types[n] = SIM_ManifestoPledge::PLEDGE_RAISE;
    amounts[n++] = kQuarter;
  }
  if (v >= cutHalfFrom) {
    types[n] = SIM_ManifestoPledge::PLEDGE_LOWER;
    amounts[n++] = -kHalf;
  } else if (v >= kCutQuarterFrom) {
    types[n] = SIM_ManifestoPledge::PLEDGE_LOWER;
    amounts[n++] = -kQuarter;
  }
  return n;
}

}  // namespace

// Every voter's memberships, read once for a whole offer: row v holds voter
// v's strength in every group of the voter manager (in its order) and
// whether it belongs. Each candidate then walks the voters reading the rows
// instead of asking every voter about every group.
struct SIM_ManifestoManager::MembershipTable {
  MembershipTable() {
    const SIM_VoterManager* voters = SIM_GetVoterManager();
    groups = voters->GetVoterTypeCount();
    for (int32_t g = 0; g < groups; ++g) index[voters->GetVoterType(g)] = g;
    const size_t cells = voters->GetVoters().size() * static_cast<size_t>(groups);
    strength.assign(cells, 0.0f);
    member.assign(cells, 0);
    size_t row = 0;
    for (const SIM_Voter* voter : voters->GetVoters()) {
      for (int32_t g = 0; g < groups; ++g) {
        const SIM_VoterType* group = voters->GetVoterType(g);
        if (!voter->IsInGroup(group)) continue;
        member[row + static_cast<size_t>(g)] = 1;
        strength[row + static_cast<size_t>(g)] = voter->GetMembership(group);
      }
      row += static_cast<size_t>(groups);
    }
  }

  // One link of the target into a group, as every voter of the group sees it
  // for each candidate amount.
  struct Term {
    size_t group = 0;
    bool derived = false;
    float multiplier = 0.0f;
    float current = 0.0f;
    float predicted[2] = {0.0f, 0.0f};
  };

  // The impacts of up to two new values of the target, each summed exactly
  // as the voters' own walk sums it: every voter's predicted and current
  // totals over the target's links in their order, the difference summed
  // over the voters in their order. False when a link leads into a group
  // this table does not know.
  bool Impacts(SIM_Neuron* target, const float* values, int count, float* impacts) {
    terms.clear();
    for (SIM_NeuralEffect* effect : target->GetOutputs()) {
      const SIM_VoterType* group = SIM_VoterType::FromNeuron(effect->GetTarget());
      if (group == nullptr) continue;
      const auto found = index.find(group);
      if (found == index.end()) return false;
      Term term;
      term.group = static_cast<size_t>(found->second);
      term.derived = group->IsDerived();
      term.multiplier = effect->GetMultiplier();
      for (int j = 0; j < count; ++j) term.predicted[j] = effect->PredictEffectFromInput(values[j]);
      term.current = effect->GetEffect();
      // A link of no strength moves no member of an ordinary group.
      if (!term.derived && term.multiplier == 0.0f) continue;
      terms.push_back(term);
    }
    for (int j = 0; j < count; ++j) impacts[j] = 0.0f;
    // A voter in none of the groups adds exactly 0: the walk is the same
    // with or without such voters, and without is quicker.
    if (terms.empty()) return true;
    const size_t rows = member.size() / std::max<size_t>(1, static_cast<size_t>(groups));
    const size_t width = static_cast<size_t>(groups);
    for (size_t v = 0; v < rows; ++v) {
      const uint8_t* in = &member[v * width];
      const float* strong = &strength[v * width];
      float predicted[2] = {0.0f, 0.0f};
      float current = 0.0f;
      bool any = false;
      for (const Term& term : terms) {
        if (!in[term.group]) continue;
        any = true;
        const float m = strong[term.group];
        if (term.derived) {
          for (int j = 0; j < count; ++j) predicted[j] += term.predicted[j] * m;
          current += term.current * m;
        } else {
          for (int j = 0; j < count; ++j) predicted[j] += m * term.predicted[j] / term.multiplier;
          current += m * term.current / term.multiplier;
        }
      }
      if (!any) continue;
      for (int j = 0; j < count; ++j) impacts[j] += predicted[j] - current;
    }
    return true;
  }

  int32_t groups = 0;
  std::unordered_map<const SIM_VoterType*, int32_t> index;
  std::vector<float> strength;
  std::vector<uint8_t> member;
  std::vector<Term> terms;
};

SIM_ManifestoManager::SIM_ManifestoManager() = default;
SIM_ManifestoManager::~SIM_ManifestoManager() = default;

void SIM_LinkPledge(SIM_Neuron* target, SIM_ManifestoPledge* pledge) {
  if (target == nullptr) return;
  if (target->GetType() == SIM_Neuron::NEURON_POLICY) {
    if (SIM_Policy* policy = target->GetPolicy()) policy->SetPledge(pledge);
  } else if (target->GetType() == SIM_Neuron::NEURON_SIMVALUE) {
    if (auto* value = dynamic_cast<SIM_SimValue*>(target)) value->SetPledge(pledge);
  }
}

namespace {

// The link the target holds, or null.
SIM_ManifestoPledge* LinkedPledge(const SIM_Neuron* target) {
  if (target == nullptr) return nullptr;
  if (target->GetType() == SIM_Neuron::NEURON_POLICY)
    return target->GetPolicy() ? target->GetPolicy()->GetPledge() : nullptr;
  if (target->GetType() == SIM_Neuron::NEURON_SIMVALUE)
    if (const auto* value = dynamic_cast<const SIM_SimValue*>(target)) return value->GetPledge();
  return nullptr;
}

// A pledge on its way out: its target forgets it, unless a later pledge on
// the same target has taken the link.
void Unlink(SIM_ManifestoPledge* pledge) {
  SIM_Neuron* target = pledge->FindTarget();
  if (LinkedPledge(target) == pledge) SIM_LinkPledge(target, nullptr);
}

}  // namespace

void SIM_ManifestoManager::DeletePledges(std::vector<std::unique_ptr<SIM_ManifestoPledge>>* list) {
  for (std::unique_ptr<SIM_ManifestoPledge>& pledge : *list) Unlink(pledge.get());
  list->clear();
}

void SIM_ManifestoManager::Initialise() {
  DeletePledges(&offered_);
  DeletePledges(&made_);
  candidates_.clear();
}

void SIM_ManifestoManager::NextTurn() {
  UpdateCurrentPledges();
  if (SIM_GetElections()->GetTurnsUntilElection() != 1) return;
  GeneratePotentialPledges();
  SIM_GetPresenter()->SetManifestoPendingView();
  SIM_GetIssueManager()->AddIssue(this, ISSUE_MANIFESTO);
}

void SIM_ManifestoManager::GeneratePotentialPledges() {
  candidates_.clear();
  ClearPotentialPledges();
  memberships_ = std::make_unique<MembershipTable>();
  GeneratePolicyPledges();
  GenerateSimPledges();
  memberships_.reset();
  ChooseTopTenPotentials();
}

void SIM_ManifestoManager::AddCandidates(SIM_Neuron* target, const int32_t* types,
                                         const float* amounts, int count) {
  if (count == 0) return;
  float values[2] = {0.0f, 0.0f};
  float impacts[2] = {0.0f, 0.0f};
  const float v = target->GetValue();
  for (int j = 0; j < count; ++j) values[j] = Clamp01(v * (1.0f + amounts[j]));
  if (memberships_ == nullptr || !memberships_->Impacts(target, values, count, impacts)) {
    for (int j = 0; j < count; ++j) impacts[j] = CalculateImpact(target, amounts[j]);
  }
  for (int j = 0; j < count; ++j) {
    if (!(impacts[j] > 0.0f)) continue;
    auto pledge = std::make_unique<SIM_ManifestoPledge>();
    pledge->SetTarget(target->GetName());
    pledge->SetType(types[j]);
    pledge->SetAmount(amounts[j]);
    pledge->SetImpact(impacts[j]);
    pledge->SetStatus(SIM_ManifestoPledge::STATUS_OFFERED);
    candidates_.push_back(std::move(pledge));
  }
}

void SIM_ManifestoManager::GeneratePolicyPledges() {
  int32_t types[2];
  float amounts[2];
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (!policy->IsActive()) continue;
    const int count = Steps(policy->GetValue(), kPolicyCutHalfFrom, types, amounts);
    AddCandidates(policy, types, amounts, count);
  }
}

void SIM_ManifestoManager::GenerateSimPledges() {
  int32_t types[2];
  float amounts[2];
  for (SIM_SimValue* value : SIM_GetSimValueManager()->GetSimValues()) {
    const int count = Steps(value->GetValue(), kStatisticCutHalfFrom, types, amounts);
    AddCandidates(value, types, amounts, count);
  }
}

void SIM_ManifestoManager::ChooseTopTenPotentials() {
  std::stable_sort(
      candidates_.begin(), candidates_.end(),
      [](const std::unique_ptr<SIM_ManifestoPledge>& a,
         const std::unique_ptr<SIM_ManifestoPledge>& b) { return SortByImpact(a.get(), b.get()); });
  for (std::unique_ptr<SIM_ManifestoPledge>& pledge : candidates_) {
    if (offered_.size() >= kOfferedPledges) break;
    offered_.push_back(std::move(pledge));
  }
  candidates_.clear();
}

bool SIM_ManifestoManager::SortByImpact(const SIM_ManifestoPledge* a,
                                        const SIM_ManifestoPledge* b) {
  return a->GetImpact() > b->GetImpact();
}

float SIM_ManifestoManager::CalculateImpact(SIM_Neuron* target, float amount) {
  TalmericAssert(target != nullptr, __FILE__, __LINE__, "pn");
  if (target == nullptr) return 0.0f;
  const float value = Clamp01(target->GetValue() * (1.0f + amount));
  float impact = 0.0f;
  for (SIM_Voter* voter : SIM_GetVoterManager()->GetVoters())
    impact += voter->CalcPotentialChangeEffect(target, value);
  return impact;
}

void SIM_ManifestoManager::UpdateCurrentPledges() {
  // Judging runs scripts, which never touch the pledges; the due ones are
  // collected and let go after the walk all the same.
  std::vector<std::unique_ptr<SIM_ManifestoPledge>> due;
  for (std::unique_ptr<SIM_ManifestoPledge>& pledge : made_)
    if (!pledge->NextTurn()) due.push_back(std::move(pledge));
  if (due.empty()) return;
  made_.erase(std::remove(made_.begin(), made_.end(), nullptr), made_.end());
  DeletePledges(&due);
}

int32_t SIM_ManifestoManager::CountPledgesThisTurn() const {
  const int32_t term = SIM_GetElections()->GetTermLength();
  int32_t n = 0;
  for (const std::unique_ptr<SIM_ManifestoPledge>& pledge : made_) n += pledge->GetTurns() >= term;
  return n;
}

void SIM_ManifestoManager::ClearCurrentPledges() { DeletePledges(&made_); }

void SIM_ManifestoManager::ClearPotentialPledges() { DeletePledges(&offered_); }

bool SIM_ManifestoManager::MoveToMade(SIM_ManifestoPledge* pledge) {
  auto found = std::find_if(
      offered_.begin(), offered_.end(),
      [pledge](const std::unique_ptr<SIM_ManifestoPledge>& p) { return p.get() == pledge; });
  if (found == offered_.end()) return false;
  made_.push_back(std::move(*found));
  offered_.erase(found);
  return true;
}

SIM_ManifestoPledge* SIM_ManifestoManager::AddOffered(std::unique_ptr<SIM_ManifestoPledge> pledge) {
  offered_.push_back(std::move(pledge));
  return offered_.back().get();
}

SIM_ManifestoPledge* SIM_ManifestoManager::AddMade(std::unique_ptr<SIM_ManifestoPledge> pledge) {
  made_.push_back(std::move(pledge));
  SIM_ManifestoPledge* added = made_.back().get();
  SIM_LinkPledge(added->FindTarget(), added);
  return added;
}

SIM_ManifestoManager* SIM_GetManifesto() {
  static SIM_ManifestoManager instance;
  return &instance;
}
