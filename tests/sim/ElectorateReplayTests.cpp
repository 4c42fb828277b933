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
    {0x9cb4539459f24387ull, 0xba3ad3aef6d7f02aull},
    {0x969695c0becce821ull, 0xb00f9b780525a2a8ull},
    {0x79c421d5fa43aa6aull, 0x522d83a803adbee8ull},
    {0xa1acdbff08ac3132ull, 0x492638bde094b815ull},
    {0x7f860b3468f28dd0ull, 0x20c247774692a957ull},
    {0xb74d26fd4b7836a1ull, 0x3065913e1fa217e4ull},
    {0x6f54101e1b7fab54ull, 0x00820efeadb7c684ull},
    {0xafcaa00e9bff0f6bull, 0x1c0de9c9761dd2c2ull},
    {0xf5565c2eb9f39c0full, 0x8401c122899082a8ull},
    {0x435340809de140c0ull, 0x2bac6588865db50dull},
    {0x463d4d116e962424ull, 0x880d7ed470eea8cfull},
    {0xf38b6ca924b229b8ull, 0x47704d2d58544b3aull},
    {0xa6e3a23431ba1072ull, 0x733823f47e4497b4ull},
    {0xf511ee1aa9d48bc8ull, 0xef3550cc7df2e29bull},
    {0x2deaceb65c21a4a3ull, 0xe5d4ccf0105f7d85ull},
    {0x259637d2fbd16c98ull, 0x59c2ef09cd8f4467ull},
    {0x66a49bcb116f35b1ull, 0xd531973ab19f1175ull},
    {0x0068f6615e2d20e5ull, 0xd7b62338d0661b91ull},
    {0xa0cd22c9889d93a0ull, 0x6ec93318cc9ca553ull},
    {0x7b43197076667f0bull, 0x9826818b7d99fa5dull},
    {0x4177de108616fa56ull, 0x5de4fef17fed974eull},
    {0x11e287979fa00aa5ull, 0xd4d9ea459577dd18ull},
    {0xa0abac8310c5fd39ull, 0xdc178febc9510551ull},
    {0x703d4e2c983a6169ull, 0xff703fd53735391cull},
    {0x23e02c12841a95b4ull, 0xae13b4268ea6a692ull},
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
