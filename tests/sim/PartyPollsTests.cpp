// The two parties (their activists, strength, status and the history the
// party screens show) and the opinion poll.
#include "ElectorateTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using electoratetest::ElectorateTest;

// Covers the pair of parties from creation to release. The list order matters, since index 0 has
// to be the opposition and index 1 the player's party, and the manager's getters have to return
// those same two objects.
TEST_F(ElectorateTest, PartiesAreMadeFromTheMissionOptionsOppositionFirst) {
  NewElectorate();
  const auto& parties = Parties()->GetParties();
  ASSERT_EQ(parties.size(), 2u);
  EXPECT_EQ(parties[0].get(), Parties()->GetOpposition());
  EXPECT_EQ(parties[1].get(), Parties()->GetPlayerParty());
  EXPECT_TRUE(Parties()->GetOpposition()->IsOpposition());
  EXPECT_FALSE(Parties()->GetPlayerParty()->IsOpposition());
  EXPECT_EQ(Parties()->GetParty("Reform"), Parties()->GetOpposition());
  EXPECT_EQ(Parties()->GetParty("Unity"), Parties()->GetPlayerParty());
  // Names match by exact case, and neither an unknown nor an empty name falls back to one of the
  // parties.
  EXPECT_EQ(Parties()->GetParty("unity"), nullptr);
  EXPECT_EQ(Parties()->GetParty(""), nullptr);
  const SIM_Party* player = Parties()->GetPlayerParty();
  EXPECT_EQ(player->GetMemberCount(), 0);
  EXPECT_EQ(player->GetStatus(), SIM_Party::STATUS_STABLE);
  EXPECT_EQ(player->GetStrength(), 0.0f);
  // After the release only the manager's getters are asked. The party pointers taken above are not
  // used again.
  Parties()->Release();
  EXPECT_EQ(Parties()->GetPlayerParty(), nullptr);
  EXPECT_EQ(Parties()->GetOpposition(), nullptr);
}

