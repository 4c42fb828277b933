// The compact neural pass against the plain reference: the generated
// country-sized network, built twice from one description, must give the
// same numbers bit for bit through the pre-run and 40 turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "GRandom.h"
#include "NetworkGenerator.h"
#include "ReferenceNetwork.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_OverrideManager.h"
#include "SIM_Simulation.h"
#include "TestSupport.h"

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
  void TearDown() override {
    SIM_GetSimulation()->ReleaseNetwork([this] {
      fast_.owned.clear();
      SIM_GetGrudgeManager()->ClearGrudges();
    });
    SIM_GetOverrides()->Clear();
  }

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

  // Names that only one neuron carries, so that an override or a grudge
  // names the same neuron in both networks whatever the look-up.
  std::vector<std::string> UniqueNames() const {
    std::map<std::string, int> count;
    for (const netgen::NeuronSpec& n : spec_.neurons) ++count[n.name];
    std::vector<std::string> names;
    for (const netgen::NeuronSpec& n : spec_.neurons)
      if (count[n.name] == 1) names.push_back(n.name);
    return names;
  }

  // A grudge made as the content makes one, and the same in the reference.
  void AddGrudge(const std::string& target, float value, float decay) {
    SIM_Grudge* grudge =
        SIM_GetGrudgeManager()->SCR_CreateGrudge("Grudge", "grudge", target, value, decay);
    ASSERT_EQ(grudge->GetOutputs().size(), 1u);
    fast_.neurons.push_back(grudge);
    fast_.effects.push_back(grudge->GetOutputs().front());
    reference_.AddGrudge(reference_.FindInOrder(target), value, decay);
    grudges_.push_back(static_cast<int32_t>(fast_.neurons.size() - 1));
  }

  // The turn's grudge step in both networks; both keep the same grudges.
  void DecayGrudges() {
    SIM_GetGrudgeManager()->NextTurn();
    reference_.DecayGrudges();
    const auto& live = SIM_GetGrudgeManager()->GetGrudges();
    std::vector<int32_t> kept;
    size_t at = 0;
    for (int32_t index : grudges_) {
      const bool alive = at < live.size() && live[at].get() == fast_.neurons[index];
      ASSERT_EQ(alive, !reference_.all[index]->deleted) << "grudge " << index;
      if (alive) {
        ++at;
        kept.push_back(index);
      } else {
        fast_.neurons[index] = nullptr;
      }
    }
    ASSERT_EQ(at, live.size());
    grudges_.swap(kept);
  }

  // One override file written, loaded and applied, and the same change in
  // the reference. An inertia below 0 leaves the key out.
  void Override(const std::string& host, const std::string& target, const char* equation,
                int inertia) {
    const std::string path = overrideFiles_ / ("o" + std::to_string(overrideCount_++) + ".ini");
    std::string text = "[override]\nHostName = " + host + "\nTargetName = " + target +
                       "\nEquation = " + equation + "\n";
    if (inertia >= 0) text += "Inertia = " + std::to_string(inertia) + "\n";
    ASSERT_TRUE(testsupport::WriteFile(path, text));
    const size_t before = fast_.effects.size();
    SIM_GetOverrides()->Load(path);
    ASSERT_EQ(SIM_GetOverrides()->GetOverrides().size(), 1u);
    SIM_GetOverrides()->Apply();
    reference_.ApplyOverride(host, target, equation, inertia < 0 ? 0 : inertia);
    // A new effect joins both lists at the same index.
    if (reference_.effects.size() > before) {
      SIM_NeuralEffect* added = SIM_GetSimulation()->GetEffects().back();
      ASSERT_EQ(added->GetHost()->GetName(), host);
      ASSERT_EQ(added->GetTarget()->GetName(), target);
      fast_.effects.push_back(added);
    }
    ASSERT_EQ(fast_.effects.size(), reference_.effects.size());
  }

  netgen::NetworkSpec spec_;
  int turn_ = 0;
  std::vector<int32_t> grudges_;
  testsupport::TempDir overrideFiles_;
  int overrideCount_ = 0;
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

