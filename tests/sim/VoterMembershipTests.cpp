// How a voter joins and leaves its groups, its income group and its party:
// the threshold, the adjusters, the income bands, the sympathies, the
// militancy of the young and the old, and the voter's turn.
#include "ElectorateTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using electoratetest::ElectorateTest;
using electoratetest::kThreshold;

TEST_F(ElectorateTest, TheThresholdDecidesMembershipStrictlyWhenForcedInclusivelyOnReview) {
  enum Rule { FORCE, REVIEW };
  struct Given {
    Rule rule;
    const char* group;
    float strength, frequency;
    bool memberBefore;
  };
  struct Expect {
    bool member;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                      rule    group       strength freq    before    member
    {"forced above the threshold, the voter joins",       {FORCE,  "Students", 0.625f,  0.0f,   false},  {true}},
    {"forced exactly to it, a member leaves",             {FORCE,  "Students", 0.5f,    0.0f,   true},   {false}},
    {"forced exactly to it, an outsider stays out",       {FORCE,  "Students", 0.5f,    0.0f,   false},  {false}},
    {"forced below it, a member leaves",                  {FORCE,  "Students", 0.25f,   0.0f,   true},   {false}},
    {"forced, the frequency does not count",              {FORCE,  "Students", 0.375f,  0.5f,   false},  {false}},
    {"reviewed exactly at it, a member stays",            {REVIEW, "Students", 0.375f,  0.125f, true},   {true}},
    {"reviewed exactly at it, an outsider joins",         {REVIEW, "Students", 0.375f,  0.125f, false},  {true}},
    {"reviewed below it, a member leaves",                {REVIEW, "Students", 0.375f,  0.0f,   true},   {false}},
    {"reviewed, a rarer group loses a strong member",     {REVIEW, "Students", 0.75f,  -0.5f,   true},   {false}},
    {"reviewed, a commoner group takes in a weak link",   {REVIEW, "Students", 0.375f,  0.25f,  false},  {true}},
    {"a derived group is not reviewed",                   {REVIEW, "Poor",     0.875f,  0.0f,   false},  {false}},
    {"... however weak its member",                       {REVIEW, "Poor",     0.0f,    0.0f,   true},   {true}},
  };
  // clang-format on
  NewElectorate();
  SIM_Voter* voter = Voter(0);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_VoterType* group = Group(c.given.group);
    SetValue(group->GetFrequency(), c.given.frequency);
    SetMembership(voter, group, c.given.strength, c.given.memberBefore);
    ASSERT_EQ(voter->IsInGroup(group), c.given.memberBefore);
    if (c.given.rule == FORCE) {
      group->ForceVoter(voter, c.given.strength);
    } else {
      voter->ReconsiderVoterGroupMemberships();
      voter->ResolvePending();
    }
    EXPECT_EQ(voter->IsInGroup(group), c.expect.member);
    EXPECT_EQ(Occurrences(group, voter), c.expect.member ? 1 : 0);
    EXPECT_EQ(Strength(voter, group), c.given.strength);
    SetValue(group->GetFrequency(), 0.0f);
  }
}

TEST_F(ElectorateTest, AdjustersActInTheSamePassAsTheLinksTheyMove) {
  UseTable(Row("_All_", true, "1") + Row("Young", false, "0") + Row("Retired", false, "0") +
           Row("A", false, "0", "\"B,0.25\"") + Row("B", false, "0", "\"C,0.25\"") +
           Row("C", false, "0", "\"A,0.5\"") + Row("D", false, "0", "\"B,-0.75\",\"Nowhere,1\""));
  struct Given {
    float a, b, c, d;
  };
  struct Expect {
    float a, b, c, d;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                                      A      B       C      D          A     B       C     D
    {"nothing strong, nothing moves",                                      {0.25f, 0.375f, 0.25f, 0.0f},  {0.25f, 0.375f, 0.25f, 0.0f}},
    {"a link raised to the threshold acts when its turn comes",            {0.75f, 0.375f, 0.0f,  0.0f},  {0.75f, 0.625f, 0.25f, 0.0f}},
    {"... and so on down the list, up to 1 and no further",               {0.75f, 0.375f, 0.25f, 0.0f},  {1.0f,  0.625f, 0.5f,  0.0f}},
    {"a link moved after its turn does not act again; down to 0",          {0.75f, 0.375f, 0.25f, 0.75f}, {1.0f,  0.0f,   0.5f,  0.75f}},
  };
  // clang-format on
  NewElectorate();
  SIM_Voter* voter = Voter(0);
  SIM_VoterType* a = Group("A");
  SIM_VoterType* b = Group("B");
  SIM_VoterType* cc = Group("C");
  SIM_VoterType* d = Group("D");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    a->ForceVoter(voter, c.given.a);
    b->ForceVoter(voter, c.given.b);
    cc->ForceVoter(voter, c.given.c);
    d->ForceVoter(voter, c.given.d);
    voter->RationaliseInputs();
    EXPECT_FLOAT_EQ(Strength(voter, a), c.expect.a);
    EXPECT_FLOAT_EQ(Strength(voter, b), c.expect.b);
    EXPECT_FLOAT_EQ(Strength(voter, cc), c.expect.c);
    EXPECT_FLOAT_EQ(Strength(voter, d), c.expect.d);
    // The voter hears them as strongly as the links say.
    EXPECT_FLOAT_EQ(voter->GetMembership(b), c.expect.b);
  }
}

