// The cabinet as a whole: the first cabinet of a new game, a pool kept
// topped up, the churn, resignations one at a time and two turns apart,
// a load that hands every minister its inputs again, the screens' hire and
// reshuffle, and what the rest of the game reads of the ministers (policies,
// the cabinet report, the election, political capital).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "MinisterTestSupport.h"
#include "SIM_ElectionManager.h"

namespace {

using ministertest::Group;
using ministertest::Groups;
using ministertest::Ministers;
using ministertest::MinisterTest;
using ministertest::Ministry;
using ministertest::Sim;
using ministertest::WithStatus;

// Everybody out of office, so no minister's own turn does anything, then
// all but `available` of them gone.
void PoolOf(int32_t available) {
  for (const auto& ministry : Groups()->GetGroups())
    if (SIM_Minister* m = ministry->GetMinister()) m->Reshuffle();
  std::vector<SIM_Minister*> pool = WithStatus(SIM_Minister::STATUS_AVAILABLE);
  for (size_t i = static_cast<size_t>(available); i < pool.size(); ++i)
    pool[i]->SetStatus(SIM_Minister::STATUS_GONE);
}

TEST_F(MinisterTest, ANewGameDrawsTwentyAndEachMinistryTakesItsBestAvailableMinister) {
  Ministers()->SetSpawnCounter(3);
  Ministers()->SetChurnCounter(5);
  Ministers()->SetTurnsSinceResignation(9);
  NewCabinet();

  ASSERT_EQ(Ministers()->GetMinisters().size(), 20u);
  EXPECT_EQ(WithStatus(SIM_Minister::STATUS_IN_OFFICE).size(), 10u);
  EXPECT_EQ(Ministers()->GetAvailableMinisters(), 10);
  EXPECT_EQ(Ministers()->GetSpawnCounter(), 0) << "a new game starts every counter again";
  EXPECT_EQ(Ministers()->GetChurnCounter(), 0);
  EXPECT_EQ(Ministers()->GetTurnsSinceResignation(), 0);
  EXPECT_FALSE(Groups()->IsMinisterJobAvailable());

  std::set<std::string> names;
  std::set<const SIM_Minister*> taken;
  for (int32_t i = 0; i < ministertest::kMinistries; ++i) {
    SCOPED_TRACE(Ministry(i)->GetName());
    SIM_Minister* m = Ministry(i)->GetMinister();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetCurrentJob(), Ministry(i));
    // Greedy in the ministries' order: the best of those still available.
    for (const auto& other : Ministers()->GetMinisters()) {
      if (taken.count(other.get()) || other.get() == m) continue;
      EXPECT_LE(other->GetSuitability(Ministry(i)), m->GetSuitability(Ministry(i)));
    }
    taken.insert(m);
    // The two boosts on its groups, under its name.
    const auto boosts = ministertest::GrudgesNamed(m->GetFullName());
    ASSERT_EQ(boosts.size(), 2u);
    EXPECT_EQ(boosts[0], m->GetSympathyGrudge1());
    EXPECT_EQ(boosts[0]->GetTarget(), m->GetSympathyGroup1()->GetName());
    EXPECT_EQ(boosts[1]->GetTarget(), m->GetSympathyGroup2()->GetName());
    EXPECT_FLOAT_EQ(boosts[0]->GetValue(), 0.125f);
    EXPECT_FLOAT_EQ(boosts[0]->GetDecay(), 1.0f);
    EXPECT_TRUE(Ministers()->IsMinisterialGrudge(boosts[1]));
  }
  for (const auto& m : Ministers()->GetMinisters()) names.insert(m->GetFullName());
  EXPECT_EQ(names.size(), 20u) << "no two ministers share a name";
  for (const SIM_Minister* m : WithStatus(SIM_Minister::STATUS_AVAILABLE))
    EXPECT_EQ(m->GetSympathyGrudge1(), nullptr) << "only ministers in office boost";
}

