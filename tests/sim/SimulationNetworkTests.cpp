// The simulation's processing order, its split into the core side and the
// voter side, the pre-run of a new game and the turn's neural pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "SIM_NeuralFactory.h"
#include "SIM_Policy.h"
#include "SimTestSupport.h"
#include "app_assert.h"

namespace {

std::vector<int32_t> Types(const std::vector<SIM_Neuron*>& neurons) {
  std::vector<int32_t> types;
  for (const SIM_Neuron* n : neurons) types.push_back(n->GetType());
  return types;
}

std::vector<std::string> Names(const std::vector<SIM_Neuron*>& neurons) {
  std::vector<std::string> names;
  for (const SIM_Neuron* n : neurons) names.push_back(n->GetName());
  return names;
}

bool Contains(const std::vector<SIM_NeuralEffect*>& list, const SIM_NeuralEffect* effect) {
  return std::find(list.begin(), list.end(), effect) != list.end();
}

uint32_t Bits(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof(bits));
  return bits;
}

class SimulationNetworkTest : public simtest::NetworkTest {};

TEST_F(SimulationNetworkTest, ResortGroupsByTypeInProcessingOrderAndSplitsTheSides) {
  // Registered scrambled; two voters and two plain neurons keep their order.
  const int32_t registered[] = {3, 17, 0, 15, 14, 6, 13, 12, 7, 4, 18, 5, 9, 8, 10, 2, 16, 1, 0, 3};
  for (size_t i = 0; i < sizeof(registered) / sizeof(registered[0]); ++i) {
    Make("n" + std::to_string(i), registered[i]);
  }
  SIM_Simulation* sim = SIM_GetSimulation();
  sim->ResortNeurons();
  EXPECT_EQ(Types(sim->GetNeurons()), (std::vector<int32_t>{0,  0, 1,  2,  10, 8,  9,  5,  18, 4,
                                                            12, 6, 15, 16, 7,  13, 14, 17, 3,  3}));
  EXPECT_EQ(Names(sim->GetNeurons()).front(), "n2");
  EXPECT_EQ(Names(sim->GetNeurons())[1], "n18");
  EXPECT_EQ(Names(sim->GetNeurons()).back(), "n19");
  EXPECT_EQ(Types(sim->GetCoreNeurons()),
            (std::vector<int32_t>{0, 0, 1, 2, 10, 8, 9, 5, 4, 12, 6, 15}));
  EXPECT_EQ(Types(sim->GetVoterNeurons()), (std::vector<int32_t>{16, 7, 13, 14, 17, 3, 3, 18}));

  // Sorting again rebuilds the lists: nothing is processed twice.
  sim->ResortNeurons();
  EXPECT_EQ(sim->GetNeurons().size(), 20u);
  EXPECT_EQ(sim->GetCoreNeurons().size(), 12u);
  EXPECT_EQ(sim->GetVoterNeurons().size(), 8u);

  // A neuron registered after the sort comes last, after the voters.
  SIM_Neuron* grudge = Make("grudge", SIM_Neuron::NEURON_GRUDGE);
  EXPECT_EQ(sim->GetNeurons().back(), grudge);
}

