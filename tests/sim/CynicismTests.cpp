// Cynicism: a flip-flop within the history costs a grudge on every voter
// group the policy reaches (and with the campaign, its script and the trust
// perception), and changes that please a group just before an election or
// hurt it just after one are resented.
#include "OrganisationTestSupport.h"

#include "SIM_Changelog.h"
#include "SIM_Cynicism.h"
#include "SIM_ElectionManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Perceptions.h"
#include "SIM_Policy.h"
#include "SIM_Statistics.h"

namespace {

using organisationtest::OrganisationTest;

// The amounts are all sums of powers of two, which a float holds exactly, so the tests can compare
// grudges with == and place a change precisely on a threshold. The history of 4 is what separates
// the cases of 4 and 5 turns ago, and the two election windows of 2 turns overlap when a term is
// only 4 turns long.
const char kTuning[] =
    "CYNICISM_GRUDGE_DECAY = 0.5\n"
    "CYNICISM_HAPPINESS_THRESHHOLD = 0.125\n"
    "CYNICISM_SADNESS_THRESHHOLD = -0.125\n"
    "CYNICISM_FLIPFLOP_EFFECT = 0.25\n"
    "CYNICISM_FLIPFLOP_HISTORY = 4\n"
    "ELECTION_BEFORE_CYNICAL = 2\n"
    "ELECTION_AFTER_CYNICAL = 2\n"
    "ELECT_PERCEPTION_TOTAL_IMPACT = 0.5\n";

class CynicismTest : public OrganisationTest {
 protected:
  void SetUp() override {
    OrganisationTest::SetUp();
    UseCountry(kTuning);
    // The new game's run-in over: effects move at their own pace.
    NewGame();
    SIM_GetStatistics()->Release();
  }
  // The managers are global and outlive each test, so whatever a test put into them is emptied
  // here. The term length goes back to 0 before the elections are initialised, the same order the
  // election test uses, and the base fixture is torn down last.
  void TearDown() override {
    SIM_GetGrudgeManager()->ClearGrudges();
    SIM_GetChangelog()->Clear();
    SIM_GetGameplay()->SetCurrentTurn(0);
    SIM_GetStatistics()->Release();
    SIM_GetMissionOptions()->SetTermLength(0);
    SIM_GetElections()->Initialise();
    settings_.mods.clear();
    settings_.modFolders.clear();
    OrganisationTest::TearDown();
  }

