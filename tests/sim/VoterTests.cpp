// One voter: what it hears of its groups, its approval with and without the
// campaign, its turnout and vote, its name, the groups the screens show for
// it, and how a change would move it.
#include "CampaignTestSupport.h"
#include "ElectorateTestSupport.h"

#include "SIM_Fundraising.h"
#include "SIM_Gameplay.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using electoratetest::ElectorateTest;

// The neuron rule itself: every applicable input's contribution, in input
// order, plus the base, clamped.
float ByTheNeuronRule(SIM_Voter* voter) {
  float value = 0.0f;
  for (SIM_NeuralEffect* input : voter->GetInputs())
    if (voter->IsApplicable(input)) value += voter->GetEffect(input);
  value += voter->GetBaseValue();
  return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

// A voter as a case of the vote sets it up: its opinion, its party, the
// law on voting and its habit of turning out.
enum Side { NONE, OPPOSITION, PLAYER };
void Arrange(SIM_Voter* voter, float value, Side party, bool compulsory, float innate) {
  SIM_Party* parties[] = {nullptr, SIM_GetPartyManager()->GetOpposition(),
                          SIM_GetPartyManager()->GetPlayerParty()};
  SIM_GetMissionOptions()->Initialise(nullptr);
  if (compulsory) SIM_GetMissionOptions()->AddOption("COMPULSORY_VOTING");
  voter->SetParty(parties[party]);
  voter->SetInnateVoteChance(innate);
  voter->SetValue(value);
}

TEST_F(ElectorateTest, AVoterHearsItsGroupsByTheStrengthOfItsMembership) {
  struct Heard {
    const char* group;
    float value, strength, frequency;
    bool member;
  };
  struct Given {
    std::vector<Heard> groups;
  };
  struct Expect {
    float value;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    {"a derived group speaks as its link carries it",
     {{{"_All_",     0.25f, 1.0f,    0.0f,   true}}},                                  {0.25f}},
    {"a group the voter is not in is not heard",
     {{{"Nobody",    1.0f,  0.75f,   0.0f,   false}}},                                 {0.0f}},
    {"a member hears by its membership, not by its link's strength",
     {{{"Students",  0.5f,  0.625f,  0.125f, true}}},                                  {0.375f}},
    {"a rarer group weighs less with each member",
     {{{"Students",  0.5f,  0.625f, -0.5f,   true}}},                                  {0.0625f}},
    {"a link of no strength carries nothing, and no NaN",
     {{{"Students",  0.5f,  0.0f,    0.5f,   true}, {"_All_", 0.25f, 1.0f, 0.0f, true}}}, {0.25f}},
    {"the sum is clamped",
     {{{"_All_",     1.0f,  1.0f,    0.0f,   true}, {"Everybody", 1.0f, 1.0f, 0.0f, true}}}, {1.0f}},
  };
  // clang-format on
  NewElectorate();
  SIM_Voter* voter = Voter(6);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (int32_t i = 0; i < Voters()->GetVoterTypeCount(); ++i) {
      SIM_VoterType* group = Voters()->GetVoterType(i);
      SetValue(group->GetFrequency(), 0.0f);
      SetValue(group, 0.0f);
    }
    for (const Heard& heard : c.given.groups) {
      SIM_VoterType* group = Group(heard.group);
      SetValue(group->GetFrequency(), heard.frequency);
      SetMembership(voter, group, heard.strength, heard.member);
      SetValue(group, heard.value);
    }
    EXPECT_EQ(voter->CalculateValue(), c.expect.value);
    EXPECT_EQ(voter->GetValue(), ByTheNeuronRule(voter));
    EXPECT_FALSE(std::isnan(voter->GetValue()));
  }
}