TEST_F(SimulationNetworkTest, EffectsGoToTheSideOfTheirTarget) {
  using N = SIM_Neuron;
  struct Given {
    int32_t host;
    int32_t target;
  };
  struct Expect {
    bool voterSide;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } cases[] = {
    //                                                     host                       target                       voter side
    {"voter group into a policy",                         {N::NEURON_VOTERTYPE,        N::NEURON_POLICY},           {false}},
    {"policy into a voter group",                         {N::NEURON_POLICY,           N::NEURON_VOTERTYPE},        {true}},
    {"into a perception: core, though perceptions are voter-side", {N::NEURON_POLICY,  N::NEURON_PERCEPTION},       {false}},
    {"voter group into a voter",                          {N::NEURON_VOTERTYPE,        N::NEURON_VOTER},            {true}},
    {"group income into a voter's income",                {N::NEURON_VOTERTYPE_INCOME, N::NEURON_VOTER_INCOME},     {true}},
    {"policy into a group's frequency",                   {N::NEURON_POLICY,           N::NEURON_VOTERTYPE_FREQ},   {true}},
    {"statistic into a group's income",                   {N::NEURON_SIMVALUE,         N::NEURON_VOTERTYPE_INCOME}, {true}},
    {"grudge into a group's cynicism",                    {N::NEURON_GRUDGE,           N::NEURON_VOTERTYPE_CYNICISM}, {true}},
    {"voter into a statistic",                            {N::NEURON_VOTER,            N::NEURON_SIMVALUE},         {false}},
    {"statistic into a statistic",                        {N::NEURON_SIMVALUE,         N::NEURON_SIMVALUE},         {false}},
  };
  // clang-format on
  std::vector<SIM_NeuralEffect*> effects;
  for (const auto& c : cases) {
    effects.push_back(
        Link(Make("host", c.given.host), Make("target", c.given.target), "0+(1.0*x)"));
  }
  SIM_GetSimulation()->ResortNeurons();
  for (size_t i = 0; i < effects.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(Contains(SIM_GetSimulation()->GetVoterEffects(), effects[i]),
              cases[i].expect.voterSide);
    EXPECT_EQ(Contains(SIM_GetSimulation()->GetCoreEffects(), effects[i]),
              !cases[i].expect.voterSide);
  }
}

// The voter side is worked out once; an effect into a voter group that
// averages its last quarters opens the game at its full strength all the
// same, its past filled as if the country had always stood so.
TEST_F(SimulationNetworkTest, PreRunGivesTheCore33RoundsThenTheVoterSideOnePassWithItsPast) {
  simtest::Reports reports;
  SIM_Neuron* statistic = nullptr;
  SIM_Neuron* situation = nullptr;
  SIM_Neuron* voter = nullptr;
  SIM_NeuralEffect* core = nullptr;
  SIM_NeuralEffect* voterSide = nullptr;
  SIM_NeuralEffect* lagged = nullptr;
  // Built as a new game builds its network: the first calculation is on.
  SIM_GetSimulation()->BuildNetwork([&] {
    statistic = Make("statistic", SIM_Neuron::NEURON_SIMVALUE);
    statistic->SetBaseValue(0.5f);
    situation = Make("situation", SIM_Neuron::NEURON_SITUATION);
    SIM_Neuron* group = Make("group", SIM_Neuron::NEURON_VOTERTYPE);
    voter = Make("voter", SIM_Neuron::NEURON_VOTER);
    voter->SetBaseValue(0.3f);
    core = Link(statistic, situation, "0+(1.0*x)");
    core->SetInertialDrag(1);
    voterSide = Link(statistic, group, "0+(1.0*x)");
    voterSide->SetInertialDrag(4);
    lagged = Link(group, voter, "0+(1.0*x)");
    lagged->SetDelay(4);
  });
  EXPECT_TRUE(SIM_NeuralEffect::IsFirstCalc());

  SIM_GetSimulation()->ResortNeurons();
  SIM_GetSimulation()->PreCalcCoreSimulation();

  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) {
    EXPECT_FLOAT_EQ(statistic->GetHistory(i), 0.5f) << i;
    EXPECT_TRUE(statistic->GetActiveHistory(i)) << i;
    EXPECT_FLOAT_EQ(core->GetHistory(i), 0.5f) << i;
  }
  EXPECT_FLOAT_EQ(situation->GetHistory(32), 0.0f);  // fed one round late
  EXPECT_FLOAT_EQ(situation->GetHistory(31), 0.5f);
  EXPECT_FLOAT_EQ(voter->GetHistory(0), 0.3f);
  EXPECT_FLOAT_EQ(voter->GetHistory(1), 0.0f);
  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i)
    EXPECT_FLOAT_EQ(voterSide->GetHistory(i), 0.5f) << i;
  EXPECT_FLOAT_EQ(voterSide->GetEffect(), 0.5f);
  // The voter side's one step takes the input straight to its desired value.
  EXPECT_FLOAT_EQ(lagged->GetInput(), lagged->GetDesiredInput());
  EXPECT_FALSE(SIM_NeuralEffect::IsFirstCalc());

  const std::string log = reports.DebugLog();
  EXPECT_NE(log.find("Starting PreCalcCoreSimulation..."), std::string::npos);
  EXPECT_NE(log.find("PreCalcCoreSimulation time: "), std::string::npos);
}

