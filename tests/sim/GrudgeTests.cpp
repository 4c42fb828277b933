// Grudges: made on a named target, pushed into it through one effect, decayed
// each turn and pruned once they have faded; a missing target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Script.h"
#include "SimTestSupport.h"

namespace {

class GrudgeTest : public simtest::NetworkTest {
 protected:
  void TearDown() override {
    SIM_GetSimulation()->ReleaseNetwork([this] {
      owned_.clear();
      SIM_GetGrudgeManager()->ClearGrudges();
    });
  }

  static const std::vector<std::unique_ptr<SIM_Grudge>>& Grudges() {
    return SIM_GetGrudgeManager()->GetGrudges();
  }
  static bool Listed(const SIM_Grudge* grudge) {
    return std::any_of(
        Grudges().begin(), Grudges().end(),
        [grudge](const std::unique_ptr<SIM_Grudge>& g) { return g.get() == grudge; });
  }
  // What the target takes from its inputs, as the neural pass computes it.
  static float Received(SIM_Neuron* target) {
    target->CalculateValue();
    return target->GetValue();
  }
};

struct Given {
  const char* name;
  float value, decay;
};
struct Expect {
  int goneAtStep;  // 0: still there after kSteps
  float afterFirstStep;
  bool hidden;
};
constexpr int kSteps = 40;
// clang-format off
const struct { const char* what; Given given; Expect expect; } kCases[] = {
  //                                                            name        value   decay      gone  first step  hidden
  {"halving from 0.5 lasts five steps and goes at the sixth",  {"anger",    0.5f,   0.5f},   {6,   0.25f,      false}},
  {"a small negative one goes at the first step",              {"anger",    -0.02f, 0.4f},   {1,   0.0f,       false}},
  {"a decay of 1 keeps the value for good",                    {"anger",    0.3f,   1.0f},   {0,   0.3f,       false}},
  {"a decay of 0 leaves exactly 0, which is never pruned",     {"anger",    0.4f,   0.0f},   {0,   0.0f,       false}},
  {"a grudge made with 0 is never pruned",                     {"anger",    0.0f,   0.5f},   {0,   0.0f,       false}},
  {"0.01 itself is not below the threshold",                   {"anger",    0.01f,  1.0f},   {0,   0.01f,      false}},
  {"-0.01 itself is not above its negative",                   {"anger",    -0.01f, 1.0f},   {0,   -0.01f,     false}},
  {"a decay above 1 grows the grudge",                         {"anger",    0.6f,   1.5f},   {0,   0.9f,       false}},
  {"\"_hidden_\" hides the grudge",                            {"_hidden_", 0.5f,   1.0f},   {0,   0.5f,       true}},
  {"a name differing in letter case does not",                 {"_Hidden_", 0.5f,   1.0f},   {0,   0.5f,       false}},
  {"nor does one with more to it",                             {"_hidden_x", 0.5f,  1.0f},   {0,   0.5f,       false}},
  {"nor an empty name",                                        {"",         0.5f,   1.0f},   {0,   0.5f,       false}},
};
// clang-format on

TEST_F(GrudgeTest, DecayAndPruning) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Given& g = c.given;
    SIM_Neuron* target = Make("unrest", SIM_Neuron::NEURON_SIMVALUE);
    // Range wide enough that the target shows what the effect carries.
    target->SetMin(-50.0f);
    target->SetMax(50.0f);
    const int32_t effectsBefore = SIM_GetNeuralFactory()->CountInUse();

