// The compact neural pass against the plain reference: the generated
// country-sized network, built twice from one description, must give the
// same numbers bit for bit through the pre-run and 40 turns.
#include <gtest/gtest.h>

#include <cstring>

#include "GRandom.h"
#include "NetworkGenerator.h"
#include "ReferenceNetwork.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"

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
  // Both networks are built as a new game builds its network, sorted and
  // given the pre-run, drawing the same random numbers.
  void SetUp() override {
    spec_ = netgen::Generate();
    RewindRandom(0);
    SIM_GetSimulation()->BuildNetwork([this] { netgen::Build(spec_, fast_); });
    SIM_GetSimulation()->ResortNeurons();
    SIM_GetSimulation()->PreCalcCoreSimulation();
    RewindRandom(0);
    reference_.firstCalc = true;
    reference_.Build(spec_);
    reference_.Resort();
    reference_.PreRun();
  }
  void TearDown() override { netgen::Release(fast_); }

  // Returns the number of differences found (and reports the first few).
  int Compare(const char* when, bool histories) {
    int differences = 0;
    auto note = [&](const std::string& what) {
      if (++differences <= 5) ADD_FAILURE() << when << ": " << what;
    };
    for (size_t i = 0; i < reference_.all.size(); ++i) {
      const ref::Neuron& r = *reference_.all[i];
      if (r.deleted) continue;
      const SIM_Neuron& f = *fast_.neurons[i];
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
    for (size_t i = 0; i < reference_.effects.size(); ++i) {
      const ref::Effect& r = *reference_.effects[i];
      if (r.deleted) continue;
      SIM_NeuralEffect& f = *fast_.effects[i];
      if (!Same(f.GetEffect(), r.output) || !Same(f.GetInput(), r.input) ||
          !Same(f.GetDesiredInput(), r.desired)) {
        note("effect " + std::to_string(i) + " (" + r.text + ") output " +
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

  // Runs turns on both networks, comparing after each.
  void Turns(int count, const char* phase) {
    for (int t = 0; t < count; ++t) {
      const int drawn = reference_.draws;
      RewindRandom(drawn);
      SIM_GetSimulation()->ProcessNeuralNet(++turn_);
      RewindRandom(drawn);
      reference_.Turn();
      ASSERT_EQ(Compare((std::string(phase) + ", turn " + std::to_string(turn_)).c_str(), true), 0);
    }
  }

  void AddEffects(int count, netgen::Draw& draw) {
    static const char* const kEquations[] = {"0+(x*0.25)", "0-(0.40 * x)", "0.1+(0.3*x)",
                                             "0+(0.2*x*stat7)", "0+(x^2*0.5)"};
    const int32_t last = static_cast<int32_t>(reference_.all.size()) - 1;
    for (int i = 0; i < count; ++i) {
      int32_t host, target;
      do {
        host = draw.Int(0, last);
        target = draw.Int(0, last);
      } while (reference_.all[host]->deleted || reference_.all[target]->deleted);
      const char* equation = kEquations[draw.Int(0, 4)];
      const int inertia = draw.Chance(0.2) ? draw.Int(1, 6) : 0;
      const int delay = draw.Chance(0.2) ? draw.Int(1, 5) : 0;
      SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
      effect->Initialise(fast_.neurons[host], fast_.neurons[target], 1.0f, 0.0f);
      effect->SetFunction(equation);
      if (inertia != 0) effect->SetInertialDrag(inertia);
      if (delay != 0) effect->SetDelay(delay);
      fast_.effects.push_back(effect);
      reference_.AddEffect(reference_.all[host].get(), reference_.all[target].get(), equation, 1.0f,
                           inertia, delay);
    }
  }

  void DeleteNeuron(int32_t index) {
    SIM_Neuron* neuron = fast_.neurons[index];
    for (auto& owned : fast_.owned) {
      if (owned.get() == neuron) owned.reset();
    }
    fast_.neurons[index] = nullptr;
    reference_.DeleteNeuron(reference_.all[index].get());
  }

  netgen::NetworkSpec spec_;
  int turn_ = 0;
  netgen::BuiltNetwork fast_;
  ref::Network reference_;
};

TEST_F(NeuralPassReferenceTest, PreRunAndFortyTurnsMatchBitForBit) {
  ASSERT_EQ(fast_.effects.size(), reference_.effects.size());
  ASSERT_EQ(SIM_GetSimulation()->GetNeurons().size(), reference_.order.size());
  for (size_t i = 0; i < reference_.order.size(); ++i) {
    ASSERT_EQ(SIM_GetSimulation()->GetNeurons()[i]->GetName(), reference_.order[i]->name);
  }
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

// Effects made and neurons deleted during play are first handled one by
// one, and once they are many the arrays are laid out again: the numbers
// never change.
TEST_F(NeuralPassReferenceTest, ChangesDuringPlayKeepTheSameNumbers) {
  Turns(2, "before any change");

  netgen::Draw draw(7);
  AddEffects(60, draw);
  Turns(3, "a few new effects");

  // Voters, statistics (one of them named in equations), a policy and a
  // group's income neuron with its 2000 links.
  for (int32_t index : {81, 83, 85, 187, 1089}) {
    ASSERT_EQ(spec_.neurons[index].type, SIM_Neuron::NEURON_VOTER);
    DeleteNeuron(index);
  }
  for (size_t i = 0; i < spec_.neurons.size(); ++i) {
    const std::string& name = spec_.neurons[i].name;
    if (name == "stat7" || name == "stat100" || name == "policy3" || name == "group4_income") {
      DeleteNeuron(static_cast<int32_t>(i));
    }
  }
  Turns(3, "after deletions");

  AddEffects(20000, draw);
  Turns(3, "after many new effects");
}

}  // namespace
