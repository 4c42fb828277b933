#include "SIM_ManifestoManager.h"

#include "SIM_CampaignPresenter.h"
#include "SIM_ElectionManager.h"
#include "SIM_IssueManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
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

// A target's value moved by the relative amount.
float NewValue(const SIM_Neuron* target, float amount) {
  return Clamp01(target->GetValue() * (1.0f + amount));
}

// A target the offer may pledge to move, with its candidates' steps.
struct Offerable {
  SIM_Neuron* target = nullptr;
  int32_t types[2] = {0, 0};
  float amounts[2] = {0.0f, 0.0f};
  int count = 0;
};

// The policies in force, in the policy manager's order.
void CollectPolicies(std::vector<Offerable>* targets) {
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (!policy->IsActive()) continue;
    Offerable t;
    t.target = policy;
    t.count = Steps(policy->GetValue(), kPolicyCutHalfFrom, t.types, t.amounts);
    targets->push_back(t);
  }
}

// Every statistic, in the statistics manager's order.
void CollectStatistics(std::vector<Offerable>* targets) {
  for (SIM_SimValue* value : SIM_GetSimValueManager()->GetSimValues()) {
    Offerable t;
    t.target = value;
    t.count = Steps(value->GetValue(), kStatisticCutHalfFrom, t.types, t.amounts);
    targets->push_back(t);
  }
}

}  // namespace

// Every group's members, read once for a whole offer: for each group of the
// voter manager (in its order), its members' places in the voter list and
// their strengths, in voter order. A candidate then visits only the members
// of the groups its target moves, group after group in the order of the
// target's links, so each voter's sums grow in the same order as in the
// voters' own walk; the differences are summed over the voters in their
// order at the end.
struct SIM_ManifestoManager::MembershipTable {
  MembershipTable() {
    const SIM_VoterManager* voters = SIM_GetVoterManager();
    const int32_t groupCount = voters->GetVoterTypeCount();
    members.resize(static_cast<size_t>(groupCount));
    for (int32_t g = 0; g < groupCount; ++g) {
      const SIM_VoterType* group = voters->GetVoterType(g);
      index[group] = g;
      Members& list = members[static_cast<size_t>(g)];
      int32_t v = 0;
      for (const SIM_Voter* voter : voters->GetVoters()) {
        if (voter->IsInGroup(group)) {
          list.voters.push_back(v);
          list.strengths.push_back(voter->GetMembership(group));
        }
        ++v;
      }
    }
    voterCount = static_cast<int32_t>(voters->GetVoters().size());
    const size_t words = static_cast<size_t>(voterCount) / 64 + 1;
    for (Members& list : members) {
      list.mask.assign(words, 0);
      for (int32_t v : list.voters)
        list.mask[static_cast<size_t>(v) >> 6] |= uint64_t{1} << (v & 63);
      for (float strength : list.strengths) {
        list.total += strength;
        list.magnitude += std::fabs(strength);
        list.largest = std::max(list.largest, static_cast<double>(std::fabs(strength)));
      }
    }
    sums.assign(static_cast<size_t>(voterCount), VoterSums());
    touched.assign(words, 0);
  }

  struct Members {
    std::vector<int32_t> voters;
    std::vector<float> strengths;
    // One bit per voter of the list, set for the members.
    std::vector<uint64_t> mask;
    // The strengths summed, and their sizes summed.
    double total = 0.0;
    double magnitude = 0.0;
    // The largest strength's size.
    double largest = 0.0;
  };
  // One link of the target into a group, as every member of the group sees
  // it for each candidate value.
  struct Term {
    size_t group = 0;
    bool derived = false;
    float multiplier = 0.0f;
    float current = 0.0f;
    float predicted[2] = {0.0f, 0.0f};
  };

  // The impacts of up to two new values of the target, each summed exactly
  // as the voters' own walk sums it. False when a link leads into a group
  // this table does not know.
  // The target's links into the groups, each as its members see it for
  // the new values. False when a link leads into a group this table does
  // not know.
  bool MakeTerms(SIM_Neuron* target, const float* values, int count) {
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
    return true;
  }