    SIM_Grudge* grudge = SIM_GetGrudgeManager()->SCR_CreateGrudge("Strikers' anger", g.name,
                                                                  "unrest", g.value, g.decay);
    ASSERT_NE(grudge, nullptr);
    EXPECT_EQ(grudge->GetType(), SIM_Neuron::NEURON_GRUDGE);
    EXPECT_EQ(grudge->GetName(), g.name);
    EXPECT_EQ(grudge->GetGUIName(), "Strikers' anger");
    EXPECT_EQ(grudge->GetTarget(), "unrest");
    EXPECT_EQ(grudge->GetDecay(), g.decay);
    EXPECT_TRUE(grudge->IsActive());
    EXPECT_EQ(grudge->IsHidden(), c.expect.hidden);
    ASSERT_TRUE(Listed(grudge));
    // Never in the pass's lists; its one effect is an ordinary registered one.
    const auto& neurons = SIM_GetSimulation()->GetNeurons();
    EXPECT_EQ(std::count(neurons.begin(), neurons.end(), grudge), 0);
    ASSERT_EQ(grudge->GetOutputs().size(), 1u);
    SIM_NeuralEffect* effect = grudge->GetOutputs().front();
    EXPECT_EQ(effect->GetTarget(), target);
    EXPECT_STREQ(effect->GetFunction(), "0+1.0*x");
    EXPECT_EQ(effect->GetMultiplier(), 1.0f);
    const auto& effects = SIM_GetSimulation()->GetEffects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), effect), 1);
    EXPECT_EQ(SIM_GetNeuralFactory()->CountInUse(), effectsBefore + 1);
    EXPECT_FLOAT_EQ(Received(target), g.value);

    int gone = 0;
    for (int step = 1; step <= kSteps && gone == 0; ++step) {
      SIM_GetGrudgeManager()->NextTurn();
      if (!Listed(grudge)) gone = step;
      if (step == 1) {
        EXPECT_FLOAT_EQ(Received(target), c.expect.afterFirstStep);
      }
    }
    EXPECT_EQ(gone, c.expect.goneAtStep);
    if (gone != 0) {
      // The effect went with it, from the target and from the pass.
      EXPECT_TRUE(target->GetInputs().empty());
      EXPECT_EQ(SIM_GetNeuralFactory()->CountInUse(), effectsBefore);
      EXPECT_EQ(Received(target), 0.0f);
    } else {
      EXPECT_EQ(target->GetInputs().size(), 1u);
    }
    SIM_GetGrudgeManager()->ClearGrudges();
    Destroy(target);
  }
}

TEST_F(GrudgeTest, FadedGrudgesGoAndTheRestKeepTheirOrder) {
  Make("unrest");
  SIM_GrudgeManager* manager = SIM_GetGrudgeManager();
  SIM_Grudge* first = manager->SCR_CreateGrudge("", "first", "unrest", 0.7f, 0.9f);
  manager->SCR_CreateGrudge("", "fading", "unrest", 0.015f, 0.5f);
  SIM_Grudge* third = manager->SCR_CreateGrudge("", "third", "unrest", -0.5f, 0.9f);
  manager->SCR_CreateGrudge("", "fading too", "unrest", -0.011f, 0.9f);
  manager->NextTurn();
  ASSERT_EQ(Grudges().size(), 2u);
  EXPECT_EQ(Grudges()[0].get(), first);
  EXPECT_EQ(Grudges()[1].get(), third);
  // Single precision, as the value is kept.
  EXPECT_EQ(first->GetValue(), 0.7f * 0.9f);
}

TEST_F(GrudgeTest, ANewGrudgeReachesItsTargetInTheNextPass) {
  SIM_Neuron* unrest = Make("unrest", SIM_Neuron::NEURON_SIMVALUE);
  unrest->SetBaseValue(0.1f);
  SIM_Neuron* wide = Make("wide", SIM_Neuron::NEURON_SIMVALUE);
  wide->SetMin(0.0f);
  wide->SetMax(50.0f);
  SIM_GetSimulation()->ResortNeurons();
  SIM_GetSimulation()->ProcessNeuralNet(1);
  ASSERT_FLOAT_EQ(unrest->GetValue(), 0.1f);

  SIM_Grudge* grudge = SIM_GetGrudgeManager()->SCR_CreateGrudge("", "strike", "unrest", 0.3f, 0.5f);
  SIM_Grudge* big = SIM_GetGrudgeManager()->SCR_CreateGrudge("", "big", "wide", 2.0f, 1.0f);
  SIM_GetSimulation()->ProcessNeuralNet(2);
  EXPECT_FLOAT_EQ(unrest->GetValue(), 0.4f);
  // The effect clamps what it carries; the grudge itself is never clamped,
  // nor recalculated by the pass.
  EXPECT_FLOAT_EQ(wide->GetValue(), 1.0f);
  EXPECT_EQ(big->GetValue(), 2.0f);
  EXPECT_EQ(grudge->GetValue(), 0.3f);

  // Decayed after the pass, as a turn does; the next pass carries the rest.
  SIM_GetGrudgeManager()->NextTurn();
  SIM_GetSimulation()->ProcessNeuralNet(3);
  EXPECT_FLOAT_EQ(unrest->GetValue(), 0.25f);
}