TEST_F(ElectorateTest, IncomePicksOneIncomeGroupTiesGoingToTheMiddle) {
  enum Band { POOR, MIDDLE, WEALTHY };
  struct Given {
    float position;
    bool inMiddleBefore;
  };
  struct Expect {
    Band band;
    double low, high;  // the band's shape, for the strength
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                              position in middle      band     shape of the band
    {"the poorest",                                                {0.0f,    false},      {POOR,    SIM_Voter::kPoorLow,    SIM_Voter::kPoorHigh}},
    {"poor",                                                       {0.125f,  false},      {POOR,    SIM_Voter::kPoorLow,    SIM_Voter::kPoorHigh}},
    {"on the tie of the poor and the middle band",                 {0.25f,   false},      {MIDDLE,  SIM_Voter::kMiddleLow,  SIM_Voter::kMiddleHigh}},
    {"the middle of the middle",                                   {0.5f,    false},      {MIDDLE,  SIM_Voter::kMiddleLow,  SIM_Voter::kMiddleHigh}},
    {"on the tie of the middle and the wealthy band",              {0.75f,   false},      {MIDDLE,  SIM_Voter::kMiddleLow,  SIM_Voter::kMiddleHigh}},
    {"wealthy",                                                    {0.875f,  false},      {WEALTHY, SIM_Voter::kWealthyLow, SIM_Voter::kWealthyHigh}},
    {"the richest",                                                {1.0f,    false},      {WEALTHY, SIM_Voter::kWealthyLow, SIM_Voter::kWealthyHigh}},
    {"a member stays, its strength refreshed",                     {0.5f,    true},       {MIDDLE,  SIM_Voter::kMiddleLow,  SIM_Voter::kMiddleHigh}},
    {"a member moves on",                                          {0.125f,  true},       {POOR,    SIM_Voter::kPoorLow,    SIM_Voter::kPoorHigh}},
  };
  // clang-format on
  NewElectorate();
  SIM_VoterType* bands[] = {Group("Poor"), Group("MiddleIncome"), Group("Wealthy")};
  SIM_Voter* voter = Voter(3);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (SIM_VoterType* band : bands) SetMembership(voter, band, 0.0f, false);
    if (c.given.inMiddleBefore) SetMembership(voter, bands[MIDDLE], 0.875f, true);
    voter->SetIncomePosition(c.given.position);
    voter->CacheInnateIncomes();
    voter->UpdateIncome();
    voter->ResolvePending();

    EXPECT_EQ(voter->GetIncome(), c.given.position) << "the groups' incomes are 0";
    const float shape = SIM_Voter::GetSineMembership(c.expect.low, c.expect.high, c.given.position);
    const float clamped = shape < 0.0f ? 0.0f : (shape > 1.0f ? 1.0f : shape);
    for (int band = POOR; band <= WEALTHY; ++band) {
      const bool chosen = band == c.expect.band;
      EXPECT_EQ(voter->IsInGroup(bands[band]), chosen) << band;
      EXPECT_EQ(Occurrences(bands[band], voter), chosen ? 1 : 0) << band;
      EXPECT_EQ(Strength(voter, bands[band]),
                chosen ? kThreshold + (1.0f - kThreshold) * clamped : 0.0f)
          << band;
    }
    // The member left and joined again: it is the last in the list.
    EXPECT_EQ(bands[c.expect.band]->GetMembers().back(), voter);
  }
}

