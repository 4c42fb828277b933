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
    {0x96fcf376ae1b08a3ull, 0xcb5301cfd9ae74f4ull},
    {0xb8318f86405b6a5bull, 0xb37def438945802cull},
    {0xeb2a9bf6de6da1b9ull, 0x09411b08a65698f3ull},
    {0x128c7df80134a6afull, 0xec5beedf06f2022eull},
    {0xaa6c24ff680d90e6ull, 0xb05af9d52e44ee1bull},
    {0xfc789dcddb696af7ull, 0x70560ef7d3207976ull},
    {0xef4c1a84e271bb67ull, 0x087f34c60ebf4d71ull},
    {0x67ffd6a233377060ull, 0x39db126123c23a20ull},
    {0xfae9e4e5d25b767aull, 0x061d01b483654a84ull},
    {0xb6d33db4963d2769ull, 0x8e9f30f260870f55ull},
    {0x6cb977aa69252612ull, 0xc3b8f7dbfb85ff21ull},
    {0x26cdbde6a9787280ull, 0x156063f7b8c0dbd9ull},
    {0xc9c86c93d5cbc930ull, 0x31563380e9445f91ull},
    {0xfc8d1848c2606209ull, 0x3e8b4f67acb55200ull},
    {0xdfc843e85d9233daull, 0xa4a9e7f49bdacedfull},
    {0x11716870bc7da023ull, 0xbebf0969a0e64ca5ull},
    {0xe0c612612db66017ull, 0x4ba1f298293ad093ull},
    {0x3b7aa83ece047927ull, 0x9c13db8e228e8106ull},
    {0x233311f590c8d81eull, 0xc6f779980bd935ecull},
    {0x75c3c86b2fe852b9ull, 0xa5a80282b1e09df8ull},
    {0x9e75fdcf7fa083c7ull, 0xafcc531cbb9f6342ull},
    {0x02e1dec17d674cebull, 0x88e223ff22d00c42ull},
    {0xf11c41c02d375b3dull, 0xf6b53fa889faa58aull},
    {0xcfe10ea598028185ull, 0xdb6549771d0712e4ull},
    {0xfddcc61c63ba2f87ull, 0x4fbe4903674e7e95ull},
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