TEST_F(SimulationNetworkTest, NeuralPassStepsEffectsThenRecalculatesInOrder) {
  simtest::Reports reports;
  SIM_Neuron* early = Make("early", SIM_Neuron::NEURON_PLAIN);
  SIM_Neuron* late = Make("late", SIM_Neuron::NEURON_SIMVALUE);
  Link(early, late, "0+(1.0*x)");
  Link(late, early, "0+(0.5*x)");
  SIM_GetSimulation()->ResortNeurons();

  early->SetBaseValue(0.2f);
  late->SetBaseValue(0.4f);
  SIM_GetSimulation()->ProcessNeuralNet(1);
  // The later neuron sees the earlier one's new value within the pass; the
  // earlier one sees the later one's value from before it.
  EXPECT_FLOAT_EQ(early->GetValue(), 0.2f);
  EXPECT_FLOAT_EQ(late->GetValue(), 0.4f + 0.2f);
  SIM_GetSimulation()->ProcessNeuralNet(2);
  EXPECT_FLOAT_EQ(early->GetValue(), 0.2f + 0.5f * 0.6f);
  EXPECT_FLOAT_EQ(early->GetHistory(1), 0.2f);
  EXPECT_NE(reports.DebugLog().find("Debug::neural processing complete"), std::string::npos);
}