TEST_F(ElectorateTest, TheIncomeBandsMeetWhereTheirShapesAreEqual) {
  struct Given {
    float x;
  };
  struct Expect {
    float poor, middle, wealthy;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                     x          poor     middle   wealthy
    {"the centre of the poor band",       {0.0f},    {1.0f,    0.0f,    0.0f}},
    {"the centre of the middle band",     {0.5f},    {0.0f,    1.0f,    0.0f}},
    {"the centre of the wealthy band",    {1.0f},    {0.0f,    0.0f,    1.0f}},
    {"below every band",                  {-0.5f},   {0.0f,    0.0f,    0.0f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    EXPECT_FLOAT_EQ(
        SIM_Voter::GetSineMembership(SIM_Voter::kPoorLow, SIM_Voter::kPoorHigh, c.given.x),
        c.expect.poor)
        << c.what;
    EXPECT_FLOAT_EQ(
        SIM_Voter::GetSineMembership(SIM_Voter::kMiddleLow, SIM_Voter::kMiddleHigh, c.given.x),
        c.expect.middle)
        << c.what;
    EXPECT_FLOAT_EQ(
        SIM_Voter::GetSineMembership(SIM_Voter::kWealthyLow, SIM_Voter::kWealthyHigh, c.given.x),
        c.expect.wealthy)
        << c.what;
  }
  // Exactly equal where the bands cross, so the middle wins the tie.
  EXPECT_EQ(SIM_Voter::GetSineMembership(SIM_Voter::kPoorLow, SIM_Voter::kPoorHigh, 0.25f),
            SIM_Voter::GetSineMembership(SIM_Voter::kMiddleLow, SIM_Voter::kMiddleHigh, 0.25f));
  EXPECT_EQ(SIM_Voter::GetSineMembership(SIM_Voter::kMiddleLow, SIM_Voter::kMiddleHigh, 0.75f),
            SIM_Voter::GetSineMembership(SIM_Voter::kWealthyLow, SIM_Voter::kWealthyHigh, 0.75f));
}

TEST_F(ElectorateTest, SympathiesMoveAQuarterOfTheWayToTheVotersLeaningAndJoinNothing) {
  struct Given {
    float approval, opposition, player;
    int32_t turns;
  };
  struct Expect {
    float opposition, player;
  };
  // A quarter of the way a turn; the leaning is twice the approval's
  // distance from an even opinion.
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                        approval opp     player  turns    opp      player
    {"a happy voter warms to the player's party",            {0.75f,   0.0f,   0.0f,   1},     {0.0f,    0.125f}},
    {"... and cools to the opposition",                      {0.75f,   0.5f,   0.0f,   1},     {0.375f,  0.125f}},
    {"an unhappy voter warms to the opposition",             {0.25f,   0.0f,   0.5f,   1},     {0.125f,  0.375f}},
    {"an even opinion cools both",                           {0.5f,    0.5f,   0.25f,  1},     {0.375f,  0.1875f}},
    {"two turns at once as two turns one after the other",   {1.0f,    0.0f,   0.0f,   2},     {0.0f,    0.4375f}},
    {"full approval held: the sympathy reaches its leaning", {1.0f,    0.0f,   1.0f,   10},    {0.0f,    1.0f}},
  };
  // clang-format on
  NewElectorate();
  SIM_Voter* voter = Voter(9);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (voter->GetParty()) voter->GetParty()->RemoveVoter(voter);
    voter->SetParty(nullptr);
    voter->SetApproval(c.given.approval);
    voter->SetOppositionSympathy(c.given.opposition);
    voter->SetPlayerSympathy(c.given.player);
    voter->ConsiderPartyMembership(c.given.turns);
    EXPECT_FLOAT_EQ(voter->GetOppositionSympathy(), c.expect.opposition);
    EXPECT_FLOAT_EQ(voter->GetPlayerSympathy(), c.expect.player);
    // Who joins is the parties' to say.
    EXPECT_EQ(voter->GetParty(), nullptr);
  }
}