  // Bounds that hold each impact Impacts would give for the values: the
  // impact in real numbers, from the groups' summed strengths, widened by
  // the most that rounding in float, voter by voter, could move it. False
  // when no bound can be given (a group this table does not know, a value
  // that is no finite number or one so large a float sum could overflow).
  bool Bounds(SIM_Neuron* target, const float* values, int count, double* low, double* high) {
    if (!MakeTerms(target, values, count)) return false;
    // Each float operation rounds by at most this much of its result.
    constexpr double kUnit = 1.0 / 16777216.0;
    // Rounding a result below the smallest normal float costs at most this
    // much in all.
    constexpr double kTiny = 1.0e-45;
    constexpr double kLargest = 1.0e30;
    const auto gamma = [kUnit](double n) { return n * kUnit / (1.0 - n * kUnit); };
    const double k = static_cast<double>(terms.size());
    const double perVoter = gamma(k + 3.0);
    const double overVoters = gamma(static_cast<double>(voterCount) + 1.0);
    for (int j = 0; j < count; ++j) {
      double estimate = 0.0;
      double sizes = 0.0;
      double changes = 0.0;
      // A result rounded below the smallest normal float may lose all its
      // bits, and a division by a small multiplier enlarges that loss.
      double enlarged = 1.0;
      for (const Term& term : terms) {
        const Members& list = members[term.group];
        const double p = term.predicted[j];
        const double c = term.current;
        if (!std::isfinite(p) || !std::isfinite(c) || !std::isfinite(term.multiplier)) return false;
        if (!(std::max(std::fabs(p), std::fabs(c)) * list.largest < kLargest)) return false;
        const double weight = term.derived ? 1.0 : 1.0 / static_cast<double>(term.multiplier);
        enlarged = std::max(enlarged, std::fabs(weight));
        estimate += weight * (p - c) * list.total;
        sizes += std::fabs(weight) * (std::fabs(p) + std::fabs(c)) * list.magnitude;
        changes += std::fabs(weight) * std::fabs(p - c) * list.magnitude;
      }
      if (!(sizes < kLargest) || !(enlarged < kLargest)) return false;
      const double rounding = perVoter * sizes + overVoters * (changes + perVoter * sizes) +
                              kTiny * enlarged * static_cast<double>(voterCount) * (8.0 * k + 8.0);
      // Twice the bound, for the rounding of these sums themselves.
      low[j] = estimate - 2.0 * rounding;
      high[j] = estimate + 2.0 * rounding;
    }
    return true;
  }

  bool Impacts(SIM_Neuron* target, const float* values, int count, float* impacts) {
    if (!MakeTerms(target, values, count)) return false;
    VoterSums* voterSums = sums.data();
    for (const Term& term : terms) {
      const Members& list = members[term.group];
      const size_t n = list.voters.size();
      // Each member's three shares first, in plain arrays the compiler can
      // work on several at a time (each share rounds as it would alone)...
      shares[0].resize(n);
      shares[1].resize(n);
      shares[2].resize(n);
      Shares(list.strengths.data(), n, term, shares[0].data(), shares[1].data(), shares[2].data());
      // ...then added to the members' sums.
      const float* s0 = shares[0].data();
      const float* s1 = shares[1].data();
      const float* sc = shares[2].data();
      for (size_t w = 0; w < touched.size(); ++w) touched[w] |= list.mask[w];
      for (size_t k = 0; k < n; ++k) {
        const int32_t v = list.voters[k];
        VoterSums& sum = voterSums[v];
        sum.predicted[0] += s0[k];
        sum.predicted[1] += s1[k];
        sum.current += sc[k];
      }
    }
    // A voter in none of the groups adds exactly 0, so only the voters
    // touched are summed, in voter order; their sums start again from 0.
    float sum[2] = {0.0f, 0.0f};
    for (size_t w = 0; w < touched.size(); ++w) {
      uint64_t bits = touched[w];
      touched[w] = 0;
      while (bits != 0) {
        const int32_t v = static_cast<int32_t>(w * 64) + __builtin_ctzll(bits);
        bits &= bits - 1;
        VoterSums& voter = voterSums[v];
        sum[0] += voter.predicted[0] - voter.current;
        sum[1] += voter.predicted[1] - voter.current;
        voter = VoterSums();
      }
    }
    for (int j = 0; j < count; ++j) impacts[j] = sum[j];
    return true;
  }

