// The term's countdown and the count of an election, voter by voter, on the
// small electorate of the fixtures with the voters' minds made up by the
// test: a party's members all vote for it, and a voter without a party who
// neither cares nor has the habit stays at home.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ElectorateTestSupport.h"
#include "RecordingPresenter.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"

namespace {

// Drives the count of an election and the countdown that leads to it, through two shared managers
// reached by short accessors. A counting test makes an electorate, gives the voters their parties,
// resets the results and then moves the count on by a share of the voters, reading back tallies,
// state and the voters' static counting flag. The term tests set the length in the mission options
// before initialising the election manager, which takes it from there, and then step through
// turns. The results' state outlasts a test, so the teardown sets it to idle before the base
// fixture cleans up.
SIM_ElectionManager* Elections() { return SIM_GetElections(); }
SIM_ElectionResults* Results() { return SIM_GetElectionResults(); }

class ElectionTest : public electoratetest::ElectorateTest {
 protected:
  void TearDown() override {
    Results()->SetState(SIM_ElectionResults::STATE_IDLE);
    ElectorateTest::TearDown();
  }

  // The first voters vote for the player, the next for the opposition, the
  // rest stay at home at an even opinion (which leans to the player).
  void MakeUpMinds(int32_t forPlayer, int32_t forOpposition) {
    const std::vector<SIM_Voter*>& voters = Voters()->GetVoters();
    // The expected tallies in the tables rest on this exact size. A failure here leaves only the
    // helper, and the test goes on to its own checks.
    ASSERT_EQ(voters.size(), 2000u);
    for (size_t i = 0; i < voters.size(); ++i) {
      SIM_Voter* voter = voters[i];
      const int32_t n = static_cast<int32_t>(i);
      // With no habit of voting, a voter without a party stays at home. Party members vote all the
      // same.
      voter->SetInnateVoteChance(0.0f);
      if (n < forPlayer) {
        voter->SetParty(Parties()->GetPlayerParty());
      } else if (n < forPlayer + forOpposition) {
        voter->SetParty(Parties()->GetOpposition());
      } else {
        // The party is cleared explicitly because the same voters are used again for each case of
        // a table. At 600 and 1000 votes, 400 of the 2000 end up here, and an opinion of exactly
        // 0.5 puts them all on the player's side.
        voter->SetParty(nullptr);
        voter->SetApproval(0.5f);
      }
    }
  }
  // Counted so far.
  static int32_t Counted() {
    // A counted voter falls into exactly one of these three, so the sum is how far the count has
    // come. The abstainers' leanings are left out because they only split the abstentions again.
    return Results()->GetPlayerVotes() + Results()->GetOppositionVotes() +
           Results()->GetAbstentions();
  }
};

TEST_F(ElectionTest, TurnoutsAreTheVotesAmongTheVotersWhoLeanedToTheSide) {
  struct Given {
    int32_t forPlayer, forOpposition;
  };
  struct Expect {
    int32_t abstentions, leanPlayer, leanOpposition;
    float playerTurnout, oppositionTurnout;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                  player opp     abst  leanP leanO  turnoutP turnoutO
    {"600 votes and 400 at home give 0.6",             {600,  1000},  {400,  400,  0,    0.6f,    1.0f}},
    {"nobody votes: no turnout, and none of nobody",   {0,    0},     {2000, 2000, 0,    0.0f,     0.0f}},
    {"every voter turns out for the player",           {2000, 0},     {0,    0,    0,    1.0f,    0.0f}},
  };
  // clang-format on
  NewElectorate();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeUpMinds(c.given.forPlayer, c.given.forOpposition);
    // The count moves only forward, so without a reset the second case would find it already at
    // its end and count nobody.
    Results()->Reset();
    Results()->CountToProgress(1.0f);
    EXPECT_EQ(Results()->GetPlayerVotes(), c.given.forPlayer);
    EXPECT_EQ(Results()->GetOppositionVotes(), c.given.forOpposition);
    EXPECT_EQ(Results()->GetAbstentions(), c.expect.abstentions);
    EXPECT_EQ(Results()->GetAbstainersForPlayer(), c.expect.leanPlayer);
    EXPECT_EQ(Results()->GetAbstainersForOpposition(), c.expect.leanOpposition);
    // Votes divided by votes plus the abstainers leaning to that side: 600 / (600 + 400) = 0.6 for
    // the player, 1000 / (1000 + 0) = 1 for the opposition.
    EXPECT_FLOAT_EQ(Results()->GetPlayerTurnout(), c.expect.playerTurnout);
    // When a side has neither votes nor leaning abstainers the turnout is 0, not a division of
    // zero by zero.
    EXPECT_FLOAT_EQ(Results()->GetOppositionTurnout(), c.expect.oppositionTurnout);
  }
}