// The pre-run's core step keeps the outputs its hosts' pushes just worked
// out; anything changed since the push (an effect's multiplier, the neuron
// an equation names, the host's standing) is stepped as changed.
TEST_F(SimulationNetworkTest, APreRunStepAfterAPushSeesWhatChangedSince) {
  SIM_Neuron* scale = Make("scale", SIM_Neuron::NEURON_PLAIN);
  const struct {
    const char* what;
    const char* equation;
    void (*change)(SIM_Neuron* host, SIM_NeuralEffect* effect, SIM_Neuron* scale);
    float expected;
  } cases[] = {
      {"nothing", "0+(1.0*x)", [](SIM_Neuron*, SIM_NeuralEffect*, SIM_Neuron*) {}, 0.5f},
      {"the multiplier", "0+(1.0*x)",
       [](SIM_Neuron*, SIM_NeuralEffect* e, SIM_Neuron*) { e->SetMultiplier(0.5f); }, 0.25f},
      {"a named neuron", "0+(x*scale)",
       [](SIM_Neuron*, SIM_NeuralEffect*, SIM_Neuron* s) { s->SetValue(0.2f); }, 0.1f},
      {"the host going inactive", "0+(1.0*x)",
       [](SIM_Neuron* h, SIM_NeuralEffect*, SIM_Neuron*) { h->SetActive(false); }, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scale->SetValue(1.0f);
    SIM_Neuron* host = Make("host", SIM_Neuron::NEURON_SIMVALUE);
    SIM_Neuron* target = Make("target", SIM_Neuron::NEURON_SITUATION);
    host->SetBaseValue(0.5f);
    SIM_NeuralEffect* effect = Link(host, target, c.equation);
    SIM_GetSimulation()->ResortNeurons();
    SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
    factory->StartPreRun();
    host->CalculateValue();
    EXPECT_FLOAT_EQ(effect->GetEffect(), 0.5f);
    c.change(host, effect, scale);
    factory->StepEffects(SIM_NeuralFactory::LIST_CORE);
    EXPECT_EQ(Bits(effect->GetEffect()), Bits(c.expected));
    // A second step with nothing changed keeps the same output.
    factory->StepEffects(SIM_NeuralFactory::LIST_CORE);
    EXPECT_EQ(Bits(effect->GetEffect()), Bits(c.expected));
    factory->EndPreRun();
  }
}

// A host the pass no longer calculates pushes nothing: its effect's output
// is still stepped by the turn, as its delay moves the input.
TEST_F(SimulationNetworkTest, AnEffectWhoseHostLeftThePassIsStillStepped) {
  SIM_Neuron* host = Make("host", SIM_Neuron::NEURON_PLAIN);
  SIM_Neuron* target = Make("target", SIM_Neuron::NEURON_SIMVALUE);
  SIM_NeuralEffect* effect = Link(host, target, "0+(1.0*x)");
  effect->SetDelay(4);
  SIM_GetSimulation()->ResortNeurons();
  host->SetBaseValue(1.0f);
  // The input starts moving once the host's value has been pushed.
  SIM_GetSimulation()->ProcessNeuralNet(1);
  SIM_GetSimulation()->ProcessNeuralNet(2);
  EXPECT_FLOAT_EQ(target->GetValue(), 0.25f);

  SIM_GetSimulation()->RemoveNeuron(host);
  SIM_GetSimulation()->ProcessNeuralNet(3);
  EXPECT_FLOAT_EQ(effect->GetEffect(), 0.5f);
  EXPECT_FLOAT_EQ(target->GetValue(), 0.5f);
}

// An effect changed after the layout (a delay, an inertia, an equation
// that names a neuron) is worked out as changed from the next pass on: two
// like links, one changed before the layout and one after, give the same
// bits every turn.
TEST_F(SimulationNetworkTest, AnEffectChangedAfterTheLayoutStepsAsChanged) {
  const struct {
    const char* what;
    void (*change)(SIM_NeuralEffect*);
  } cases[] = {
      {"a delay", [](SIM_NeuralEffect* e) { e->SetDelay(4); }},
      {"an inertia", [](SIM_NeuralEffect* e) { e->SetInertialDrag(3); }},
      {"a named operand", [](SIM_NeuralEffect* e) { e->SetFunction("0+(x*scale)"); }},
  };
  SIM_Neuron* scale = Make("scale", SIM_Neuron::NEURON_PLAIN);
  scale->SetBaseValue(0.5f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SIM_Neuron* hostBefore = Make("hostBefore", SIM_Neuron::NEURON_PLAIN);
    SIM_Neuron* hostAfter = Make("hostAfter", SIM_Neuron::NEURON_PLAIN);
    SIM_Neuron* before = Make("before", SIM_Neuron::NEURON_SIMVALUE);
    SIM_Neuron* after = Make("after", SIM_Neuron::NEURON_SIMVALUE);
    SIM_NeuralEffect* changedBefore = Link(hostBefore, before, "0+(1.0*x)");
    SIM_NeuralEffect* changedAfter = Link(hostAfter, after, "0+(1.0*x)");
    c.change(changedBefore);
    SIM_GetSimulation()->ResortNeurons();
    c.change(changedAfter);
    for (int32_t turn = 1; turn <= 5; ++turn) {
      hostBefore->SetBaseValue(0.2f * static_cast<float>(turn));
      hostAfter->SetBaseValue(0.2f * static_cast<float>(turn));
      SIM_GetSimulation()->ProcessNeuralNet(turn);
      EXPECT_EQ(after->GetValue(), before->GetValue()) << "turn " << turn;
      EXPECT_EQ(changedAfter->GetEffect(), changedBefore->GetEffect()) << "turn " << turn;
      EXPECT_EQ(changedAfter->GetInput(), changedBefore->GetInput()) << "turn " << turn;
    }
  }
}

// A neuron sums its inputs in the order it lists them, wherever the layout
// put their hosts: 1 + -1 + 1e-8 gives 1e-8, and every other order of the
// same three outputs gives 0. The same holds for an input added after the
// layout, which is read on its own until the next one.
TEST_F(SimulationNetworkTest, ANeuronSumsItsInputsInTheOrderItListsThem) {
  SIM_Neuron* tiny = Make("tiny", SIM_Neuron::NEURON_PLAIN);
  SIM_Neuron* minusOne = Make("minusOne", SIM_Neuron::NEURON_POLICY_INPUT);
  SIM_Neuron* one = Make("one", SIM_Neuron::NEURON_SIMVALUE);
  SIM_Neuron* target = Make("target", SIM_Neuron::NEURON_VOTER);
  one->SetBaseValue(1.0f);
  minusOne->SetBaseValue(-1.0f);
  tiny->SetBaseValue(1.0e-8f);
  Link(one, target, "0+(1.0*x)");
  Link(minusOne, target, "0+(1.0*x)");
  Link(tiny, target, "0+(1.0*x)");
  SIM_GetSimulation()->ResortNeurons();
  SIM_GetSimulation()->ProcessNeuralNet(1);
  SIM_GetSimulation()->ProcessNeuralNet(2);
  EXPECT_EQ(target->GetValue(), 1.0e-8f);

  SIM_Neuron* later = Make("later", SIM_Neuron::NEURON_PLAIN);
  SIM_Neuron* second = Make("second", SIM_Neuron::NEURON_VOTER);
  later->SetBaseValue(-1.0f);
  Link(one, second, "0+(1.0*x)");
  Link(later, second, "0+(1.0*x)");
  SIM_GetSimulation()->ResortNeurons();
  Link(tiny, second, "0+(1.0*x)");
  SIM_GetSimulation()->ProcessNeuralNet(3);
  SIM_GetSimulation()->ProcessNeuralNet(4);
  EXPECT_EQ(second->GetValue(), 1.0e-8f);
}

// A load works every effect of the simulation's list out again, host by
// host in the layout's order: each effect ends as its own calculation
// leaves it (a policy's factors, an idle host, inertia, a delay, links
// that share one equation at one input, an effect made after the layout),
// an effect out of the list keeps its output, and faults are reported in
// the list's order, as they were effect by effect.
TEST_F(SimulationNetworkTest, ALoadsRecalculationLeavesEachEffectAsItsOwnCalculationWould) {
  using N = SIM_Neuron;
  const char* const table = "data/simulation/simulation.csv";
  simtest::Reports reports;
  SIM_Policy* policy = Make<SIM_Policy>("policy", N::NEURON_POLICY);
  policy->SetImplementation(0.5f);
  policy->SetActiveHistory(0, true);
  policy->SetActiveHistory(1, true);
  SIM_Neuron* idle = Make("idle", N::NEURON_SIMVALUE, false);
  SIM_Neuron* late = Make("late", N::NEURON_SITUATION);
  SIM_Neuron* group = Make("group", N::NEURON_VOTERTYPE);
  for (int32_t i = 0; i < 6; ++i) {
    Link(group, Make("voter" + std::to_string(i), N::NEURON_VOTER), "0+(1.0*x)",
         0.1f * static_cast<float>(i + 1));
  }
  Link(policy, late, "0+(0.5*x)");
  Link(idle, late, "0+(1.0*x)");
  SIM_NeuralEffect* inertial = Link(policy, late, "0+(2*x)");
  inertial->SetInertialDrag(2);
  inertial->SetHistory(0, 0.3f);
  inertial->SetHistory(1, 0.5f);
  Link(group, late, "0+(1.0*x)", 1.0f, 0.2f)->SetDelay(4);
  // The later host's faulty effect comes first in the list.
  {
    GContentScope row(table, 10);
    Link(late, group, "0+(x*nobody)");
  }
  {
    GContentScope row(table, 11);
    Link(policy, group, "0+x");
  }
  SIM_NeuralEffect* dropped = Link(group, late, "0+(3*x)");
  SIM_GetSimulation()->ResortNeurons();
  Link(policy, late, "0+(0.25*x)");
  SIM_GetSimulation()->RemoveNeuralEffect(dropped);

  // Every effect is given a new desired input, so a skipped one shows.
  const std::vector<SIM_NeuralEffect*>& listed = SIM_GetSimulation()->GetEffects();
  for (size_t i = 0; i < listed.size(); ++i) {
    listed[i]->SetDesiredOutputThrottle(i < 6 ? 0.7f : 0.05f * static_cast<float>(i));
  }
  dropped->SetDesiredOutputThrottle(0.3f);
  const float droppedBefore = dropped->GetEffect();
  SIM_GetNeuralFactory()->CalculateCurrentEffects(listed);

  EXPECT_EQ(dropped->GetEffect(), droppedBefore);
  for (size_t i = 0; i < listed.size(); ++i) {
    SCOPED_TRACE(i);
    const float output = listed[i]->GetEffect();
    const float input = listed[i]->GetInput();
    listed[i]->CalculateCurrentEffect();
    EXPECT_EQ(listed[i]->GetEffect(), output);
    EXPECT_EQ(listed[i]->GetInput(), input);
  }
  EXPECT_FLOAT_EQ(listed[0]->GetEffect(), 0.07f);
  const std::vector<std::string> faults = reports.ErrorLines(table);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("pnamedvar"), std::string::npos) << faults[0];
  EXPECT_TRUE(simtest::EndsWith(faults[0], simtest::ContentPlace(table, 10))) << faults[0];
  EXPECT_NE(faults[1].find("unknown operator"), std::string::npos) << faults[1];
  EXPECT_TRUE(simtest::EndsWith(faults[1], simtest::ContentPlace(table, 11))) << faults[1];
}