TEST_F(MinisterTest, OfEqualSuitabilitiesTheEarlierMinisterTakesThePost) {
  NewCountry();
  std::vector<SIM_Minister*> made;
  for (int i = 0; i < 3; ++i) {
    SIM_Minister* m = Ministers()->AddMinister(std::make_unique<SIM_Minister>());
    m->SetFullName("Minister " + std::to_string(i));
    std::vector<SIM_Minister::SIM_PolicyGroupSuitability> fits;
    for (int32_t g = 0; g < ministertest::kMinistries; ++g) fits.push_back({Ministry(g), 0.5f});
    m->SetSuitabilities(fits);
    made.push_back(m);
  }
  // A perfect fit for the second ministry goes there, even though the first
  // ministry, served first, would take anyone.
  made[1]->SetSuitabilities({{Ministry(0), 0.5f}, {Ministry(1), 1.0f}});
  made[2]->SetSuitabilities({{Ministry(0), 0.0f}});
  Ministers()->AssignInitialCabinet();
  EXPECT_EQ(Ministry(0)->GetMinister(), made[0]) << "the earlier of two equals";
  EXPECT_EQ(Ministry(1)->GetMinister(), made[1]);
  EXPECT_EQ(Ministry(2)->GetMinister(), made[2]) << "suitability 0 beats the start of -1";
  EXPECT_EQ(Ministry(3)->GetMinister(), nullptr) << "nobody left: the post stays vacant";
  EXPECT_TRUE(Groups()->IsMinisterJobAvailable());
}

