// A plain second implementation of the neuron network, written straight
// from the rules and kept deliberately simple: every neuron and effect its
// own object with full-length histories shifted each turn, equation texts
// parsed again at every evaluation, names looked up through a growing cache.
// The game's compact layout must give the same numbers, bit for bit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GRandom.h"
#include "NetworkGenerator.h"

namespace ref {

constexpr int kHistory = 33;
constexpr float kVacantMinisterialEffect = 0.8f;

inline float NoNaN(float v) { return std::isnan(v) ? 0.0f : v; }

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

  void Build(const netgen::NetworkSpec& spec) {
    for (const netgen::NeuronSpec& s : spec.neurons) {
      auto n = std::make_unique<Neuron>();
      n->name = s.name;
      n->type = s.type;
      n->active = s.active;
      n->base = s.base;
      n->minimum = s.minimum;
      n->maximum = s.maximum;
      n->combine = s.combine;
      n->policy = s.policy;
      n->implementation = s.implementation;
      n->random = s.random;
      n->lower = s.lower;
      n->upper = s.upper;
      order.push_back(n.get());
      all.push_back(std::move(n));
    }
    for (const auto& p : spec.prerequisites) {
      all[p.first]->prerequisites.push_back(all[p.second].get());
    }
    for (const netgen::EffectSpec& s : spec.effects) {
      auto e = std::make_unique<Effect>();
      e->host = all[s.host].get();
      e->target = all[s.target].get();
      e->multiplier = s.multiplier;
      e->input = s.start;
      e->desired = s.start;
      SetFunction(*e, s.equation.c_str());
      if (s.inertia != 0) e->inertia = s.inertia;
      if (s.delay != 0) e->delay = s.delay <= 0 ? 1 : s.delay;
      e->host->outputs.push_back(e.get());
      e->target->inputs.push_back(e.get());
      effects.push_back(std::move(e));
    }
  }

  // Groups by type code in processing order; effects split by target.
  void Resort() {
    static const int kAll[] = {0, 1, 2, 11, 10, 8, 9, 5, 18, 4, 12, 6, 15, 16, 7, 13, 14, 17, 3};
    static const int kCore[] = {0, 1, 2, 11, 10, 8, 9, 5, 4, 12, 6, 15};
    static const int kVoter[] = {16, 7, 13, 14, 17, 3, 18};
    std::vector<Neuron*> old = order;
    order.clear();
    for (int code : kAll) {
      for (Neuron* n : old) {
        if (n->type == code) order.push_back(n);
      }
    }
    for (int code : kCore) {
      for (Neuron* n : old) {
        if (n->type == code) core.push_back(n);
      }
    }
    for (int code : kVoter) {
      for (Neuron* n : old) {
        if (n->type == code) voter.push_back(n);
      }
    }
    for (auto& e : effects) {
      const int t = e->target->type;
      if (t == 3 || t == 7 || t == 13 || t == 14 || t == 16 || t == 17) {
        voterEffects.push_back(e.get());
      } else {
        coreEffects.push_back(e.get());
      }
    }
  }

  void PreRun() {
    for (int round = 0; round < 33; ++round) {
      for (Neuron* n : core) {
        Calculate(*n);
        UpdateHistory(*n);
      }
      for (Effect* e : coreEffects) NextTurn(*e);
    }
    for (Neuron* n : voter) {
      Calculate(*n);
      UpdateHistory(*n);
    }
    firstCalc = true;
    for (Effect* e : voterEffects) NextTurn(*e);
    firstCalc = false;
  }

  void Turn() {
    for (auto& e : effects) {
      if (!e->deleted) NextTurn(*e);
    }
    for (Neuron* n : order) {
      Calculate(*n);
      UpdateHistory(*n);
    }
  }

  // A link made during play.
  Effect* AddEffect(Neuron* host, Neuron* target, const char* equation, float multiplier,
                    int inertia, int delay) {
    auto e = std::make_unique<Effect>();
    e->host = host;
    e->target = target;
    e->multiplier = multiplier;
    SetFunction(*e, equation);
    e->inertia = inertia;
    e->delay = delay;
    host->outputs.push_back(e.get());
    target->inputs.push_back(e.get());
    effects.push_back(std::move(e));
    return effects.back().get();
  }

  // A neuron deleted during play goes with every effect into or out of it.
  void DeleteNeuron(Neuron* n) {
    for (Effect* e : n->outputs) {
      Erase(e->target->inputs, e);
      e->deleted = true;
    }
    for (Effect* e : n->inputs) {
      Erase(e->host->outputs, e);
      e->deleted = true;
    }
    n->outputs.clear();
    n->inputs.clear();
    Erase(order, n);
    Erase(core, n);
    Erase(voter, n);
    for (auto& other : all) Erase(other->prerequisites, n);
    n->deleted = true;
    cache_.clear();
  }

  template <typename T>
  static void Erase(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }

  // --- neurons ---

  void Calculate(Neuron& n) {
    if (n.random) {
      n.value = GRandom::RandReal(n.lower, n.upper);
      ++draws;
      UpdateOutputs(n);
      return;
    }
    float v = n.combine == 1 ? 1.0f : 0.0f;
    for (Effect* e : n.inputs) {
      if (n.combine == 1) {
        if (e->host->active) v *= e->output;
      } else {
        v += e->output;
      }
    }
    v += n.base;
    for (Neuron* p : n.prerequisites) {
      if (!p->active) v = 0.0f;
    }
    v = NoNaN(v);
    if (v < n.minimum) v = n.minimum;
    if (v > n.maximum) v = n.maximum;
    n.value = v;
    UpdateOutputs(n);
  }