// Each row builds a new electorate with a single party member, so the activist count can only be 1
// or 0 and the strength follows from that one voter.
TEST_F(ElectorateTest, KeenMembersHappyWithTheirSideAreActivists) {
  struct Given {
    bool opposition;
    // Approval is measured towards the player, so a player's member is happy at 0.75 or more and
    // an opposition member at 0.25 or less. Both limits are inclusive, while keenness has to
    // exceed 0.5.
    float innate, approval;
  };
  struct Expect {
    bool activist;
  };
  // Happiness threshold 0.75, keenness above 0.5.
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                         opposition innate   approval     activist
    {"a player's member exactly at the threshold",            {false,     0.625f,  0.75f},     {true}},
    {"... just below it",                                     {false,     0.625f,  0.74f},     {false}},
    {"an opposition member exactly at 1 - the threshold",     {true,      0.625f,  0.25f},     {true}},
    {"... just above it",                                     {true,      0.625f,  0.26f},     {false}},
    {"keenness exactly at the minimum is never enough",       {false,     0.5f,    1.0f},      {false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    NewElectorate();
    SIM_Party* party =
        c.given.opposition ? Parties()->GetOpposition() : Parties()->GetPlayerParty();
    // Every voter as happy as the member: all 2000 lean the same way.
    for (SIM_Voter* other : Voters()->GetVoters()) other->SetApproval(c.given.approval);
    SIM_Voter* voter = Voter(0);
    voter->SetInnateVoteChance(c.given.innate);
    // Membership has two sides, the voter's own party and the party's list of members, and the
    // test sets both.
    voter->SetParty(party);
    party->AddVoter(voter);
    party->CalculateActivists();
    EXPECT_EQ(party->GetActivists(), c.expect.activist ? 1 : 0);
    // Each activist is 100 / 2000 of the party's strength, 2000 leaning its
    // way; a supporter's chance to vote moves by a fifth of it.
    EXPECT_FLOAT_EQ(party->GetStrength(), c.expect.activist ? 0.05f : 0.0f);
    EXPECT_FLOAT_EQ(party->GetTurnoutPull(), c.expect.activist ? 0.01f : 0.0f);
    // With half the voters leaning the other way the activist's doors are
    // shared among half as many: twice the strength.
    if (c.expect.activist) {
      const float otherSide = c.given.opposition ? 0.75f : 0.25f;
      // Voter 0 is in the first half and keeps its approval, so it stays an activist. Only voters
      // 1000 to 1999 change sides, which leaves 1000 leaning the party's way: 100 / 1000 = 0.1.
      for (size_t i = 1000; i < Voters()->GetVoters().size(); ++i) Voter(i)->SetApproval(otherSide);
      party->CalculateActivists();
      EXPECT_FLOAT_EQ(party->GetStrength(), 0.1f);
    }
    // Ends this row's game so that the next row's NewElectorate starts afresh.
    Sim()->Release();
  }
}

// The history is written after the turn, as the simulation writes it once
// the voters have joined and left.
TEST_F(ElectorateTest, APartysTurnRecordsItsMembersItsStatusAndTenTurnsOfHistory) {
  // One electorate serves all the rows, because each status is judged against the member count the
  // row before it left behind. Reordering the rows changes the expected statuses.
  NewElectorate();
  SIM_Party* party = Parties()->GetPlayerParty();
  // Members as the turns pass, and how many of them are keen and happy.
  struct Given {
    int32_t members;
  };
  struct Expect {
    int32_t status;
    // Members as a part of all 2000 voters: 40 / 2000 = 0.02 and 10 / 2000 = 0.005.
    float share;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                 members     status                        share
    {"from none to some: growing",    {40},       {SIM_Party::STATUS_GROWING,   0.02f}},
    {"as many: stable",               {40},       {SIM_Party::STATUS_STABLE,    0.02f}},
    {"fewer: shrinking",              {10},       {SIM_Party::STATUS_SHRINKING, 0.005f}},
    {"none left: shrinking",          {0},        {SIM_Party::STATUS_SHRINKING, 0.0f}},
  };
  // clang-format on
  std::vector<int32_t> counts;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Walks a copy of the member list, since RemoveVoter changes the party's own list during the
    // loop.
    for (SIM_Voter* member : std::vector<SIM_Voter*>(party->GetMembers())) {
      party->RemoveVoter(member);
      member->SetParty(nullptr);
    }
    for (int32_t k = 0; k < c.given.members; ++k) {
      SIM_Voter* voter = Voter(static_cast<size_t>(k));
      voter->SetInnateVoteChance(0.75f);
      // Every other member is an activist.
      voter->SetApproval(k % 2 == 0 ? 1.0f : 0.5f);
      voter->SetParty(party);
      party->AddVoter(voter);
    }
    party->NextTurn();
    party->UpdateHistory();
    // Newest first, to match the history, where index 0 is the latest turn.
    counts.insert(counts.begin(), c.given.members);
    EXPECT_EQ(party->GetStatus(), c.expect.status);
    // By now the stored count is this row's own, ready to be what the next row's status is
    // measured against.
    EXPECT_EQ(party->GetMembersLastTurn(), c.given.members);
    EXPECT_FLOAT_EQ(party->GetShare()->GetBaseValue(), c.expect.share);
    // Members with an even index have approval 1.0 and count, those with an odd index have 0.5 and
    // do not. Rounding up covers an odd number of members: 40 give 20, 10 give 5.
    EXPECT_EQ(party->GetActivists(), (c.given.members + 1) / 2);
    for (size_t k = 0; k < counts.size(); ++k) {
      EXPECT_EQ(party->GetHistory(static_cast<int32_t>(k)), counts[k]) << k;
      // One array holds both histories: member counts come first and activist counts start at
      // kHistoryTurns, in the same turn order.
      EXPECT_EQ(party->GetHistory(SIM_Party::kHistoryTurns + static_cast<int32_t>(k)),
                (counts[k] + 1) / 2)
          << k;
    }
  }
  EXPECT_EQ(party->GetStrength(), 0.0f);
  // The history keeps ten turns.
  for (int turn = 0; turn < 12; ++turn) {
    party->NextTurn();
    party->UpdateHistory();
  }
  for (int32_t k = 0; k < SIM_Party::kHistorySize; ++k) EXPECT_EQ(party->GetHistory(k), 0) << k;
}

TEST_F(ElectorateTest, ANewGamesPartyHistoryStraysAFewPercentFromToday) {
  NewElectorate();
  SIM_Party* party = Parties()->GetOpposition();
  for (size_t k = 0; k < 300; ++k) {
    Voter(k)->SetInnateVoteChance(0.75f);
    // The first 120 members wholly disapprove of the player and so are happy in opposition; the
    // other 180 sit at 0.5 and are not.
    Voter(k)->SetApproval(k < 120 ? 0.0f : 0.5f);
    Voter(k)->SetParty(party);
    party->AddVoter(Voter(k));
  }
  party->CalculateActivists();
  ASSERT_EQ(party->GetActivists(), 120);
  // The same seed is set twice: first to note the numbers in advance, then to let BackProject draw
  // the same ones. Eighteen are needed, two for each of the nine past turns.
  GRandom::Init(GRandom::TABLE_SIZE, 5);
  std::vector<float> draws;
  for (int i = 0; i < 18; ++i) draws.push_back(GRandom::RandUnitFloat());
  GRandom::Init(GRandom::TABLE_SIZE, 5);
  Parties()->BackProject();

  // Index 0 is today and holds the true counts; only the older turns are made up.
  EXPECT_EQ(party->GetHistory(0), 300);
  EXPECT_EQ(party->GetHistory(SIM_Party::kHistoryTurns), 120);
  for (int32_t k = 1; k < SIM_Party::kHistoryTurns; ++k) {
    const int32_t members = party->GetHistory(k);
    const int32_t activists = party->GetHistory(SIM_Party::kHistoryTurns + k);
    // With 300 members and 120 activists the bounds come to 270 to 330 and 108 to 132.
    EXPECT_GE(members, static_cast<int32_t>(0.9f * 300)) << k;
    EXPECT_LE(members, static_cast<int32_t>(1.1f * 300)) << k;
    EXPECT_GE(activists, static_cast<int32_t>(0.9f * 120)) << k;
    EXPECT_LE(activists, static_cast<int32_t>(1.1f * 120)) << k;
    // Members then activists, turn by turn, rounded towards zero.
    const float memberDraw = 0.9f + draws[2 * (k - 1)] * (1.1f - 0.9f);
    const float activistDraw = 0.9f + draws[2 * (k - 1) + 1] * (1.1f - 0.9f);
    EXPECT_EQ(members, static_cast<int32_t>(memberDraw * 300.0f)) << k;
    EXPECT_EQ(activists, static_cast<int32_t>(activistDraw * 120.0f)) << k;
  }
}