TEST_F(ElectorateTest, ApprovalTurnoutAndTheVoteFollowTheValueAndTheParty) {
  struct Given {
    float value;
    Side party;
    bool compulsory;
    float innate;
  };
  struct Expect {
    float approval, chance;
    int32_t vote;
    bool forPlayer;
    float effective;
  };
  const int32_t P = SIM_Voter::VOTE_PLAYER;
  const int32_t O = SIM_Voter::VOTE_OPPOSITION;
  const int32_t A = SIM_Voter::VOTE_ABSTAIN;
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                                 value  party       compulsory innate     approval chance vote for    effective
    {"even: for the player at the ballot, not in the polls",         {0.0f,  NONE,       true,      0.5f},    {0.5f,   1.0f,  P,   false, 0.5f}},
    {"even and indifferent: stays home",                             {0.0f,  NONE,       false,     0.0f},    {0.5f,   0.0f,  A,   false, 0.5f}},
    {"the most unhappy",                                             {-1.0f, NONE,       true,      0.5f},    {0.0f,   1.0f,  O,   false, 0.0f}},
    {"the most happy",                                               {1.0f,  NONE,       true,      0.5f},    {1.0f,   1.0f,  P,   true,  1.0f}},
    {"a member of the player's party, whatever it thinks",           {-0.8f, PLAYER,     false,     0.0f},    {0.1f,   1.0f,  P,   true,  0.51f}},
    {"a member of the opposition likewise",                          {0.8f,  OPPOSITION, false,     0.0f},    {0.9f,   1.0f,  O,   false, 0.49f}},
  };
  // clang-format on
  NewElectorate();
  SIM_Voter* voter = Voter(8);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Arrange(voter, c.given.value, c.given.party, c.given.compulsory, c.given.innate);
    voter->CalculateApproval();
    EXPECT_FLOAT_EQ(voter->GetApproval(), c.expect.approval);
    EXPECT_EQ(voter->WillVoteForPlayer(), c.expect.forPlayer);
    EXPECT_FLOAT_EQ(voter->GetEffectiveApproval(), c.expect.effective);
    voter->CastVote();
    EXPECT_FLOAT_EQ(voter->GetVoteChance(), c.expect.chance);
    EXPECT_EQ(voter->GetLastVote(), c.expect.vote);
  }
  voter->SetParty(nullptr);
}

// The election night's figures look at votes the count has not cast yet:
// the look must give the count's answer and leave no trace of itself.
TEST_F(ElectorateTest, ALookAtTheVoteGivesTheVoteTheRollWouldCastAndRecordsNothing) {
  struct Given {
    float value;
    Side party;
    bool compulsory;
    float innate, lastApproval, roll;
  };
  struct Expect {
    int32_t vote;
  };
  const int32_t P = SIM_Voter::VOTE_PLAYER;
  const int32_t O = SIM_Voter::VOTE_OPPOSITION;
  const int32_t A = SIM_Voter::VOTE_ABSTAIN;
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                                  value  party       compulsory innate last   roll       vote
    {"the happy vote for the player",                                 {1.0f,  NONE,       true,      0.5f,  0.5f,  0.99f},    {P}},
    {"the unhappy for the opposition",                                {-1.0f, NONE,       true,      0.5f,  0.5f,  0.99f},    {O}},
    {"an even opinion counts for the player",                         {0.0f,  NONE,       true,      0.5f,  0.5f,  0.5f},     {P}},
    {"a member of the opposition votes with it, however happy",       {0.8f,  OPPOSITION, false,     0.0f,  0.5f,  0.99f},    {O}},
    {"a member of the player's party likewise",                       {-0.8f, PLAYER,     false,     0.0f,  0.5f,  0.99f},    {P}},
    {"turnout is judged on the approval the voter last had",          {1.0f,  NONE,       false,     0.0f,  0.5f,  0.3f},     {A}},
    {"habit and feeling above the roll turn the voter out",           {1.0f,  NONE,       false,     1.0f,  1.0f,  0.75f},    {P}},
  };
  // clang-format on
  NewElectorate();
  SIM_Voter* voter = Voter(9);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Arrange(voter, c.given.value, c.given.party, c.given.compulsory, c.given.innate);
    voter->SetApproval(c.given.lastApproval);
    voter->SetLastVote(-1);
    const float chance = voter->GetVoteChance();
    EXPECT_EQ(voter->LookAtVote(c.given.roll), c.expect.vote);
    EXPECT_EQ(voter->GetApproval(), c.given.lastApproval);
    EXPECT_EQ(voter->GetVoteChance(), chance);
    EXPECT_EQ(voter->GetLastVote(), -1);
  }
  voter->SetParty(nullptr);
  SIM_GetMissionOptions()->Initialise(nullptr);

  // Every voter, with the campaign pulling and a count under way: the look
  // with the roll the count is about to draw is the vote the count casts,
  // and only the count moves the table and the campaign's counters.
  settings_.mods = {"stumpora"};
  SIM_Voter::RefreshRules();
  ASSERT_TRUE(SIM_Voter::Rules().campaignOn);
  SIM_GetFundraising()->SetRelativeSpendEffect(0.15f);
  SIM_Voter::BCountingVotes = true;
  int32_t turnedOut = 0;
  for (SIM_Voter* each : Voters()->GetVoters()) {
    const int32_t at = GRandom::GetSimulationPosition();
    const float roll = GRandom::RandUnitFloat();
    GRandom::SetSimulationPosition(at);
    const SIM_CampaignInfluence before = SIM_Voter::CampaignInfluence();
    const int32_t looked = each->LookAtVote(roll);
    EXPECT_EQ(GRandom::GetSimulationPosition(), at);
    const SIM_CampaignInfluence& after = SIM_Voter::CampaignInfluence();
    EXPECT_EQ(after.fundsFor, before.fundsFor);
    EXPECT_EQ(after.fundsAgainst, before.fundsAgainst);
    each->CastVote();
    ASSERT_EQ(looked, each->GetLastVote());
    if (looked != SIM_Voter::VOTE_ABSTAIN) ++turnedOut;
  }
  EXPECT_GT(turnedOut, 0);
  EXPECT_GT(SIM_Voter::CampaignInfluence().fundsFor, 0) << "the pull decided some votes";
  SIM_GetFundraising()->Clear();
}

