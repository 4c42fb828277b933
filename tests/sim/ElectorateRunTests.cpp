// The generated electorate of the benchmarks (2000 voters, 20 groups read
// from a generated table, in the generated country) played for thirty turns:
// the groups' member lists and the voters' group lists agree, every voter's
// own record of its links gives what a plain look at its inputs gives, and a
// second game of the same seed plays the same.
#include "GeneratedElectorate.h"
#include "SIM_PollsManager.h"
#include "SIM_Simulation.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kTurns = 30;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

bool Listed(const SIM_Voter* voter, const SIM_VoterType* group) {
  const std::vector<SIM_VoterType*>& groups = voter->GetGroups();
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// The voter's membership as the rule gives it, from the link a search finds.
float PlainMembership(const SIM_Voter* voter, const SIM_VoterType* group) {
  const SIM_NeuralEffect* link = voter->GetInputFromHost(group);
  if (link == nullptr) return 0.0f;
  if (group->IsDerived()) return link->GetMultiplier();
  return Clamp01(link->GetMultiplier() + group->GetFrequency()->GetValue());
}

// The voter's value as the rule gives it, walking its inputs.
float PlainValue(const SIM_Voter* voter) {
  float value = 0.0f;
  for (const SIM_NeuralEffect* input : voter->GetInputs()) {
    const SIM_VoterType* group = SIM_VoterType::FromNeuron(input->GetHost());
    if (group == nullptr) {
      value += input->GetEffect();
    } else if (Listed(voter, group)) {
      if (group->IsDerived()) {
        value += input->GetEffect();
      } else if (input->GetMultiplier() != 0.0f) {
        value += input->GetEffect() / input->GetMultiplier() * PlainMembership(voter, group);
      }
    }
  }
  value += voter->GetBaseValue();
  return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

// What a player would see of a turn, and more of the voters than a player
// sees.
struct Figures {
  float share;
  std::vector<float> approvals;
  std::vector<int32_t> members;
  bool operator==(const Figures& other) const {
    return share == other.share && approvals == other.approvals && members == other.members;
  }
};

Figures Record() {
  Figures figures;
  figures.share = SIM_GetPollsManager()->GetVoteShare();
  SIM_VoterManager* manager = SIM_GetVoterManager();
  for (const SIM_Voter* voter : manager->GetVoters())
    figures.approvals.push_back(voter->GetApproval());
  for (int32_t i = 0; i < manager->GetVoterTypeCount(); ++i)
    figures.members.push_back(manager->GetVoterType(i)->GetMemberCount());
  return figures;
}

void ExpectListsAndRecordsAgree(int turn) {
  SIM_VoterManager* manager = SIM_GetVoterManager();
  const std::vector<SIM_Voter*>& voters = manager->GetVoters();
  for (int32_t i = 0; i < manager->GetVoterTypeCount(); ++i) {
    SIM_VoterType* group = manager->GetVoterType(i);
    const std::vector<SIM_Voter*>& members = group->GetMembers();
    std::unordered_map<const SIM_Voter*, int> inMembers;
    for (const SIM_Voter* member : members) ++inMembers[member];
    int32_t listing = 0;
    for (const SIM_Voter* voter : voters) {
      const bool listed = Listed(voter, group);
      listing += listed;
      const auto found = inMembers.find(voter);
      ASSERT_EQ(found == inMembers.end() ? 0 : found->second, listed ? 1 : 0)
          << "turn " << turn << " " << group->GetName();
      ASSERT_EQ(voter->IsInGroup(group), listed) << "turn " << turn;
      ASSERT_EQ(voter->GetLinkFrom(group), voter->GetInputFromHost(group)) << "turn " << turn;
      ASSERT_EQ(voter->GetIncomeLinkFrom(group),
                voter->GetIncomeNeuron()->GetInputFromHost(group->GetIncome()))
          << "turn " << turn;
      ASSERT_EQ(voter->GetMembership(group), PlainMembership(voter, group)) << "turn " << turn;
    }
    ASSERT_EQ(listing, group->GetMemberCount()) << "turn " << turn << " " << group->GetName();
    ASSERT_EQ(members.size(), static_cast<size_t>(listing));
  }
  for (const SIM_Voter* voter : voters) {
    std::vector<SIM_VoterType*> groups = voter->GetGroups();
    std::sort(groups.begin(), groups.end());
    ASSERT_EQ(std::adjacent_find(groups.begin(), groups.end()), groups.end()) << "turn " << turn;
  }
}

TEST(ElectorateRunTest, ThirtyTurnsKeepEveryListAndRecordTrueAndASecondGamePlaysTheSame) {
  simtest::Reports reports;
  netgen::ElectorateFolder folder;
  netgen::ElectorateCountry country;
  std::vector<Figures> first;
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE(game == 0 ? "the first game" : "the second game");
    country.NewGame();
    ASSERT_EQ(SIM_GetVoterManager()->GetVoters().size(), 2000u);
    ASSERT_EQ(SIM_GetVoterManager()->GetVoterTypeCount(), netgen::kGroups);
    ExpectListsAndRecordsAgree(0);
    for (int turn = 1; turn <= kTurns; ++turn) {
      country.NeuralPass();
      // Every voter's value as the neural pass left it.
      for (const SIM_Voter* voter : SIM_GetVoterManager()->GetVoters())
        ASSERT_EQ(voter->GetValue(), PlainValue(voter)) << "turn " << turn;
      country.ElectorateSteps();
      if (game == 0) {
        ExpectListsAndRecordsAgree(turn);
        first.push_back(Record());
      } else {
        ASSERT_TRUE(Record() == first[static_cast<size_t>(turn - 1)]) << "turn " << turn;
      }
    }
  }
  country.Release();
  EXPECT_EQ(reports.Errors("Factory ran out"), 0);
}

}  // namespace