TEST_F(MinisterTest, AShortPoolGainsAMinisterEveryTurnWhenLowElseEveryFifthTurn) {
  struct Given {
    int32_t available;
    int32_t spawnCounter;
  };
  struct Expect {
    std::vector<int32_t> arrivals;  // turns a new minister arrived in
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                        available spawn     arrivals
    {"three: one each turn while four or fewer",             {3,        0},      {{1, 2, 7, 12}}},
    {"four: one at once, then the fifth turn after",         {4,        0},      {{1, 6, 11}}},
    {"six with the counter at 0: the fifth turn",            {6,        0},      {{5, 10}}},
    {"six with the counter part-run",                        {6,        3},      {{2, 7}}},
    {"eight or more: none",                                  {8,        0},      {{}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    NewCabinet();
    PoolOf(c.given.available);
    Ministers()->SetSpawnCounter(c.given.spawnCounter);
    std::vector<int32_t> arrivals;
    for (int32_t turn = 1; turn <= 12; ++turn) {
      Ministers()->SetChurnCounter(-100);  // no churn here
      const size_t before = Ministers()->GetMinisters().size();
      Ministers()->NextTurn();
      const size_t after = Ministers()->GetMinisters().size();
      ASSERT_LE(after, before + 1);
      if (after > before) {
        arrivals.push_back(turn);
        EXPECT_EQ(Ministers()->GetMinisters().back()->GetStatus(), SIM_Minister::STATUS_AVAILABLE);
      }
    }
    EXPECT_EQ(arrivals, c.expect.arrivals);
  }
}

TEST_F(MinisterTest, TheChurnReplacesOneAvailableMinisterInTheEighthTurn) {
  NewCabinet();
  PoolOf(10);
  for (int32_t turn = 1; turn <= 16; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    const size_t listed = Ministers()->GetMinisters().size();
    const size_t gone = WithStatus(SIM_Minister::STATUS_GONE).size();
    const int32_t available = Ministers()->GetAvailableMinisters();
    Ministers()->NextTurn();
    const bool churn = turn % 8 == 0;
    EXPECT_EQ(Ministers()->GetMinisters().size(), listed + (churn ? 1 : 0));
    EXPECT_EQ(WithStatus(SIM_Minister::STATUS_GONE).size(), gone + (churn ? 1 : 0));
    EXPECT_EQ(Ministers()->GetAvailableMinisters(), available) << "one out, one in";
    EXPECT_EQ(Ministers()->GetChurnCounter(), turn % 8);
  }
}

TEST_F(MinisterTest, OfTwoOffersOneResignsByOneCLibraryDrawAndTheOtherWaitsTwoTurns) {
  Tune("MINISTER_RESIGN_CHANCE", "1");
  NewCabinet();
  for (const auto& m : Ministers()->GetMinisters()) m->SetLoyalty(1.0f);
  // Offers come in list order.
  SIM_Minister* first = Ministry(2)->GetMinister();
  SIM_Minister* second = Ministry(5)->GetMinister();
  const auto& list = Ministers()->GetMinisters();
  const auto at = [&list](const SIM_Minister* m) {
    return std::find_if(list.begin(), list.end(), [m](const auto& e) { return e.get() == m; });
  };
  if (at(second) < at(first)) std::swap(first, second);
  first->SetLoyalty(0.1f);
  second->SetLoyalty(0.1f);
  Ministers()->SetTurnsSinceResignation(2);
  Ministers()->SetChurnCounter(-100);

  srand(23);
  const int32_t choice = GRandom::RandomChoice(2);
  const int next = rand();
  srand(23);
  Ministers()->NextTurn();
  SIM_Minister* resigned = choice == 0 ? first : second;
  SIM_Minister* waiting = choice == 0 ? second : first;
  EXPECT_EQ(resigned->GetStatus(), SIM_Minister::STATUS_GONE);
  EXPECT_EQ(waiting->GetStatus(), SIM_Minister::STATUS_IN_OFFICE);
  EXPECT_EQ(rand(), next) << "the choice took one draw of the C library";
  EXPECT_TRUE(Ministers()->GetPendingResignations().empty());
  EXPECT_EQ(Ministers()->GetTurnsSinceResignation(), 1);

  // Next turn the offer is refused; the turn after it is taken.
  waiting->SetLoyalty(0.1f);
  Ministers()->NextTurn();
  EXPECT_EQ(waiting->GetStatus(), SIM_Minister::STATUS_IN_OFFICE);
  waiting->SetLoyalty(0.1f);
  Ministers()->NextTurn();
  EXPECT_EQ(waiting->GetStatus(), SIM_Minister::STATUS_GONE);
}

TEST_F(MinisterTest, NoResignationIsTakenInTheFirstTwoTurnsOfAGame) {
  Tune("MINISTER_RESIGN_CHANCE", "1");
  NewCabinet();
  for (const auto& other : Ministers()->GetMinisters()) other->SetLoyalty(1.0f);
  SIM_Minister* m = Ministry(0)->GetMinister();
  std::vector<int32_t> inOffice;
  for (int32_t turn = 1; turn <= 3; ++turn) {
    m->SetLoyalty(0.1f);
    Ministers()->NextTurn();
    inOffice.push_back(m->GetStatus() == SIM_Minister::STATUS_IN_OFFICE);
  }
  EXPECT_EQ(inOffice, (std::vector<int32_t>{1, 1, 0}));
}

TEST_F(MinisterTest, PreLoadEmptiesTheListAndLeavesNoMinistryPointingIntoIt) {
  NewCabinet();
  const std::string name = Ministry(0)->GetMinister()->GetFullName();
  Ministers()->SetChurnCounter(5);
  Ministers()->PreLoad();
  EXPECT_TRUE(Ministers()->GetMinisters().empty());
  EXPECT_EQ(Ministers()->GetMinisterByFullName(name), nullptr);
  for (const auto& ministry : Groups()->GetGroups()) EXPECT_EQ(ministry->GetMinister(), nullptr);
  EXPECT_EQ(Ministers()->GetChurnCounter(), 5) << "a saved game restores the counters";
}

TEST_F(MinisterTest, AfterALoadEveryMinisterInThePoolOrInOfficeFollowsItsGroups) {
  // What a saved game keeps of two ministers: one in office, one available.
  struct Saved {
    std::string name;
    SIM_Minister::STATUS status;
    std::string first, second;
  };
  const Saved saved[] = {{"Anselm Kalb", SIM_Minister::STATUS_IN_OFFICE, "Socialist", "Liberal"},
                         {"Hedda Moos", SIM_Minister::STATUS_AVAILABLE, "Retired", "Young"}};

  // The reader: the static network, then the ministers as they were saved.
  NewCountry([&saved] {
    for (const Saved& s : saved) {
      SIM_Minister* m = Ministers()->AddMinister(std::make_unique<SIM_Minister>());
      m->SetFullName(s.name);
      m->SetSympathyGroups(Group(s.first), Group(s.second));
      m->SetSuitabilities({{Ministry(0), 0.5f}, {Ministry(1), 0.5f}});
      m->SetExperience(0.5f);
      m->SetLoyalty(0.75f);
      if (s.status == SIM_Minister::STATUS_IN_OFFICE) {
        Ministry(0)->SetMinister(m);
        m->SetCurrentJob(Ministry(0));
      }
    }
  });
  Ministers()->PostLoad();
  Sim()->ResortNeurons();
  const int asserted = reports_.Errors("Assertion");

  for (const auto& m : Ministers()->GetMinisters()) {
    SCOPED_TRACE(m->GetFullName());
    ASSERT_EQ(m->GetInputs().size(), 2u) << "two inputs, in office or not";
    EXPECT_EQ(m->GetInputs()[0]->GetHost(), m->GetSympathyGroup1());
    EXPECT_EQ(m->GetInputs()[1]->GetHost(), m->GetSympathyGroup2());
  }
  // Hired after the load, the available one follows its groups.
  SIM_Minister* hired = Ministers()->GetMinisterByFullName("Hedda Moos");
  Hire(hired, Ministry(1));
  for (int i = 0; i < 3; ++i) Pass();
  const float retired = Group("Retired")->GetValue();
  const float young = Group("Young")->GetValue();
  EXPECT_NE(retired, 0.0f);
  EXPECT_NEAR(hired->GetValue(), 0.5f + 0.25f * (retired + young), 1e-6f);
  EXPECT_NE(hired->GetValue(), 0.5f) << "not stuck at the base";
  EXPECT_EQ(reports_.Errors("Assertion"), asserted);
}

// --- What the screens do ---------------------------------------------------------------

TEST_F(MinisterTest, AReshuffleEmptiesEveryPostAndAHireFillsOneAgain) {
  NewCabinet();
  SIM_GetIssueManager()->AddIssue(Ministry(3)->GetMinister(), ISSUE_MINISTER_LOYALTY);
  const int32_t points = SIM_GetPoliticalCapital()->GetPoints();
  ReshuffleCabinet();

  EXPECT_EQ(Ministers()->GetAvailableMinisters(), 20);
  for (const auto& ministry : Groups()->GetGroups()) EXPECT_EQ(ministry->GetMinister(), nullptr);
  for (const auto& m : Ministers()->GetMinisters()) {
    EXPECT_EQ(m->GetSympathyGrudge1(), nullptr);
    EXPECT_TRUE(ministertest::GrudgesNamed(m->GetFullName()).empty());
  }
  EXPECT_TRUE(SIM_GetIssueManager()->GetIssues().empty()) << "the warning went with the post";
  EXPECT_EQ(screens_.Count("RefreshQuarterlyReport()"), 1);
  EXPECT_EQ(ministertest::GrudgesNamed("Reshuffle script").size(), 1u);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), points - 6);
  EXPECT_TRUE(Groups()->IsMinisterJobAvailable());

  SIM_Minister* m = WithStatus(SIM_Minister::STATUS_AVAILABLE)[7];
  Hire(m, Ministry(4));
  EXPECT_EQ(m->GetStatus(), SIM_Minister::STATUS_IN_OFFICE);
  EXPECT_EQ(Ministry(4)->GetMinister(), m);
  EXPECT_EQ(ministertest::GrudgesNamed(m->GetFullName()).size(), 2u);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), points - 6) << "hiring is free";
}

