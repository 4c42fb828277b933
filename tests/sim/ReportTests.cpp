// The quarterly report's items: when each area has news and which text it
// takes, with a budget of no spending, a party larger than 32 bits can
// count, and the same text for the same seed; and on the shipped countries,
// that what the report and the dilemmas say is what the game did.
#include "OrganisationTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "ContentGame.h"
#include "GRandom.h"
#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "IniLoader.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_ReportManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"
#include "TestPaths.h"
#include "Utils.h"

namespace {

using organisationtest::OrganisationTest;
using Item = CReportableItem;

// Each section has one phrase that names it, so a body tells which it took;
// the credit rating section has two, for the seed's choice.
const char kStrings[] =
    "[strings]\n"
    "REPORT_ECONOMY_TITLE = Economy\nREPORT_BUDGET_TITLE = Budget\nREPORT_POLLS_TITLE = Polls\n"
    "REPORT_ELECTION_TITLE = Election\nREPORT_INTEL_TITLE = Intel\nREPORT_CABINET_TITLE = Cabinet\n"
    "REPORT_ELECTION_PARTYS_SIMILAR = similar <RIVALSIZE>\n"
    "REPORT_ELECTION_PLAYER_BIGGERPARTY = ours <RIVALSIZE>\n"
    "REPORT_ELECTION_OPP_BIGGERPARTY = theirs <RIVALSIZE>\nCABINET_REPORT_LOYALTY = L<LOYALTY>\n"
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
// taken in 64 bits and printed with its separators, the rival's too. Two
// parties have as many members only where the two figures read the same.
TEST_F(ReportTest, TheElectionIsNewsInTheSecondHalfOfATermWithThePartiesCompared) {
  struct Given {
    int32_t until, player, opposition;
  };
  // clang-format off
  const struct { const char* what; Given given; const char* body; } kCases[] = {
    //                                             until player opp     body
    {"the first half of the term: no news",       {5,    1000,  990},  "-"},
    {"the election turn itself: no news",         {0,    1000,  990},  "-"},
    {"as many, to the member",                    {4,    1000,  1000}, "Unity 2,000,000,000 similar 2,000,000,000"},
    {"a tenth fewer is fewer",                    {4,    1000,  900},  "Unity 2,000,000,000 ours 1,800,000,000"},
    {"one fewer is fewer",                        {4,    1000,  999},  "Unity 2,000,000,000 ours 1,998,000,000"},
    {"899 and 1000: theirs is bigger",            {2,    899,   1000}, "Unity 1,798,000,000 theirs 2,000,000,000"},
    {"no members either side: as many",           {2,    0,     0},    "Unity 0 similar 0"},
    {"1070 members count past 32 bits",           {2,    1070,  900},  "Unity 2,140,000,000 ours 1,800,000,000"},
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
  // Under one person a voter, two counts may print the same: the line goes
  // by the figures it prints.
  ASSERT_TRUE(testsupport::WriteFile(own_ / "data/missions/testland/testland.txt",
                                     "[config]\nname = Testland\npopulation = 0.3\n"));
  mission_.Load(own_ / "data/missions/testland/testland.txt");
  Members(player, 1, 0);
  Members(opposition, 3, 2000 - 3);
  EXPECT_EQ(Body(Item::TYPE_ELECTION), "Unity 0 similar 0");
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

// The variants are drawn from the wordings' own generator, seeded with the
// game: one seed, one text; and reading the report, however often, moves
// nothing of what the game draws next.
TEST_F(ReportTest, OneSeedGivesOneTextAndTheGameDrawsOnAsBefore) {
  Finance()->SetCreditRating(5);
  std::set<std::string> seen;
  for (int32_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    GRandom::Init(GRandom::TABLE_SIZE, seed);
    GRandom::SimulationState before;
    ASSERT_TRUE(GRandom::GetSimulationState(&before));
    const std::string first = Body(Item::TYPE_BUDGET);
    GRandom::SimulationState after;
    ASSERT_TRUE(GRandom::GetSimulationState(&after));
    EXPECT_EQ(after.position, before.position);
    EXPECT_TRUE(std::equal(std::begin(after.generator), std::end(after.generator),
                           std::begin(before.generator)));
    GRandom::Init(GRandom::TABLE_SIZE, seed);
    EXPECT_EQ(Body(Item::TYPE_BUDGET), first);
    seen.insert(first);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"rated B", "graded B"}));
}

// --- On the shipped countries -----------------------------------------------------

// What a player reads against what the game did, on the shipped content.
class ShippedReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SIM_GetSimulation()->Release();
    ResetCaches();
    SIM_GetMissions()->Clear();
    SIM_GetMissions()->LoadMissions();
  }
  void TearDown() override {
    contentgame::EndGame();
    SIM_GetReports()->Release();
    SIM_GetMissions()->Clear();
    ResetCaches();
  }
  static void ResetCaches() {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetSimConfig()->Reset();
    GTranslation::Close();
  }

  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
  simtest::Reports reports_;
  contentgame::ScopedHeadlessSettings settings_;
};

