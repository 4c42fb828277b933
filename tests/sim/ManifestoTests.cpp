// The manifesto: the offer of pledges in the turn before an election, a
// pledge made, and its judgement at the election after next.
#include "CampaignTestSupport.h"

#include "SIM_PollsManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using campaigntest::CampaignTest;
using Pledge = SIM_ManifestoPledge;

// Shared ground for the manifesto tests: each one starts from a new game. The helpers hand out raw
// pointers into the lists the manifesto owns, so a pledge from them is usable only while it stays
// in one of those lists.
class ManifestoTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on a
    // game that did not start.
    ASSERT_TRUE(NewGame());
  }
  void TearDown() override {
    // The manifesto is reset before the base class takes down what it set up.
    Manifesto()->Initialise();
    CampaignTest::TearDown();
  }

  // The offered pledge on the target, or null.
  static Pledge* Offered(const std::string& target) {
    // A linear search that returns the first match. The list keeps ownership.
    for (const auto& pledge : Manifesto()->GetOffered())
      if (pledge->GetTarget() == target) return pledge.get();
    return nullptr;
  }
  // A fresh offer holding a pledge on the target (which must be offered).
  static Pledge* OfferOn(const std::string& target, float value) {
    // The other candidates are silenced before the target gets its value, and the offer is drawn
    // up last because it is worked out from the values at that moment.
    Quieten();
    Settle(Neuron(target), value);
    Manifesto()->GeneratePotentialPledges();
    Pledge* pledge = Offered(target);
    // An ASSERT cannot be used in a function that returns a value, so this only records the
    // failure. Callers must check for null themselves before using the pledge.
    EXPECT_NE(pledge, nullptr) << target;
    return pledge;
  }
};