// The fixture's rolls: a core of 125 of the 2000 and one for every eight
// who lean a party's way; a member stays among the keenest 1.5 rolls; no
// membership lapses. Every voter is fully militant, so keenness is the
// sympathy itself.
TEST_F(ElectorateTest, APartyTakesItsKeenestVotersKeepsThemInABandAndHoldsItsCore) {
  NewElectorate();
  const std::vector<SIM_Voter*>& voters = Voters()->GetVoters();
  ASSERT_EQ(voters.size(), 2000u);
  SIM_Party* player = Parties()->GetPlayerParty();
  SIM_Party* opposition = Parties()->GetOpposition();
  // Half lean to the government, half to the opposition; within each half
  // the later voter is the keener.
  for (size_t i = 0; i < voters.size(); ++i) {
    SIM_Voter* voter = voters[i];
    if (voter->GetParty()) voter->GetParty()->RemoveVoter(voter);
    voter->SetParty(nullptr);
    voter->SetMilitancy(1.0f);
    const bool happy = i < 1000;
    const float keen = static_cast<float>(i % 1000) / 1000.0f;
    voter->SetApproval(happy ? 0.75f : 0.25f);
    voter->SetPlayerSympathy(happy ? keen : 0.0f);
    voter->SetOppositionSympathy(happy ? 0.0f : keen);
  }
  auto members = [&](const SIM_Party* party) {
    std::vector<size_t> places;
    for (size_t i = 0; i < voters.size(); ++i)
      if (voters[i]->GetParty() == party) places.push_back(i);
    return places;
  };
  auto range = [](size_t from, size_t to) {
    std::vector<size_t> places;
    for (size_t i = from; i < to; ++i) places.push_back(i);
    return places;
  };
  auto setPlayerSympathy = [&](size_t from, size_t to, float sympathy) {
    for (size_t i = from; i < to; ++i) voters[i]->SetPlayerSympathy(sympathy);
  };

  // A roll of 125 + 1000 / 8 = 250: the keenest of each side.
  Parties()->FormRolls(voters, 1);
  EXPECT_EQ(members(player), range(750, 1000));
  EXPECT_EQ(members(opposition), range(1750, 2000));
  EXPECT_EQ(player->GetMemberCount(), static_cast<int32_t>(player->GetMembers().size()));

  // Members who cool but stay among the keenest 375 keep their place while
  // the next keenest come in: the roll breathes above 250.
  setPlayerSympathy(750, 775, 0.65f);
  Parties()->FormRolls(voters, 2);
  std::vector<size_t> expected = range(725, 1000);
  EXPECT_EQ(members(player), expected);

  // Cooled past the band, they leave.
  setPlayerSympathy(750, 775, 0.1f);
  Parties()->FormRolls(voters, 3);
  expected = range(725, 750);
  for (size_t i : range(775, 1000)) expected.push_back(i);
  EXPECT_EQ(members(player), expected);

  // With ten voters leaning its way the opposition keeps its core of 125 +
  // 1: those ten first, then the least happy of the rest.
  for (size_t i = 0; i < voters.size(); ++i) {
    voters[i]->SetApproval(i < 1990 ? 0.75f : 0.25f);
    voters[i]->SetOppositionSympathy(i < 1990 ? 0.0f : 0.5f);
  }
  for (size_t i = 1000; i < 1990; ++i) voters[i]->SetApproval(0.5f + static_cast<float>(i) / 1e4f);
  Parties()->FormRolls(voters, 4);
  expected = range(1000, 1116);
  for (size_t i : range(1990, 2000)) expected.push_back(i);
  EXPECT_EQ(members(opposition), expected);
  // A voter belongs to one party at most, and each party's list is the
  // voters that name it.
  for (const SIM_Party* party : {player, opposition})
    for (const SIM_Voter* voter : party->GetMembers()) EXPECT_EQ(voter->GetParty(), party);
}

// The rolls of the fixture's tuning with memberships lapsing every third
// turn, worked out from a whole sort of each party's candidates (keener,
// then more of the party's side, then earlier): who belongs where, and each
// party's list in its order.
struct Rolls {
  std::vector<const SIM_Party*> partyOf;
  std::vector<std::vector<size_t>> members;  // places, as each party lists them
};

// The party's members by their places in the electorate, in its order.
std::vector<size_t> Places(const std::vector<SIM_Voter*>& voters, const SIM_Party& party) {
  std::vector<size_t> places;
  for (const SIM_Voter* member : party.GetMembers())
    places.push_back(
        static_cast<size_t>(std::find(voters.begin(), voters.end(), member) - voters.begin()));
  return places;
}