TEST_F(MinisterTest, ABoostTooSmallForAGrudgeLastsWhileItsMinisterIsInOffice) {
  // A grudge this close to 0 is pruned; a minister's boost is not, so the
  // minister never holds a boost that is gone.
  Tune("MINISTER_VOTER_BOOST", "0.005");
  NewCabinet();
  SIM_Minister* m = Ministry(0)->GetMinister();
  SIM_GetGrudgeManager()->SCR_CreateGrudge("A whisper", "whisper", "Young", 0.005f, 1.0f);
  for (int turn = 0; turn < 3; ++turn) SIM_GetGrudgeManager()->NextTurn();
  EXPECT_TRUE(ministertest::GrudgesNamed("A whisper").empty()) << "an ordinary grudge fades";
  const auto boosts = ministertest::GrudgesNamed(m->GetFullName());
  ASSERT_EQ(boosts.size(), 2u);
  EXPECT_EQ(boosts[0], m->GetSympathyGrudge1());
  EXPECT_EQ(boosts[1], m->GetSympathyGrudge2());
  EXPECT_FLOAT_EQ(boosts[0]->GetValue(), 0.005f);
  // A grudge made now may take a pruned grudge's place in memory; firing
  // takes the minister's own boosts and nothing else.
  SIM_GetGrudgeManager()->SCR_CreateGrudge("Later", "later", "Young", 0.5f, 1.0f);
  Fire(Ministry(0));
  EXPECT_TRUE(ministertest::GrudgesNamed(m->GetFullName()).empty());
  EXPECT_EQ(ministertest::GrudgesNamed("Later").size(), 1u);
}