// Pins both sides of each band edge. A value can lie in a raise band and a cut band at once: at
// 0.66 a statistic qualifies for +0.5 and for -0.5. One offer still comes out, because only the
// step with an impact above 0 is kept: the raise for "Rises", the cut for "Falls".
TEST_F(ManifestoTest, EachValueOffersTheStepsOfItsBand) {
  struct Given {
    const char* target;
    float value;
    bool inForce;  // policies only
  };
  struct Expect {
    int32_t type;  // -1: nothing offered
    float amount;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                 target    value  in force   type               amount
    {"a statistic at 0.66 is raised by half",         {"Rises",  0.66f, false},   {Pledge::PLEDGE_RAISE, 0.5f}},
    {"a statistic at 0.66 is cut by half",            {"Falls",  0.66f, false},   {Pledge::PLEDGE_LOWER, -0.5f}},
    {"a statistic just below 0.66: cut by a quarter", {"Falls",  0.65f, false},   {Pledge::PLEDGE_LOWER, -0.25f}},
    {"a statistic at 0.8 is raised by a quarter",     {"Rises",  0.8f,  false},   {Pledge::PLEDGE_RAISE, 0.25f}},
    {"a statistic above 0.8 is not raised",           {"Rises",  0.81f, false},   {-1,                   0.0f}},
    {"a statistic at 0.25 is cut by a quarter",       {"Falls",  0.25f, false},   {Pledge::PLEDGE_LOWER, -0.25f}},
    {"a statistic below 0.25 is not cut",             {"Falls",  0.24f, false},   {-1,                   0.0f}},
    {"a policy at 0.5 is cut by half",                {"Curfew", 0.5f,  true},    {Pledge::PLEDGE_LOWER, -0.5f}},
    {"a policy at 0.49 is cut by a quarter",          {"Curfew", 0.49f, true},    {Pledge::PLEDGE_LOWER, -0.25f}},
    {"a policy at 0.66 is raised by half",            {"Boost",  0.66f, true},    {Pledge::PLEDGE_RAISE, 0.5f}},
    {"a policy not in force offers nothing",          {"Boost",  0.5f,  false},   {-1,                   0.0f}},
    {"an impact of exactly 0 offers nothing",         {"Flat",   0.5f,  false},   {-1,                   0.0f}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Without this the target of the row before would still be a candidate and the check for
    // exactly one offer would fail.
    Quieten();
    if (c.given.inForce) {
      Enact(c.given.target, c.given.value);
    } else {
      // This branch also takes the policy that is not in force. Its 0.5 lies inside the raise
      // band, so the empty offer comes from its not being in force and not from its value.
      Settle(Neuron(c.given.target), c.given.value);
    }
    Manifesto()->GeneratePotentialPledges();
    const auto& offered = Manifesto()->GetOffered();
    if (c.expect.type < 0) {
      EXPECT_TRUE(offered.empty());
      continue;
    }
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(offered.size(), 1u);
    const Pledge& pledge = *offered[0];
    EXPECT_EQ(pledge.GetTarget(), c.given.target);
    EXPECT_EQ(pledge.GetType(), c.expect.type);
    // Exact comparison is fine here: 0.5 and 0.25 have exact binary forms.
    EXPECT_EQ(pledge.GetAmount(), c.expect.amount);
    EXPECT_EQ(pledge.GetStatus(), Pledge::STATUS_OFFERED);
    EXPECT_GT(pledge.GetImpact(), 0.0f);
    // The offer's quick sums are the voters' own walk, to the bit.
    EXPECT_EQ(pledge.GetImpact(),
              Manifesto()->CalculateImpact(Neuron(c.given.target), c.expect.amount));
  }
}

// Every candidate of the country, as the voters' own walk values it, best
// first and equals in the order they were found; the ten best are offered.
TEST_F(ManifestoTest, TheOfferIsTheTenBestCandidatesEqualsInTheirOrder) {
  // The values are spread over the bands. Boost at 0.4 may be raised by half or cut by a quarter,
  // Curfew at 0.7 raised by a quarter or cut by half, FuelTax at 0.6 raised or cut by half.
  Settle(Neuron("Rises"), 0.5f);
  Settle(Neuron("Grows"), 0.5f);
  Settle(Neuron("Falls"), 0.5f);
  Enact("Boost", 0.4f);
  Enact("Curfew", 0.7f);
  Enact("ChildBenefit", 0.3f);
  Enact("FuelTax", 0.6f);
  struct Candidate {
    std::string target;
    float amount, impact;
  };
  std::vector<Candidate> expected;
  // Works out the expected list independently of the offer. A step whose impact is 0 or less is
  // dropped, so a target adds two candidates at most.
  auto consider = [&expected](SIM_Neuron* target, const std::vector<float>& amounts) {
    for (float amount : amounts) {
      const float impact = Manifesto()->CalculateImpact(target, amount);
      if (impact > 0.0f) expected.push_back({target->GetName(), amount, impact});
    }
  };
  // The bands written out again. cutHalf is where a cut becomes a half: 0.5 for policies, 0.66 for
  // statistics. So 0.7 as a policy gives +0.25 and -0.5, 0.5 as a statistic gives +0.5 and -0.25,
  // and 0.9 gives only -0.5. The raise is pushed first, which matters when impacts tie.
  auto steps = [](float v, float cutHalf) {
    std::vector<float> amounts;
    if (v <= 0.66f)
      amounts.push_back(0.5f);
    else if (v <= 0.8f)
      amounts.push_back(0.25f);
    if (v >= cutHalf)
      amounts.push_back(-0.5f);
    else if (v >= 0.25f)
      amounts.push_back(-0.25f);
    return amounts;
  };
  // Policies are gathered before statistics. This order decides ties, so swapping the two loops
  // would change the expected list.
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies())
    if (policy->IsActive()) consider(policy, steps(policy->GetValue(), 0.5f));
  for (SIM_SimValue* value : SIM_GetSimValueManager()->GetSimValues())
    consider(value, steps(value->GetValue(), 0.66f));
  // The sort has to be stable: std::sort may reorder equal impacts, and the comparison by index
  // below would then fail at random.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const Candidate& a, const Candidate& b) { return a.impact > b.impact; });
  // With ten candidates or fewer the limit of ten would not be tested at all.
  ASSERT_GT(expected.size(), 10u) << "the country offers more than ten";

  Manifesto()->GeneratePotentialPledges();
  const auto& offered = Manifesto()->GetOffered();
  ASSERT_EQ(offered.size(), 10u);
  for (size_t i = 0; i < offered.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(offered[i]->GetTarget(), expected[i].target);
    EXPECT_EQ(offered[i]->GetAmount(), expected[i].amount);
    // Compared to the bit, since the order of near-equal candidates hangs on the exact values.
    EXPECT_EQ(offered[i]->GetImpact(), expected[i].impact);
  }
  // Two statistics alike: the first in the table comes first.
  const auto at = [&offered](const std::string& target) {
    // Returns an iterator and not a pledge, so that two results can be subtracted to give their
    // distance in the list.
    return std::find_if(offered.begin(), offered.end(),
                        [&target](const auto& p) { return p->GetTarget() == target; });
  };
  ASSERT_NE(at("Rises"), offered.end());
  ASSERT_NE(at("Grows"), offered.end());
  EXPECT_EQ((*at("Rises"))->GetImpact(), (*at("Grows"))->GetImpact());
  // A distance of +1 means that "Grows" stands directly behind "Rises", with nothing between the
  // two equals.
  EXPECT_EQ(at("Grows") - at("Rises"), 1);

  // Fewer than ten candidates: all of them.
  Quieten();
  // At 0.5 both targets have a raise and a cut in range, but each gains from one direction only,
  // which makes two offers and not four.
  Settle(Neuron("Rises"), 0.5f);
  Settle(Neuron("Falls"), 0.5f);
  Manifesto()->GeneratePotentialPledges();
  EXPECT_EQ(Manifesto()->GetOffered().size(), 2u);
}