void RollByAWholeSort(const std::vector<SIM_Voter*>& voters, const SIM_Party* party, size_t index,
                      int32_t turn, Rolls* rolls) {
  constexpr float kLeast = 0.0625f, kShare = 0.125f, kKeep = 1.5f, kReadiness = 0.5f;
  constexpr int32_t kRenewal = 3;
  struct Candidate {
    float keenness, side;
    size_t place;
  };
  const bool opposition = party->IsOpposition();
  std::vector<Candidate> candidates;
  int32_t leaning = 0;
  for (size_t i = 0; i < voters.size(); ++i) {
    const SIM_Voter* voter = voters[i];
    const float approval = voter->GetApproval();
    if (opposition ? approval < 0.5f : approval >= 0.5f) ++leaning;
    if (rolls->partyOf[i] != nullptr && rolls->partyOf[i] != party) continue;
    const float sympathy = opposition ? voter->GetOppositionSympathy() : voter->GetPlayerSympathy();
    candidates.push_back({sympathy * (1.0f - kReadiness + kReadiness * voter->GetMilitancy()),
                          opposition ? 1.0f - approval : approval, i});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.keenness != b.keenness) return a.keenness > b.keenness;
    if (a.side != b.side) return a.side > b.side;
    return a.place < b.place;
  });
  const int32_t least =
      static_cast<int32_t>(std::lround(kLeast * static_cast<float>(voters.size())));
  const int32_t roll =
      least + static_cast<int32_t>(std::lround(kShare * static_cast<float>(leaning)));
  const size_t keep = static_cast<size_t>(std::lround(kKeep * static_cast<float>(roll)));
  std::vector<size_t>& list = rolls->members[index];
  std::vector<bool> lapsed(candidates.size(), false);
  int32_t members = 0, lapses = 0;
  for (size_t rank = 0; rank < candidates.size(); ++rank) {
    const size_t place = candidates[rank].place;
    if (rolls->partyOf[place] != party) continue;
    lapsed[rank] = (static_cast<int32_t>(place) + turn) % kRenewal == 0;
    lapses += lapsed[rank];
    if (rank >= keep || lapsed[rank]) {
      list.erase(std::find(list.begin(), list.end(), place));
      rolls->partyOf[place] = nullptr;
    } else {
      ++members;
    }
  }
  for (size_t rank = 0; rank < candidates.size(); ++rank) {
    if (rank >= static_cast<size_t>(roll) && members + lapses >= least) break;
    const size_t place = candidates[rank].place;
    if (rolls->partyOf[place] == party || lapsed[rank]) continue;
    rolls->partyOf[place] = party;
    list.push_back(place);
    ++members;
  }
}

