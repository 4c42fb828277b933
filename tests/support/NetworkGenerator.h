// A country-sized network made from a fixed seed, for the benchmarks and for
// the test that holds the neural pass to a plain reference: 2000 voters with
// their income neurons, 20 voter groups (3 derived) with their frequency,
// income and cynicism neurons, every voter linked from every group and every
// group's income, 150 policies with their four neurons, 600 further core
// neurons, and 30000 further effects among them.
//
// The network is first described (Generate), then built from the
// description (Build), so that a second implementation can build the same.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

class SIM_Neuron;
class SIM_NeuralEffect;

namespace netgen {

constexpr uint32_t kSeed = 20260203;
constexpr int32_t kVoters = 2000;
constexpr int32_t kGroups = 20;
constexpr int32_t kDerivedGroups = 3;
// The pressure groups of the generated electorate: protest groups of three
// causes each, and extremists recruiting from the first of them.
constexpr int32_t kProtestGroups = 12;
constexpr int32_t kProtestCauses = 3;
constexpr int32_t kExtremistGroups = 6;
constexpr int32_t kPolicies = 150;
constexpr int32_t kOtherNeurons = 600;
constexpr int32_t kRandomNeurons = 12;
constexpr int32_t kFurtherEffects = 30000;
// Share of further effects with a named operand, and with inertia.
constexpr double kNamedShare = 0.20;
constexpr double kInertiaShare = 0.15;
// Named operands come from a small set of neurons, as in the game's data.
constexpr int32_t kNamedOperandNeurons = 40;

struct NeuronSpec {
  std::string name;
  int32_t type = 0;
  bool active = true;
  bool hidden = false;
  float base = 0.0f;
  float minimum = -1.0f;
  float maximum = 1.0f;
  int32_t combine = 0;
  bool policy = false;
  float implementation = 0.0f;
  bool random = false;
  float lower = 0.0f;
  float upper = 0.0f;
  // Made by the game's own loader before the build: found by its name.
  bool external = false;
};

struct EffectSpec {
  int32_t host = 0;
  int32_t target = 0;
  std::string equation;
  float multiplier = 1.0f;
  float start = 0.0f;
  int32_t inertia = 0;
  int32_t delay = 0;
};

struct NetworkSpec {
  std::vector<NeuronSpec> neurons;
  std::vector<EffectSpec> effects;
  // (neuron, prerequisite)
  std::vector<std::pair<int32_t, int32_t>> prerequisites;
};

class Draw {
 public:
  explicit Draw(uint32_t seed) : engine_(seed) {}
  // Uniform in [low, high), as a float.
  float Real(float low, float high) {
    const double unit = static_cast<double>(engine_()) / 4294967296.0;
    return static_cast<float>(low + unit * (high - low));
  }
  int32_t Int(int32_t low, int32_t high) {  // low..high inclusive
    return low + static_cast<int32_t>(engine_() % static_cast<uint32_t>(high - low + 1));
  }
  bool Chance(double p) { return static_cast<double>(engine_()) / 4294967296.0 < p; }

 private:
  std::mt19937 engine_;
};

NetworkSpec Generate(uint32_t seed = kSeed);

// The names of the generated voter groups, in table order: "_All_" and the
// groups the voters' rules ask for by name come first.
const std::vector<std::string>& GroupNames();
// The derived groups among them: "_All_", "Poor" and "Wealthy".
bool IsDerivedGroup(int32_t group);
// A "votertypes.csv" of the kGroups groups, their values, shares, colours
// and adjusters drawn from the seed, for the game's own loader.
std::string VoterTypesTable(uint32_t seed = kSeed);
// A "pressuregroups.csv" over those groups: kProtestGroups protest groups
// ("protest0"...), each on a group that is not "_All_" with kProtestCauses
// causes, then kExtremistGroups extremist groups ("extremist0"...), the
// k-th recruiting from "protest<k>"; thresholds and weights drawn from the
// seed so that many voters qualify.
std::string PressureGroupsTable(uint32_t seed = kSeed);
// The same country as Generate without its electorate: no voters, and the
// voter groups' neurons are those the loader made from VoterTypesTable
// (external), which the further effects reach and leave as before.
NetworkSpec GenerateAroundElectorate(uint32_t seed = kSeed);

// The network built from a description with the game's classes.
struct BuiltNetwork {
  BuiltNetwork();
  ~BuiltNetwork();
  BuiltNetwork(const BuiltNetwork&) = delete;
  BuiltNetwork& operator=(const BuiltNetwork&) = delete;

  std::vector<std::unique_ptr<SIM_Neuron>> owned;
  // By description index (random neurons are owned by the simulation).
  std::vector<SIM_Neuron*> neurons;
  std::vector<SIM_NeuralEffect*> effects;
};

// Builds into the simulation's network; a new game's build runs inside
// SIM_Simulation::BuildNetwork.
void Build(const NetworkSpec& spec, BuiltNetwork& net);

// Releases the whole network as the end of a game does.
void Release(BuiltNetwork& net);

}  // namespace netgen