// A host's effects are taken in runs that share one equation result, four
// at a time where they can: each effect still gets the output its own
// calculation gives, bit for bit, in the host's push and in the step of the
// turn, whatever the length of its run, from a plain host, from a policy
// scaled by its post and its implementation, and from an inactive host.
// The multipliers clamp above and below, give -0 and products too small
// for a float.
TEST_F(SimulationNetworkTest, EveryEffectOfARunSharingOneResultGetsItsOwnOutput) {
  // clang-format off
  const struct { const char* equation; int32_t effects; } kRuns[] = {
    {"0+(1.0*x)",     9},
    {"0-(x/3)",       1},
    {"0.1+(0.3*x*2)", 5},
    {"0+(x^2*0.5)",   4},
    {"0.2+(x*x)",     3},
  };
  const float kMultipliers[] = {0.5f, -3.0f, 7.5f, -0.0f, 1e-30f, 2.0f, -0.25f, 40.0f, -1e30f};
  const struct { const char* what; bool policy; bool active; float value; } kHosts[] = {
    //                     policy  active  value
    {"a plain host",       false,  true,   0.8f},
    {"a policy",           true,   true,  -0.6f},
    {"an inactive host",   false,  false,  0.4f},
  };
  // clang-format on
  for (const auto& h : kHosts) {
    SCOPED_TRACE(h.what);
    SIM_Neuron* host = nullptr;
    if (h.policy) {
      SIM_Policy* policy = Make<SIM_Policy>("host", SIM_Neuron::NEURON_POLICY, h.active);
      policy->SetImplementation(0.6f);
      host = policy;
    } else {
      host = Make("host", SIM_Neuron::NEURON_PLAIN, h.active);
    }
    host->SetBaseValue(h.value);
    std::vector<SIM_NeuralEffect*> effects;
    size_t m = 0;
    for (const auto& run : kRuns) {
      for (int32_t k = 0; k < run.effects; ++k) {
        SIM_Neuron* target = Make("target", SIM_Neuron::NEURON_SIMVALUE);
        effects.push_back(
            Link(host, target, run.equation, kMultipliers[m++ % std::size(kMultipliers)]));
      }
    }
    SIM_GetSimulation()->ResortNeurons();

    auto expectOwnOutputs = [&effects](const char* when) {
      for (size_t i = 0; i < effects.size(); ++i) {
        const float taken = effects[i]->GetEffect();
        effects[i]->CalculateCurrentEffect();
        EXPECT_EQ(Bits(taken), Bits(effects[i]->GetEffect()))
            << when << ", effect " << i << " (" << effects[i]->GetFunction() << "): " << taken
            << " where its own calculation gives " << effects[i]->GetEffect();
      }
    };
    SIM_GetSimulation()->ProcessNeuralNet(1);
    expectOwnOutputs("the push");
    // One effect of the longest run moves apart, which splits the run the
    // step takes at one result.
    effects[2]->SetDesiredOutputThrottle(0.3f);
    SIM_GetNeuralFactory()->StepEffects(SIM_NeuralFactory::LIST_ALL);
    expectOwnOutputs("the step");
    simtest::ReleaseNetwork(owned_);
  }
}

}  // namespace
