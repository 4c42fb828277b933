// The simulation's processing order, its split into the core side and the
// voter side, the pre-run of a new game and the turn's neural pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "SimTestSupport.h"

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
  struct SideCase {
    int32_t host;
    int32_t target;
    bool voterSide;
  };
  const SideCase cases[] = {
      {7, 10, false},   // voter group into a policy
      {10, 7, true},    // policy into a voter group
      {10, 18, false},  // into a perception: core, though perceptions are voter-side
      {7, 3, true},    {14, 16, true}, {10, 13, true}, {5, 14, true},
      {9, 17, true},   {3, 5, false},  {5, 5, false},
  };
  std::vector<SIM_NeuralEffect*> effects;
  for (const SideCase& c : cases) {
    effects.push_back(Link(Make("host", c.host), Make("target", c.target), "0+(1.0*x)"));
  }
  SIM_GetSimulation()->ResortNeurons();
  for (size_t i = 0; i < effects.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Contains(SIM_GetSimulation()->GetVoterEffects(), effects[i]), cases[i].voterSide);
    EXPECT_EQ(Contains(SIM_GetSimulation()->GetCoreEffects(), effects[i]), !cases[i].voterSide);
  }
}

TEST_F(SimulationNetworkTest, PreRunGivesTheCore33RoundsThenTheVoterSideOnePass) {
  simtest::Reports reports;
  SIM_NeuralEffect::FirstCalc = true;  // as a new game sets it before loading
  SIM_Neuron* statistic = Make("statistic", SIM_Neuron::NEURON_SIMVALUE);
  statistic->SetBaseValue(0.5f);
  SIM_Neuron* situation = Make("situation", SIM_Neuron::NEURON_SITUATION);
  SIM_Neuron* group = Make("group", SIM_Neuron::NEURON_VOTERTYPE);
  SIM_Neuron* voter = Make("voter", SIM_Neuron::NEURON_VOTER);
  voter->SetBaseValue(0.3f);
  SIM_NeuralEffect* core = Link(statistic, situation, "0+(1.0*x)");
  core->SetInertialDrag(1);
  SIM_NeuralEffect* voterSide = Link(statistic, group, "0+(1.0*x)");
  voterSide->SetInertialDrag(1);
  SIM_NeuralEffect* lagged = Link(group, voter, "0+(1.0*x)");
  lagged->SetDelay(4);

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
  EXPECT_FLOAT_EQ(voterSide->GetHistory(0), 0.5f);
  EXPECT_FLOAT_EQ(voterSide->GetHistory(1), 0.0f);
  // The voter side's one step takes the input straight to its desired value.
  EXPECT_FLOAT_EQ(lagged->GetInput(), lagged->GetDesiredInput());
  EXPECT_FALSE(SIM_NeuralEffect::FirstCalc);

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

}  // namespace