TEST_F(ElectorateTest, TurnoutGrowsWithHabitFeelingAndThePullOfThePartyLeanedTo) {
  NewElectorate();
  // The player's party a tenth strong, the opposition not at all.
  SIM_Party* player = Parties()->GetPlayerParty();
  player->SetStrength(0.1f);
  Parties()->GetOpposition()->SetStrength(0.0f);
  // What the pull adds is what the party screens print.
  EXPECT_FLOAT_EQ(player->GetTurnoutPull(), 0.2f * 0.1f);
  struct Given {
    float approval, innate;
  };
  struct Expect {
    float chance;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                        approval innate       chance
    {"leaning to the player, who has the pull",             {0.75f,   0.5f},      {0.4f * 0.5f + 0.4f * 0.5f + 0.2f * 0.1f}},
    {"leaning to the opposition, which has none",           {0.25f,   0.5f},      {0.4f * 0.5f + 0.4f * 0.5f}},
    {"at 0.5 the voter leans to the player",                {0.5f,    1.0f},      {0.4f + 0.2f * 0.1f}},
  };
  // clang-format on
  SIM_Voter* voter = Voter(7);
  for (const auto& c : kCases) {
    voter->SetApproval(c.given.approval);
    voter->SetInnateVoteChance(c.given.innate);
    voter->CalculateVoteChance();
    EXPECT_FLOAT_EQ(voter->GetVoteChance(), c.expect.chance) << c.what;
  }
}