// The election item of a term of `term` turns with `until` to go, the
// parties holding the members given (-1 keeps a party's own); the parties,
// the term and the countdown as they were afterwards.
std::string ElectionBody(int32_t player, int32_t opposition, int32_t term, int32_t until) {
  SIM_PartyManager* parties = SIM_GetPartyManager();
  SIM_Party* sides[] = {parties->GetPlayerParty(), parties->GetOpposition()};
  const int32_t counts[] = {player, opposition};
  std::vector<SIM_Voter*> kept[2];
  size_t next = 0;
  for (int side = 0; side < 2; ++side) {
    kept[side] = sides[side]->GetMembers();
    if (counts[side] < 0) continue;
    for (SIM_Voter* voter : kept[side]) sides[side]->RemoveVoter(voter);
    // Any voters stand in: only the count is read.
    const auto& voters = SIM_GetVoterManager()->GetVoters();
    for (int32_t k = 0; k < counts[side] && next < voters.size(); ++k)
      sides[side]->AddVoter(voters[next++]);
  }
  SIM_MissionOptions* options = SIM_GetMissionOptions();
  const int32_t ownTerm = options->GetTermLength();
  options->SetTermLength(term);
  SIM_GetElections()->Initialise();
  SIM_GetElections()->SetTurnsUntilElection(until);
  SIM_GetReports()->GenerateReport();
  std::string body = "-";
  for (const auto& item : SIM_GetReports()->GetItems())
    if (item->type == Item::TYPE_ELECTION) body = item->text;
  options->SetTermLength(ownTerm);
  SIM_GetElections()->Initialise();
  for (int side = 0; side < 2; ++side) {
    for (SIM_Voter* voter : std::vector<SIM_Voter*>(sides[side]->GetMembers()))
      sides[side]->RemoveVoter(voter);
    for (SIM_Voter* voter : kept[side]) sides[side]->AddVoter(voter);
  }
  return body;
}

// Each quarter, both parties' newest chart points are the members and
// activists the party screen shows; true when some quarter moved a party's
// membership, so the chart had something to fall behind.
bool ExpectChartsEndOnTheirFigures(int turns) {
  bool moved = false;
  for (int turn = 1; turn <= turns; ++turn) {
    contentgame::NextTurn();
    for (const auto& party : SIM_GetPartyManager()->GetParties()) {
      SCOPED_TRACE(party->GetName() + " at turn " + std::to_string(turn));
      EXPECT_EQ(party->GetHistory(0), party->GetMemberCount());
      EXPECT_EQ(party->GetHistory(SIM_Party::kHistoryTurns), party->GetActivists());
      moved = moved || party->GetHistory(0) != party->GetHistory(1);
    }
  }
  return moved;
}

// The words that make a sum a rate, as if it were paid again and again.
bool SpeaksOfARate(const std::string& text) {
  for (const char* words : {"a quarter", "a year", "a month", "per ", "each quarter", "each year",
                            "every quarter", "every year", "quarterly", "yearly", "annually"})
    if (text.compare(0, std::strlen(words), words) == 0) return true;
  return false;
}

