// The electorate of a new game: the pool the voters come from, the order of
// the random draws that makes a seeded game replay, the first memberships,
// the table's faults and the tuning it reads, and the popularity the policy
// screens ask for.
#include "ElectorateTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SIM_Perceptions.h"
#include "SIM_VoterFactory.h"

namespace {

using electoratetest::ElectorateTest;
using electoratetest::kThreshold;
using simtest::SimulationTable;

SIM_Voter* Voter0OfPool() { return SIM_GetVoterFactory()->GetVoter(0); }

// The fixture's groups that draw: all but "_All_", "Poor", "MiddleIncome"
// and "Wealthy".
constexpr int32_t kFixtureDrawingGroups = 9;

// The draws the three perceptions take for their made-up past, made with
// the globals before any voter.
constexpr size_t kPerceptionDraws = SIM_Perceptions::PERCEPT_COUNT * SIM_Neuron::kHistorySize;

TEST_F(ElectorateTest, PoolHandsOutTwoThousandRefusesMoreAndStartsAgainAfterClear) {
  SIM_VoterFactory* pool = SIM_GetVoterFactory();
  std::set<SIM_Voter*> handed;
  for (int32_t i = 0; i < SIM_VoterFactory::kPoolSize; ++i) {
    SIM_Voter* voter = pool->CreateVoter();
    ASSERT_NE(voter, nullptr) << i;
    EXPECT_EQ(voter, pool->GetVoter(i)) << "handed out in order";
    EXPECT_NE(voter->GetIncomeNeuron(), nullptr) << "a new life brings an income neuron";
    handed.insert(voter);
  }
  EXPECT_EQ(handed.size(), 2000u);
  EXPECT_EQ(reports_.Errors("Factory ran out of voetrs"), 0);

  EXPECT_EQ(pool->CreateVoter(), nullptr);
  EXPECT_EQ(reports_.Errors("Factory ran out of voetrs"), 1);
  EXPECT_EQ(pool->CountInUse(), 2000);

  pool->Clear();
  EXPECT_EQ(pool->CountInUse(), 0);
  EXPECT_EQ(pool->GetVoter(0)->GetIncomeNeuron(), nullptr) << "the old life's neuron is gone";
  EXPECT_EQ(pool->CreateVoter(), pool->GetVoter(0)) << "a cleared pool starts from the first";
}

TEST_F(ElectorateTest, ANewCountrysVotersHaveHadNoBallotWhateverThePoolsVotersHad) {
  NewElectorate();
  SIM_Voter* voter = Voters()->GetVoters().front();
  // A ballot of the game before: a party member is sure to vote.
  voter->SetParty(SIM_GetPartyManager()->GetPlayerParty());
  voter->CalculateVoteChance();
  ASSERT_EQ(voter->GetVoteChance(), 1.0f);
  Sim()->Release();
  NewElectorate();
  ASSERT_EQ(Voters()->GetVoters().front(), voter) << "the pool hands out the same voter";
  EXPECT_EQ(voter->GetVoteChance(), 0.0f);
}

TEST_F(ElectorateTest, EachVoterDrawsItsOwnThenTwoForEveryGroupThatIsNotDerived) {
  struct Given {
    bool allDerived;
    float apathy;
  };
  struct Expect {
    int32_t drawsPerVoter;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                   all derived  apathy     draws per voter
    {"a derived \"_All_\" takes no draws",              {true,        0.4f},    {3 + 2 * kFixtureDrawingGroups}},
    {"one that is not takes two before its 1.0",        {false,       0.4f},    {3 + 2 * (kFixtureDrawingGroups + 1)}},
    {"apathy beyond 1 leaves the vote chance free",     {true,        1.5f},    {3 + 2 * kFixtureDrawingGroups}},
  };
  // clang-format on
  const std::string fixture =
      testsupport::ReadFile(testsupport::FixturePath("electorate/data/simulation/votertypes.csv"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string table = fixture.substr(fixture.find("\n#") + 1);
    if (!c.given.allDerived) {
      const std::string derivedAll = "#,_All_,Everyone,everyone,everyone.png,1,";
      table.replace(table.find(derivedAll), derivedAll.size(),
                    "#,_All_,Everyone,everyone,everyone.png,0,");
    }
    UseTable(table);
    SIM_GetMissionOptions()->SetApathy(c.given.apathy);
    Sim()->Release();
    const std::vector<float> draws = SimulationTable(4000);
    NewElectorate();
    ASSERT_EQ(Voters()->GetVoters().size(), 2000u);

    const float lowest = c.given.apathy > 1.0f ? 0.0f : 1.0f - c.given.apathy;
    const int32_t stride = c.expect.drawsPerVoter;
    SIM_VoterType* retired = Group("Retired");
    for (size_t k : {0u, 1u, 2u, 57u, 150u}) {
      const SIM_Voter* voter = Voter(k);
      const size_t first = kPerceptionDraws + k * static_cast<size_t>(stride);
      // The vote chance is the voter's first draw, its gender the third.
      EXPECT_EQ(voter->GetInnateVoteChance(), lowest + draws[first] * (1.0f - lowest)) << k;
      EXPECT_EQ(voter->GetGender(), draws[first + 2] < 0.5f ? 0 : 1) << k;
      // "Retired" is the sixth group that draws (a non-derived "_All_" the
      // first), and nothing forces or adjusts it.
      const size_t chance = first + 3 + 2 * (c.given.allDerived ? 5 : 6);
      const float share = 0.25f;
      const float expected = draws[chance] < share
                                 ? kThreshold + draws[chance + 1] * (1.0f - kThreshold)
                                 : 0.0f + draws[chance + 1] * (kThreshold - 0.0f);
      EXPECT_EQ(Strength(voter, retired), expected) << k;
      EXPECT_EQ(Strength(voter, Group("_All_")), 1.0f) << k;
    }
    Sim()->Release();
  }
}

TEST_F(ElectorateTest, NewGamesOfOneSeedMakeTheSameVoters) {
  NewElectorate();
  std::vector<std::string> names;
  std::vector<float> values;
  for (size_t k = 0; k < 40; ++k) {
    names.push_back(Voter(k)->GetFullName());
    values.push_back(Voter(k)->GetMilitancy());
    values.push_back(Voter(k)->GetIncomePosition());
    values.push_back(Strength(Voter(k), Group("Young")));
  }
  Sim()->Release();
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  NewElectorate();
  for (size_t k = 0; k < 40; ++k) {
    EXPECT_EQ(Voter(k)->GetFullName(), names[k]) << k;
    EXPECT_EQ(Voter(k)->GetMilitancy(), values[3 * k]) << k;
    EXPECT_EQ(Voter(k)->GetIncomePosition(), values[3 * k + 1]) << k;
    EXPECT_EQ(Strength(Voter(k), Group("Young")), values[3 * k + 2]) << k;
  }
}

TEST_F(ElectorateTest, NewGameEnrolsEveryoneInAllAndTheStrongMembersOfEachGroup) {
  NewElectorate();
  const std::vector<SIM_Voter*>& voters = Voters()->GetVoters();
  ASSERT_EQ(voters.size(), 2000u);
  SIM_VoterType* all = Group("_All_");
  SIM_VoterType* nobody = Group("Nobody");
  SIM_VoterType* everybody = Group("Everybody");
  EXPECT_EQ(all->GetMemberCount(), 2000);
  EXPECT_EQ(nobody->GetMemberCount(), 0) << "a share of 0 makes no strong member";
  EXPECT_EQ(everybody->GetMemberCount(), 2000) << "a share of 1 makes every voter one";
  EXPECT_FLOAT_EQ(everybody->GetPercentage(), 1.0f);
  for (SIM_Voter* voter : voters) {
    EXPECT_TRUE(voter->IsInGroup(all));
    EXPECT_LT(Strength(voter, nobody), kThreshold);
    EXPECT_GE(Strength(voter, everybody), kThreshold);
    // The two lists agree from the start.
    for (int32_t i = 0; i < Voters()->GetVoterTypeCount(); ++i) {
      SIM_VoterType* group = Voters()->GetVoterType(i);
      EXPECT_EQ(Occurrences(group, voter), voter->IsInGroup(group) ? 1 : 0) << group->GetName();
    }
  }
  // A derived group other than "_All_" gets members only by the rules.
  EXPECT_EQ(Group("Poor")->GetMemberCount(), 0);
  EXPECT_EQ(reports_.Errors("pyoung"), 0);
  EXPECT_EQ(reports_.Errors("pretired"), 0);
}

TEST_F(ElectorateTest, AnElectorateMadeTwiceWithoutAReleaseStopsWhereThePoolRanOut) {
  NewElectorate();
  // The voters of the first are still out: the pool refuses the first voter
  // of the second, once, and nothing is made of the refusal.
  Sim()->BuildNetwork([] { SIM_GetVoterManager()->Initialise(); });
  EXPECT_EQ(reports_.Errors("Factory ran out of voetrs"), 1);
  EXPECT_TRUE(Voters()->GetVoters().empty());
  EXPECT_EQ(Group("_All_")->GetMemberCount(), 0);
  // The first voters lost their groups' links with the groups, and still
  // take part in a turn.
  Sim()->ResortNeurons();
  Sim()->ProcessNeuralNet(1);
  Voters()->NextTurn();
  EXPECT_TRUE(Voter0OfPool()->GetInputs().empty());
  EXPECT_TRUE(Voter0OfPool()->GetGroups().empty());
  Sim()->Release();
  NewElectorate();
  EXPECT_EQ(Voters()->GetVoters().size(), 2000u);
}

TEST_F(ElectorateTest, FaultsOfTheTableNameItsRow) {
  const std::string table =
      "#,_All_,All,all,all.png,1,0,1,Everyone,\"1,2,3,4\",#\n"
      "#,Young,Young,the young,young.png,0,0,0.5,Young,\"1,2,3,4\",\"Retired,0.1\"\n"
      "#,Retired,Retired,pensioners,old.png,0,0,0.5,Old,\"1,2,3,4\",#\n";
  UseTable(table);
  NewElectorate();
  const std::vector<std::string> lines = reports_.ErrorLines("VoterType data corrupted");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(
      simtest::EndsWith(lines[0], simtest::ContentPlace("data/simulation/votertypes.csv", 3)))
      << lines[0];
  // The row is read all the same; its first cell after the colour was taken
  // for the marker.
  EXPECT_EQ(Group("Young")->GetAdjusters().size(), 0u);
  EXPECT_EQ(Voters()->GetVoterTypeCount(), 3);
}

TEST_F(ElectorateTest, MissingGroupsAreReportedAndTheirRulesSkipped) {
  struct Given {
    const char* rows;
  };
  struct Expect {
    int pyoung, pretired, groups, voters;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                              rows                                            pyoung pretired groups voters
    {"no \"Young\"",               {"#,Retired,R,r,r.png,0,0,0.5,R,\"1,2,3,4\",#\n"},  {1,     0,       1,     2000}},
    {"no \"Retired\"",             {"#,Young,Y,y,y.png,0,0,0.5,Y,\"1,2,3,4\",#\n"},    {0,     1,       1,     2000}},
    {"no table at all",            {nullptr},                                         {1,     1,       0,     2000}},
  };
  // clang-format on
  testsupport::TempDir empty;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    simtest::Reports reports;
    if (c.given.rows) {
      UseTable(c.given.rows);
    } else {
      UseFolder(empty.Path());
    }
    NewElectorate();
    EXPECT_EQ(reports.Errors("pyoung"), c.expect.pyoung);
    EXPECT_EQ(reports.Errors("pretired"), c.expect.pretired);
    EXPECT_EQ(Voters()->GetVoterTypeCount(), c.expect.groups);
    EXPECT_EQ(Voters()->GetVoters().size(), static_cast<size_t>(c.expect.voters));
    // Without the groups the voters' rules ask for, a turn still runs.
    Voters()->NextTurn();
    Sim()->Release();
  }
}

TEST_F(ElectorateTest, TheThresholdIsReadAgainWhenTheTuningIsReset) {
  NewElectorate();
  EXPECT_EQ(Voters()->GetMembershipThreshold(), kThreshold);
  SIM_Voter* voter = Voter(0);
  SIM_VoterType* students = Group("Students");
  SetMembership(voter, students, 0.375f, false);

  std::string changed =
      testsupport::ReadFile(testsupport::FixturePath("electorate/data/simconfig.txt"));
  const std::string original = "VOTER_GROUP_MEMBERSHIP_THRESHHOLD = 0.5";
  changed.replace(changed.find(original), original.size(),
                  "VOTER_GROUP_MEMBERSHIP_THRESHHOLD = 0.25");
  ASSERT_TRUE(testsupport::WriteFile(own_ / "data/simconfig.txt", changed));
  testsupport::ScopedWorkingDir there(own_.Path());
  SIM_GetSimConfig()->Reset();

  EXPECT_EQ(Voters()->GetMembershipThreshold(), 0.25f);
  students->ForceVoter(voter, 0.375f);
  EXPECT_TRUE(voter->IsInGroup(students)) << "the voters' rules read the new threshold too";
}

TEST_F(ElectorateTest, ASavedElectorateComesBackThroughItsGroupsLinks) {
  // What the saved-game reader does: the groups without voters, then each
  // saved voter from the pool with a link of no strength from every group,
  // its saved strengths restored, then the completion.
  Sim()->BuildNetwork([] {
    SIM_GetSimulation()->InitialiseGlobals();
    SIM_GetPartyManager()->Initialise();
    SIM_GetVoterManager()->PreLoad();
  });
  EXPECT_EQ(Voters()->GetVoterTypeCount(), 13);
  EXPECT_TRUE(Voters()->GetVoters().empty());
  SIM_Voter* voter = SIM_GetVoterFactory()->CreateVoter();
  voter->PreLoad();
  ASSERT_EQ(voter->GetInputs().size(), 13u);
  for (int32_t i = 0; i < Voters()->GetVoterTypeCount(); ++i) {
    EXPECT_EQ(Strength(voter, Voters()->GetVoterType(i)), 0.0f);
    EXPECT_NE(voter->GetIncomeLinkFrom(Voters()->GetVoterType(i)), nullptr);
  }
  voter->SetIncomePosition(0.5f);
  voter->CacheInnateIncomes();
  Group("_All_")->ForceVoter(voter, 1.0f);
  Group("Young")->ForceVoter(voter, 0.75f);
  // A strength the review will judge: a member once saved, now too weak.
  Group("Students")->ForceVoter(voter, 0.75f);
  voter->SetValue(0.5f);
  Voters()->AddVoter(voter);
  Group("Students")->GetFrequency()->SetValue(-0.5f);
  Voters()->PostLoad();

  EXPECT_TRUE(voter->IsInGroup(Group("_All_")));
  EXPECT_TRUE(voter->IsInGroup(Group("Young")));
  EXPECT_FALSE(voter->IsInGroup(Group("Students")));
  EXPECT_TRUE(voter->IsInGroup(Group("MiddleIncome")));
  EXPECT_FLOAT_EQ(voter->GetApproval(), 0.75f);
  EXPECT_FLOAT_EQ(Group("Young")->GetShare()->GetValue(), 1.0f / 2000.0f);
  EXPECT_EQ(Group("Young")->GetShare()->GetHistory(0), 0.0f) << "no history entry";
}

// Every group's links to a voter made at once are, to the voter and the
// pass, what one group after another makes: the same inputs in the same
// order with the same strengths, the same record of each group, and the
// same value whether the voter reads its links by their places in the
// pass's outputs or through each link. A voter that holds a link already
// takes the rest group by group.
TEST_F(ElectorateTest, AVoterLinkedByEveryGroupAtOnceIsAsOneLinkedGroupByGroup) {
  Sim()->BuildNetwork([] {
    SIM_GetSimulation()->InitialiseGlobals();
    SIM_GetPartyManager()->Initialise();
    SIM_GetVoterManager()->PreLoad();
  });
  const int32_t count = Voters()->GetVoterTypeCount();
  ASSERT_GT(count, 3);
  std::vector<float> strengths;
  for (int32_t i = 0; i < count; ++i) {
    const float kinds[] = {0.75f, -0.0f, 0.25f, std::nanf("")};
    strengths.push_back(kinds[i % 4]);
  }
  auto bits = [](float value) {
    uint32_t b;
    std::memcpy(&b, &value, sizeof(b));
    return b;
  };
  auto inputsOf = [&bits](const SIM_Neuron* neuron) {
    std::vector<std::pair<const SIM_Neuron*, uint32_t>> seen;
    for (const SIM_NeuralEffect* input : neuron->GetInputs())
      seen.emplace_back(input->GetHost(), bits(input->GetMultiplier()));
    return seen;
  };
  for (const bool linkedBefore : {false, true}) {
    SCOPED_TRACE(linkedBefore ? "a voter with a link already" : "a fresh voter");
    SIM_Voter* oneByOne = SIM_GetVoterFactory()->CreateVoter();
    SIM_Voter* together = SIM_GetVoterFactory()->CreateVoter();
    ASSERT_NE(together, nullptr);
    for (SIM_Voter* voter : {oneByOne, together}) {
      Sim()->AddNeuron(voter);
      if (linkedBefore) Group("Young")->CreateDummyLink(voter, 0.5f);
    }
    for (int32_t i = 0; i < count; ++i)
      Voters()->GetVoterType(i)->CreateDummyLink(oneByOne, strengths[static_cast<size_t>(i)]);
    SIM_VoterType::CreateDummyLinks(together, strengths.data());

    EXPECT_EQ(inputsOf(together), inputsOf(oneByOne));
    EXPECT_EQ(inputsOf(together->GetIncomeNeuron()), inputsOf(oneByOne->GetIncomeNeuron()));
    for (int32_t i = 0; i < count; ++i) {
      const SIM_VoterType* group = Voters()->GetVoterType(i);
      SCOPED_TRACE(group->GetName());
      auto place = [](const SIM_Neuron* neuron, const SIM_NeuralEffect* link) {
        const std::vector<SIM_NeuralEffect*>& inputs = neuron->GetInputs();
        return std::find(inputs.begin(), inputs.end(), link) - inputs.begin();
      };
      EXPECT_EQ(place(together, together->GetLinkFrom(group)),
                place(oneByOne, oneByOne->GetLinkFrom(group)));
      EXPECT_EQ(place(together->GetIncomeNeuron(), together->GetIncomeLinkFrom(group)),
                place(oneByOne->GetIncomeNeuron(), oneByOne->GetIncomeLinkFrom(group)));
      EXPECT_EQ(bits(together->GetMembership(group)), bits(oneByOne->GetMembership(group)));
    }

    // Both hear the same groups; each group pushes its value.
    for (int32_t i = 0; i < count; i += 2) {
      SIM_VoterType* group = Voters()->GetVoterType(i);
      for (SIM_Voter* voter : {oneByOne, together}) {
        group->AddMember(voter);
        voter->JoinGroup(group);
      }
    }
    for (int32_t i = 0; i < count; ++i)
      SetValue(Voters()->GetVoterType(i), 0.1f * static_cast<float>(i % 7) - 0.3f);
    const uint32_t linkByLink = bits(oneByOne->CalculateValue());
    EXPECT_EQ(bits(together->CalculateValue()), linkByLink);
    SIM_GetNeuralFactory()->LayOut(Sim()->GetNeurons());
    ASSERT_NE(SIM_GetNeuralFactory()->InputOutputs(*together), nullptr);
    EXPECT_EQ(bits(together->CalculateValue()), linkByLink);
    EXPECT_EQ(bits(oneByOne->CalculateValue()), linkByLink);
  }
}

TEST_F(ElectorateTest, GroupsAreFoundByTheirExactNames) {
  NewElectorate();
  EXPECT_EQ(Voters()->GetVoterTypeByName(""), nullptr);
  EXPECT_EQ(Voters()->GetVoterTypeByName("young"), nullptr);
  EXPECT_EQ(Voters()->GetVoterTypeByName("Young "), nullptr);
  ASSERT_NE(Voters()->GetVoterTypeByName("Young"), nullptr);
  EXPECT_EQ(Voters()->GetVoterTypeByName("Young")->GetName(), "Young");
  EXPECT_EQ(Voters()->GetPoor(), Group("Poor"));
  EXPECT_EQ(Voters()->GetConservatives(), Group("Conservatives"));
}

// A neuron the test owns, with effects into groups of the electorate.
class PopularityTest : public ElectorateTest {
 protected:
  void TearDown() override {
    Sim()->ReleaseNetwork([this] { owned_.clear(); });
    ElectorateTest::TearDown();
  }
  SIM_Neuron* MakeNeuron(bool active, float value) {
    owned_.push_back(std::make_unique<SIM_Neuron>());
    SIM_Neuron* neuron = owned_.back().get();
    neuron->SetType(SIM_Neuron::NEURON_POLICY);
    neuron->SetActive(active);
    neuron->SetBaseValue(value);
    return neuron;
  }
  static void Affect(SIM_Neuron* neuron, const std::string& group, const char* equation) {
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(neuron, Voters()->GetVoterTypeByName(group), 1.0f, 0.0f);
    effect->SetFunction(equation);
  }
  std::vector<std::unique_ptr<SIM_Neuron>> owned_;
};

TEST_F(PopularityTest, ThePopularityOfANeuronIsTheShareOfTheVotersItMovesWhoGain) {
  NewElectorate();
  const float young = static_cast<float>(Group("Young")->GetMemberCount());
  ASSERT_GT(young, 0.0f);
  struct Given {
    std::vector<std::pair<const char*, const char*>> effects;
  };
  struct Expect {
    float popularity;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    {"no effect on any group: evenly split",          {{}},                                                    {0.5f}},
    {"an effect on a group nobody is in",             {{{"Nobody", "0+(1.0*x)"}}},                             {0.5f}},
    {"an effect of 0 moves nobody",                   {{{"Everybody", "0+(0.0*x)"}}},                          {0.5f}},
    {"every voter gains",                             {{{"Everybody", "0+(1.0*x)"}}},                          {1.0f}},
    {"every voter loses",                             {{{"_All_", "0-(0.5*x)"}}},                              {0.0f}},
    {"the young lose more than all gain",             {{{"_All_", "0+(0.5*x)"}, {"Young", "0-(1.0*x)"}}},       {(2000.0f - young) / 2000.0f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SIM_Neuron* neuron = MakeNeuron(true, 1.0f);
    for (const auto& effect : c.given.effects) Affect(neuron, effect.first, effect.second);
    neuron->CalculateValue();
    EXPECT_FLOAT_EQ(Voters()->GetPopularity(neuron), c.expect.popularity) << c.what;
  }
}

TEST_F(PopularityTest, AnEstimateJudgesThePolicyAtItsMiddleAndLeavesItInactive) {
  NewElectorate();
  // Set up but not in force.
  SIM_Neuron* policy = MakeNeuron(false, 0.8f);
  Affect(policy, "Everybody", "0+(0.5*x)");
  Affect(policy, "Young", "0-(2.0*x)");
  policy->CalculateValue();
  // Inactive, the policy moves nobody today.
  EXPECT_FLOAT_EQ(Voters()->GetPopularity(policy), 0.5f);

  const float young = static_cast<float>(Group("Young")->GetMemberCount());
  EXPECT_FLOAT_EQ(Voters()->GetEstimatedPopularity(policy), (2000.0f - young) / 2000.0f);
  EXPECT_FALSE(policy->IsActive());
  // Asking changed nothing: the policy's effects still carry nothing.
  for (SIM_NeuralEffect* effect : policy->GetOutputs()) EXPECT_EQ(effect->GetEffect(), 0.0f);
  EXPECT_FLOAT_EQ(Voters()->GetPopularity(policy), 0.5f);

  Sim()->Release();
  EXPECT_FLOAT_EQ(Voters()->GetEstimatedPopularity(policy), 0.5f) << "no voters: evenly split";
  EXPECT_FALSE(policy->IsActive());
}

}  // namespace