// Grudges made, decayed and pruned, and overrides that change, delete and
// add effects, between the turns of a running game.
TEST_F(NeuralPassReferenceTest, GrudgesAndOverridesKeepTheSameNumbers) {
  const std::vector<std::string> names = UniqueNames();
  ASSERT_GT(names.size(), 1000u);
  std::map<std::string, const ref::Neuron*> byName;
  for (const std::string& name : names) byName[name] = reference_.FindInOrder(name);
  // Most of this network sits at the ends of its ranges, where a change
  // would not show: the changes are aimed at neurons between them.
  auto showsChange = [&](const std::string& name) {
    const auto found = byName.find(name);
    if (found == byName.end()) return false;
    const ref::Neuron& n = *found->second;
    return n.value > n.minimum && n.value < n.maximum;
  };
  netgen::Draw draw(12);
  auto anyName = [&] { return names[draw.Int(0, static_cast<int32_t>(names.size()) - 1)]; };
  auto anyTarget = [&] {
    for (;;) {
      const std::string name = anyName();
      if (showsChange(name)) return name;
    }
  };
  // Values that linger, ones that fade at once, and none at all.
  auto anyValue = [&] {
    switch (draw.Int(0, 5)) {
      case 0:
        return 0.0f;
      case 1:
        return draw.Real(-0.03f, 0.03f);
      default:
        return draw.Real(-0.9f, 0.9f);
    }
  };
  static const float kDecays[] = {0.0f, 0.3f, 0.5f, 0.8f, 0.95f, 1.0f, 1.1f};
  static const char* const kEquations[] = {"0+(0.3*x)", "0-(0.45 * x)", "0.05+(0.2*x)",
                                           "0+(0.2*x*stat7)", "0+(x^2*0.5)"};
  // An effect of the running network between two neurons of unique names.
  auto anyEffect = [&](std::string* host, std::string* target) {
    for (;;) {
      const ref::Effect& e =
          *reference_.effects[draw.Int(0, static_cast<int32_t>(reference_.effects.size()) - 1)];
      if (e.deleted || !byName.count(e.host->name) || !showsChange(e.target->name)) continue;
      *host = e.host->name;
      *target = e.target->name;
      return;
    }
  };

  int made = 0, faded = 0, changed = 0, deleted = 0, added = 0;
  for (int turn = 1; turn <= kTurns; ++turn) {
    for (int g = draw.Int(0, 3); g > 0; --g) {
      AddGrudge(anyTarget(), anyValue(), kDecays[draw.Int(0, 6)]);
      ++made;
    }
    for (int o = draw.Int(1, 3); o > 0; --o) {
      std::string host, target;
      switch (draw.Int(0, 2)) {
        case 0:
          anyEffect(&host, &target);
          Override(host, target, kEquations[draw.Int(0, 4)],
                   draw.Chance(0.3) ? -1 : draw.Int(0, 6));
          ++changed;
          break;
        case 1:
          anyEffect(&host, &target);
          Override(host, target, "DELETE", -1);
          ++deleted;
          break;
        default:
          do {
            host = anyName();
            target = anyTarget();
          } while (reference_.FindEffect(host, target) != nullptr);
          Override(host, target, kEquations[draw.Int(0, 4)], draw.Int(0, 4));
          ++added;
          break;
      }
    }
    // Once, so many new effects that the arrays are laid out again with
    // grudges and overridden effects among them.
    if (turn == kTurns / 2) AddEffects(8000, draw);

    const int drawn = reference_.draws;
    RewindRandom(drawn);
    SIM_GetSimulation()->ProcessNeuralNet(++turn_);
    RewindRandom(drawn);
    reference_.Turn();
    const size_t before = grudges_.size();
    DecayGrudges();
    faded += static_cast<int>(before - grudges_.size());
    ASSERT_EQ(Compare(("turn " + std::to_string(turn)).c_str(), turn % kHistoryCheckEvery == 0), 0);
  }
  // The run went through every kind of change.
  EXPECT_GT(made, 20);
  EXPECT_GT(faded, 5);
  EXPECT_GT(made - faded, 5);
  EXPECT_GT(changed, 5);
  EXPECT_GT(deleted, 5);
  EXPECT_GT(added, 5);
}

}  // namespace
