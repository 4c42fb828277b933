// The shipped country replays to the bit: the first mission (by GUID) from
// the fixed random start, played by the popular player for 24 quarters,
// leaves after every quarter exactly the network, electorate and poll it
// left when this table was written. The table holds one fingerprint per
// quarter of everything the voters' rules and the neural pass decide: every
// neuron's value, every voter's approval, vote, party, sympathies, income,
// groups and organisations in their list order, every group's members in
// joining order, and the poll. Any change to how the turn is computed must
// keep every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "ContentGame.h"
#include "ContentPlayers.h"
#include "GUI_PolicySliderManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Party.h"
#include "SIM_PollsManager.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "SimTestSupport.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

constexpr int kTurns = 24;

// FNV-1a over the exact bits of what it is fed.
class Fingerprint {
 public:
  void Add(const void* data, size_t bytes) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
      hash_ ^= p[i];
      hash_ *= 1099511628211ull;
    }
  }
  void Float(float value) { Add(&value, sizeof(value)); }
  void Int(int64_t value) { Add(&value, sizeof(value)); }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// The network's values, by the simulation's neuron order.
uint64_t NetworkPrint() {
  Fingerprint print;
  for (const SIM_Neuron* neuron : SIM_GetSimulation()->GetNeurons())
    print.Float(neuron->GetValue());
  return print.Value();
}

// The voters and the groups, by the manager's order.
uint64_t ElectoratePrint() {
  const SIM_VoterManager* manager = SIM_GetVoterManager();
  std::unordered_map<const SIM_Voter*, int64_t> voterIndex;
  for (size_t i = 0; i < manager->GetVoters().size(); ++i)
    voterIndex[manager->GetVoters()[i]] = static_cast<int64_t>(i);
  std::unordered_map<const SIM_PressureGroupBase*, int64_t> organisationIndex;
  const auto& organisations = SIM_GetPressureGroups()->GetGroups();
  for (size_t i = 0; i < organisations.size(); ++i)
    organisationIndex[organisations[i].get()] = static_cast<int64_t>(i);

  Fingerprint print;
  for (const SIM_Voter* voter : manager->GetVoters()) {
    print.Float(voter->GetValue());
    print.Float(voter->GetApproval());
    print.Float(voter->GetVoteChance());
    print.Float(voter->GetIncome());
    print.Float(voter->GetMilitancy());
    print.Float(voter->GetRadicalisation());
    print.Float(voter->GetOppositionSympathy());
    print.Float(voter->GetPlayerSympathy());
    print.Int(voter->GetLastVote());
    print.Int(voter->GetParty() == nullptr ? -1 : voter->GetParty()->IsOpposition() ? 1 : 0);
    for (const SIM_VoterType* group : voter->GetGroups()) {
      print.Int(group->GetIndex());
      print.Float(voter->GetMembership(group));
    }
    print.Int(-1);
    for (const SIM_PressureGroupBase* organisation : voter->GetOrganisations())
      print.Int(organisationIndex.at(organisation));
    print.Int(-1);
  }
  for (int32_t g = 0; g < manager->GetVoterTypeCount(); ++g) {
    SIM_VoterType* group = manager->GetVoterType(g);
    print.Int(group->GetMemberCount());
    for (const SIM_Voter* member : group->GetMembers()) print.Int(voterIndex.at(member));
    print.Int(-1);
  }
  print.Float(SIM_GetPollsManager()->GetVoteShare());
  return print.Value();
}

class ElectorateReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SIM_GetSimulation()->Release();
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetSimConfig()->Reset();
    SIM_GetMissions()->Clear();
    SIM_GetMissions()->LoadMissions();
  }
  void TearDown() override {
    contentgame::EndGame();
    SIM_GetMissions()->Clear();
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetSimConfig()->Reset();
  }

  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
  simtest::Reports reports_;
  contentgame::ScopedHeadlessSettings settings_;
};

TEST_F(ElectorateReplayTest, TheFirstMissionReplaysEveryQuarterToTheBit) {
  // clang-format off
  const struct { uint64_t network, electorate; } kExpected[kTurns + 1] = {
    //  network                 electorate
    {0x2a89860b98c3a3d6ull, 0x37e8c61e5646c96full},
    {0x7f2184059b6161c1ull, 0x1230b088322a55e7ull},
    {0x03ccea8cc7a54d5cull, 0xc7a86d7c604bbc50ull},
    {0x2772d063c8229007ull, 0x5f82439138524429ull},
    {0x4e8a6d8276143a27ull, 0x02d32cc525634e43ull},
    {0x68143e949ef58464ull, 0x970473a96af21343ull},
    {0x5a31025aac9d42eaull, 0xc36090afc4045ee6ull},
    {0x3319f46a0fd09162ull, 0x56fb96f1b3862baeull},
    {0x7e47e9825bf8b2e7ull, 0x172fc40c89ae69cdull},
    {0x14d71e8b76039058ull, 0xf3d7f2cfbd2a19b7ull},
    {0x7d7849c071aa3011ull, 0xba1af24f5ecd7549ull},
    {0xbb626ba882c31672ull, 0x43db1bb5197cd3b0ull},
    {0x4218036487a5884cull, 0x560a9971e21b387full},
    {0xc5ac453f1253c581ull, 0xe38703763b02c82cull},
    {0xa9768f276498c928ull, 0xf6a0862743553b6dull},
    {0x06dd535c9caee3c7ull, 0xcc1351a1e9d6cdd2ull},
    {0xb57012389497d766ull, 0xd94546b6b484aa13ull},
    {0x3f62f60a02dd4e3eull, 0x110b4a45f06da143ull},
    {0xaff7b7f89abeed63ull, 0xc00979d03305fa90ull},
    {0x34e7531edeabf7cdull, 0xf6f86c118517215cull},
    {0x5c13e82fac74561full, 0xfdc44ffd35f6e9e5ull},
    {0x0af18c6fbcfbb89eull, 0x4a4c37928c215e77ull},
    {0x9b2a3824a749d4acull, 0x6ca08249519626c7ull},
    {0x681f43ea717e717bull, 0x9817efa998ba2f0bull},
    {0x597ca6d0f1c2e5f6ull, 0xd6f2cf3c1d09e892ull},
  };
  // clang-format on
  const auto& missions = SIM_GetMissions()->GetMissions();
  ASSERT_FALSE(missions.empty());
  const SIM_Mission* first =
      std::min_element(missions.begin(), missions.end(), [](const auto& a, const auto& b) {
        return a->GetGUID() < b->GetGUID();
      })->get();
  contentgame::NewGame(const_cast<SIM_Mission*>(first));
  std::string table;
  bool same = true;
  for (int turn = 0; turn <= kTurns; ++turn) {
    if (turn > 0) {
      contentplayers::PlayPopular();
      contentgame::NextTurn();
    }
    const uint64_t network = NetworkPrint();
    const uint64_t electorate = ElectoratePrint();
    char row[96];
    std::snprintf(row, sizeof(row), "    {0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull},\n", network,
                  electorate);
    table += row;
    if (network != kExpected[turn].network || electorate != kExpected[turn].electorate) {
      ADD_FAILURE() << "quarter " << turn << " differs";
      same = false;
    }
  }
  if (!same) std::printf("The quarters now:\n%s", table.c_str());
  EXPECT_EQ(reports_.ErrorLog(), "");
}

}  // namespace