  // The equation hands on the host's value unchanged, so a host at 0.5 aims its target at 0.5 and
  // the numbers in the case tables can be read directly as effects on the group.
  static SIM_NeuralEffect* Link(SIM_Neuron* host, SIM_Neuron* target) {
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(host, target, 1.0f, 0.0f);
    effect->SetFunction("0+(1.0*x)");
    return effect;
  }
  // The grudges on the group's cynicism neuron, by value.
  static std::vector<float> Resentment(const std::string& group) {
    // A group's grudges are told by target name alone, one value for each grudge, so two equal
    // grudges stay two entries. A group without any gives an empty list.
    std::vector<float> values;
    for (const auto& grudge : SIM_GetGrudgeManager()->GetGrudges())
      if (grudge->GetTarget() == group + "_cynicism") values.push_back(grudge->GetValue());
    return values;
  }
  // AddEvent takes no turn, so the clock is moved to the wanted turn first. It stays there
  // afterwards, and a caller must set the present turn again before judging anything.
  static void Log(SIM_ChangeEvent::CHANGETYPE type, const std::string& name, int32_t turn) {
    SIM_GetGameplay()->SetCurrentTurn(turn);
    SIM_GetChangelog()->AddEvent(type, name, nullptr);
  }
};

TEST_F(CynicismTest, AReversalWithinTheHistoryIsAFlipFlopOnEveryGroupThePolicyReaches) {
  enum Action { INTRODUCED, CANCELLED, RAISED, LOWERED };
  using C = SIM_ChangeEvent;
  struct Entry {
    C::CHANGETYPE type;
    // With -1 the entry is not logged at all, and the type beside it means nothing.
    int32_t turnsAgo;  // -1: none
  };
  struct Given {
    Action action;
    Entry first, second;
  };
  struct Expect {
    bool flipFlop;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                                action       first entry                second entry              flip-flop
    {"cancelling what was introduced 4 turns ago",                   {CANCELLED,  {C::POLICY_INTRODUCED, 4}, {C::POLICY_RAISED, -1}},  {true}},
    {"cancelling what was introduced 5 turns ago",                   {CANCELLED,  {C::POLICY_INTRODUCED, 5}, {C::POLICY_RAISED, -1}},  {false}},
    {"cancelling what was introduced this very turn",                {CANCELLED,  {C::POLICY_INTRODUCED, 0}, {C::POLICY_RAISED, -1}},  {true}},
    {"introducing what was cancelled 2 turns ago",                   {INTRODUCED, {C::POLICY_CANCELLED, 2},  {C::POLICY_RAISED, -1}},  {true}},
    {"introducing: its own entry never counts",                      {INTRODUCED, {C::POLICY_INTRODUCED, 0}, {C::POLICY_RAISED, -1}},  {false}},
    {"raising with only raises logged",                              {RAISED,     {C::POLICY_RAISED, 1},     {C::POLICY_RAISED, 2}},   {false}},
    {"raising with two lowerings logged: one flip-flop",             {RAISED,     {C::POLICY_LOWERED, 1},    {C::POLICY_LOWERED, 3}},  {true}},
    {"lowering what was raised 4 turns ago",                         {LOWERED,    {C::POLICY_RAISED, 4},     {C::POLICY_RAISED, -1}},  {true}},
    {"lowering with only lowerings logged",                          {LOWERED,    {C::POLICY_LOWERED, 1},    {C::POLICY_RAISED, -1}},  {false}},
  };
  // clang-format on
  SIM_Policy policy;
  // The name has to match the one the entries are logged under, since the changelog knows a policy
  // only by its name.
  policy.SetName("Tax");
  SIM_Neuron statistic;
  statistic.SetName("GDP");
  // Two links into one group: two grudges there.
  Link(&policy, Group("Socialist"));
  Link(&policy, Group("Students"));
  Link(&policy, Group("Students"));
  // A statistic is no voter group, so this link must earn no grudge: the expected total is 3, not
  // 4.
  Link(&policy, &statistic);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetGrudgeManager()->ClearGrudges();
    SIM_GetChangelog()->Clear();
    SIM_GetStatistics()->Release();
    constexpr int32_t kNow = 10;
    // A decoy: the same kind of entry for another policy, logged this very turn. If names were
    // ignored, cancelling after 5 turns would wrongly count as a flip-flop.
    Log(c.given.first.type, "Other", kNow);
    // With the present at turn 10, 4 turns ago is turn 6 and still counts, while 5 turns ago is
    // turn 5 and does not.
    for (const Entry& entry : {c.given.first, c.given.second})
      if (entry.turnsAgo >= 0) Log(entry.type, "Tax", kNow - entry.turnsAgo);
    // Logging left the clock at the last entry's turn. Without this line the entry from 5 turns
    // ago would look brand new and count.
    SIM_GetGameplay()->SetCurrentTurn(kNow);
    SIM_Cynicism* cynicism = SIM_GetCynicism();
    switch (c.given.action) {
      case INTRODUCED:
      case CANCELLED:
        // The activation check is given only the policy, so its active state must already say
        // whether it was introduced or cancelled. A raise or a lowering is passed as an argument
        // instead.
        policy.SetActive(c.given.action == INTRODUCED);
        cynicism->CheckPolicyActivation(&policy);
        break;
      case RAISED:
      case LOWERED:
        cynicism->CheckPolicyChange(&policy, c.given.action == RAISED);
        break;
    }
    const std::vector<float> none;
    const std::vector<float> once{0.25f};
    const std::vector<float> twice{0.25f, 0.25f};
    EXPECT_EQ(Resentment("Socialist"), c.expect.flipFlop ? once : none);
    EXPECT_EQ(Resentment("Students"), c.expect.flipFlop ? twice : none);
    EXPECT_EQ(SIM_GetGrudgeManager()->GetGrudges().size(), c.expect.flipFlop ? 3u : 0u);
    // The statistic counts the reversal once, however many grudges it caused or opposite entries
    // the log holds.
    EXPECT_EQ(SIM_GetStatistics()->GetStatistic("FLIPFLOPS"), c.expect.flipFlop ? 1.0f : 0.0f);
  }
}

// A resentment fades by the decay like any grudge, and has no name of its
// own (so it is not hidden).
TEST_F(CynicismTest, TheGrudgeFadesByTheDecayAndIsNotHidden) {
  // The effect is applied directly, with no policy or changelog entry, so only the grudge itself
  // is tested.
  SIM_GetCynicism()->ApplyEffect(Group("Socialist"), 0.25f);
  ASSERT_EQ(SIM_GetGrudgeManager()->GetGrudges().size(), 1u);
  const SIM_Grudge* grudge = SIM_GetGrudgeManager()->GetGrudges().front().get();
  EXPECT_EQ(grudge->GetTarget(), "Socialist_cynicism");
  EXPECT_EQ(grudge->GetDecay(), 0.5f);
  EXPECT_EQ(grudge->GetName(), "");
  EXPECT_FALSE(grudge->IsHidden());
  // One turn multiplies the value by the decay: 0.25 * 0.5 = 0.125. The grudge has to stay in the
  // manager's list, because the pointer read below is borrowed from it.
  SIM_GetGrudgeManager()->NextTurn();
  EXPECT_EQ(grudge->GetValue(), 0.125f);
}