// Every dilemma naming a sum: the option whose SpendAdjusted takes that
// number moves the debt by the sum the description names, once, and the
// description does not call it a rate. The count of dilemmas checked.
int ExpectDilemmasNameTheirSums() {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  const std::string token = std::string(SIM_Dilemma::kMoneyToken) + "_";
  int checked = 0;
  for (const auto& dilemma : SIM_GetDilemmaManager()->GetDilemmas()) {
    IniLoader file;
    file.LoadSection("dilemma", dilemma->GetPath());
    const std::string raw = file.GetValue("description");
    const size_t at = raw.find(token);
    if (at == std::string::npos) continue;
    SCOPED_TRACE(dilemma->GetName());
    const std::string number = raw.substr(at + token.size(), raw.find('>', at) - at - token.size());
    const size_t after = raw.find('>', at);
    EXPECT_FALSE(SpeaksOfARate(after == std::string::npos ? "" : raw.substr(after + 1)))
        << "the sum is paid once: " << raw;
    SIM_DilemmaOption* spending = nullptr;
    for (const auto& option : dilemma->GetOptions()) {
      const std::string& script = option->GetOnImplement();
      if (script.find("SpendAdjusted(" + number + ")") != std::string::npos ||
          script.find("SpendAdjusted(-" + number + ")") != std::string::npos)
        spending = option.get();
    }
    EXPECT_NE(spending, nullptr) << "no option spends " << number;
    if (spending == nullptr) continue;
    const float before = SIM_GetFinanceManager()->GetDebt();
    spending->Implement();
    const float moved = std::fabs(SIM_GetFinanceManager()->GetDebt() - before);
    EXPECT_GT(moved, 0.0f);
    EXPECT_NE(dilemma->GetDescription().find(mission->GetGUIAmount(moved) + " "), std::string::npos)
        << dilemma->GetDescription() << "\nmoved the debt by " << moved;
    ++checked;
  }
  return checked;
}

// The words of a race for votes, which the memberships are not.
bool SpeaksOfARace(const std::string& text) {
  for (const char* word : {"neck and neck", "ahead", "behind", "lead", "race", "trail"})
    if (text.find(word) != std::string::npos) return true;
  return false;
}

// The words of a campaign that only activists could be said to wage.
bool SpeaksOfCampaigning(const std::string& text) {
  for (const char* word : {"campaign", "doorstep", "doors", "streets", "canvass"})
    if (text.find(word) != std::string::npos) return true;
  return false;
}