TEST_F(ElectionTest, TheCountMovesOnlyForwardAndEndsWithTheLastVoter) {
  // Comparisons with this value are false, so it shows that such a share neither moves the count
  // nor ends it.
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Expect {
    int32_t counted;
    SIM_ElectionResults::STATE state;
    bool counting;
  };
  // clang-format off
  const struct { const char* what; float progress; Expect expect; } kCases[] = {
    //                                                  progress   counted  state                                  flag
    {"a quarter of the voters",                         0.25f,    {500,    SIM_ElectionResults::STATE_COUNTING, true}},
    {"a share that is no number counts nothing",        kNaN,     {500,    SIM_ElectionResults::STATE_COUNTING, true}},
    {"half, then",                                      0.5f,     {1000,   SIM_ElectionResults::STATE_COUNTING, true}},
    {"a smaller share than reached counts nothing",     0.25f,    {1000,   SIM_ElectionResults::STATE_COUNTING, true}},
    {"a share is cut to whole voters",                  0.50049f, {1000,   SIM_ElectionResults::STATE_COUNTING, true}},
    {"the whole count ends it",                         1.0f,     {2000,   SIM_ElectionResults::STATE_COUNTED,  false}},
    {"more than the whole counts nobody twice",         1.5f,     {2000,   SIM_ElectionResults::STATE_COUNTED,  false}},
  };
  // clang-format on
  NewElectorate();
  // Everyone has a party, so nobody abstains and each counted voter is a vote for one side.
  MakeUpMinds(1200, 800);
  // Reset opens the count before any voter has been counted. It is done once for the whole table,
  // so the rows continue one count and their order matters.
  Results()->Reset();
  EXPECT_EQ(Results()->GetState(), SIM_ElectionResults::STATE_COUNTING);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The share is turned into whole voters by cutting: 0.50049 * 2000 = 1000.98 gives 1000, which
    // is already reached, so nothing is added.
    Results()->CountToProgress(c.progress);
    EXPECT_EQ(Counted(), c.expect.counted);
    EXPECT_EQ(Results()->GetState(), c.expect.state);
    // The flag drops together with the change to the counted state, once the last voter is in.
    EXPECT_EQ(SIM_Voter::BCountingVotes, c.expect.counting);
  }
  // The voters in list order: the first 1200 are the player's.
  EXPECT_EQ(Results()->GetPlayerVotes(), 1200);
  EXPECT_EQ(Results()->GetResult(), SIM_ElectionResults::RESULT_WON);
}

// Without voters there is no last voter to wait for: the screen would count
// for ever.
TEST_F(ElectionTest, ACountOfNobodyEndsAtOnceAsADefeat) {
  // The fixture starts without voters until NewElectorate is called, and this test leaves it out
  // on purpose.
  ASSERT_TRUE(Voters()->GetVoters().empty());
  Elections()->SetCurrentTerm(0);
  Results()->Reset();
  // Even a share of zero ends this count, since nobody is left to be counted.
  Results()->CountToProgress(0.0f);
  EXPECT_EQ(Results()->GetState(), SIM_ElectionResults::STATE_COUNTED);
  EXPECT_EQ(Results()->GetResult(), SIM_ElectionResults::RESULT_LOST);
  EXPECT_FALSE(SIM_Voter::BCountingVotes);
  // A defeat must not move the player on to another term, so the 0 set above has to remain.
  EXPECT_EQ(Elections()->GetCurrentTerm(), 0);
  EXPECT_FLOAT_EQ(Results()->GetPlayerTurnout(), 0.0f);
  EXPECT_FLOAT_EQ(Results()->GetOppositionTurnout(), 0.0f);
}