// The player is told on the countdown alone: at 1 the view is marked and the issue raised even
// when the offer is empty, and at 2 or 0 neither happens although a candidate exists.
TEST_F(ManifestoTest, TheTurnBeforeTheElectionOffersAndTellsThePlayerEvenWithNothingToOffer) {
  struct Given {
    int32_t countdown;
    bool anything;
  };
  struct Expect {
    size_t offered;
    int marks, items;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                          countdown anything   offered marks items
    {"one turn to go: an offer",               {1,        true},     {1,      1,    1}},
    {"one turn to go, nothing to offer",       {1,        false},    {0,      1,    1}},
    {"two turns to go: nothing new",           {2,        true},     {0,      0,    0}},
    {"the election turn itself: nothing new",  {0,        true},     {0,      0,    0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The counts below are per row, so the manifesto, the issues and the recorded screen calls all
    // start afresh. Otherwise the second row would see the first row's mark and issue as well.
    Manifesto()->Initialise();
    SIM_GetIssueManager()->Release();
    game_.Screens().ClearCalls();
    Quieten();
    if (c.given.anything) Settle(Neuron("Rises"), 0.5f);
    // Set just before the turn runs, as NextTurn decides by the countdown whether to make an
    // offer.
    Elections()->SetTurnsUntilElection(c.given.countdown);
    Manifesto()->NextTurn();
    EXPECT_EQ(Manifesto()->GetOffered().size(), c.expect.offered);
    EXPECT_EQ(game_.Screens().Count("SetManifestoPendingView()"), c.expect.marks);
    EXPECT_EQ(Issues(ISSUE_MANIFESTO), c.expect.items);
  }
}

TEST_F(ManifestoTest, AMadePledgeIsLinkedPaidForAndPleasesTheGroupsItAimsAt) {
  Pledge* pledge = OfferOn("Rises", 0.333f);
  ASSERT_NE(pledge, nullptr);
  ASSERT_EQ(pledge->GetAmount(), 0.5f);
  // The countdown enters the pledge's own term: 1 turn to the election plus a full term after it.
  Elections()->SetTurnsUntilElection(1);
  SIM_NeuralEffect* young = SIM_GetSimulation()->GetEffect("Rises", "Young");
  ASSERT_NE(young, nullptr);
  // Worked out before the pledge is made, from the uncut 0.4995 and not from the promised 0.49.
  // The grudge below is 0.06 of this change.
  const float change = young->PredictEffectFromInput(0.333f * 1.5f) - young->GetEffect();
  const int32_t points = SIM_GetPoliticalCapital()->GetPoints();

  ASSERT_TRUE(pledge->MakePledge());
  EXPECT_EQ(pledge->GetStatus(), Pledge::STATUS_MADE);
  EXPECT_EQ(pledge->GetInitialValue(), 0.333f);
  // 0.4995 is promised as 0.49.
  EXPECT_EQ(pledge->GetTargetValue(), 0.49f);
  EXPECT_EQ(pledge->GetTurns(), 1 + kTermLength);
  EXPECT_TRUE(Manifesto()->GetOffered().empty());
  ASSERT_EQ(Manifesto()->GetMade().size(), 1u);
  // The same object moves from the offered list to the made one, so the pointer taken from the
  // offer still holds.
  EXPECT_EQ(Manifesto()->GetMade()[0].get(), pledge);
  // GetPledge is reached through SIM_SimValue, so the cast relies on "Rises" being a statistic and
  // not a policy.
  EXPECT_EQ(static_cast<SIM_SimValue*>(Neuron("Rises"))->GetPledge(), pledge);
  EXPECT_EQ(Manifesto()->CountPledgesThisTurn(), 1);
  const auto grudges = Grudges("manifesto_pledgeRises");
  ASSERT_EQ(grudges.size(), 1u);
  EXPECT_EQ(grudges[0]->GetTarget(), "Young");
  EXPECT_FLOAT_EQ(grudges[0]->GetValue(), change * 0.06f);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), points - 2);
}

