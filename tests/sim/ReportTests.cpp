// The quarterly report's items: when each area has news and which text it
// takes, with a budget of no spending, a party larger than 32 bits can
// count, and the same text for the same seed.
#include "OrganisationTestSupport.h"

#include <cstdlib>

#include "GTranslation.h"
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Party.h"
#include "SIM_ReportManager.h"

namespace {

using organisationtest::OrganisationTest;
using Item = CReportableItem;

// Each section has one phrase that names it, so a body tells which it took;
// the credit rating section has two, for the seed's choice.
const char kStrings[] =
    "[strings]\n"
    "REPORT_ECONOMY_TITLE = Economy\nREPORT_BUDGET_TITLE = Budget\nREPORT_POLLS_TITLE = Polls\n"
    "REPORT_ELECTION_TITLE = Election\nREPORT_INTEL_TITLE = Intel\nREPORT_CABINET_TITLE = Cabinet\n"
    "REPORT_ELECTION_PARTYS_SIMILAR = similar\nREPORT_ELECTION_PLAYER_BIGGERPARTY = ours\n"
    "REPORT_ELECTION_OPP_BIGGERPARTY = theirs\nCABINET_REPORT_LOYALTY = L<LOYALTY>\n"
    "CABINET_REPORT_EFFECTIVE = E<EFFECTIVE>\nCABINET_REPORT_ANGRY = A\n"
    "CR_BBB = BBB\nCR_B = B\n"
    "[report_global_economy]\n0 = bust\n1 = boom\n"
    "[report_election_time]\n0 = <PARTYNAME> <PARTYSIZE>\n"
    "[minister_loyalty]\n0 = low\n1 = high\n"
    "[minister_effectiveness]\n0 = idle\n1 = busy\n"
    "[REPORT_SUMMARYCREDITRATING]\n0 = rated <RATING>\n1 = graded <RATING>\n"
    "[REPORT_SUMMARY_DEFICIT]\n0 = deficit <DEFICIT>\n"
    "[REPORT_SUMMARY_DEFICIT_SMALL]\n0 = small deficit <DEFICIT>\n"
    "[REPORT_SUMMARY_SURPLUS]\n0 = surplus <SURPLUS>\n"
    "[REPORT_SUMMARY_SURPLUS_SMALL]\n0 = small surplus <SURPLUS>\n"
    "[REPORT_SUMMARY_LOWAPPROVAL]\n0 = low <PERCENT>\n"
    "[REPORT_SUMMARY_AVERAGEAPPROVAL]\n0 = average <PERCENT>\n"
    "[REPORT_SUMMARY_HIGHAPPROVAL]\n0 = high <PERCENT>\n";

class ReportTest : public OrganisationTest {
 protected:
  void SetUp() override {
    OrganisationTest::SetUp();
    ASSERT_TRUE(testsupport::WriteFile(own_ / "data/strings.ini", kStrings));
    ASSERT_TRUE(testsupport::WriteFile(own_ / "data/missions/testland/testland.txt",
                                       "[config]\nname = Testland\ncurrency = $\n"
                                       "population = 2000000\n"));
    UseCountry("GLOBAL_ECONOMY_REPORT_SKIP_RANGE = 0.25\n",
               Protest("Union", "Socialist", "0.5", "0", "0.5") +
                   Extremist("Cell", "Socialist", "0", "1", "0.5", "0.25", "Union"));
    GTranslation::Close();
    mission_.Load(own_ / "data/missions/testland/testland.txt");
    SIM_GetMissions()->SetCurrent(&mission_);
    NewElectorate();
    Groups()->Open();
    // A quiet quarter: a level economy, a balanced budget rated A, middling
    // polls, the first half of a term.
    Sim()->GetGlobal(SIM_Simulation::GLOBAL_ECONOMY)->SetValue(0.0f);
    Finance()->SetCreditRating(2);
    Finance()->SetApplied(0.0f, 100.0f);
    SIM_GetPollsManager()->SetVoteShare(0.5f);
    SIM_GetMissionOptions()->SetTermLength(8);
    SIM_GetElections()->Initialise();
  }
  void TearDown() override {
    SIM_GetReports()->Release();
    SIM_GetMissions()->Clear();
    SIM_GetFinanceManager()->Initialise();
    SIM_GetMissionOptions()->SetTermLength(0);
    SIM_GetElections()->Initialise();
    OrganisationTest::TearDown();
    GTranslation::Close();
  }
  static SIM_FinanceManager* Finance() { return SIM_GetFinanceManager(); }
  // The body of the report's item of that area, or "-" when it has none.
  static std::string Body(Item::ITEM_TYPE type) {
    SIM_GetReports()->GenerateReport();
    for (const auto& item : SIM_GetReports()->GetItems())
      if (item->type == type) return item->text;
    return "-";
  }
  // A party of that many members, taken from the voters.
  static void Members(SIM_Party* party, int32_t count, size_t from) {
    for (SIM_Voter* voter : std::vector<SIM_Voter*>(party->GetMembers())) party->RemoveVoter(voter);
    for (int32_t i = 0; i < count; ++i) party->AddVoter(Voter(from + static_cast<size_t>(i)));
  }