TEST_F(ElectorateTest, TheCampaignIsOnUnderEitherNameOfItsMod) {
  struct Given {
    std::set<std::string> mods;
  };
  struct Expect {
    bool on;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    {"no mod",                       {{}},                                 {false}},
    {"the mod",                      {{"stumpora"}},                       {true}},
    {"the mod under its other name", {{"stumpora_osx"}},                   {true}},
    {"both",                         {{"stumpora", "stumpora_osx"}},       {true}},
    {"a name that only looks alike", {{"Stumpora", "stumpora2"}},          {false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    settings_.mods = c.given.mods;
    EXPECT_EQ(SIM_Gameplay::IsCampaignOn(), c.expect.on) << c.what;
  }
}

TEST_F(ElectorateTest, WithTheCampaignOnButNoPullApprovalIsAsWithoutIt) {
  NewElectorate();
  SIM_Voter* voter = Voter(2);
  voter->SetValue(0.3f);
  voter->CalculateApproval();
  const float without = voter->GetApproval();
  EXPECT_FLOAT_EQ(without, 0.65f);

  settings_.mods = {"stumpora"};
  SIM_Voter::RefreshRules();
  ASSERT_TRUE(SIM_Voter::Rules().campaignOn);
  SIM_Voter::BCountingVotes = true;
  voter->CalculateApproval();
  EXPECT_EQ(voter->GetApproval(), without);
  const SIM_CampaignInfluence& counters = SIM_Voter::CampaignInfluence();
  EXPECT_EQ(counters.perceptionsFor + counters.perceptionsAgainst + counters.fundsFor +
                counters.fundsAgainst + counters.ministersFor + counters.ministersAgainst,
            0);
}

TEST_F(ElectorateTest, CampaignPullsWeakenWithEducationAndCountWhoTheyDecided) {
  UseTable(
      testsupport::ReadFile(testsupport::FixturePath("electorate/data/simulation/votertypes.csv")));
  struct Given {
    float a, p, f, m;
    bool option;
    float education;  // below 0: no "Education" statistic
    float income;
    bool counting;
  };
  struct Expect {
    float approval;
    SIM_CampaignInfluence counted;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                             a      p       f       m       option  educ   income counting    approval  perc+ perc- funds+ funds- min+ min-
    {"no \"Education\" statistic: read as 0, pulls in full",     {0.5f,  0.1f,   0.05f, -0.05f,  true,   -1.0f, 0.0f,  false},    {0.6f,    {0, 0, 0, 0, 0, 0}}},
    {"the option off: pulls in full",                            {0.5f,  0.1f,   0.05f, -0.05f,  false,  0.5f,  0.0f,  false},    {0.6f,    {0, 0, 0, 0, 0, 0}}},
    {"the schooled are less moved",                              {0.5f,  0.1f,   0.05f, -0.05f,  true,   0.5f,  0.0f,  false},    {0.575f,  {0, 0, 0, 0, 0, 0}}},
    {"the schooled and well-off less still",                     {0.5f,  0.1f,   0.05f, -0.05f,  true,   0.5f,  1.0f,  false},    {0.55f,   {0, 0, 0, 0, 0, 0}}},
    {"the poorest are moved in full",                            {0.5f,  0.1f,   0.05f, -0.05f,  true,   0.5f, -1.0f,  false},    {0.6f,    {0, 0, 0, 0, 0, 0}}},
    {"the perceptions alone decided for",                        {0.45f, 0.2f,   0.0f,   0.0f,   false,  -1.0f, 0.0f,  true},     {0.65f,   {1, 0, 0, 0, 0, 0}}},
    {"the perceptions alone decided against",                    {0.55f, -0.2f,  0.0f,   0.0f,   false,  -1.0f, 0.0f,  true},     {0.35f,   {0, 1, 0, 0, 0, 0}}},
    {"a pull exactly the distance from 0.5 counts",              {0.5f,  0.0f,   0.25f,  0.0f,   false,  -1.0f, 0.0f,  true},     {0.75f,   {0, 0, 1, 0, 0, 0}}},
    {"two pulls, each enough alone",                             {0.5f,  0.25f,  0.25f, -0.25f,  false,  -1.0f, 0.0f,  true},     {0.75f,   {1, 0, 1, 0, 0, 0}}},
    {"neither enough alone",                                     {0.5f,  0.1f,   0.0f,   0.1f,   false,  -1.0f, 0.0f,  true},     {0.7f,    {0, 0, 0, 0, 0, 0}}},
    {"nothing is counted outside a count",                       {0.45f, 0.2f,   0.0f,   0.0f,   false,  -1.0f, 0.0f,  false},    {0.65f,   {0, 0, 0, 0, 0, 0}}},
  };
  // clang-format on
  ASSERT_TRUE(testsupport::WriteFile(
      own_ / "data/simulation/simulation.csv",
      "#,Education,Education,How much the people learn,HIDDEN,0.5,0,1,HIGHGOOD,education,,\n"));
  NewElectorate();
  SIM_Voter* voter = Voter(1);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Given& g = c.given;
    SIM_GetSimValueManager()->Release();
    if (g.education >= 0.0f) {
      SIM_GetSimValueManager()->Initialise();
      SIM_Neuron* education = SIM_GetSimValueManager()->GetSimValue("Education");
      ASSERT_NE(education, nullptr);
      SetValue(education, g.education);
    }
    settings_.educationLink = g.option;
    SetValue(voter->GetIncomeNeuron(), g.income);
    SIM_Voter::CampaignInfluence() = SIM_CampaignInfluence();
    SIM_Voter::BCountingVotes = g.counting;
    SIM_CampaignTerms terms;
    terms.perceptions = g.p;
    terms.funds = g.f;
    terms.ministers = g.m;
    EXPECT_FLOAT_EQ(voter->ApplyCampaignTerms(g.a, terms), c.expect.approval);
    const SIM_CampaignInfluence& counted = SIM_Voter::CampaignInfluence();
    const SIM_CampaignInfluence& expected = c.expect.counted;
    EXPECT_EQ(counted.perceptionsFor, expected.perceptionsFor);
    EXPECT_EQ(counted.perceptionsAgainst, expected.perceptionsAgainst);
    EXPECT_EQ(counted.fundsFor, expected.fundsFor);
    EXPECT_EQ(counted.fundsAgainst, expected.fundsAgainst);
    EXPECT_EQ(counted.ministersFor, expected.ministersFor);
    EXPECT_EQ(counted.ministersAgainst, expected.ministersAgainst);
  }
  SIM_GetSimValueManager()->Release();
}

TEST_F(ElectorateTest, AVoterIsNamedFromTheListOfItsGender) {
  struct Given {
    int32_t gender, forename, surname;
  };
  struct Expect {
    const char* name;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                 gender fore  sur      name
    {"gender 0 takes a woman's name",                 {0,     1,    2},     {"Elin Holm"}},
    {"gender 1 a man's",                              {1,     1,    2},     {"Bertil Holm"}},
    {"an index past the list gives its first name",   {0,     5,    9},     {"Dagny Falk"}},
  };
  // clang-format on
  NewElectorate();
  SIM_Voter* voter = Voter(0);
  for (const auto& c : kCases) {
    voter->SetGender(c.given.gender);
    voter->SetForenameIndex(c.given.forename);
    voter->SetSurnameIndex(c.given.surname);
    EXPECT_EQ(voter->GetFullName(), c.expect.name) << c.what;
  }
}

TEST_F(ElectorateTest, TheScreensAskForTheStrongestGroupsWithoutTouchingTheSimulationTable) {
  NewElectorate();
  SIM_Voter* voter = Voter(11);
  for (int32_t i = 0; i < Voters()->GetVoterTypeCount(); ++i) {
    SIM_VoterType* group = Voters()->GetVoterType(i);
    if (!group->IsAll()) SetMembership(voter, group, 0.0f, false);
  }
  ASSERT_EQ(voter->GetGroups().size(), 1u);
  // Only "_All_": no group to show.
  EXPECT_EQ(voter->GetStrongestGroup(), nullptr);
  EXPECT_EQ(reports_.Errors("!candidates.empty()"), 1);
  SIM_VoterType* first = reinterpret_cast<SIM_VoterType*>(1);
  SIM_VoterType* second = reinterpret_cast<SIM_VoterType*>(2);
  voter->GetTopTwoGroups(&first, &second);
  EXPECT_EQ(first, reinterpret_cast<SIM_VoterType*>(1)) << "left untouched";
  EXPECT_EQ(second, reinterpret_cast<SIM_VoterType*>(2)) << "left untouched";

  SIM_VoterType* young = Group("Young");
  SIM_VoterType* retired = Group("Retired");
  SIM_VoterType* students = Group("Students");
  SetMembership(voter, young, 0.75f, true);
  SetMembership(voter, retired, 0.875f, true);
  SetMembership(voter, students, 0.875f, true);
  voter->GetTopTwoGroups(&first, &second);
  EXPECT_EQ(first, retired) << "the earlier of two equals";
  EXPECT_EQ(second, students);

  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  const float next = GRandom::RandUnitFloat();
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  std::set<SIM_VoterType*> chosen;
  for (int i = 0; i < 40; ++i) chosen.insert(voter->GetStrongestGroup());
  EXPECT_EQ(chosen, (std::set<SIM_VoterType*>{retired, students})) << "either of the strongest";
  EXPECT_EQ(GRandom::RandUnitFloat(), next) << "the simulation's table did not move";
}

// A neuron the test owns, with effects into groups of the electorate.
class ChangeEffectTest : public ElectorateTest {
 protected:
  void TearDown() override {
    Sim()->ReleaseNetwork([this] { owned_.clear(); });
    ElectorateTest::TearDown();
  }
  std::vector<std::unique_ptr<SIM_Neuron>> owned_;
};

TEST_F(ChangeEffectTest, AChangeMovesAVoterThroughTheGroupsItBelongsTo) {
  struct Given {
    const char* group;
    float multiplier;
    float strength;
  };
  struct Expect {
    float change;
  };
  // From 0.2 to 0.6, through "0+(1.0*x)"; the groups' frequencies are 0.
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                        group        mult  strength    change
    {"a derived group: by the link's strength",             {"_All_",     1.0f, 1.0f},     {0.4f}},
    {"another: as strongly as the voter belongs",           {"Students",  1.0f, 0.75f},    {0.3f}},
    {"... whatever the effect's own strength",              {"Students",  0.5f, 0.75f},    {0.3f}},
    {"a group the voter is not in: nothing",                {"Nobody",    1.0f, 0.0f},     {0.0f}},
    {"an effect of no strength: nothing, and no NaN",       {"Students",  0.0f, 0.75f},    {0.0f}},
  };
  // clang-format on
  NewElectorate();
  SIM_Voter* voter = Voter(12);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_VoterType* group = Group(c.given.group);
    if (!group->IsDerived()) SetMembership(voter, group, c.given.strength, c.given.strength > 0);
    owned_.push_back(std::make_unique<SIM_Neuron>());
    SIM_Neuron* neuron = owned_.back().get();
    neuron->SetActive(true);
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(neuron, group, c.given.multiplier, 0.0f);
    effect->SetFunction("0+(1.0*x)");
    SetValue(neuron, 0.2f);
    EXPECT_NEAR(voter->CalcPotentialChangeEffect(neuron, 0.6f), c.expect.change, 1e-6f);
    EXPECT_FLOAT_EQ(effect->GetDesiredInput(), 0.2f) << "the prediction changed nothing";
  }
}

