// The scripted players on the test coast: what each introduces, moves,
// cancels, pledges and says, turn by turn, in a new game played by the
// simulation's own turn, and how the game records it; and the election-eve
// player on the shipped country that has the taxes it cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ContentGame.h"
#include "ContentPlayers.h"
#include "GSettings.h"
#include "SIM_Changelog.h"
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_SpeechManager.h"
#include "SIM_Statistics.h"
#include "SIM_VoterType.h"
#include "SimTestSupport.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "Utils.h"

namespace {

using contentplayers::Move;

// Every move of one turn, one line each.
std::string Moves(const std::vector<Move>& moves) {
  std::string text;
  for (const Move& move : moves) text += contentplayers::Describe(move) + "\n";
  return text;
}

class ContentPlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SIM_GetSimConfig()->Reset();
    // The coast's campaign has no opposites of its own: none read for
    // another country's stays.
    SIM_GetSpeechManager()->ResetOpposites();
    SIM_GetMissions()->Clear();
    SIM_GetMissions()->LoadMissions();
    ASSERT_EQ(SIM_GetMissions()->GetMissions().size(), 1u);
    contentgame::NewGame(SIM_GetMissions()->GetMissions().front().get());
  }
  void TearDown() override {
    contentgame::EndGame();
    SIM_GetMissions()->Clear();
    SIM_GetSimConfig()->Reset();
  }

  // Plays `turns` turns: the player acts, then the turn runs.
  std::vector<std::string> Play(std::vector<Move> (*player)(), int turns) {
    std::vector<std::string> played;
    for (int turn = 0; turn < turns; ++turn) {
      played.push_back(Moves(player()));
      contentgame::NextTurn();
    }
    return played;
  }

  static SIM_Policy* Policy(const char* name) { return SIM_GetPolicyManager()->GetPolicy(name); }
  // The grudges named so.
  static size_t Grudges(const std::string& name) {
    size_t count = 0;
    for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges())
      if (grudge->GetName() == name) ++count;
    return count;
  }

  testsupport::ScopedWorkingDir root_{testsupport::FixturePath("content-check")};
  simtest::Reports reports_;
  contentgame::ScopedHeadlessSettings settings_;
};

TEST_F(ContentPlayersTest, IdleDoesNothing) {
  const std::vector<std::string> played = Play(contentplayers::PlayIdle, 3);
  EXPECT_EQ(played, std::vector<std::string>(3, ""));
  EXPECT_TRUE(Policy("Tolls")->IsActive());
  EXPECT_FALSE(Policy("Parade")->IsActive());
}

// The voters like the two shows best (everyone gains; the first listed
// goes first); the armed watch and the bunting move nobody and the herb tax
// costs everyone, so none of them is worth a popular government's while;
// the festival pleases as much as the shows but the budget cannot bear it,
// and the museums belong to another mission.
TEST_F(ContentPlayersTest, PopularIntroducesTheBestLikedPolicyItCanAffordOneATurn) {
  const std::vector<std::string> expected = {
      "introduce Parade at 0.50\n",
      "introduce Regatta at 0.50\n",
      "",
      "",
  };
  EXPECT_EQ(Play(contentplayers::PlayPopular, 4), expected);
  EXPECT_FALSE(Policy("ArmedPolice")->IsActive());
  EXPECT_FALSE(Policy("Bunting")->IsActive());
  EXPECT_FALSE(Policy("RecreationalDrugsTax")->IsActive());
  EXPECT_FALSE(Policy("Festival")->IsActive());
  EXPECT_FALSE(Policy("Museums")->IsActive());
}