TEST_F(ElectionTest, TheTermCountsDownFromTheMissionsTermLength) {
  struct Given {
    int32_t termLength, turnsPlayed;
  };
  struct Expect {
    int32_t countdown, sinceElection;
    float progress;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                          term played   countdown since progress
    {"a new term",                             {8,   0},     {8,        0,    0.0f}},
    {"two turns in",                           {8,   2},     {6,        2,    0.25f}},
    {"the election turn starts at one to go",  {8,   7},     {1,        7,    0.875f}},
    {"after the election turn's step",         {8,   8},     {0,        8,    1.0f}},
    {"a term of no turns has no progress",     {0,   1},     {-1,       1,    0.0f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Length and limit have to be in the mission options before Initialise, which reads them from
    // there.
    SIM_GetMissionOptions()->SetTermLength(c.given.termLength);
    SIM_GetMissionOptions()->SetTermLimit(3);
    // A leftover term number, so that the 0 expected below shows Initialise starting over.
    Elections()->SetCurrentTerm(2);
    Elections()->Initialise();
    EXPECT_EQ(Elections()->GetTermLength(), c.given.termLength);
    EXPECT_EQ(Elections()->GetTermLimit(), 3);
    EXPECT_EQ(Elections()->GetCurrentTerm(), 0);
    for (int32_t turn = 0; turn < c.given.turnsPlayed; ++turn) Elections()->NextTurn();
    // The countdown isn't held at zero: with a length of 0, one turn takes it to -1, and the turns
    // since the election are 0 - (-1) = 1.
    EXPECT_EQ(Elections()->GetTurnsUntilElection(), c.expect.countdown);
    EXPECT_EQ(Elections()->GetTurnsSinceElection(), c.expect.sinceElection);
    // Progress is the turns since the election over the length, 2 / 8 = 0.25 and 7 / 8 = 0.875. A
    // length of 0 gives 0, with no division.
    EXPECT_FLOAT_EQ(Elections()->GetProgress(), c.expect.progress);
  }
}

TEST_F(ElectionTest, AnElectionOpensTheCountUnderTheRendererLockAndRestartsTheTerm) {
  simtest::RecordingPresenter screens;
  SIM_GetMissionOptions()->SetTermLength(8);
  Elections()->Initialise();
  // Eight turns on a length of eight bring the countdown to 0, where the election is due.
  for (int32_t turn = 0; turn < 8; ++turn) Elections()->NextTurn();
  // The state an earlier election would have left, so that the idle state below is seen to be set
  // by ProcessElection.
  Results()->SetState(SIM_ElectionResults::STATE_COUNTED);

  Elections()->ProcessElection();
  // The whole list is compared, so the screen must open between lock and unlock and no other call
  // may be recorded.
  EXPECT_EQ(screens.Calls(), (std::vector<std::string>{"LockRenderer()", "OpenElectionResults()",
                                                       "UnlockRenderer()"}));
  EXPECT_EQ(Results()->GetState(), SIM_ElectionResults::STATE_IDLE);
  EXPECT_EQ(Elections()->GetTurnsUntilElection(), 8) << "whatever the outcome";
  // Opening the count decides nothing yet. The term number rises only with the win below.
  EXPECT_EQ(Elections()->GetCurrentTerm(), 0);

  // Moved away from 8 first, otherwise the check after the win would pass on the value
  // ProcessElection had left.
  Elections()->SetTurnsUntilElection(3);
  Elections()->OnElectionWin();
  EXPECT_EQ(Elections()->GetTurnsUntilElection(), 8);
  EXPECT_EQ(Elections()->GetCurrentTerm(), 1);
}

}  // namespace
