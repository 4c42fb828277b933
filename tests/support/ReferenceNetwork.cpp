/*
 * Runs a network of neurons whose values reach each other through effects. Build makes the
 * objects, Resort must follow to fill the lists PreRun walks, and Turn then advances the network
 * step by step. Calculate gathers the outputs of a neuron's incoming effects into its value, and
 * UpdateOutputs hands that value on to the outgoing ones; NextTurn moves delayed inputs and
 * records histories. Deletion unlinks an object and sets its flag but leaves it owned by the
 * network, so raw pointers to it stay valid.
 */
#include "ReferenceNetwork.h"

#include "GRandom.h"
#include "NetworkGenerator.h"
#include "SIM_Neuron.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ref {

namespace {

// Infinities pass through: 1/0 stays infinite until a later clamp, while 0/0 becomes 0.
inline float NoNaN(float v) { return std::isnan(v) ? 0.0f : v; }

template <typename T>
void Erase(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool IsOp(char c) { return c == '*' || c == '+' || c == '-' || c == '/' || c == '^'; }

float DoOp(float a, char op, float b) {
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
      // A negative base with a fractional exponent, such as -0.5 ^ 0.5, is NaN and ends as 0
      // below.
      r = powf(a, b);
      break;
    default:
      return 0.0f;
  }
  return NoNaN(r);
}

}  // namespace

void Network::Build(const netgen::NetworkSpec& spec) {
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
  // Each pair holds positions in spec.neurons, which match those in all only if the network was
  // empty before. The first neuron depends on the second.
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
    // NextTurn divides by the delay, so a negative one becomes 1, while 0 keeps its meaning of no
    // delay.
    if (s.delay != 0) e->delay = s.delay <= 0 ? 1 : s.delay;
    e->host->outputs.push_back(e.get());
    e->target->inputs.push_back(e.get());
    effects.push_back(std::move(e));
  }
}

// One pass over the old order per type code keeps neurons of the same type in their build order. A
// neuron whose type is not in a table drops out of that list. The core and voter lists are
// appended to, so this is meant to run once after Build.
void Network::Resort() {
  using N = SIM_Neuron;
  static const int kAll[] = {
      N::NEURON_PLAIN,
      N::NEURON_POLICY_INPUT,
      N::NEURON_POLICY_FINANCE,
      N::NEURON_NONE,
      N::NEURON_POLICY,
      N::NEURON_RANDOM,
      N::NEURON_GRUDGE,
      N::NEURON_SIMVALUE,
      N::NEURON_PERCEPTION,
      N::NEURON_SITUATION,
      N::NEURON_EVENT,
      N::NEURON_DILEMMA,
      N::NEURON_MINISTER,
      N::NEURON_VOTER_INCOME,
      N::NEURON_VOTERTYPE,
      N::NEURON_VOTERTYPE_FREQ,
      N::NEURON_VOTERTYPE_INCOME,
      N::NEURON_VOTERTYPE_CYNICISM,
      N::NEURON_VOTER,
  };
  static const int kCore[] = {
      N::NEURON_PLAIN,     N::NEURON_POLICY_INPUT, N::NEURON_POLICY_FINANCE, N::NEURON_NONE,
      N::NEURON_POLICY,    N::NEURON_RANDOM,       N::NEURON_GRUDGE,         N::NEURON_SIMVALUE,
      N::NEURON_SITUATION, N::NEURON_EVENT,        N::NEURON_DILEMMA,        N::NEURON_MINISTER,
  };
  static const int kVoter[] = {
      N::NEURON_VOTER_INCOME,     N::NEURON_VOTERTYPE,          N::NEURON_VOTERTYPE_FREQ,
      N::NEURON_VOTERTYPE_INCOME, N::NEURON_VOTERTYPE_CYNICISM, N::NEURON_VOTER,
      N::NEURON_PERCEPTION,
  };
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
    // An effect into a perception neuron counts as core although the neuron itself is in the voter
    // list, so it advances during the rounds of PreRun.
    const int t = e->target->type;
    if (t == N::NEURON_VOTER || t == N::NEURON_VOTERTYPE || t == N::NEURON_VOTERTYPE_FREQ ||
        t == N::NEURON_VOTERTYPE_INCOME || t == N::NEURON_VOTER_INCOME ||
        t == N::NEURON_VOTERTYPE_CYNICISM) {
      voterEffects.push_back(e.get());
    } else {
      coreEffects.push_back(e.get());
    }
  }
}

void Network::PreRun() {
  // As many rounds as kHistory has slots, so the histories of the core neurons are completely
  // overwritten with computed values.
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
  // While this is set, effects take the desired value as input at once, whatever their delay.
  firstCalc = true;
  for (Effect* e : voterEffects) {
    if (e->inertia < 1) continue;
    const float record = CalcEffectWithoutInertia(*e);
    // Filling every slot with the same record makes the average start at the settled effect
    // instead of climbing from 0.
    for (float& entry : e->history) entry = record;
  }
  for (Effect* e : voterEffects) NextTurn(*e);
  firstCalc = false;
}