// A surplus is spent only down to a tenth of the quarter's income, the
// slump's reserve: the parade is bought when the surplus covers it and that
// tenth, not when it covers the parade alone.
TEST_F(ContentPlayersTest, PopularKeepsATenthOfTheIncomeInHand) {
  constexpr float kIncome = 1000.0f;
  const SIM_Policy* parade = Policy("Parade");
  const float cost = parade->GetCostAtVal(SIM_Policy::kIntroducedSetting) -
                     parade->GetIncomeAtVal(SIM_Policy::kIntroducedSetting);
  ASSERT_GT(cost, 0.0f);
  // clang-format off
  const struct { const char* what; float balance; const char* moves; } kCases[] = {
    {"the parade covered, the tenth not", cost + 0.1f * kIncome - 1.0f, ""},
    {"the parade and the tenth covered",  cost + 0.1f * kIncome + 1.0f, "introduce Parade at 0.50\n"},
  };
  // clang-format on
  SIM_FinanceManager* money = SIM_GetFinanceManager();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    money->SetIncome(kIncome);
    money->SetBalance(c.balance);
    EXPECT_EQ(Moves(contentplayers::PlayPopular()), c.moves);
  }
}

// Earners in force go (the uncancellable one turned down to nothing); every
// allowed spender goes to full; what costs nothing at full setting, what
// another mission owns and an earner not in force are left alone. A second
// turn finds nothing left to do.
TEST_F(ContentPlayersTest, RecklessCutsEveryEarnerAndSpendsOnEverythingElse) {
  const std::vector<std::string> played = Play(contentplayers::PlayReckless, 2);
  EXPECT_EQ(played[0],
            "set HarbourTax at 0.00\n"
            "cancel Tolls\n"
            "set MilitarySpending at 1.00\n"
            "set Lighthouses at 1.00\n"
            "introduce Festival at 1.00\n"
            "introduce Parade at 1.00\n"
            "introduce Regatta at 1.00\n"
            "introduce ArmedPolice at 1.00\n");
  EXPECT_EQ(played[1], "");

  struct Expect {
    bool active;
    float value;
  };
  // clang-format off
  const struct { const char* policy; Expect expect; } kCases[] = {
    //                            active  value
    {"HarbourTax",              {true,   0.0f}},
    {"Tolls",                   {false,  0.5f}},
    {"RecreationalDrugsTax",    {false,  0.0f}},
    {"MilitarySpending",        {true,   1.0f}},
    {"Lighthouses",             {true,   1.0f}},
    {"Festival",                {true,   1.0f}},
    {"ArmedPolice",             {true,   1.0f}},
    {"Museums",                 {false,  0.0f}},
    {"Bunting",                 {false,  0.0f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SIM_Policy* policy = Policy(c.policy);
    ASSERT_NE(policy, nullptr) << c.policy;
    EXPECT_EQ(policy->IsActive(), c.expect.active) << c.policy;
    // Two turns in, every delay of the coast has passed.
    EXPECT_FLOAT_EQ(policy->GetValue(), c.expect.value) << c.policy;
  }
}

// Each move goes into the change log as the policy windows write it: a
// cut, a cancellation, a rise and an introduction.
TEST_F(ContentPlayersTest, EveryMoveIsLoggedAsThePolicyWindowsLogIt) {
  const size_t before = SIM_GetChangelog()->GetEvents().size();
  Play(contentplayers::PlayReckless, 1);
  std::string logged;
  const std::vector<SIM_ChangeEvent>& events = SIM_GetChangelog()->GetEvents();
  for (size_t i = before; i < events.size(); ++i) {
    const SIM_ChangeEvent& e = events[i];
    logged += std::to_string(e.type) + " " + e.name + "\n";
  }
  using E = SIM_ChangeEvent;
  const std::string expected =
      std::to_string(E::POLICY_LOWERED) + " HarbourTax\n" + std::to_string(E::POLICY_CANCELLED) +
      " Tolls\n" + std::to_string(E::POLICY_RAISED) + " MilitarySpending\n" +
      std::to_string(E::POLICY_RAISED) + " Lighthouses\n" + std::to_string(E::POLICY_INTRODUCED) +
      " Festival\n" + std::to_string(E::POLICY_INTRODUCED) + " Parade\n" +
      std::to_string(E::POLICY_INTRODUCED) + " Regatta\n" + std::to_string(E::POLICY_INTRODUCED) +
      " ArmedPolice\n";
  EXPECT_EQ(logged, expected);
}

// The campaign switched on, with nothing of its own on disk.
class CampaignSettings : public contentgame::HeadlessSettings {
 public:
  bool IsModEnabled(const std::string& name) const override { return name == "stumpora"; }
};

// Offered the manifesto, the popular player makes the pledges on policies
// in force that the budget can bear, best first (the navy's rise and the
// tolls' cut; the statistics' pledges it cannot keep by a move), before it
// introduces its policy; once the election is past it sets each pledged
// policy where it promised, and both pledges are met. Too poor, it makes
// none.
TEST_F(ContentPlayersTest, InACampaignPopularMakesThePledgesItCanKeepAndKeepsThem) {
  CampaignSettings campaign;
  GSettings* previous = GetSettings();
  SetSettings(&campaign);
  SIM_ElectionManager* elections = SIM_GetElections();
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  manifesto->Initialise();

  elections->SetTurnsUntilElection(SIM_ManifestoManager::kOfferTurns);
  manifesto->GeneratePotentialPledges();
  EXPECT_EQ(Moves(contentplayers::PlayPopular()),
            "pledge MilitarySpending at 0.75\n"
            "pledge Tolls at 0.25\n"
            "introduce Parade at 0.50\n");
  ASSERT_EQ(manifesto->GetMade().size(), 2u);
  contentgame::NextTurn();
  elections->SetTurnsUntilElection(elections->GetTermLength());
  EXPECT_EQ(Moves(contentplayers::PlayPopular()),
            "set MilitarySpending at 0.75\n"
            "set Tolls at 0.25\n"
            "introduce Regatta at 0.50\n");
  contentgame::NextTurn();
  contentgame::NextTurn();
  for (const auto& pledge : manifesto->GetMade()) EXPECT_TRUE(pledge->PledgeMet());

  manifesto->Initialise();
  elections->SetTurnsUntilElection(SIM_ManifestoManager::kOfferTurns);
  manifesto->GeneratePotentialPledges();
  ASSERT_FALSE(manifesto->GetOffered().empty());
  SIM_GetFinanceManager()->SetBalance(-1000.0f);
  for (const Move& move : contentplayers::PlayPopular()) EXPECT_NE(move.kind, Move::PLEDGE);
  EXPECT_TRUE(manifesto->GetMade().empty());
  manifesto->Initialise();
  SetSettings(previous);
}

// In a turn that allows a speech, the popular player has the offer built
// and gives the four lines worth most summed over the voters (the test
// coast has no opposites: every line courts one group), after its other
// moves, and each group it courted holds the speech's grudge. A speech
// withheld still has its offer built: the game's random draws go on as
// they would have, and nothing is said.
TEST_F(ContentPlayersTest, InACampaignPopularGivesTheLinesWorthMostAndAWithheldSpeechDrawsTheSame) {
  CampaignSettings campaign;
  GSettings* previous = GetSettings();
  SetSettings(&campaign);
  SIM_SpeechManager* speeches = SIM_GetSpeechManager();
  const auto play = [&](const contentplayers::Withheld& withheld) {
    contentplayers::NewGame();
    contentplayers::Withhold(withheld);
    SIM_GetGrudgeManager()->ClearGrudges();
    speeches->SetCanSpeak(true);
    srand(7);
    const std::vector<Move> moves = contentplayers::PlayPopular();
    contentplayers::Withhold({});
    return std::make_pair(moves, rand());
  };

  const auto given = play({});
  ASSERT_FALSE(given.first.empty());
  const Move& speech = given.first.back();
  ASSERT_EQ(speech.kind, Move::SPEECH) << Moves(given.first);
  std::vector<std::pair<float, std::string>> worth;
  for (const auto& line : speeches->GetSoundbytes())
    worth.emplace_back(contentplayers::SummedEffect(*line), line->group->GetName());
  ASSERT_GT(worth.size(), static_cast<size_t>(contentplayers::kSpeechLines));
  std::stable_sort(worth.begin(), worth.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string expected;
  for (int i = 0; i < contentplayers::kSpeechLines; ++i) {
    const std::string& group = worth[static_cast<size_t>(i)].second;
    expected += (expected.empty() ? "" : " ") + group + "+3";
    EXPECT_EQ(Grudges("speech" + group), 1u) << group;
  }
  EXPECT_EQ(speech.policy, expected);
  EXPECT_GT(worth[3].first, worth[4].first) << "the fourth line is worth more than the fifth";
  EXPECT_FALSE(speeches->CanSpeak());

  const auto withheld = play({{0}, {}});
  for (const Move& move : withheld.first) EXPECT_NE(move.kind, Move::SPEECH);
  EXPECT_EQ(speeches->GetSoundbytes().size(), worth.size());
  EXPECT_TRUE(SIM_GetGrudgeManager()->GetGrudges().empty());
  EXPECT_EQ(withheld.second, given.second) << "the draws after the offer differ";
  SetSettings(previous);
}

// On the shipped country with the taxes it cuts: on the eve of the
// election both go to their lowest, the turn after the election both go
// back where they stood, and the voters count that as a change of heart
// each; between elections it plays as the popular player does.
TEST(ContentEvePlayerTest, CutsBothTaxesOnTheEveAndPutsThemBackAfter) {
  testsupport::ScopedWorkingDir root(VELMORANT_SOURCE_DIR);
  simtest::Reports reports;
  contentgame::ScopedHeadlessSettings settings;
  SIM_GetSimConfig()->Reset();
  SIM_GetMissions()->Clear();
  SIM_GetMissions()->LoadMissions();
  SIM_Mission* ostreval = SIM_GetMissions()->GetByName("ostreval");
  ASSERT_NE(ostreval, nullptr);
  contentgame::NewGame(ostreval);
  contentplayers::NewGame();
  SIM_Policy* income = SIM_GetPolicyManager()->GetPolicy("IncomeTax");
  SIM_Policy* corporation = SIM_GetPolicyManager()->GetPolicy("CorporationTax");
  ASSERT_TRUE(income && corporation && income->IsActive() && corporation->IsActive());
  const float incomeBefore = income->GetInputNeuron()->GetBaseValue();
  const float corporationBefore = corporation->GetInputNeuron()->GetBaseValue();

  SIM_ElectionManager* elections = SIM_GetElections();
  elections->SetTurnsUntilElection(SIM_ManifestoManager::kOfferTurns + 1);
  for (const Move& move : contentplayers::PlayElectionEve()) EXPECT_NE(move.kind, Move::SET);
  contentgame::NextTurn();
  elections->SetTurnsUntilElection(SIM_ManifestoManager::kOfferTurns);
  const std::string eve = Moves(contentplayers::PlayElectionEve());
  EXPECT_NE(eve.find("set IncomeTax at 0.00\nset CorporationTax at 0.00\n"), std::string::npos)
      << eve;
  contentgame::NextTurn();
  elections->SetTurnsUntilElection(elections->GetTermLength());
  const float flipFlops = SIM_GetStatistics()->GetStatistic("FLIPFLOPS");
  const std::string after = Moves(contentplayers::PlayElectionEve());
  EXPECT_NE(after.find("set IncomeTax at " + FormatFloatC(incomeBefore, 2) +
                       "\nset CorporationTax at " + FormatFloatC(corporationBefore, 2) + "\n"),
            std::string::npos)
      << after;
  EXPECT_EQ(SIM_GetStatistics()->GetStatistic("FLIPFLOPS"), flipFlops + 2.0f);
  EXPECT_EQ(income->GetInputNeuron()->GetBaseValue(), incomeBefore);
  contentgame::NextTurn();
  for (const Move& move : contentplayers::PlayElectionEve()) EXPECT_NE(move.kind, Move::SET);
  contentgame::EndGame();
  SIM_GetMissions()->Clear();
  SIM_GetSimConfig()->Reset();
}

}  // namespace