TEST_F(MinisterTest, AnElectionWonLiftsTheMinistersInOfficeOnly) {
  NewCabinet();
  for (const auto& m : Ministers()->GetMinisters()) m->SetLoyalty(0.875f);
  Ministers()->ElectionWin();
  for (const auto& m : Ministers()->GetMinisters())
    EXPECT_FLOAT_EQ(m->GetLoyalty(), m->GetCurrentJob() ? 1.0f : 0.875f) << "held to 1";
}

// --- What the game reads of the cabinet --------------------------------------------------

TEST_F(MinisterTest, CabinetFiguresAreMeansOverThePostsFilledAndNothingWithoutACabinet) {
  NewCountry();
  EXPECT_FLOAT_EQ(Groups()->GetCabinetEffectiveness(), 0.0f);
  EXPECT_FLOAT_EQ(Groups()->GetCabinetLoyalty(), 0.0f);
  EXPECT_FLOAT_EQ(SIM_GetElections()->GetMinisterEffect(), 0.0f);
  EXPECT_FALSE(Groups()->HasAngryMinisters());

  NewCabinet();
  // Two posts filled with known figures, the rest vacant.
  for (int32_t i = 2; i < ministertest::kMinistries; ++i) Ministry(i)->GetMinister()->Reshuffle();
  SIM_Minister* a = Ministry(0)->GetMinister();
  SIM_Minister* b = Ministry(1)->GetMinister();
  a->SetSuitabilities({{Ministry(0), 1.0f}});
  b->SetSuitabilities({{Ministry(1), 1.0f}});
  a->SetExperience(1.0f);
  b->SetExperience(0.0f);
  a->CalculateEffectiveness();
  b->CalculateEffectiveness();
  a->SetLoyalty(0.75f);
  b->SetLoyalty(0.5f);
  a->SetCampaignValue(1.0f);
  b->SetCampaignValue(-0.5f);
  EXPECT_FLOAT_EQ(Groups()->GetCabinetEffectiveness(), (1.0f + 0.2f) / 2.0f);
  EXPECT_FLOAT_EQ(Groups()->GetCabinetLoyalty(), 0.625f);
  // (1 - 0.5) + (-0.5 - 0.5), times the impact of 0.5.
  EXPECT_FLOAT_EQ(SIM_GetElections()->GetMinisterEffect(), -0.25f);

  struct Given {
    float loyalty;
  };
  struct Expect {
    bool angry;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                        loyalty      angry
    {"exactly at the threshold is angry",    {0.25f},     {true}},
    {"just above it is not",                 {0.2501f},   {false}},
    {"below it is",                          {0.0f},      {true}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    b->SetLoyalty(c.given.loyalty);
    EXPECT_EQ(Groups()->HasAngryMinisters(), c.expect.angry);
  }
  // A minister out of office is nobody's concern.
  b->Reshuffle();
  EXPECT_FALSE(Groups()->HasAngryMinisters());
}

TEST_F(MinisterTest, TheCabinetsCapitalIsTruncatedAndAFallingCabinetCutsThePoints) {
  settings_.options["OPTIONS_HONEYMOON"] = 0.0f;
  NewCabinet();
  // Nine at the least (1 each) and one bringing in 1.8.
  for (const auto& m : Ministers()->GetMinisters()) m->SetLoyalty(0.0f);
  Ministry(0)->GetMinister()->SetLoyalty(0.3625f);
  EXPECT_NEAR(Ministers()->GetCabinetPoliticalCapital(), 10.8f, 1e-4f);
  EXPECT_EQ(SIM_GetPoliticalCapital()->CalcNewPoints(), 10);

  // A loyal cabinet yields 12 a minister: 120 a turn, up to 360.
  for (const auto& m : Ministers()->GetMinisters()) m->SetLoyalty(1.0f);
  SIM_GetPoliticalCapital()->Initialise();
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 120);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetMaximum(), 360) << "the new game's ceiling at once";
  SIM_GetPoliticalCapital()->NextTurn();
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 240);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetMaximum(), 360);
  // It turns on the government: 10 a turn, held to 30 at once.
  for (const auto& m : Ministers()->GetMinisters()) m->SetLoyalty(0.0f);
  SIM_GetPoliticalCapital()->NextTurn();
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetMaximum(), 30);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 30);
}