// Only the ranks a roll reads are put in order; the rolls are those of a
// whole sort, turn after turn, however many keys tie: moods drawn from a
// few levels (or one) tie on keenness, then on side, leaving the place to
// decide, and the share leaning to the government sets the rolls' length.
TEST_F(ElectorateTest, APartysRollIsTheOneAWholeSortOfItsCandidatesGives) {
  std::string tuning =
      testsupport::ReadFile(testsupport::FixturePath("electorate/data/simconfig.txt"));
  const std::string once = "PARTY_RENEWAL_TURNS = 0";
  ASSERT_NE(tuning.find(once), std::string::npos);
  tuning.replace(tuning.find(once), once.size(), "PARTY_RENEWAL_TURNS = 3");
  ASSERT_TRUE(testsupport::WriteFile(own_ / "data/simconfig.txt", tuning));
  ASSERT_TRUE(testsupport::WriteFile(own_ / "data/simulation/votertypes.csv",
                                     testsupport::ReadFile(testsupport::FixturePath(
                                         "electorate/data/simulation/votertypes.csv"))));
  UseFolder(own_.Path());
  struct Mood {
    int sympathies, militancies, approvals;  // levels of each, 0..1 (one: the middle)
    float happy;                             // the share leaning to the government
  };
  // clang-format off
  const struct { const char* what; Mood mood; } kCases[] = {
    //                                                  sympathies militancies approvals happy
    {"a few levels of each: ties all down the ranks",  {3,         2,          3,        0.5f}},
    {"one sympathy and militancy: the side decides",   {1,         1,          4,        0.5f}},
    {"one of everything: the place alone decides",     {1,         1,          1,        0.5f}},
    {"a landslide: the government's roll is long",     {4,         3,          4,        0.95f}},
    {"a rout: the government keeps its core",          {2,         2,          2,        0.02f}},
    {"everyone for the government, keys tied",         {2,         1,          2,        1.0f}},
    {"fine levels: few ties",                          {1000,      1000,       1000,     0.4f}},
  };
  // clang-format on
  NewElectorate();
  const std::vector<SIM_Voter*>& voters = Voters()->GetVoters();
  ASSERT_EQ(voters.size(), 2000u);
  const auto& parties = Parties()->GetParties();
  std::mt19937 draw(98);
  auto level = [&draw](int levels) {
    if (levels == 1) return 0.5f;
    return static_cast<float>(std::uniform_int_distribution<int>(0, levels - 1)(draw)) /
           static_cast<float>(levels - 1);
  };
  int32_t turn = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Three turns of each mood, the rolls carried over from the last.
    for (int k = 0; k < 3; ++k) {
      ++turn;
      for (SIM_Voter* voter : voters) {
        const bool happy = std::uniform_real_distribution<float>(0.0f, 1.0f)(draw) < c.mood.happy;
        voter->SetApproval(happy ? 0.5f + 0.5f * level(c.mood.approvals)
                                 : 0.49f * level(c.mood.approvals));
        voter->SetPlayerSympathy(level(c.mood.sympathies));
        voter->SetOppositionSympathy(level(c.mood.sympathies));
        voter->SetMilitancy(level(c.mood.militancies));
      }
      Rolls expected;
      for (const SIM_Voter* voter : voters) expected.partyOf.push_back(voter->GetParty());
      for (const auto& party : parties) expected.members.push_back(Places(voters, *party));
      for (size_t p = 0; p < parties.size(); ++p)
        RollByAWholeSort(voters, parties[p].get(), p, turn, &expected);

      Parties()->FormRolls(voters, turn);
      for (size_t p = 0; p < parties.size(); ++p)
        EXPECT_EQ(Places(voters, *parties[p]), expected.members[p])
            << parties[p]->GetName() << ", turn " << turn;
    }
  }
}

TEST_F(ElectorateTest, TheYoungAreMoreMilitantAndTheRetiredLess) {
  struct Given {
    bool young, retired;
    float militancy;
  };
  struct Expect {
    float militancy;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                        young  retired militancy    militancy
    {"the young, by half as much again",     {true,  false,  0.5f},      {0.75f}},
    {"the retired, by half",                 {false, true,   0.5f},      {0.25f}},
    {"in both groups: the young skew alone", {true,  true,   0.5f},      {0.75f}},
    {"in neither group: unchanged",          {false, false,  0.5f},      {0.5f}},
    {"no more than 1",                       {true,  false,  0.875f},    {1.0f}},
  };
  // clang-format on
  NewElectorate();
  SIM_VoterType* young = Group("Young");
  SIM_VoterType* retired = Group("Retired");
  SIM_Voter* voter = Voter(4);
  for (const auto& c : kCases) {
    voter->LeaveGroup(young);
    voter->LeaveGroup(retired);
    if (c.given.young) voter->JoinGroup(young);
    if (c.given.retired) voter->JoinGroup(retired);
    voter->SetMilitancy(c.given.militancy);
    voter->SkewMilitancy(young, retired);
    EXPECT_FLOAT_EQ(voter->GetMilitancy(), c.expect.militancy) << c.what;
  }
  // A missing group never matches.
  voter->SetMilitancy(0.5f);
  voter->SkewMilitancy(nullptr, nullptr);
  EXPECT_FLOAT_EQ(voter->GetMilitancy(), 0.5f);
}