  SIM_Mission mission_;
};

TEST_F(ReportTest, TheSixAreasComeInTheirOrderWithTheirTitles) {
  SIM_GetElections()->SetTurnsUntilElection(2);
  PressureGroup("Cell")->SetThreat(0.5f);
  SIM_GetReports()->GenerateReport();
  std::vector<std::pair<int32_t, std::string>> shown;
  for (const auto& item : SIM_GetReports()->GetItems()) shown.push_back({item->type, item->title});
  EXPECT_EQ(shown, (std::vector<std::pair<int32_t, std::string>>{{Item::TYPE_ECONOMY, "Economy"},
                                                                 {Item::TYPE_BUDGET, "Budget"},
                                                                 {Item::TYPE_POLLS, "Polls"},
                                                                 {Item::TYPE_ELECTION, "Election"},
                                                                 {Item::TYPE_SECURITY, "Intel"},
                                                                 {Item::TYPE_CABINET, "Cabinet"}}));
  EXPECT_EQ(Body(Item::TYPE_CABINET), "LlowEidle") << "no minister: no anger";
  SIM_GetReports()->Initialise();
  EXPECT_TRUE(SIM_GetReports()->GetItems().empty());
}

TEST_F(ReportTest, TheWorldEconomyIsNewsAtLevelAndBeyondTheSkipRange) {
  // clang-format off
  const struct { float economy; const char* body; } kCases[] = {
    // economy   body
    {0.0f,       "boom"},   // level is news: (0 + 1) / 2 picks the second
    {0.125f,     "-"},
    {-0.125f,    "-"},
    {0.25f,      "boom"},
    {-0.5f,      "bust"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.economy);
    Sim()->GetGlobal(SIM_Simulation::GLOBAL_ECONOMY)->SetValue(c.economy);
    EXPECT_EQ(Body(Item::TYPE_ECONOMY), c.body);
  }
}

// With nothing spent there is no share to take: the texts of a small
// balance, never a NaN's choice. The balance told is the one the quarter
// carried into the debt, never the next quarter's, already worked out.
TEST_F(ReportTest, TheBudgetTellsTheRatingWhenPoorElseTheBalanceSmallOrNot) {
  // clang-format off
  const struct { const char* what; int32_t rating; float balance, spent; const char* body; } kCases[] = {
    //                                              rating balance  spent    body
    {"a balance of exactly 0 is a surplus",         {2},   0.0f,    100.0f,  "small surplus $0.00 Mn"},
    {"a deficit under A is told",                   {2},   -10.0f,  100.0f,  "deficit $10.00 Mn"},
    {"a deficit below a twentieth is small",        {2},   -4.0f,   100.0f,  "small deficit $4.00 Mn"},
    {"a surplus of a twentieth is not small",       {1},   5.0f,    100.0f,  "surplus $5.00 Mn"},
    {"under BBB only the rating is news",           {3},   50.0f,   100.0f,  "* BBB"},
    {"nothing spent: a small deficit",              {2},   -10.0f,  0.0f,    "small deficit $10.00 Mn"},
    {"nothing spent: a small surplus",              {2},   10.0f,   0.0f,    "small surplus $10.00 Mn"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Finance()->SetCreditRating(c.rating);
    Finance()->SetApplied(c.balance, c.spent);
    // The next quarter's budget, quite another.
    Finance()->SetBalance(c.balance + 500.0f);
    Finance()->SetExpenditure(c.spent + 1000.0f);
    // "* " stands for either variant.
    const std::string body = Body(Item::TYPE_BUDGET);
    if (c.body[0] == '*') {
      EXPECT_TRUE(body == std::string("rated") + (c.body + 1) ||
                  body == std::string("graded") + (c.body + 1))
          << body;
    } else {
      EXPECT_EQ(body, c.body);
    }
  }
}

TEST_F(ReportTest, ThePollsAreLowBelowFortyFiveHighAboveSeventyAndAverageAtBoth) {
  // clang-format off
  const struct { float share; const char* body; } kCases[] = {
    {0.44f,  "low 44%"},
    {0.45f,  "average 45%"},
    {0.7f,   "average 70%"},
    {0.71f,  "high 71%"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.share);
    SIM_GetPollsManager()->SetVoteShare(c.share);
    EXPECT_EQ(Body(Item::TYPE_POLLS), c.body);
  }
}

// The party's members stand for the mission's people each; the count is
// taken in 64 bits and printed with its separators.
TEST_F(ReportTest, TheElectionIsNewsInTheSecondHalfOfATermWithThePartiesCompared) {
  struct Given {
    int32_t until, player, opposition;
  };
  // clang-format off
  const struct { const char* what; Given given; const char* body; } kCases[] = {
    //                                             until player opp     body
    {"the first half of the term: no news",       {5,    1000,  990},  "-"},
    {"the election turn itself: no news",         {0,    1000,  990},  "-"},
    {"1000 and 990 members are alike",            {4,    1000,  990},  "Unity 2,000,000,000 similar"},
    {"1000 and 989 are not",                      {4,    1000,  989},  "Unity 2,000,000,000 ours"},
    {"989 and 1000: theirs is bigger",            {2,    989,   1000}, "Unity 1,978,000,000 theirs"},
    {"1070 members count past 32 bits",           {2,    1070,  900},  "Unity 2,140,000,000 ours"},
  };
  // clang-format on
  SIM_Party* player = Parties()->GetPlayerParty();
  SIM_Party* opposition = Parties()->GetOpposition();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(opposition, nullptr);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetElections()->SetTurnsUntilElection(c.given.until);
    Members(player, c.given.player, 0);
    Members(opposition, c.given.opposition, 2000 - static_cast<size_t>(c.given.opposition));
    EXPECT_EQ(Body(Item::TYPE_ELECTION), c.body);
  }
  // People per voter beyond what 32 bits hold.
  ASSERT_TRUE(testsupport::WriteFile(own_ / "data/missions/testland/testland.txt",
                                     "[config]\nname = Testland\npopulation = 90000000\n"));
  mission_.Load(own_ / "data/missions/testland/testland.txt");
  SIM_GetElections()->SetTurnsUntilElection(2);
  Members(player, 1000, 0);
  EXPECT_EQ(Body(Item::TYPE_ELECTION).substr(0, 20), "Unity 90,000,000,000");
}

TEST_F(ReportTest, SecurityTellsOfTheMostThreateningExtremistsElseProtestersAboveOneTwentieth) {
  struct Given {
    float union_, cell;
  };
  // clang-format off
  const struct { const char* what; Given given; const char* body; } kCases[] = {
    //                                                         union  cell      body
    {"no group above a twentieth: no news",                  {0.05f, 0.05f},   "-"},
    {"the extremists first, by their threat",                {0.5f,  0.1f},    "Cell low"},
    {"... their middling text from 0.2",                     {0.5f,  0.2f},    "Cell middling"},
    {"... their high text from 0.4",                         {0.0f,  0.4f},    "Cell high"},
    {"extremists of a twentieth or less: the protesters",    {0.3f,  0.05f},   "Union middling"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PressureGroup("Union")->SetThreat(c.given.union_);
    PressureGroup("Cell")->SetThreat(c.given.cell);
    EXPECT_EQ(Body(Item::TYPE_SECURITY), c.body);
  }
}

// The variants are drawn with the C library: one seed, one text.
TEST_F(ReportTest, OneSeedGivesOneText) {
  Finance()->SetCreditRating(5);
  std::set<std::string> seen;
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    srand(seed);
    const std::string first = Body(Item::TYPE_BUDGET);
    srand(seed);
    EXPECT_EQ(Body(Item::TYPE_BUDGET), first) << seed;
    seen.insert(first);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"rated B", "graded B"}));
}

TEST(ReportNeuronType, StatisticsAndVoterGroupsAreNamedOthersAreNot) {
  SIM_Neuron neuron;
  // clang-format off
  const struct { int32_t type; const char* name; } kCases[] = {
    {SIM_Neuron::NEURON_SIMVALUE,   "SIMVALUE"},
    {SIM_Neuron::NEURON_VOTERTYPE,  "VOTERTYPE"},
    {SIM_Neuron::NEURON_POLICY,     ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    neuron.SetType(c.type);
    EXPECT_EQ(SIM_ReportManager::GetNeuronType(&neuron), c.name) << c.type;
  }
  EXPECT_EQ(SIM_ReportManager::GetNeuronType(nullptr), "");
}

}  // namespace