// Flowland's electorate with the campaign on, every pull at work.
class CampaignApprovalTest : public campaigntest::CampaignTest {
 protected:
  static uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
  }
  static std::vector<uint32_t> Approvals() {
    std::vector<uint32_t> bits;
    for (const SIM_Voter* voter : SIM_GetVoterManager()->GetVoters())
      bits.push_back(Bits(voter->GetApproval()));
    return bits;
  }
  static int32_t Total(const SIM_CampaignInfluence& c) {
    return c.perceptionsFor + c.perceptionsAgainst + c.fundsFor + c.fundsAgainst + c.ministersFor +
           c.ministersAgainst;
  }
  // A turn played, and the player's funds half as much again as the
  // opposition's.
  void StartCampaign() {
    ASSERT_TRUE(NewGame());
    ASSERT_TRUE(game_.NextTurn());
    SIM_GetFundraising()->SetPlayerFunds(150.0f);
    SIM_GetFundraising()->SetOpponentFunds(100.0f);
    SIM_GetFundraising()->CalculateRelativeSpend();
    ASSERT_NE(SIM_GetPerceptions()->GetImpact(), 0.0f);
    ASSERT_NE(SIM_GetFundraising()->GetRelativeSpendEffect(), 0.0f);
  }
  void TearDown() override {
    SIM_Voter::BCountingVotes = false;
    CampaignTest::TearDown();
  }
};