// A price of 2.9 tells cutting from rounding: 50 points become 48, where rounding would leave 47.
// With the capital option off the pledge still succeeds and the points stay at 50.
TEST_F(ManifestoTest, ThePledgesPriceIsCutToWholePointsAndFreeWithoutCapital) {
  UseTuning("ELECT_CAPITAL_PER_PLEDGE = 2.9\n");
  struct Expect {
    int32_t paid;
  };
  // clang-format off
  const struct { const char* what; bool capital; Expect expect; } kCases[] = {
    //                                       capital   paid
    {"2.9 points cost 2",                    true,     {2}},
    {"nothing is paid with the option off",  false,    {0}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetOption("OPTIONS_POLITICAL_CAPITAL", c.capital);
    // Set again for each row, so that the first row's payment does not carry over.
    SIM_GetPoliticalCapital()->SetPoints(50);
    Pledge* pledge = OfferOn("Rises", 0.5f);
    ASSERT_NE(pledge, nullptr);
    ASSERT_TRUE(pledge->MakePledge());
    EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 50 - c.expect.paid);
  }
}

// A pledge falls due as the term ends: a kept one runs the campaign's
// script, a broken one leaves resentment and cynicism with the groups it
// touched (campaign or not), and the target forgets it either way.
TEST_F(ManifestoTest, APledgeIsJudgedWhenItFallsDue) {
  struct Given {
    int32_t type;
    float valueThen;
    bool campaign;
  };
  struct Expect {
    // These tell which traces are found afterwards, not whether the promise was met: a raise that
    // is reached with the campaign off has kept as false, because no script runs.
    bool kept, brokenScript, resentment;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                  type                     then   campaign   kept script  broken script resentment
    {"a raise reached: kept",                         {Pledge::PLEDGE_RAISE,     0.75f, true},     {true,  false,       false}},
    {"a raise missed: broken",                        {Pledge::PLEDGE_RAISE,     0.6f,  true},     {false, true,        true}},
    {"broken with the campaign off: no script",       {Pledge::PLEDGE_RAISE,     0.6f,  false},    {false, false,       true}},
    {"kept with the campaign off: nothing at all",    {Pledge::PLEDGE_RAISE,     0.75f, false},    {false, false,       false}},
    {"a pledge of type 0 is kept",                    {Pledge::PLEDGE_DONT_LOWER, 0.0f, true},     {true,  false,       false}},
    {"a pledge of type 1 is kept",                    {Pledge::PLEDGE_DONT_RAISE, 1.0f, true},     {true,  false,       false}},
    {"a pledge of type 4 is kept",                    {Pledge::PLEDGE_NONE,      0.0f,  true},     {true,  false,       false}},
  };
  // clang-format on
  SIM_NeuralEffect* young = SIM_GetSimulation()->GetEffect("Rises", "Young");
  ASSERT_NE(young, nullptr);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Brings the campaign back for each row, since a row may have switched it off.
    UseCampaign({Mod()});
    SIM_GetGrudgeManager()->ClearGrudges();
    Manifesto()->Initialise();
    Pledge* pledge = OfferOn("Rises", 0.5f);
    ASSERT_NE(pledge, nullptr);
    ASSERT_TRUE(pledge->MakePledge());
    // Making the pledge left grudges of its own. They are cleared so that the checks below see
    // only what the judgement adds.
    SIM_GetGrudgeManager()->ClearGrudges();
    // The type is changed only once the pledge is made, because the offer on "Rises" is a raise.
    // The other types are judged kept even at the values that look worst for them, 0 and 1.
    pledge->SetType(c.given.type);
    // One turn left means that the single update below brings the pledge to its due date.
    pledge->SetTurns(1);
    // The raise from 0.5 by half promises 0.75. A value of exactly 0.75 keeps it and 0.6 breaks
    // it.
    Settle(Neuron("Rises"), c.given.valueThen);
    if (!c.given.campaign) CampaignOff();
    // A raise from 0.5 by half is measured against 0.5 - 0.5.
    const float change = young->PredictEffectFromInput(0.0f) - young->GetEffect();

    // Judges the pledge and drops it from the list, so the pledge pointer must not be used from
    // here on.
    Manifesto()->UpdateCurrentPledges();
    EXPECT_TRUE(Manifesto()->GetMade().empty());
    EXPECT_EQ(static_cast<SIM_SimValue*>(Neuron("Rises"))->GetPledge(), nullptr);
    EXPECT_EQ(Grudges("pledge_kept").size(), c.expect.kept ? 1u : 0u);
    EXPECT_EQ(Grudges("pledge_broken").size(), c.expect.brokenScript ? 1u : 0u);
    const auto resentment = Grudges("manifesto_brokenRises");
    ASSERT_EQ(resentment.size(), c.expect.resentment ? 1u : 0u);
    EXPECT_EQ(GrudgesOn("Young_cynicism").size(), c.expect.resentment ? 1u : 0u);
    if (!c.expect.resentment) continue;
    EXPECT_EQ(resentment[0]->GetTarget(), "Young");
    // The broken pledge's grudge is a tenth of the predicted change with its sign turned.
    EXPECT_FLOAT_EQ(resentment[0]->GetValue(), change * -0.1f);
    EXPECT_FLOAT_EQ(GrudgesOn("Young_cynicism")[0]->GetValue(), 0.15f);
  }
}