// A voter's turn moves its sympathies; the parties take their members once
// every voter has had its turn (the voter manager's round).
TEST_F(ElectorateTest, AVoterTurnForcesItsLeaningsAndMovesItsSympathiesThePreRunDoesNeither) {
  struct Given {
    bool preRun;
  };
  struct Expect {
    float socialist;
    bool member;
    float playerSympathy;
  };
  // Innate socialism 0.8 and a national mood of 0.5 make 0.65; an approval
  // of 0.75 leans half way to the player, a quarter of the way from 0.
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                             pre-run    socialist member player sympathy
    {"a turn of the game",                       {false},    {0.65f,    true,  0.125f}},
    {"a round of the new game's pre-run",        {true},     {0.125f,   false, 0.0f}},
  };
  // clang-format on
  NewElectorate();
  SIM_Voter* voter = Voter(5);
  SIM_VoterType* socialist = Group("Socialist");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (voter->GetParty()) voter->GetParty()->RemoveVoter(voter);
    voter->SetParty(nullptr);
    voter->SetInnateSocialism(0.8f);
    SetMembership(voter, socialist, 0.125f, false);
    voter->SetApproval(0.75f);
    voter->SetOppositionSympathy(0.0f);
    voter->SetPlayerSympathy(0.0f);
    if (c.given.preRun) {
      voter->PreSimulatedNextTurn();
    } else {
      voter->NextTurn();
    }
    EXPECT_FLOAT_EQ(Strength(voter, socialist), c.expect.socialist);
    EXPECT_EQ(voter->IsInGroup(socialist), c.expect.member);
    EXPECT_FLOAT_EQ(voter->GetPlayerSympathy(), c.expect.playerSympathy);
    EXPECT_EQ(voter->GetParty(), nullptr);
    // Both end with the queue applied and the approval taken afresh.
    EXPECT_EQ(voter->GetPendingCount(), 0);
    EXPECT_FLOAT_EQ(voter->GetApproval(), (voter->GetValue() + 1.0f) * 0.5f);
  }
}

// A voter's group list is kept as join counts and listed again when read:
// any order of joins and leaves, by each way a voter enters and leaves a
// group (its own calls, a forced strength, the review of its links), read
// after any number of steps, lists the groups as a list kept by joining at
// its end and leaving in place would hold them. A group the voter manager
// does not number takes its place in the same order.
TEST_F(ElectorateTest, AnyOrderOfJoinsAndLeavesListsAVotersGroupsInJoiningOrder) {
  enum Step { JOIN, LEAVE, FORCE, REVIEW, kSteps };
  NewElectorate();
  SIM_Voter* voter = Voter(3);
  SIM_VoterType loose;
  std::vector<SIM_VoterType*> groups;
  for (int32_t i = 0; i < Voters()->GetVoterTypeCount(); ++i)
    groups.push_back(Voters()->GetVoterType(i));
  groups.push_back(&loose);
  std::vector<SIM_VoterType*> model = voter->GetGroups();
  auto join = [&model](SIM_VoterType* group) {
    if (std::find(model.begin(), model.end(), group) == model.end()) model.push_back(group);
  };
  auto leave = [&model](SIM_VoterType* group) {
    model.erase(std::remove(model.begin(), model.end(), group), model.end());
  };
  std::mt19937 draw(68);
  for (int32_t step = 0; step < 3000; ++step) {
    SIM_VoterType* group = groups[draw() % groups.size()];
    switch (static_cast<Step>(draw() % kSteps)) {
      case JOIN:
        voter->JoinGroup(group);
        join(group);
        break;
      case LEAVE:
        voter->LeaveGroup(group);
        leave(group);
        break;
      case FORCE: {
        const float strength = draw() % 2 == 0 ? 0.25f : 0.75f;
        group->ForceVoter(voter, strength);
        if (strength > kThreshold) {
          join(group);
        } else {
          leave(group);
        }
        break;
      }
      case REVIEW: {
        if (group == &loose) continue;
        SetValue(group->GetFrequency(), (static_cast<float>(draw() % 5) - 2.0f) * 0.25f);
        voter->ReconsiderVoterGroupMemberships();
        voter->ResolvePending();
        // The review visits the groups in the manager's order.
        for (SIM_VoterType* reviewed : groups) {
          if (reviewed == &loose || reviewed->IsDerived()) continue;
          const float strength = Strength(voter, reviewed) + reviewed->GetFrequency()->GetValue();
          if (strength >= kThreshold) {
            join(reviewed);
          } else {
            leave(reviewed);
          }
        }
        break;
      }
      case kSteps:
        break;
    }
    // Read now and then, so that many changes wait for one listing.
    if (draw() % 3 != 0) continue;
    SCOPED_TRACE(step);
    ASSERT_EQ(voter->GetGroups(), model);
    for (SIM_VoterType* asked : groups)
      EXPECT_EQ(voter->IsInGroup(asked),
                std::find(model.begin(), model.end(), asked) != model.end())
          << asked->GetName();
  }
  voter->LeaveGroup(&loose);
}

}  // namespace