TEST_F(MinisterTest, AMinisterMadeBetweenTurnsStartsContentEnoughAndThenFollowsItsGroups) {
  // A firing's replacement starts at the base contentment, so a hire before
  // the next turn does not find it furious, and follows its groups once the
  // network has run.
  NewCabinet();
  for (SIM_Minister* m : WithStatus(SIM_Minister::STATUS_AVAILABLE))
    m->SetStatus(SIM_Minister::STATUS_GONE);
  Fire(Ministry(0));
  ASSERT_EQ(Ministers()->GetAvailableMinisters(), 1);
  SIM_Minister* replacement = WithStatus(SIM_Minister::STATUS_AVAILABLE)[0];
  EXPECT_FLOAT_EQ(replacement->GetValue(), 0.5f);
  Pass();
  Pass();
  const float g1 = replacement->GetSympathyGroup1()->GetValue();
  const float g2 = replacement->GetSympathyGroup2()->GetValue();
  EXPECT_NEAR(replacement->GetValue(), std::clamp(0.5f + 0.25f * (g1 + g2), 0.0f, 1.0f), 1e-6f);
}

// A minister drawn during play is worked out in the pass where a game read
// back works it out: among the ministers, before the voter groups, in every
// list the processing order sorts.
TEST_F(MinisterTest, AMinisterDrawnDuringPlayStandsInThePassWhereALoadPutsIt) {
  // clang-format off
  const struct { const char* what; std::function<void()> join; } kCases[] = {
    {"the pool topped up",     [] { Ministers()->GenerateNewMinister(); }},
    {"a firing's replacement", [] {
       for (SIM_Minister* m : WithStatus(SIM_Minister::STATUS_AVAILABLE))
         m->SetStatus(SIM_Minister::STATUS_GONE);
       Fire(Ministry(0));
     }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    NewCabinet();
    Pass();
    const size_t before = Ministers()->GetMinisters().size();
    c.join();
    ASSERT_EQ(Ministers()->GetMinisters().size(), before + 1);
    const SIM_Minister* joined = Ministers()->GetMinisters().back().get();
    const std::vector<SIM_Neuron*> all = Sim()->GetNeurons();
    const std::vector<SIM_Neuron*> core = Sim()->GetCoreNeurons();
    const std::vector<SIM_Neuron*> voter = Sim()->GetVoterNeurons();
    const auto at = std::find(all.begin(), all.end(), joined);
    ASSERT_NE(at, all.end());
    EXPECT_EQ(std::find_if(
                  all.begin(), at,
                  [](const SIM_Neuron* n) { return n->GetType() == SIM_Neuron::NEURON_VOTERTYPE; }),
              at)
        << "before every voter group";
    Sim()->ResortNeurons();
    EXPECT_EQ(Sim()->GetNeurons(), all);
    EXPECT_EQ(Sim()->GetCoreNeurons(), core);
    EXPECT_EQ(Sim()->GetVoterNeurons(), voter);
    Pass();
  }
}

}  // namespace