  void UpdateOutputs(Neuron& n) {
    for (Effect* e : n.outputs) {
      e->desired = n.value;
      CalculateCurrentEffect(*e);
    }
  }

  static void UpdateHistory(Neuron& n) {
    for (int i = kHistory - 1; i > 0; --i) {
      n.history[i] = n.history[i - 1];
      n.activeHistory[i] = n.activeHistory[i - 1];
    }
    n.activeHistory[0] = n.active;
    n.history[0] = std::max(-1.0f, std::min(1.0f, n.value));
  }

  // --- effects ---

  static void SetFunction(Effect& e, const char* text) {
    int kept = 0;
    for (const char* p = text; *p != '\0' && kept < 31; ++p) {
      if (*p == ' ' || *p == '\t' || *p == '(' || *p == ')') continue;
      e.text[kept++] = *p;
    }
    e.text[kept] = '\0';
  }

  static bool IsOp(char c) { return c == '*' || c == '+' || c == '-' || c == '/' || c == '^'; }

  static float DoOp(float a, char op, float b) {
    float r;
    switch (op) {
      case '*':
        r = a * b;
        break;
      case '+':
        r = a + b;
        break;
      case '-':
        r = a - b;
        break;
      case '/':
        r = a / b;
        break;
      case '^':
        r = powf(a, b);
        break;
      default:
        return 0.0f;
    }
    return NoNaN(r);
  }

  Neuron* Lookup(const std::string& name) {
    for (Neuron* n : cache_) {
      if (n->name == name) return n;
    }
    for (auto& n : all) {
      if (!n->deleted && n->name == name) {
        cache_.push_back(n.get());
        return n.get();
      }
    }
    return nullptr;
  }

  float Operand(const Effect& e, const char* text) {
    if (std::strcmp(text, "x") == 0) return e.input;
    bool numeric = true;
    for (const char* p = text; *p; ++p) {
      if (!(*p == '+' || *p == '-' || *p == '.' || (*p >= '0' && *p <= '9'))) numeric = false;
    }
    if (numeric) return static_cast<float>(std::strtod(text, nullptr));
    const Neuron* n = Lookup(text);
    return n != nullptr ? n->value : 0.0f;
  }

  float CalcEffectFunction(const Effect& e) {
    char operands[4][16] = {};
    char ops[3] = {};
    int lengths[4] = {};
    int current = 0;
    int count = 0;
    for (const char* p = e.text; *p; ++p) {
      if (IsOp(*p) && lengths[current] > 0) {
        if (count == 3) break;
        ops[count++] = *p;
        ++current;
        continue;
      }
      if (lengths[current] == 15) continue;
      operands[current][lengths[current]++] = *p;
    }
    const float a = Operand(e, operands[0]);
    const float b = Operand(e, operands[1]);
    const float c = Operand(e, operands[2]);
    const float d = Operand(e, operands[3]);
    float inner = IsOp(ops[1]) ? DoOp(b, ops[1], c) : 0.0f;
    if (count == 3) inner = IsOp(ops[2]) ? DoOp(inner, ops[2], d) : 0.0f;
    return IsOp(ops[0]) ? DoOp(a, ops[0], inner) : 0.0f;
  }

  float CalcEffectWithoutInertia(Effect& e) {
    if (!e.host->active) return 0.0f;
    if (firstCalc || e.delay == 0) e.input = e.desired;
    return NoNaN(CalcEffectFunction(e) * e.multiplier);
  }

  void CalculateCurrentEffect(Effect& e) {
    float out;
    if (e.inertia >= 1) {
      float sum = 0.0f;
      for (int i = 0; i < e.inertia; ++i) {
        if (e.host->activeHistory[i]) sum += e.history[i];
      }
      out = sum / static_cast<float>(e.inertia);
    } else if (!e.host->active) {
      out = 0.0f;
    } else {
      if (firstCalc || e.delay == 0) e.input = e.desired;
      out = CalcEffectFunction(e) * e.multiplier;
    }
    if (e.host->type == 10 && e.host->policy) {
      out = out * kVacantMinisterialEffect;
      out = out * e.host->implementation;
    }
    out = NoNaN(out);
    if (out < -1.0f) out = -1.0f;
    if (out > 1.0f) out = 1.0f;
    e.output = out;
  }

  void NextTurn(Effect& e) {
    if (e.delay == 0) {
      if (e.desired != e.input) e.input = e.desired;
    } else if (e.desired > e.input) {
      e.input = std::min(e.desired, e.input + 1.0f / static_cast<float>(e.delay));
    } else if (e.desired < e.input) {
      e.input = std::max(e.desired, e.input - 1.0f / static_cast<float>(e.delay));
    }
    CalculateCurrentEffect(e);
    if (e.inertia >= 1) {
      for (int i = kHistory - 1; i > 0; --i) e.history[i] = e.history[i - 1];
      e.history[0] = CalcEffectWithoutInertia(e);
    }
  }

 private:
  std::vector<Neuron*> cache_;
};

}  // namespace ref
