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
    {0xd7534fa4b58342b0ull, 0xbeb1476509913db1ull},
    {0x7871f26ba830f89full, 0xca36c8637af0c081ull},
    {0x0c34336881fce2c6ull, 0xe2d8e23b07b41a00ull},
    {0x44c48fde649275cdull, 0x875df9825f31e48aull},
    {0xae6b88fe8bd690f0ull, 0x1b0236bfee300845ull},
    {0x48afbf7a2f12c638ull, 0x090597af19c62a33ull},
    {0xd979099019c85861ull, 0x8a4760748479a9a2ull},
    {0xbcb1c1938d09dea4ull, 0xe809799e2d786cf1ull},
    {0x5ce5bb4c0983625aull, 0x24abe83941b1dc48ull},
    {0x0035ae5fe54769a8ull, 0xf7947d26002992dfull},
    {0xfd33bc7dff8fa76bull, 0x3ec5085c1e8556f9ull},
    {0xe9926731ffb9813aull, 0x51327434aa876a89ull},
    {0xeb8c15c3b80536e2ull, 0x35383a0eeb1ef054ull},
    {0x699d016ac484716dull, 0x6c6dd86ca2b34629ull},
    {0x6f10d26a264eee17ull, 0xddbf6ab5957f7018ull},
    {0x56655863f8bb02dbull, 0x82fae19753a485a7ull},
    {0xfb603e62c68d07dfull, 0xd072820d3ba8be8bull},
    {0xb902796ef091e1feull, 0x7b44af4d8be885ddull},
    {0x49a924f39da7a089ull, 0x6d00805e32d5f46full},
    {0x9a44d53f43bfeb51ull, 0x93b94c456e11d0bbull},
    {0xb4028b8f1b4cb97bull, 0xdf5e3a337a9d94e2ull},
    {0x2590989756478d12ull, 0xd0018491caedb264ull},
    {0x24193f208fcf4730ull, 0x16867d0f983b4542ull},
    {0xb8f3823b7f94e810ull, 0xaf77074a15f499c9ull},
    {0x8b9340978ee00e11ull, 0x9f915e06e0e70f7dull},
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
