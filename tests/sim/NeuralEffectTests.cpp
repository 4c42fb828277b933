// An effect's time behaviour (delay, inertia, history, the first
// calculation), its predictions and the pool it comes from.
#include <gtest/gtest.h>

#include "SIM_Policy.h"
#include "SimTestSupport.h"

namespace {

constexpr int kNoDelay = -1;

struct TimeCase {
  const char* what;
  const char* equation;
  int32_t delay;  // kNoDelay leaves the effect's own 0
  int32_t inertia;
  bool firstCalc;
  bool hostActive;
  uint32_t hostActiveHistory;  // bit i: the host was active in entry i
  float history[4];            // the effect's history entries 0..3 beforehand
  float start;
  float desired;
  int turns;  // NextTurn calls; 0 means one CalculateCurrentEffect
  float input;
  float output;
  float history0;
};

const TimeCase kTimeCases[] = {
    {"a delay moves the input by its share",
     "0+(1.0*x)",
     4,
     0,
     false,
     true,
     0,
     {},
     0.0f,
     1.0f,
     1,
     0.25f,
     0.25f,
     0.0f},
    {"a delay of 4 arrives after four turns",
     "0+(1.0*x)",
     4,
     0,
     false,
     true,
     0,
     {},
     0.0f,
     1.0f,
     4,
     1.0f,
     1.0f,
     0.0f},
    {"and stays there", "0+(1.0*x)", 4, 0, false, true, 0, {}, 0.0f, 1.0f, 6, 1.0f, 1.0f, 0.0f},
    {"a delay moves down as well",
     "0+(1.0*x)",
     4,
     0,
     false,
     true,
     0,
     {},
     1.0f,
     0.0f,
     1,
     0.75f,
     0.75f,
     0.0f},
    {"no delay follows at once",
     "0+(1.0*x)",
     kNoDelay,
     0,
     false,
     true,
     0,
     {},
     0.0f,
     0.6f,
     1,
     0.6f,
     0.6f,
     0.0f},
    {"a delay set to 0 becomes 1",
     "0+(1.0*x)",
     0,
     0,
     false,
     true,
     0,
     {},
     0.0f,
     0.6f,
     1,
     0.6f,
     0.6f,
     0.0f},
    {"the first calculation skips the delay",
     "0+(1.0*x)",
     4,
     0,
     true,
     true,
     0,
     {},
     0.0f,
     1.0f,
     0,
     1.0f,
     1.0f,
     0.0f},
    {"otherwise recomputing leaves the lagged input",
     "0+(1.0*x)",
     4,
     0,
     false,
     true,
     0,
     {},
     0.0f,
     1.0f,
     0,
     0.0f,
     0.0f,
     0.0f},
    {"inertia divides active turns by its full count",
     "0+(1.0*x)",
     kNoDelay,
     4,
     false,
     true,
     0x3,
     {0.4f, 0.4f, 0.0f, 0.0f},
     0.0f,
     0.0f,
     0,
     0.0f,
     (0.4f + 0.4f) / 4.0f,
     0.4f},
    {"inertia skips turns the host was inactive",
     "0+(1.0*x)",
     kNoDelay,
     4,
     false,
     true,
     0x5,
     {0.4f, 0.4f, 0.4f, 0.4f},
     0.0f,
     0.0f,
     0,
     0.0f,
     (0.4f + 0.4f) / 4.0f,
     0.4f},
    {"a turn averages the history before it, then records the unclamped result",
     "0+(2*x)",
     kNoDelay,
     2,
     false,
     true,
     0x3,
     {0.5f, 0.3f},
     0.8f,
     0.8f,
     1,
     0.8f,
     (0.5f + 0.3f) / 2.0f,
     0.0f + (2.0f * 0.8f)},
    {"an inactive host records 0",
     "0+(2*x)",
     kNoDelay,
     2,
     false,
     false,
     0x3,
     {0.5f, 0.3f},
     0.8f,
     0.8f,
     1,
     0.8f,
     (0.5f + 0.3f) / 2.0f,
     0.0f},
    {"an inactive host gives 0 without inertia",
     "0+(1.0*x)",
     kNoDelay,
     0,
     false,
     false,
     0,
     {},
     0.5f,
     0.5f,
     1,
     0.5f,
     0.0f,
     0.0f},
    {"without inertia a turn keeps the history",
     "0+(1.0*x)",
     kNoDelay,
     0,
     false,
     true,
     0,
     {0.3f, 0.2f},
     0.5f,
     0.5f,
     1,
     0.5f,
     0.5f,
     0.3f},
};

class NeuralEffectTest : public simtest::NetworkTest {};

TEST_F(NeuralEffectTest, TimeBehaviour) {
  for (const TimeCase& c : kTimeCases) {
    SCOPED_TRACE(c.what);
    SIM_Neuron* host = Make("host", SIM_Neuron::NEURON_PLAIN, c.hostActive);
    for (int32_t i = 0; i < 32; ++i) host->SetActiveHistory(i, (c.hostActiveHistory >> i) & 1u);
    SIM_NeuralEffect* effect = Link(host, Make("target"), c.equation, 1.0f, c.start);
    if (c.delay != kNoDelay) effect->SetDelay(c.delay);
    if (c.inertia != 0) effect->SetInertialDrag(c.inertia);
    for (int32_t i = 0; i < 4; ++i) effect->SetHistory(i, c.history[i]);
    effect->SetDesiredOutputThrottle(c.desired);
    SIM_NeuralEffect::FirstCalc = c.firstCalc;
    if (c.turns == 0) effect->CalculateCurrentEffect();
    for (int turn = 0; turn < c.turns; ++turn) effect->NextTurn();
    SIM_NeuralEffect::FirstCalc = false;
    EXPECT_FLOAT_EQ(effect->GetInput(), c.input);
    EXPECT_FLOAT_EQ(effect->GetEffect(), c.output);
    EXPECT_FLOAT_EQ(effect->GetHistory(0), c.history0);
    simtest::ReleaseNetwork(owned_);
  }
}

TEST_F(NeuralEffectTest, HistoryUpdatesAndBackProjectsWithoutFactorsOrClamp) {
  SIM_Neuron* host = Make("host");
  SIM_NeuralEffect* effect = Link(host, Make("target"), "0+(3*x)", 1.0f, 0.5f);
  effect->UpdateHistory();
  EXPECT_FLOAT_EQ(effect->GetHistory(0), 1.5f);
  EXPECT_FLOAT_EQ(effect->GetHistory(1), 0.0f);
  effect->SetDesiredOutputThrottle(0.2f);
  effect->UpdateHistory();
  EXPECT_FLOAT_EQ(effect->GetHistory(0), 0.0f + 3.0f * 0.2f);
  EXPECT_FLOAT_EQ(effect->GetHistory(1), 1.5f);
  effect->BackProjectHistory();
  for (int32_t i = 0; i < SIM_NeuralEffect::kHistorySize; ++i) {
    EXPECT_FLOAT_EQ(effect->GetHistory(i), 0.0f + 3.0f * 0.2f);
  }
  EXPECT_FLOAT_EQ(effect->GetHistory(33), 0.0f);
  effect->SetHistory(-1, 5.0f);
  effect->SetHistory(33, 5.0f);
  EXPECT_FLOAT_EQ(effect->GetHistory(0), 0.0f + 3.0f * 0.2f);
  EXPECT_FLOAT_EQ(effect->GetHistory(32), 0.0f + 3.0f * 0.2f);
}

TEST_F(NeuralEffectTest, InertiaOutsideItsRangeIsReportedAndKept) {
  simtest::Reports reports;
  SIM_NeuralEffect* effect = Link(Make("host"), Make("target"), "0+(1.0*x)");
  effect->SetInertialDrag(6);
  effect->SetInertialDrag(33);
  effect->SetInertialDrag(-1);
  EXPECT_EQ(effect->GetInertia(), 6);
  EXPECT_EQ(reports.Errors("Invalid Inertial drag for neural effect"), 2);
}

TEST_F(NeuralEffectTest, PolicyHostScalesAfterAveragingAndPredictionsLeaveTheEffect) {
  SIM_Policy* policy = Make<SIM_Policy>("policy", SIM_Neuron::NEURON_POLICY);
  policy->SetImplementation(0.5f);
  SIM_NeuralEffect* effect = Link(policy, Make("target"), "0+(1.0*x)", 1.0f, 0.5f);
  effect->CalculateCurrentEffect();
  const float half = (0.5f * SIM_Policy::kVacantMinisterialEffect) * 0.5f;
  EXPECT_FLOAT_EQ(effect->GetEffect(), half);

  EXPECT_FLOAT_EQ(effect->PredictFinalEffect(), 0.5f * SIM_Policy::kVacantMinisterialEffect);
  EXPECT_FLOAT_EQ(effect->GetEffect(), half);
  EXPECT_FLOAT_EQ(policy->GetImplementation(), 0.5f);

  EXPECT_FLOAT_EQ(effect->PredictEffectFromInput(1.0f), SIM_Policy::kVacantMinisterialEffect);
  EXPECT_FLOAT_EQ(effect->GetInput(), 0.5f);
  EXPECT_FLOAT_EQ(effect->GetDesiredInput(), 0.5f);

  // With inertia the factors apply to the average.
  policy->SetActiveHistory(0, true);
  effect->SetInertialDrag(2);
  effect->SetHistory(0, 0.6f);
  effect->CalculateCurrentEffect();
  EXPECT_FLOAT_EQ(effect->GetEffect(),
                  ((0.6f / 2.0f) * SIM_Policy::kVacantMinisterialEffect) * 0.5f);
  EXPECT_FLOAT_EQ(effect->PredictInertialessEffect(), half);
  EXPECT_EQ(effect->GetInertia(), 2);
}

TEST_F(NeuralEffectTest, PoolHandsOutInOrderThenLowestFreeThenHeap) {
  SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
  std::vector<SIM_NeuralEffect*> effects;
  for (int32_t i = 0; i < SIM_NeuralFactory::kPoolSize; ++i)
    effects.push_back(factory->CreateEffect());
  for (int32_t i = 0; i < SIM_NeuralFactory::kPoolSize; i += 50000) {
    EXPECT_EQ(effects[i]->GetPoolIndex(), i);
  }
  EXPECT_EQ(effects.back()->GetPoolIndex(), SIM_NeuralFactory::kPoolSize - 1);

  SIM_NeuralEffect* heap = factory->CreateEffect();
  EXPECT_EQ(heap->GetPoolIndex(), -1);
  EXPECT_EQ(factory->CountInUse(), SIM_NeuralFactory::kPoolSize + 1);

  // Given back: the lowest free slot comes first, a slot given twice once.
  for (int32_t slot : {70000, 3, 150000}) {
    SIM_GetSimulation()->RemoveNeuralEffect(effects[slot]);
    factory->DeleteEffect(effects[slot]);
  }
  factory->DeleteEffect(effects[3]);
  EXPECT_EQ(factory->CreateEffect()->GetPoolIndex(), 3);
  EXPECT_EQ(factory->CreateEffect()->GetPoolIndex(), 70000);
  EXPECT_EQ(factory->CreateEffect()->GetPoolIndex(), 150000);
  EXPECT_EQ(factory->CreateEffect()->GetPoolIndex(), -1);

  // A heap effect is freed when given back (checked under the sanitizers).
  factory->DeleteEffect(heap);
  EXPECT_EQ(factory->CountInUse(), SIM_NeuralFactory::kPoolSize + 1);
}

TEST_F(NeuralEffectTest, AnEffectIsResetWhenItsSlotIsHandedOutAgain) {
  SIM_NeuralEffect* effect = Link(Make("host"), Make("target"), "0+(1.0*x)", 2.0f, 0.5f);
  effect->SetInertialDrag(3);
  effect->SetDelay(5);
  effect->SetHistory(0, 0.7f);
  const int32_t slot = effect->GetPoolIndex();
  SIM_GetSimulation()->RemoveNeuralEffect(effect);
  SIM_GetNeuralFactory()->DeleteEffect(effect);
  // The in-order part is not used up, so the slot is not handed out again
  // until it is; a fresh effect is empty all the same.
  SIM_NeuralEffect* fresh = SIM_GetNeuralFactory()->CreateEffect();
  EXPECT_NE(fresh->GetPoolIndex(), slot);
  EXPECT_EQ(fresh->GetInertia(), 0);
  EXPECT_EQ(fresh->GetDelay(), 0);
  EXPECT_EQ(fresh->GetMultiplier(), 0.0f);
  EXPECT_EQ(fresh->GetHistory(0), 0.0f);
  EXPECT_STREQ(fresh->GetFunction(), "");
  EXPECT_EQ(fresh->GetHost(), nullptr);
}

}  // namespace