TEST_F(GrudgeTest, AMissingTargetIsReportedOnceAndTheGrudgeFadesWithoutEffect) {
  simtest::Reports reports;
  const int32_t effectsBefore = SIM_GetNeuralFactory()->CountInUse();
  SIM_GrudgeManager* manager = SIM_GetGrudgeManager();
  SIM_Grudge* first = manager->SCR_CreateGrudge("Lost", "lost", "nowhere", 0.5f, 0.1f);
  SIM_Grudge* second = manager->SCR_CreateGrudge("Lost again", "lost", "nowhere", 0.5f, 0.5f);
  // Made, named and listed all the same, but pushing on nothing.
  ASSERT_EQ(Grudges().size(), 2u);
  EXPECT_EQ(first->GetGUIName(), "Lost");
  EXPECT_EQ(second->GetTarget(), "nowhere");
  EXPECT_TRUE(first->GetOutputs().empty());
  EXPECT_EQ(SIM_GetNeuralFactory()->CountInUse(), effectsBefore);
  EXPECT_EQ(reports.Errors("ptarget"), 1);
  EXPECT_EQ(reports.Count("Failed to find neuron: [nowhere]"), 1);

  manager->NextTurn();
  manager->NextTurn();
  // 0.5 x 0.1 x 0.1 has faded; the other has not.
  ASSERT_EQ(Grudges().size(), 1u);
  EXPECT_EQ(Grudges()[0].get(), second);

  // A new game reports the name again.
  manager->Initialise();
  EXPECT_TRUE(Grudges().empty());
  manager->SCR_CreateGrudge("", "", "nowhere", 0.5f, 1.0f);
  EXPECT_EQ(reports.Errors("ptarget"), 2);
}

TEST_F(GrudgeTest, DeletingAGrudgeTakesItsEffectOffTheTarget) {
  SIM_Neuron* unrest = Make("unrest");
  SIM_GrudgeManager* manager = SIM_GetGrudgeManager();
  SIM_Grudge* kept = manager->SCR_CreateGrudge("", "kept", "unrest", 0.2f, 1.0f);
  SIM_Grudge* dropped = manager->SCR_CreateGrudge("", "dropped", "unrest", 0.3f, 1.0f);
  ASSERT_FLOAT_EQ(Received(unrest), 0.5f);
  manager->DeleteGrudge(dropped);
  ASSERT_EQ(Grudges().size(), 1u);
  EXPECT_EQ(Grudges()[0].get(), kept);
  EXPECT_EQ(unrest->GetInputs().size(), 1u);
  EXPECT_FLOAT_EQ(Received(unrest), 0.2f);
  // One the manager does not hold is left alone.
  manager->DeleteGrudge(dropped);
  EXPECT_EQ(Grudges().size(), 1u);
}

// The script command: four arguments make a grudge that decays to nothing at
// once; the target takes the grudge's value in the next neural pass.
TEST_F(GrudgeTest, ScriptCommandWithFourArgumentsMakesAGrudgeOfDecayZero) {
  SIM_Neuron* target = Make("Crime", SIM_Neuron::NEURON_SIMVALUE);
  SIM_GetSimulation()->ResortNeurons();
  SIM_Script script;
  script.RunScript("CreateGrudge(Gang war,war,Crime,0.5)");

  ASSERT_EQ(Grudges().size(), 1u);
  const SIM_Grudge* grudge = Grudges().front().get();
  EXPECT_EQ(grudge->GetGUIName(), "Gang war");
  EXPECT_EQ(grudge->GetName(), "war");
  EXPECT_EQ(grudge->GetTarget(), "Crime");
  EXPECT_FLOAT_EQ(grudge->GetValue(), 0.5f);
  EXPECT_EQ(grudge->GetDecay(), 0.0f);

  EXPECT_EQ(target->GetValue(), 0.0f);
  SIM_GetSimulation()->ProcessNeuralNet(1);
  EXPECT_FLOAT_EQ(target->GetValue(), 0.5f);
}

}  // namespace