// The share of voters who say they would vote for the player.
void SetFavour(size_t inFavour) {
  const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
  // The others get exactly 0.5, the edge case: an even voter does not count as in favour.
  for (size_t k = 0; k < voters.size(); ++k) voters[k]->SetApproval(k < inFavour ? 0.75f : 0.5f);
}

TEST_F(ElectorateTest, ThePollsMadeUpPastLiesAroundTheFirstPollAndItsPeakIsTheHighestOfIt) {
  NewElectorate();
  SetFavour(1000);
  GRandom::Init(GRandom::TABLE_SIZE, 9);
  std::vector<float> draws;
  for (int i = 0; i < SIM_PollsManager::kHistorySize; ++i)
    draws.push_back(GRandom::RandUnitFloat());
  GRandom::Init(GRandom::TABLE_SIZE, 9);
  SIM_PollsManager* polls = SIM_GetPollsManager();
  // A stale peak above anything the new history can reach, at most about 0.52, so a peak merely
  // raised and not reset would show.
  polls->SetPeak(0.9f);
  polls->Initialise();

  EXPECT_FLOAT_EQ(polls->GetVoteShare(), 0.5f);
  float highest = 0.0f;
  for (int32_t k = 0; k < SIM_PollsManager::kHistorySize; ++k) {
    const float entry = polls->GetHistory(k);
    // One draw per entry, in index order, moves it up to 0.02 either way: a draw of 0.75 gives
    // 0.51. The comparison is exact, so the arithmetic has to keep this form.
    EXPECT_EQ(entry, 0.5f + (-0.02f + draws[static_cast<size_t>(k)] * (0.02f - -0.02f))) << k;
    EXPECT_LE(std::fabs(entry - 0.5f), 0.02f + 1e-6f) << k;
    highest = std::max(highest, entry);
  }
  EXPECT_EQ(polls->GetPeak(), highest) << "the highest entry, not the share, nor an older peak";
  EXPECT_NE(polls->GetPeak(), 0.5f);
}

TEST_F(ElectorateTest, ThePollsPeakRisesOnlyWithAHigherShareAndItsHistoryKeepsTwentyTurns) {
  NewElectorate();
  SIM_PollsManager* polls = SIM_GetPollsManager();
  polls->SetPeak(0.5f);
  struct Given {
    size_t inFavour;
  };
  struct Expect {
    float share, peak;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                          in favour     share    peak
    {"a share equal to the peak keeps it",    {1000},       {0.5f,   0.5f}},
    {"a higher one raises it",                {1500},       {0.75f,  0.75f}},
    {"a lower one leaves it",                 {500},        {0.25f,  0.75f}},
    {"an even voter is not in favour",        {0},          {0.0f,   0.75f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The rows build on each other, as the peak carries over: once 0.75 is reached, the lower
    // shares after it leave it there.
    SetFavour(c.given.inFavour);
    polls->NextTurn();
    EXPECT_FLOAT_EQ(polls->GetVoteShare(), c.expect.share) << c.what;
    EXPECT_FLOAT_EQ(polls->GetHistory(0), c.expect.share) << c.what;
    EXPECT_FLOAT_EQ(polls->GetPeak(), c.expect.peak) << c.what;
  }
  // Twenty falling turns leave nothing of what came before.
  for (size_t turn = 0; turn < 20; ++turn) {
    // Falls from 2000 voters in favour to 1050, a different share each turn, so an entry in the
    // wrong place would be noticed.
    SetFavour(2000 - 50 * turn);
    polls->NextTurn();
  }
  // Index 0 is the last turn, 1050 / 2000 = 0.525, and index 19 the first, 2000 / 2000 = 1.
  for (int32_t k = 0; k < SIM_PollsManager::kHistorySize; ++k)
    EXPECT_FLOAT_EQ(polls->GetHistory(k), (2000.0f - 50.0f * static_cast<float>(19 - k)) / 2000.0f)
        << k;

  // No voters, nobody in favour.
  Sim()->Release();
  // With no voters the share has to be exactly 0, not the result of dividing by zero. Both
  // NextTurn and Initialise are held to this.
  polls->NextTurn();
  EXPECT_EQ(polls->GetVoteShare(), 0.0f);
  polls->Initialise();
  EXPECT_EQ(polls->GetVoteShare(), 0.0f);
}

}  // namespace
