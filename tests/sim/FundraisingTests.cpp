// Fundraising: the members' dues, the donors' gifts and the opposition's,
// the donors' comings and goings, and the funds' pull on approval.
#include "CampaignTestSupport.h"

#include "GRandom.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Voter.h"

namespace {

using campaigntest::CampaignTest;

// Tuning where a donor's mood sits on the quitting line when the groups are
// indifferent, and every chance is a coin.
const char kDonorTuning[] =
    "DONOR_QUIT_LIMIT = 0.5\n"
    "DONOR_QUIT_CHANCE = 0.5\n"
    "DONOR_NEW_CHANCE = 0.5\n"
    "DONOR_MIN_VACANCY = 2\n"
    "ELECT_DONOR_SYMPATHY_INPUT = 0.5\n";

class FundraisingTest : public CampaignTest {
 protected:
  static SIM_Fundraising* Funds() { return SIM_GetFundraising(); }

  // A donor of these groups, generous by half, and the slot it sits in.
  static SIM_Donor* Seat(int32_t slot, SIM_VoterType* group) {
    auto donor = std::make_unique<SIM_Donor>();
    donor->SetSympathyGroups(group, group);
    donor->SetGenerosity(0.5f);
    donor->SetPortrait("don_m_" + std::to_string(slot) + ".png");
    SIM_Donor* seated = donor.get();
    Funds()->SetDonor(slot, std::move(donor));
    return seated;
  }
  // The first place in the simulation's table where the draws, from there
  // on, fall on these sides of the chance (true: below it).
  static int32_t PositionWhere(const std::vector<bool>& below, float chance) {
    const std::vector<float> table = simtest::SimulationTable(2000);
    for (size_t i = 0; i + below.size() < table.size(); ++i) {
      bool fits = true;
      for (size_t k = 0; k < below.size() && fits; ++k) fits = (table[i + k] < chance) == below[k];
      if (fits) return static_cast<int32_t>(i);
    }
    ADD_FAILURE() << "no such run of draws";
    return 0;
  }
};

TEST_F(FundraisingTest, MembersGiveMoreAsTheElectionNears) {
  ASSERT_TRUE(NewGame());
  const SIM_Party* party = SIM_GetPartyManager()->GetPlayerParty();
  ASSERT_NE(party, nullptr);
  ASSERT_FALSE(party->GetMembers().empty());
  // Summed in the electorate's order, as a game read back lists them.
  float incomes = 0.0f;
  for (const SIM_Voter* voter : SIM_GetVoterManager()->GetVoters())
    if (voter->GetParty() == party) incomes += voter->GetIncome();
  // clang-format off
  const struct { const char* what; int32_t countdown; float rate; } kCases[] = {
    //                                       countdown      rate
    {"just after an election: the minimum",  kTermLength,   0.002f},
    {"the election due: the maximum",        0,             0.01f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Elections()->SetTurnsUntilElection(c.countdown);
    EXPECT_EQ(Funds()->RaiseFromMembers(party), c.rate * incomes);
  }
}

TEST_F(FundraisingTest, DonorsGiveByTheirGenerosityAndTheOppositionThreeBaseDonations) {
  ASSERT_TRUE(NewGame());
  Funds()->Clear();
  Seat(1, Group("Young"));
  Seat(3, Group("Young"));
  Funds()->RaiseFromDonors();
  // Two donors of half generosity give a base donation between them.
  EXPECT_FLOAT_EQ(Funds()->GetPlayerFunds(), 0.4f);
  EXPECT_FLOAT_EQ(Funds()->GetPlayerDonations(), 0.4f);
  EXPECT_FLOAT_EQ(Funds()->GetOpponentFunds(), 1.2f);
  EXPECT_FLOAT_EQ(Funds()->GetOpponentDonations(), 1.2f);
  EXPECT_EQ(Funds()->CountSympatheticMinisters(Group("Young")), 2);
  EXPECT_EQ(Funds()->CountSympatheticMinisters(Group("Retired")), 0);
}

// Never a ratio to nothing: one side alone with money is the full pull.
TEST_F(FundraisingTest, TheRelativeSpendIsTheRatioOfTheFundsWithinItsBounds) {
  // clang-format off
  const struct { const char* what; float player, opponent; float r; } kCases[] = {
    //                                        player  opponent   r
    {"half as much again",                    150.0f, 100.0f,    0.5f},
    {"a third less",                          100.0f, 150.0f,   -0.5f},
    {"three times as much: held at 1",        300.0f, 100.0f,    1.0f},
    {"no funds on either side",                 0.0f,   0.0f,    0.0f},
    {"the player alone has funds",            100.0f,   0.0f,    1.0f},
    {"the opposition alone has funds",          0.0f, 100.0f,   -1.0f},
    {"equal funds",                            80.0f,  80.0f,    0.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Funds()->SetPlayerFunds(c.player);
    Funds()->SetOpponentFunds(c.opponent);
    Funds()->CalculateRelativeSpend();
    EXPECT_FLOAT_EQ(Funds()->GetRelativeSpendEffect(), c.r * 0.06f);
  }
}

TEST_F(FundraisingTest, AnElectionWonClearsTheFundsAndAGameLetGoClearsTheirPull) {
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(game_.NextTurn());
  Funds()->SetPlayerFunds(300.0f);
  Funds()->SetOpponentFunds(100.0f);
  Funds()->CalculateRelativeSpend();
  const float history = Funds()->GetPlayerHistory(0);
  const SIM_Donor* donor = Funds()->GetDonor(0);
  Funds()->ClearFunds();
  EXPECT_EQ(Funds()->GetPlayerFunds(), 0.0f);
  EXPECT_EQ(Funds()->GetOpponentFunds(), 0.0f);
  EXPECT_EQ(Funds()->GetPlayerDonations(), 0.0f);
  EXPECT_EQ(Funds()->GetOpponentDonations(), 0.0f);
  EXPECT_EQ(Funds()->GetPlayerHistory(0), history);
  EXPECT_EQ(Funds()->GetDonor(0), donor);
  EXPECT_FLOAT_EQ(Funds()->GetRelativeSpendEffect(), 0.06f);

  // The next step counts only what it raised.
  Funds()->NextTurn();
  EXPECT_EQ(Funds()->GetPlayerHistory(0), Funds()->GetPlayerFunds());
  EXPECT_EQ(Funds()->GetPlayerHistory(1), history);
  EXPECT_FLOAT_EQ(Funds()->GetOpponentDonations(), 1.2f);

  // A game let go takes its funds' pull with it: the next game's pre-run
  // starts from none.
  Funds()->SetPlayerFunds(300.0f);
  Funds()->CalculateRelativeSpend();
  SIM_GetSimulation()->Release();
  EXPECT_EQ(Funds()->GetRelativeSpendEffect(), 0.0f);
}

// Every new game, campaign or not: sixteen people met (N + 3 draws for
// their sympathies, one for their gender each), four kept.
TEST_F(FundraisingTest, ANewGameMeetsSixteenPeopleForTheFourDonorSlots) {
  CampaignOff();
  ASSERT_TRUE(NewGame());
  int32_t ordinary = 0;
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  for (int32_t i = 0; i < voters->GetVoterTypeCount(); ++i)
    ordinary += !voters->GetVoterType(i)->IsDerived();
  game_.Screens().donorPortraitRequests = 0;
  const int32_t before = GRandom::GetSimulationPosition();
  Funds()->Initialise();
  EXPECT_EQ(GRandom::GetSimulationPosition() - before, 16 * (ordinary + 4));
  EXPECT_EQ(game_.Screens().donorPortraitRequests, 16);
  for (int32_t slot = 0; slot < SIM_Fundraising::kDonorSlots; ++slot) {
    SCOPED_TRACE(slot);
    const SIM_Donor* donor = Funds()->GetDonor(slot);
    ASSERT_NE(donor, nullptr);
    EXPECT_GE(donor->GetGenerosity(), 0.5f);
    EXPECT_LE(donor->GetGenerosity(), 1.0f);
    EXPECT_FALSE(donor->GetName().empty());
    EXPECT_EQ(donor->GetPortrait(), "");
    EXPECT_NE(donor->GetSympathyGroup1(), nullptr);
    EXPECT_EQ(Funds()->GetVacancyTimer(slot), 0);
  }
  EXPECT_EQ(Funds()->GetPlayerFunds(), 0.0f);
}

TEST_F(FundraisingTest, UnhappyDonorsAreRolledInSlotOrderAndOneLeavesATurnAtMost) {
  UseTuning(kDonorTuning);
  ASSERT_TRUE(NewGame());
  SIM_VoterType* content = Group("Young");
  SIM_VoterType* unhappy = Group("Retired");
  struct Given {
    bool unhappy[4];
    std::vector<bool> draws;  // below the chance
  };
  struct Expect {
    bool stays[4];
    int32_t drawn;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                   unhappy slots                    draws           stays                             drawn
    {"at the limit exactly nobody is rolled",           {{false, false, false, false},  {true}},         {{true,  true,  true,  true},    0}},
    {"the first roll fails, the second is still made",  {{true,  true,  true,  false},  {false, true}},  {{true,  false, true,  true},    2}},
    {"once one has left nobody else is rolled",         {{true,  true,  false, false},  {true}},         {{false, true,  true,  true},    1}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_Donor* donors[4];
    for (int32_t slot = 0; slot < 4; ++slot)
      donors[slot] = Seat(slot, c.given.unhappy[slot] ? unhappy : content);
    // Indifferent groups put a donor on the limit; a group at -0.5 below.
    Settle(content, 0.0f);
    Settle(unhappy, -0.5f);
    const int32_t start = PositionWhere(c.given.draws, 0.5f);
    GRandom::SetSimulationPosition(start);
    Funds()->UpdateDonors();
    EXPECT_EQ(GRandom::GetSimulationPosition() - start, c.expect.drawn);
    for (int32_t slot = 0; slot < 4; ++slot) {
      SCOPED_TRACE(slot);
      EXPECT_EQ(Funds()->GetDonor(slot) == donors[slot], c.expect.stays[slot]);
      if (!c.expect.stays[slot]) {
        EXPECT_EQ(Funds()->GetDonor(slot), nullptr);
        EXPECT_EQ(Funds()->GetVacancyTimer(slot), 0);
      }
    }
    EXPECT_FLOAT_EQ(donors[3]->GetHappiness(), c.given.unhappy[3] ? 0.25f : 0.5f);
  }
}

TEST_F(FundraisingTest, AnEmptySlotFillsOnlyOnceItHasStoodEmptyLongerThanTheMinimum) {
  UseTuning(kDonorTuning);
  ASSERT_TRUE(NewGame());
  for (int32_t slot = 1; slot < 4; ++slot) Seat(slot, Group("Young"));
  Settle(Group("Young"), 0.5f);
  Funds()->SetDonor(0, nullptr);
  Funds()->SetVacancyTimer(0, 1);
  // The timer reaches the minimum: no roll at all.
  int32_t start = GRandom::GetSimulationPosition();
  Funds()->UpdateDonors();
  EXPECT_EQ(Funds()->GetVacancyTimer(0), 2);
  EXPECT_EQ(Funds()->GetDonor(0), nullptr);
  EXPECT_EQ(GRandom::GetSimulationPosition(), start);
  // One more turn: a roll that brings a new donor; the timer runs on.
  GRandom::SetSimulationPosition(PositionWhere({true}, 0.5f));
  Funds()->UpdateDonors();
  EXPECT_EQ(Funds()->GetVacancyTimer(0), 3);
  EXPECT_NE(Funds()->GetDonor(0), nullptr);
}

}  // namespace