// A pledge of a saved game from other mods: its target is gone.
TEST_F(ManifestoTest, APledgeWithoutItsTargetIsNeitherMadeNorJudged) {
  // Built by hand, because the offer considers only targets that exist in the country.
  auto offered = std::make_unique<Pledge>();
  offered->SetTarget("Vanished");
  offered->SetType(Pledge::PLEDGE_RAISE);
  offered->SetAmount(0.5f);
  // Ownership passes to the manifesto. The returned pointer is kept because the unique_ptr is
  // empty after the move.
  Pledge* unmade = Manifesto()->AddOffered(std::move(offered));
  auto made = std::make_unique<Pledge>();
  made->SetTarget("Vanished");
  made->SetType(Pledge::PLEDGE_RAISE);
  made->SetStatus(Pledge::STATUS_MADE);
  // Due at the next update, so the judgement is reached in this test.
  made->SetTurns(1);
  made->SetInitialValue(0.9f);
  made->SetTargetValue(0.95f);
  Manifesto()->AddMade(std::move(made));
  SIM_GetGrudgeManager()->ClearGrudges();
  const int32_t points = SIM_GetPoliticalCapital()->GetPoints();

  // The refusal must leave no trace: same status, still on offer, no points spent.
  EXPECT_FALSE(unmade->MakePledge());
  EXPECT_EQ(unmade->GetStatus(), Pledge::STATUS_OFFERED);
  EXPECT_EQ(Manifesto()->GetOffered().size(), 1u);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), points);

  // The pledge is dropped although it cannot be judged, and no grudge is left behind.
  Manifesto()->UpdateCurrentPledges();
  EXPECT_TRUE(Manifesto()->GetMade().empty());
  EXPECT_TRUE(SIM_GetGrudgeManager()->GetGrudges().empty());
  // The total for both the attempt to make a pledge and the judgement.
  EXPECT_EQ(reports_.Errors("ptarget"), 2);
}