  // A member of strength m adds m x p to a derived group's sums and
  // m x p / multiplier to an ordinary group's, for the two predictions and
  // the current output alike.
  static void Shares(const float* strengths, size_t n, const Term& term, float* s0, float* s1,
                     float* sc) {
    const float t0 = term.predicted[0];
    const float t1 = term.predicted[1];
    const float now = term.current;
    if (term.derived) {
      for (size_t k = 0; k < n; ++k) {
        s0[k] = t0 * strengths[k];
        s1[k] = t1 * strengths[k];
        sc[k] = now * strengths[k];
      }
      return;
    }
    const float divisor = term.multiplier;
    for (size_t k = 0; k < n; ++k) {
      s0[k] = strengths[k] * t0 / divisor;
      s1[k] = strengths[k] * t1 / divisor;
      sc[k] = strengths[k] * now / divisor;
    }
  }

  std::unordered_map<const SIM_VoterType*, int32_t> index;
  std::vector<Members> members;
  std::vector<float> shares[3];
  int32_t voterCount = 0;
  // One voter's predicted totals for the two values and current total.
  struct VoterSums {
    float predicted[2] = {0.0f, 0.0f};
    float current = 0.0f;
  };
  std::vector<VoterSums> sums;
  std::vector<uint64_t> touched;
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
  if (SIM_GetElections()->GetTurnsUntilElection() != kOfferTurns) return;
  GeneratePotentialPledges();
  SIM_GetCampaignPresenter()->SetManifestoPendingView();
  SIM_GetIssueManager()->AddIssue(this, ISSUE_MANIFESTO);
}

void SIM_ManifestoManager::GeneratePotentialPledges() {
  candidates_.clear();
  ClearPotentialPledges();
  memberships_ = std::make_unique<MembershipTable>();
  std::vector<Offerable> targets;
  CollectPolicies(&targets);
  CollectStatistics(&targets);
  // Every candidate's impact lies within bounds that cost a few sums over
  // the groups. One whose highest is below the tenth-best lowest has ten
  // candidates surely ahead of it, and one whose highest is not above 0 is
  // never kept: neither can be offered, so only the others are summed over
  // every voter. What is offered, and its impacts, are those of summing
  // every candidate.
  std::vector<double> low(2 * targets.size());
  std::vector<double> high(2 * targets.size());
  std::vector<double> lows;
  constexpr double kUnbounded = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < targets.size(); ++i) {
    Offerable& t = targets[i];
    if (t.count == 0) continue;
    float values[2] = {0.0f, 0.0f};
    for (int j = 0; j < t.count; ++j) values[j] = NewValue(t.target, t.amounts[j]);
    if (!memberships_->Bounds(t.target, values, t.count, &low[2 * i], &high[2 * i])) {
      for (int j = 0; j < t.count; ++j) {
        low[2 * i + j] = -kUnbounded;
        high[2 * i + j] = kUnbounded;
      }
    }
    for (int j = 0; j < t.count; ++j) lows.push_back(low[2 * i + j]);
  }
  double tenth = -kUnbounded;
  if (lows.size() >= kOfferedPledges) {
    std::nth_element(lows.begin(), lows.begin() + (kOfferedPledges - 1), lows.end(),
                     [](double a, double b) { return a > b; });
    tenth = lows[kOfferedPledges - 1];
  }
  for (size_t i = 0; i < targets.size(); ++i) {
    const Offerable& t = targets[i];
    bool summed = false;
    for (int j = 0; j < t.count; ++j) {
      const double h = high[2 * i + j];
      summed = summed || std::isnan(h) || (h >= tenth && h > 0.0);
    }
    if (summed) AddCandidates(t.target, t.types, t.amounts, t.count);
  }
  memberships_.reset();
  ChooseTopTenPotentials();
}

void SIM_ManifestoManager::AddCandidates(SIM_Neuron* target, const int32_t* types,
                                         const float* amounts, int count) {
  if (count == 0) return;
  float values[2] = {0.0f, 0.0f};
  float impacts[2] = {0.0f, 0.0f};
  for (int j = 0; j < count; ++j) values[j] = NewValue(target, amounts[j]);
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
  std::vector<Offerable> targets;
  CollectPolicies(&targets);
  for (const Offerable& t : targets) AddCandidates(t.target, t.types, t.amounts, t.count);
}

void SIM_ManifestoManager::GenerateSimPledges() {
  std::vector<Offerable> targets;
  CollectStatistics(&targets);
  for (const Offerable& t : targets) AddCandidates(t.target, t.types, t.amounts, t.count);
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

bool SIM_ManifestoManager::MayPledgeMore() const {
  const SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
  if (capital == nullptr || SIM_ManifestoPledge::GetCost() > capital->GetPoints()) return false;
  return CountPledgesThisTurn() < kPledgesPerElection;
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