// Effects advance first, on the values their hosts had after the last turn. Each Calculate then
// refreshes the neuron's outgoing effects, so neurons later in the order already see this turn's
// values of earlier ones through effects without delay or inertia.
void Network::Turn() {
  for (auto& e : effects) {
    if (!e->deleted) NextTurn(*e);
  }
  for (Neuron* n : order) {
    Calculate(*n);
    UpdateHistory(*n);
  }
}

// Input, desired value and output start at 0 until the host's value is next pushed or the effect
// advances. The new effect joins neither coreEffects nor voterEffects, so Turn advances it but
// PreRun would not.
Effect* Network::AddEffect(Neuron* host, Neuron* target, const char* equation, float multiplier,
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

void Network::DeleteNeuron(Neuron* n) {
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
  // A deleted prerequisite no longer forces its dependants to 0.
  for (auto& other : all) Erase(other->prerequisites, n);
  n->deleted = true;
  // Lookup returns cached neurons without checking the deleted flag, so the cache has to be
  // emptied here.
  cache_.clear();
}

void Network::DeleteEffect(Effect* e) {
  Erase(e->host->outputs, e);
  Erase(e->target->inputs, e);
  e->deleted = true;
}

Neuron* Network::FindInOrder(const std::string& name) {
  for (Neuron* n : order) {
    if (n->name == name) return n;
  }
  return nullptr;
}

Effect* Network::FindEffect(const std::string& host, const std::string& target) {
  for (auto& e : effects) {
    if (!e->deleted && e->host->name == host && e->target->name == target) return e.get();
  }
  return nullptr;
}

void Network::ApplyOverride(const std::string& host, const std::string& target,
                            const char* equation, int inertia) {
  const bool erase = std::strcmp(equation, "DELETE") == 0;
  if (Effect* e = FindEffect(host, target)) {
    if (erase) {
      DeleteEffect(e);
      return;
    }
    SetFunction(*e, equation);
    // At most 32, so the average stays within the kHistory slots. A value outside 0 to 32 leaves
    // an existing effect's inertia alone and gives a new effect 0.
    if (inertia >= 0 && inertia <= 32) e->inertia = inertia;
    return;
  }
  Neuron* h = FindInOrder(host);
  Neuron* t = FindInOrder(target);
  if (h == nullptr || t == nullptr || erase) return;
  AddEffect(h, t, equation, 1.0f, inertia >= 0 && inertia <= 32 ? inertia : 0, 0);
}

Neuron* Network::AddGrudge(Neuron* target, float value, float decay) {
  auto g = std::make_unique<Neuron>();
  g->name = "grudge";
  g->type = SIM_Neuron::NEURON_GRUDGE;
  g->value = value;
  g->decay = decay;
  Neuron* grudge = g.get();
  all.push_back(std::move(g));
  grudges.push_back(grudge);
  if (target != nullptr) {
    Effect* e = AddEffect(grudge, target, "0+(1.0*x)", 1.0f, 0, 0);
    e->input = value;
    e->desired = value;
  }
  // Must come before UpdateOutputs, because an inactive host without inertia gives an output of 0.
  grudge->active = true;
  UpdateOutputs(*grudge);
  return grudge;
}

void Network::DecayGrudges() {
  for (Neuron* g : grudges) {
    g->value = NoNaN(g->value * g->decay);
    UpdateOutputs(*g);
  }
  // DeleteNeuron does not touch the grudges list, so the loop can walk it while deleting; the
  // survivors keep their order.
  std::vector<Neuron*> kept;
  for (Neuron* g : grudges) {
    const float v = g->value;
    if ((v > 0.0f && v < 0.01f) || (v < 0.0f && v > -0.01f)) {
      DeleteNeuron(g);
    } else {
      kept.push_back(g);
    }
  }
  grudges.swap(kept);
}

// --- Neurons ---------------------------------------------------------------

void Network::Calculate(Neuron& n) {
  // A random neuron takes the drawn value as it is: inputs, base, prerequisites and limits play no
  // part.
  if (n.random) {
    n.value = GRandom::RandReal(n.lower, n.upper);
    ++draws;
    UpdateOutputs(n);
    return;
  }
  float v = n.combine == SIM_Neuron::COMBINE_PRODUCT ? 1.0f : 0.0f;
  for (Effect* e : n.inputs) {
    if (n.combine == SIM_Neuron::COMBINE_PRODUCT) {
      // An inactive host is left out of a product, since its output of 0 would wipe out the other
      // factors.
      if (e->host->active) v *= e->output;
    } else {
      v += e->output;
    }
  }
  // The base is added after the product too: outputs 0.5 and 0.5 with base 0.1 give 0.35.
  v += n.base;
  for (Neuron* p : n.prerequisites) {
    // This precedes the limits, so a blocked neuron with minimum 0.2 ends at 0.2, not 0.
    if (!p->active) v = 0.0f;
  }
  // Must precede the limits, as comparisons with NaN are false and would let it through.
  v = NoNaN(v);
  if (v < n.minimum) v = n.minimum;
  if (v > n.maximum) v = n.maximum;
  n.value = v;
  UpdateOutputs(n);
}

void Network::UpdateOutputs(Neuron& n) {
  for (Effect* e : n.outputs) {
    e->desired = n.value;
    CalculateCurrentEffect(*e);
  }
}

void Network::UpdateHistory(Neuron& n) {
  // Runs from the oldest slot down so that no entry is overwritten before it is copied; slot 0 is
  // the newest.
  for (int i = kHistory - 1; i > 0; --i) {
    n.history[i] = n.history[i - 1];
    n.activeHistory[i] = n.activeHistory[i - 1];
  }
  n.activeHistory[0] = n.active;
  n.history[0] = std::max(-1.0f, std::min(1.0f, n.value));
}

// --- Effects ---------------------------------------------------------------

void Network::SetFunction(Effect& e, const char* text) {
  // Brackets and blanks are dropped because CalcEffectFunction has a fixed order of evaluation:
  // "0+(1.0*x)" is kept as "0+1.0*x". Text beyond 31 characters is cut off to leave room for the
  // terminator.
  int kept = 0;
  for (const char* p = text; *p != '\0' && kept < 31; ++p) {
    if (*p == ' ' || *p == '\t' || *p == '(' || *p == ')') continue;
    e.text[kept++] = *p;
  }
  e.text[kept] = '\0';
}

Neuron* Network::Lookup(const std::string& name) {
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

float Network::Operand(const Effect& e, const char* text) {
  if (std::strcmp(text, "x") == 0) return e.input;
  // Empty text counts as numeric and yields 0, which covers the operands an equation does not use.
  // "1e3" contains a letter and is looked up as a name; an unknown name gives 0.
  bool numeric = true;
  for (const char* p = text; *p; ++p) {
    if (!(*p == '+' || *p == '-' || *p == '.' || (*p >= '0' && *p <= '9'))) numeric = false;
  }
  if (numeric) return static_cast<float>(std::strtod(text, nullptr));
  const Neuron* n = Lookup(text);
  return n != nullptr ? n->value : 0.0f;
}

// Splits the text into up to four operands and works out a op (b op c), or a op ((b op c) op d),
// without the usual precedence. With x at 0.4, "0.1+0.5*x" gives 0.1 + 0.2 = 0.3, while
// "0+0.5*x^2" squares 0.2 and gives 0.04.
float Network::CalcEffectFunction(const Effect& e) {
  char operands[4][16] = {};
  char ops[3] = {};
  int lengths[4] = {};
  int current = 0;
  int count = 0;
  for (const char* p = e.text; *p; ++p) {
    // An operator character at the start of an operand is its sign, as in "-0.5".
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

// The result is not limited to -1..1; that happens only after averaging, in
// CalculateCurrentEffect.
float Network::CalcEffectWithoutInertia(Effect& e) {
  if (!e.host->active) return 0.0f;
  if (firstCalc || e.delay == 0) e.input = e.desired;
  return NoNaN(CalcEffectFunction(e) * e.multiplier);
}

void Network::CalculateCurrentEffect(Effect& e) {
  float out;
  if (e.inertia >= 1) {
    float sum = 0.0f;
    for (int i = 0; i < e.inertia; ++i) {
      // Slots in which the host was inactive add nothing but still count in the divisor, so an
      // effect fades in and out. With inertia 4, records of 0.4 and two active slots, the output
      // is 0.8 / 4 = 0.2.
      if (e.host->activeHistory[i]) sum += e.history[i];
    }
    out = sum / static_cast<float>(e.inertia);
  } else if (!e.host->active) {
    out = 0.0f;
  } else {
    if (firstCalc || e.delay == 0) e.input = e.desired;
    out = CalcEffectFunction(e) * e.multiplier;
  }
  if (e.host->type == SIM_Neuron::NEURON_POLICY && e.host->policy) {
    // Scaled before the limits: a raw 2.0 at implementation 0.5 gives 0.8, where limiting first
    // would give 0.4.
    out = out * kVacantMinisterialEffect;
    out = out * e.host->implementation;
  }
  out = NoNaN(out);
  if (out < -1.0f) out = -1.0f;
  if (out > 1.0f) out = 1.0f;
  e.output = out;
}

void Network::NextTurn(Effect& e) {
  if (e.delay == 0) {
    if (e.desired != e.input) e.input = e.desired;
  } else if (e.desired > e.input) {
    // Moves by 1/delay per turn without overshooting: with delay 4, an input going from 0 to 0.6
    // passes 0.25 and 0.5.
    e.input = std::min(e.desired, e.input + 1.0f / static_cast<float>(e.delay));
  } else if (e.desired < e.input) {
    e.input = std::max(e.desired, e.input - 1.0f / static_cast<float>(e.delay));
  }
  // The output is averaged before the new record is stored, so that record counts from the next
  // calculation on.
  CalculateCurrentEffect(e);
  if (e.inertia >= 1) {
    for (int i = kHistory - 1; i > 0; --i) e.history[i] = e.history[i - 1];
    e.history[0] = CalcEffectWithoutInertia(e);
  }
}

}  // namespace ref