// A pass over the electorate takes the campaign's pulls once for all its
// voters: each must come out of it with the approval it gets alone, to the
// bit, and the count's counters must count the same voters.
TEST_F(CampaignApprovalTest, APassTakingThePullsOnceGivesEachVoterItsApprovalAlone) {
  enum Pass { CLOSING, VOTERS_STEP };
  // clang-format off
  const struct { const char* what; Pass pass; bool option, counting; } kCases[] = {
    //                                                          pass         option  counting
    {"the turn's closing approvals, the pulls in full",        CLOSING,     false,  false},
    {"the turn's closing approvals, weakened by schooling",    CLOSING,     true,   false},
    {"the count's approvals, in full",                         CLOSING,     false,  true},
    {"the count's approvals, weakened",                        CLOSING,     true,   true},
    {"the voters' step, in full",                              VOTERS_STEP, false,  false},
    {"the voters' step, weakened",                             VOTERS_STEP, true,   false},
  };
  // clang-format on
  StartCampaign();
  std::vector<uint32_t> fullPulls;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetOption("EDUCATION_VOTE_LINK", c.option);
    SIM_Voter::BCountingVotes = c.counting;
    SIM_Voter::CampaignInfluence() = SIM_CampaignInfluence();
    if (c.pass == CLOSING) {
      SIM_GetVoterManager()->CalculateApprovals();
    } else {
      SIM_GetVoterManager()->NextTurn();
    }
    const std::vector<uint32_t> inThePass = Approvals();
    const SIM_CampaignInfluence countedInThePass = SIM_Voter::CampaignInfluence();

    SIM_Voter::CampaignInfluence() = SIM_CampaignInfluence();
    for (SIM_Voter* voter : SIM_GetVoterManager()->GetVoters()) voter->CalculateApproval();
    EXPECT_EQ(inThePass, Approvals());
    const SIM_CampaignInfluence& alone = SIM_Voter::CampaignInfluence();
    EXPECT_EQ(countedInThePass.perceptionsFor, alone.perceptionsFor);
    EXPECT_EQ(countedInThePass.perceptionsAgainst, alone.perceptionsAgainst);
    EXPECT_EQ(countedInThePass.fundsFor, alone.fundsFor);
    EXPECT_EQ(countedInThePass.fundsAgainst, alone.fundsAgainst);
    EXPECT_EQ(countedInThePass.ministersFor, alone.ministersFor);
    EXPECT_EQ(countedInThePass.ministersAgainst, alone.ministersAgainst);
    EXPECT_EQ(Total(alone) > 0, c.counting) << "the pulls decide some voters";

    // Schooling must weaken the pulls for some voter, or the option cases
    // would prove nothing.
    if (c.pass == CLOSING && !c.option && !c.counting) fullPulls = inThePass;
    if (c.pass == CLOSING && c.option && !c.counting) {
      EXPECT_NE(inThePass, fullPulls);
    }
  }
}

// The pulls a pass took go with it: a voter asked afterwards reads them as
// they stand.
TEST_F(CampaignApprovalTest, AfterAPassAVoterTakesThePullsAsTheyStand) {
  StartCampaign();
  SIM_GetVoterManager()->CalculateApprovals();
  SIM_Voter* voter = SIM_GetVoterManager()->GetVoters().front();
  const float inThePass = voter->GetApproval();

  SIM_GetFundraising()->SetPlayerFunds(100.0f);
  SIM_GetFundraising()->SetOpponentFunds(150.0f);
  SIM_GetFundraising()->CalculateRelativeSpend();
  SIM_CampaignTerms now;
  now.perceptions = SIM_GetPerceptions()->GetImpact();
  now.funds = SIM_GetFundraising()->GetRelativeSpendEffect();
  now.ministers = SIM_GetElections()->GetMinisterEffect();
  const float a = voter->ApplyCampaignTerms((voter->GetValue() + 1.0f) * 0.5f, now);
  voter->CalculateApproval();
  EXPECT_EQ(Bits(voter->GetApproval()), Bits(a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a)));
  EXPECT_NE(voter->GetApproval(), inThePass) << "the funds turned against the player";
}

}  // namespace