// The pledge dialog says so: a pledge made moves no group and no poll at
// once; its grudges stand, at full strength, for the next quarter's count.
TEST_F(ManifestoTest, AMadePledgeMovesThePollsFromTheNextQuarterNotAtOnce) {
  while (Elections()->GetTurnsUntilElection() != 1) ASSERT_TRUE(game_.NextTurn());
  // The countdown was run down by real turns, so the offer comes from the game's own turn and not
  // from a helper. The first one is taken whatever its target.
  ASSERT_FALSE(Manifesto()->GetOffered().empty());
  Pledge* pledge = Manifesto()->GetOffered()[0].get();
  // Copies the groups' values, so that the snapshot taken before the pledge does not change with
  // the groups.
  const auto groupValues = [] {
    std::vector<float> values;
    for (const auto& group : SIM_GetVoterManager()->GetVoterTypes())
      values.push_back(group->GetValue());
    return values;
  };
  const std::vector<float> before = groupValues();
  const float share = SIM_GetPollsManager()->GetVoteShare();

  ASSERT_TRUE(pledge->MakePledge());
  EXPECT_EQ(groupValues(), before);
  EXPECT_EQ(SIM_GetPollsManager()->GetVoteShare(), share);
  const std::vector<const SIM_Grudge*> grudges = Grudges("manifesto_pledge" + pledge->GetTarget());
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(grudges.empty());
  for (const SIM_Grudge* grudge : grudges) {
    ASSERT_EQ(grudge->GetOutputs().size(), 1u);
    // The effect is already in place at once, although the group values and the vote share
    // compared above have not moved.
    EXPECT_NE(grudge->GetOutputs()[0]->GetEffect(), 0.0f) << grudge->GetTarget();
  }
}

// Over a term of 8: offered as the countdown reaches 1, made with 1 + 8
// turns, 8 after the election turn, judged in the next election turn's job.
TEST_F(ManifestoTest, APledgeMadeBeforeOneElectionIsJudgedAtTheNext) {
  while (Elections()->GetTurnsUntilElection() != 1) ASSERT_TRUE(game_.NextTurn());
  ASSERT_FALSE(Manifesto()->GetOffered().empty());
  Pledge* pledge = Manifesto()->GetOffered()[0].get();
  // Copied now, because the pledge is gone from the list by the time the last check names its
  // target.
  const std::string target = pledge->GetTarget();
  ASSERT_TRUE(pledge->MakePledge());
  EXPECT_EQ(pledge->GetTurns(), 1 + kTermLength);

  const int32_t counted = game_.ElectionsCounted();
  ASSERT_TRUE(game_.NextTurn());
  ASSERT_EQ(game_.ElectionsCounted(), counted + 1);
  ASSERT_EQ(Manifesto()->GetMade().size(), 1u);
  // The election turn itself counts as one: 1 + 8 falls to 8.
  EXPECT_EQ(pledge->GetTurns(), kTermLength);
  // One turn short of a full term: seven turns take the pledge from 8 to 1, and the next election
  // is then one turn away too.
  for (int32_t turn = 1; turn < kTermLength; ++turn) ASSERT_TRUE(game_.NextTurn());
  ASSERT_EQ(Manifesto()->GetMade().size(), 1u);
  EXPECT_EQ(pledge->GetTurns(), 1);
  EXPECT_EQ(Elections()->GetTurnsUntilElection(), 1);

  // The last turn holds the second election and the judgement. After it the pledge pointer must
  // not be read.
  ASSERT_TRUE(game_.NextTurn());
  EXPECT_EQ(game_.ElectionsCounted(), counted + 2);
  EXPECT_TRUE(Manifesto()->GetMade().empty());
  // How the term went decides whether the pledge was kept or broken, so only the sum is fixed:
  // exactly one of the two scripts ran, and once.
  EXPECT_EQ(Grudges("pledge_kept").size() + Grudges("pledge_broken").size(), 1u) << target;
}

}  // namespace