// The report's lines are true: the parties' memberships are alike only
// where their figures read the same, and the line says it is the
// memberships it compares, naming the rival's; the election's entry fits the part of the term it is
// read in and never says that members campaign; the membership chart ends on the figure above it;
// and a dilemma names the sum its option moves, scaled by the country's wealth as the treasury pays
// it, once.
TEST_F(ShippedReportTest, WhatTheReportSaysIsWhatTheGameDid) {
  enum Line { PARTIES, ELECTION_TIME, PARTY_CHART, DILEMMA_SUMS };
  struct Given {
    int32_t player, opposition, term, until;
  };
  // clang-format off
  const struct { const char* what; const char* country; Line line; Given given; const char* expect; } kCases[] = {
    //                                                               country      line           player opp term until    expect
    {"2 simulated voters against 10: theirs is bigger",              "kestravia", PARTIES,       {2,    10, 16,  1},      "REPORT_ELECTION_OPP_BIGGERPARTY"},
    {"10 against 2: ours",                                           "kestravia", PARTIES,       {10,   2,  16,  1},      "REPORT_ELECTION_PLAYER_BIGGERPARTY"},
    {"45 against 50 is fewer, though within a tenth",                "kestravia", PARTIES,       {45,   50, 16,  1},      "REPORT_ELECTION_OPP_BIGGERPARTY"},
    {"50 against 50: as many",                                       "kestravia", PARTIES,       {50,   50, 16,  1},      "REPORT_ELECTION_PARTYS_SIMILAR"},
    {"no members on either side: alike, and said of members",       "kestravia", PARTIES,       {0,    0,  16,  1},      "REPORT_ELECTION_PARTYS_SIMILAR"},
    {"half-way through a five-year term: more than a year",          "kestravia", ELECTION_TIME, {-1,   -1, 20,  10},     "more than a year away"},
    {"nine quarters out is not months away",                         "kestravia", ELECTION_TIME, {-1,   -1, 20,  9},      "more than a year away"},
    {"half-way through a three-year term",                           "kestravia", ELECTION_TIME, {-1,   -1, 12,  6},      "more than a year away"},
    {"a year out in a three-year term",                              "kestravia", ELECTION_TIME, {-1,   -1, 12,  4},      "a year or more away"},
    {"six quarters out in a five-year term",                         "kestravia", ELECTION_TIME, {-1,   -1, 20,  6},      "a year or more away"},
    {"five quarters out is near, not upon us",                       "kestravia", ELECTION_TIME, {-1,   -1, 20,  5},      "drawing near"},
    {"two quarters out in a three-year term",                        "kestravia", ELECTION_TIME, {-1,   -1, 12,  2},      "drawing near"},
    {"two quarters out in a four-year term",                         "kestravia", ELECTION_TIME, {-1,   -1, 16,  2},      "only months away"},
    {"the last quarter of a three-year term",                        "kestravia", ELECTION_TIME, {-1,   -1, 12,  1},      "only months away"},
    {"the charts end on the figures, quarter after quarter",         "kestravia", PARTY_CHART,   {},                      ""},
    {"every dilemma names its sum at half the wealth",               "kestravia", DILEMMA_SUMS,  {},                      ""},
    {"... at the average wealth",                                    "ostreval",  DILEMMA_SUMS,  {},                      ""},
    {"... at two and a half times it",                               "quenmoor",  DILEMMA_SUMS,  {},                      ""},
  };
  // clang-format on
  // Quarters enough for the memberships to move: a government that does
  // nothing sees its first members come and go in its second year.
  constexpr int kChartTurns = 40;
  std::string playing;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (playing != c.country) {
      playing = c.country;
      SIM_Mission* mission = SIM_GetMissions()->GetByName(c.country);
      ASSERT_NE(mission, nullptr) << c.country;
      contentgame::NewGame(mission);
    }
    switch (c.line) {
      case PARTIES:
      case ELECTION_TIME: {
        const Given& g = c.given;
        const std::string body = ElectionBody(g.player, g.opposition, g.term, g.until);
        if (c.line == PARTIES) {
          const float perVoter = SIM_GetMissions()->GetCurrent()->GetPopulation();
          const std::string rival = NumToDelimitedChar(
              static_cast<int64_t>(static_cast<double>(g.opposition) * perVoter));
          std::string said = GTranslation::GetString(c.expect);
          GTranslation::ReplaceToken(&said, "<RIVALSIZE>", rival.c_str());
          ASSERT_GE(body.size(), said.size()) << body;
          EXPECT_EQ(body.substr(body.size() - said.size()), said) << body;
          // It compares the memberships, not the polls, and says so: the
          // line follows the party's members.
          EXPECT_NE(body.find("members. " + said), std::string::npos) << body;
          EXPECT_FALSE(SpeaksOfARace(said)) << said;
        } else {
          EXPECT_NE(body.find(c.expect), std::string::npos) << body;
        }
        EXPECT_FALSE(SpeaksOfCampaigning(body)) << body;
        break;
      }
      case PARTY_CHART:
        EXPECT_TRUE(ExpectChartsEndOnTheirFigures(kChartTurns))
            << "no membership moved: the chart had nothing to fall behind";
        break;
      case DILEMMA_SUMS:
        EXPECT_GE(ExpectDilemmasNameTheirSums(), 10);
        break;
    }
  }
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
