// A plain second implementation of the neuron network, written straight
// from the rules and kept deliberately simple: every neuron and effect its
// own object with full-length histories shifted each turn, equation texts
// parsed again at every evaluation, names looked up through a growing cache.
// The game's compact layout must give the same numbers, bit for bit.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace netgen {
struct NetworkSpec;
}

namespace ref {

constexpr int kHistory = 33;
constexpr float kVacantMinisterialEffect = 0.8f;

struct Neuron;

struct Effect {
  Neuron* host = nullptr;
  Neuron* target = nullptr;
  float multiplier = 0.0f;
  float input = 0.0f;
  float desired = 0.0f;
  float output = 0.0f;
  int inertia = 0;
  int delay = 0;
  char text[32] = {};
  float history[kHistory] = {};
  bool deleted = false;
};

struct Neuron {
  std::string name;
  int type = 0;
  bool active = false;
  float value = 0.0f;
  float base = 0.0f;
  float minimum = -1.0f;
  float maximum = 1.0f;
  int combine = 0;
  bool policy = false;
  float implementation = 0.0f;
  bool random = false;
  float lower = 0.0f;
  float upper = 0.0f;
  // A grudge's factor per turn.
  float decay = 0.0f;
  std::vector<Effect*> inputs;
  std::vector<Effect*> outputs;
  std::vector<Neuron*> prerequisites;
  float history[kHistory] = {};
  bool activeHistory[kHistory] = {};
  bool deleted = false;
};

class Network {
 public:
  bool firstCalc = false;
  int draws = 0;
  std::vector<std::unique_ptr<Neuron>> all;      // construction order
  std::vector<std::unique_ptr<Effect>> effects;  // all effects, in order
  std::vector<Neuron*> order, core, voter;
  std::vector<Effect*> coreEffects, voterEffects;
  // Live grudges, oldest first; they are in none of the lists above.
  std::vector<Neuron*> grudges;

  void Build(const netgen::NetworkSpec& spec);
  // Groups by type code in processing order; effects split by target.
  void Resort();
  void PreRun();
  void Turn();
  // A link made during play.
  Effect* AddEffect(Neuron* host, Neuron* target, const char* equation, float multiplier,
                    int inertia, int delay);
  // A neuron deleted during play goes with every effect into or out of it.
  void DeleteNeuron(Neuron* n);
  // An effect deleted during play.
  void DeleteEffect(Effect* e);

  // The first neuron of the processing order with the name, or null.
  Neuron* FindInOrder(const std::string& name);
  // The first live effect whose host and target carry the names, or null.
  Effect* FindEffect(const std::string& host, const std::string& target);
  // An override file's change: a new equation and inertia for the effect
  // between the names, its deletion ("DELETE"), or a new effect.
  void ApplyOverride(const std::string& host, const std::string& target, const char* equation,
                     int inertia);

  // A grudge: never recalculated, it pushes its value into the target
  // through one plain effect.
  Neuron* AddGrudge(Neuron* target, float value, float decay);
  // Every grudge's value times its decay, then those that have come within
  // 0.01 of 0 (but not to 0) deleted.
  void DecayGrudges();

 private:
  void Calculate(Neuron& n);
  void UpdateOutputs(Neuron& n);
  static void UpdateHistory(Neuron& n);
  static void SetFunction(Effect& e, const char* text);
  Neuron* Lookup(const std::string& name);
  float Operand(const Effect& e, const char* text);
  float CalcEffectFunction(const Effect& e);
  float CalcEffectWithoutInertia(Effect& e);
  void CalculateCurrentEffect(Effect& e);
  void NextTurn(Effect& e);

  std::vector<Neuron*> cache_;
};

}  // namespace ref
