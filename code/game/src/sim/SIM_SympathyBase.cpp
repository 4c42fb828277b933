#include "SIM_SympathyBase.h"

#include "GRandom.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_assert.h"

#include <cstddef>
#include <string>

namespace {

using Candidates = std::vector<SIM_SympathyBase::SIM_Sympathy>;

// The draws in the order the pick takes them; past the end they read 0.
class Draws {
 public:
  explicit Draws(const std::vector<float>& draws) : draws_(draws) {}
  float Next() { return next_ < draws_.size() ? draws_[next_++] : 0.0f; }

 private:
  const std::vector<float>& draws_;
  size_t next_ = 0;
};

// A leaning names its group; a table without it still gets the candidate,
// which nothing will ever pick.
void AddLeaning(Candidates* candidates, const char* name, float weight) {
  candidates->push_back({SIM_GetVoterManager()->GetVoterTypeByName(name), weight});
}

// Weights changed earlier in the walk count when a later candidate is
// visited, so a group lifted above the line passes its own pull on.
void SpreadAdjusters(Candidates* candidates) {
  for (size_t i = 0; i < candidates->size(); ++i) {
    const SIM_SympathyBase::SIM_Sympathy& visited = (*candidates)[i];
    if (visited.group == nullptr || !(visited.weight > SIM_SympathyBase::kAdjusterWeight)) continue;
    for (const SIM_VoterType::VoteGroupMod& adjuster : visited.group->GetAdjusters()) {
      for (SIM_SympathyBase::SIM_Sympathy& other : *candidates)
        if (other.group != nullptr && other.group->GetName() == adjuster.name)
          other.weight += adjuster.delta;
    }
  }
}

// The heaviest candidate other than the excluded group. Only a strictly
// greater weight replaces the best so far, starting from 0: of equal weights
// the earlier wins, and a weight of 0 or below is never chosen.
SIM_VoterType* Heaviest(const Candidates& candidates, const SIM_VoterType* excluded) {
  SIM_VoterType* best = nullptr;
  float bestWeight = 0.0f;
  for (const SIM_SympathyBase::SIM_Sympathy& candidate : candidates) {
    if (candidate.group == nullptr || candidate.group == excluded) continue;
    if (candidate.weight > bestWeight) {
      bestWeight = candidate.weight;
      best = candidate.group;
    }
  }
  return best;
}

}  // namespace

bool SIM_SympathyBase::Sympathises(const SIM_VoterType* group) const {
  return group == sympathyGroup1_ || group == sympathyGroup2_;
}

void SIM_SympathyBase::PickSympathies() {
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  int32_t draws = kLeaningDraws;
  for (int32_t i = 0; i < voters->GetVoterTypeCount(); ++i)
    if (!voters->GetVoterType(i)->IsDerived()) ++draws;
  std::vector<float> table;
  table.reserve(static_cast<size_t>(draws));
  for (int32_t i = 0; i < draws; ++i) table.push_back(GRandom::RandUnitFloat());
  PickSympathies(table);
}

void SIM_SympathyBase::PickSympathies(const std::vector<float>& values) {
  sympathyGroup1_ = nullptr;
  sympathyGroup2_ = nullptr;
  Draws draws(values);
  Candidates candidates;
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  for (int32_t i = 0; i < voters->GetVoterTypeCount(); ++i) {
    SIM_VoterType* group = voters->GetVoterType(i);
    if (!group->IsDerived()) candidates.push_back({group, draws.Next()});
  }

  const float economic = draws.Next();
  const float social = draws.Next();
  const float income = draws.Next();
  // The thresholds are strict and single precision: a draw of exactly 0.5
  // leans to capital, one of exactly 0.66 to the middle incomes.
  if (economic > 0.5f) {
    AddLeaning(&candidates, "Socialist", economic);
  } else {
    AddLeaning(&candidates, "Capitalist", 1.0f - economic);
  }
  if (social > 0.5f) {
    AddLeaning(&candidates, "Liberal", social);
  } else {
    AddLeaning(&candidates, "Conservatives", 1.0f - social);
  }
  if (income > 0.66f) {
    AddLeaning(&candidates, "Wealthy", (income - 0.66f) / 1.5f + 0.5f);
  } else if (income > 0.33f) {
    AddLeaning(&candidates, "MiddleIncome", (income - 0.33f) / 1.5f + 0.5f);
  } else {
    AddLeaning(&candidates, "Poor", income * 3.0f);
  }

  SpreadAdjusters(&candidates);
  sympathyGroup1_ = Heaviest(candidates, nullptr);
  TalmericAssert(sympathyGroup1_ != nullptr, __FILE__, __LINE__, "PSympathyGroup1");
  // A second entry of the first group is passed over: the two always differ.
  sympathyGroup2_ = Heaviest(candidates, sympathyGroup1_);
  TalmericAssert(sympathyGroup2_ != nullptr, __FILE__, __LINE__, "PSympathyGroup2");
}
