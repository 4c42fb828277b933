// The compact neural pass against the plain reference: the generated
// country-sized network, built twice from one description, must give the
// same numbers bit for bit through the pre-run and 40 turns.
#include <gtest/gtest.h>

#include <cstring>

#include "GRandom.h"
#include "NetworkGenerator.h"
#include "ReferenceNetwork.h"

namespace {

constexpr int kTurns = 40;
// Full histories are compared every few turns; values every turn.
constexpr int kHistoryCheckEvery = 10;

bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

// Replays the simulation's random table from its start, so both networks
// draw the same numbers.
void RewindRandom(int draws) {
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  for (int i = 0; i < draws; ++i) GRandom::RandUnitFloat();
}

class NeuralPassReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spec_ = netgen::Generate();
    SIM_NeuralEffect::FirstCalc = true;
    netgen::Build(spec_, fast_);
    SIM_GetSimulation()->ResortNeurons();
    reference_.firstCalc = true;
    reference_.Build(spec_);
    reference_.Resort();
  }
  void TearDown() override { netgen::Release(fast_); }

  // Returns the number of differences found (and reports the first few).
  int Compare(const char* when, bool histories) {
    int differences = 0;
    auto note = [&](const std::string& what) {
      if (++differences <= 5) ADD_FAILURE() << when << ": " << what;
    };
    for (size_t i = 0; i < spec_.neurons.size(); ++i) {
      const SIM_Neuron& f = *fast_.neurons[i];
      const ref::Neuron& r = *reference_.all[i];
      if (!Same(f.GetValue(), r.value)) {
        note("neuron " + std::to_string(i) + " value " + std::to_string(f.GetValue()) + " vs " +
             std::to_string(r.value));
      }
      if (!histories) continue;
      for (int h = 0; h < ref::kHistory; ++h) {
        if (!Same(f.GetHistory(h), r.history[h]) || f.GetActiveHistory(h) != r.activeHistory[h]) {
          note("neuron " + std::to_string(i) + " history " + std::to_string(h));
        }
      }
    }
    for (size_t i = 0; i < spec_.effects.size(); ++i) {
      SIM_NeuralEffect& f = *fast_.effects[i];
      const ref::Effect& r = *reference_.effects[i];
      if (!Same(f.GetEffect(), r.output) || !Same(f.GetInput(), r.input) ||
          !Same(f.GetDesiredInput(), r.desired)) {
        note("effect " + std::to_string(i) + " (" + spec_.effects[i].equation + ") output " +
             std::to_string(f.GetEffect()) + " vs " + std::to_string(r.output));
      }
      if (!histories) continue;
      for (int h = 0; h < ref::kHistory; ++h) {
        if (!Same(f.GetHistory(h), r.history[h])) {
          note("effect " + std::to_string(i) + " history " + std::to_string(h));
        }
      }
    }
    return differences;
  }

  netgen::NetworkSpec spec_;
  netgen::BuiltNetwork fast_;
  ref::Network reference_;
};

TEST_F(NeuralPassReferenceTest, PreRunAndFortyTurnsMatchBitForBit) {
  ASSERT_EQ(fast_.effects.size(), reference_.effects.size());
  ASSERT_EQ(SIM_GetSimulation()->GetNeurons().size(), reference_.order.size());
  for (size_t i = 0; i < reference_.order.size(); ++i) {
    ASSERT_EQ(SIM_GetSimulation()->GetNeurons()[i]->GetName(), reference_.order[i]->name);
  }

  RewindRandom(0);
  SIM_GetSimulation()->PreCalcCoreSimulation();
  RewindRandom(0);
  reference_.PreRun();
  ASSERT_EQ(Compare("after the pre-run", true), 0);

  for (int turn = 1; turn <= kTurns; ++turn) {
    const int drawn = reference_.draws;
    RewindRandom(drawn);
    SIM_GetSimulation()->ProcessNeuralNet(turn);
    RewindRandom(drawn);
    reference_.Turn();
    const bool histories = turn % kHistoryCheckEvery == 0;
    ASSERT_EQ(Compare(("turn " + std::to_string(turn)).c_str(), histories), 0);
  }
}

}  // namespace
