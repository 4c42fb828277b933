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
    {0xa4adfed9b5124327ull, 0xbeb1476509913db1ull},
    {0x1454b304cc3bb147ull, 0x6ad9f20c29ada58eull},
    {0x52318e0ce3a78483ull, 0x265aa4770ffd36d5ull},
    {0xe7bf3c436c05227full, 0x11f3ca8369fec3a0ull},
    {0xd946e3d44effb816ull, 0x4760bd01f5dd1c54ull},
    {0xd7a14e916f29ae87ull, 0x9d562add9f79c5f5ull},
    {0x4c7bdc948924a3acull, 0x9a4c4f8abd4ef8eaull},
    {0x2e851831eeba6c7cull, 0xaff50c8553ebd771ull},
    {0x9c525c9d90d51e16ull, 0x511d343259691037ull},
    {0x39098b4db5434b6bull, 0xb947460b1488b119ull},
    {0xde4a06b60a1e9841ull, 0x5da5abaeb8f8522full},
    {0xb14d8480a08ddf61ull, 0x94dcd5cc547733f8ull},
    {0x8d6cfdf637b0bd67ull, 0x5d324f4dbad42c0aull},
    {0xa8ecc54f14c68cc6ull, 0x99645c6c6cc60f11ull},
    {0xeb7cabee7a75f397ull, 0xb0eed8e6ad4f4142ull},
    {0xcd6a435ccbbc5f74ull, 0xb9d499018bc6b944ull},
    {0x2f292cd3cd9b1d79ull, 0x4042c7460acd136full},
    {0x944ddaccbf4efc0dull, 0x973b7918412ffbc6ull},
    {0xc369a4070dd4600cull, 0x7ea6b1cc1e3aebf3ull},
    {0xf8b4ffe49177efeaull, 0x9db8396d8b3614b0ull},
    {0x45dc61b407499fb2ull, 0x47cdfa5de253c5b6ull},
    {0x81bacca188206f23ull, 0x30b5f59311722904ull},
    {0x2f8f92cbfc70212eull, 0x6276460affc3533dull},
    {0x41fd106411b9df9aull, 0xe3653235f8cd641cull},
    {0xd6da1e295de7cf81ull, 0x47405da141ce4a21ull},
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