// With the campaign the flip-flop runs the campaign's script, and the trust
// perception shows it at once.
TEST_F(CynicismTest, WithTheCampaignAFlipFlopRunsItsScriptAndTrustIsRecalculated) {
  ASSERT_TRUE(testsupport::WriteFile(own_ / "mods/stumpora/data/simulation/scripts/flipflop.txt",
                                     "CreateGrudge(fickle,fickle,_percept_trust,-0.25,0.5)\n"));
  SIM_Policy policy;
  policy.SetName("Tax");
  Link(&policy, Group("Socialist"));
  const SIM_Perception* trust = SIM_GetPerceptions()->GetPerception(SIM_Perceptions::PERCEPT_TRUST);
  // The run without the campaign must come first, because the mod is switched on inside the loop
  // and stays on until TearDown.
  for (bool campaign : {false, true}) {
    SCOPED_TRACE(campaign ? "campaign" : "no campaign");
    SIM_GetGrudgeManager()->ClearGrudges();
    // Clearing the grudges is followed by a recalculation so that each round starts from an
    // undisturbed trust of 0.5.
    SIM_GetPerceptions()->Recalculate(SIM_Perceptions::PERCEPT_TRUST);
    if (campaign) {
      settings_.mods.insert("stumpora");
      settings_.modFolders.push_back(own_ / "mods/stumpora");
    }
    SIM_GetCynicism()->ApplyFlipFlop(&policy);
    EXPECT_EQ(Resentment("Socialist").size(), 1u);
    // The script's grudge takes 0.25 from 0.5. Nothing here recalculates after the flip-flop, so
    // the new value shows that ApplyFlipFlop did it.
    EXPECT_EQ(trust->GetValue(), campaign ? 0.25f : 0.5f);
  }
}

TEST_F(CynicismTest, GainsJustBeforeAnElectionAndLossesJustAfterOneAreResented) {
  struct Given {
    // Turns since the last election are the term less the turns left: 8 and 7 is one turn after, 8
    // and 5 is three after and five before, outside both windows, and 4 and 2 is inside both.
    int32_t term, untilElection;
    float from, to;
  };
  struct Expect {
    // The grudge has the size of the threshold, not of the change: gains of 0.25 and 0.5 both cost
    // 0.125. A loss costs the negated sadness threshold, so it is positive too.
    float grudge;  // 0: none
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                                 term until  from    to          grudge
    {"before: a gain of exactly the threshold is no bribe",          {8,   2,     0.25f,  0.375f},   {0.0f}},
    {"before: a gain beyond it is resented by the threshold",        {8,   2,     0.25f,  0.5f},     {0.125f}},
    {"before: a loss is no bribe",                                   {8,   2,     0.5f,   0.0f},     {0.0f}},
    {"after: a loss of exactly the threshold is no betrayal",        {8,   7,     0.5f,   0.375f},   {0.0f}},
    {"after: a loss beyond it is resented by minus the threshold",   {8,   7,     0.5f,   0.25f},    {0.125f}},
    {"after: a gain is no betrayal",                                 {8,   7,     0.0f,   0.5f},     {0.0f}},
    {"both at once: only the rule before an election",               {4,   2,     0.5f,   0.0f},     {0.0f}},
    {"both at once: a gain is a bribe",                              {4,   2,     0.0f,   0.5f},     {0.125f}},
    {"mid-term: nothing is resented",                                {8,   5,     0.0f,   1.0f},     {0.0f}},
  };
  // clang-format on
  SIM_Neuron festival;
  festival.SetName("Festival");
  festival.SetActive(true);
  // The change reaches the group over turns: judged now, by where it goes.
  SIM_NeuralEffect* effect = Link(&festival, Group("Socialist"));
  effect->SetDelay(4);
  // This link shares the host but ends at a single voter, so the same jump must add nothing to the
  // total.
  SIM_NeuralEffect* elsewhere = Link(&festival, Voter(0));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetGrudgeManager()->ClearGrudges();
    SIM_GetMissionOptions()->SetTermLength(c.given.term);
    SIM_GetElections()->Initialise();
    // The countdown is set after Initialise, so that the case's own number is the one in force
    // when the effect is judged.
    SIM_GetElections()->SetTurnsUntilElection(c.given.untilElection);
    // The throttle plays the effect's old output and the host's value where it is heading. From
    // 0.25 to 0.5 is a gain of 0.25, beyond 0.125, while 0.25 to 0.375 only equals it. The host
    // must be calculated before the effect is judged, or it would still hold the previous case's
    // value.
    effect->SetOutputThrottle(c.given.from);
    festival.SetBaseValue(c.given.to);
    festival.CalculateValue();
    SIM_GetCynicism()->ApplyCynicism(effect);
    SIM_GetCynicism()->ApplyCynicism(elsewhere);
    EXPECT_EQ(Resentment("Socialist"),
              c.expect.grudge != 0.0f ? std::vector<float>{c.expect.grudge} : std::vector<float>{});
    EXPECT_EQ(SIM_GetGrudgeManager()->GetGrudges().size(), c.expect.grudge != 0.0f ? 1u : 0u)
        << "a link into no voter group is not judged";
  }
}

}  // namespace
