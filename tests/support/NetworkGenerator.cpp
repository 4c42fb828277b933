/*
 * Generates a random but repeatable neural network as plain data, and the CSV tables for an
 * electorate to match, then turns the data into live neurons and effects. A description refers to
 * its neurons by their position in a list, and building keeps the same positions, so the order of
 * creation ties the two halves together. The electorate's neurons are either described in full or
 * marked external and looked up by name, in which case the game must have made them beforehand.
 * All values come from seeded draws, so the sequence of draws is part of the result.
 */
#include "NetworkGenerator.h"

#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_Simulation.h"

#include <cstdio>
#include <iterator>

namespace netgen {

namespace {

std::string Number(float v) {
  char text[32];
  // Two decimals, so 0.236 becomes "0.24"; the text goes straight into equations and table cells.
  std::snprintf(text, sizeof(text), "%.2f", v);
  return text;
}

}  // namespace

namespace {

const char* const kGroupNames[kGroups] = {
    "_All_",    "Socialist",    "Capitalist", "Liberal",        "Conservatives",
    "Poor",     "MiddleIncome", "Wealthy",    "Young",          "Retired",
    "Parents",  "Motorists",    "Commuters",  "Farmers",        "Students",
    "Patriots", "Greens",       "Religious",  "TradeUnionists", "SelfEmployed"};
// Positions in kGroupNames: "_All_", "Poor" and "Wealthy". Reordering the names means changing
// these too.
const int32_t kDerivedGroupIndexes[kDerivedGroups] = {0, 5, 7};

// The electorate is made by the game's loader (external) or described here
// with plain neurons of the same kinds and its 2000 voters.
NetworkSpec GenerateNetwork(uint32_t seed, bool withElectorate) {
  NetworkSpec spec;
  // One generator feeds everything below, so adding, removing or moving a draw changes all that
  // follows it. The voters draw too, so the same seed gives a different remaining network with and
  // without them.
  Draw draw(seed);
  // Returns an index rather than a pointer, since the vector moves its elements as it grows.
  auto add = [&spec](NeuronSpec n) {
    spec.neurons.push_back(std::move(n));
    return static_cast<int32_t>(spec.neurons.size() - 1);
  };

  // Voter groups: frequency, income, cynicism, then the group itself.
  std::vector<int32_t> groups, groupIncomes, groupNeurons;
  for (int32_t g = 0; g < kGroups; ++g) {
    // External neurons need the game's own group names to be found; the described ones can be
    // called anything.
    const std::string name = withElectorate ? "group" + std::to_string(g) : kGroupNames[g];
    NeuronSpec freq{name + "_freq", SIM_Neuron::NEURON_VOTERTYPE_FREQ, true, true};
    NeuronSpec income{name + "_income", SIM_Neuron::NEURON_VOTERTYPE_INCOME, true, true};
    income.base = draw.Real(-0.3f, 0.3f);
    NeuronSpec cynicism{name + "_cynicism", SIM_Neuron::NEURON_VOTERTYPE_CYNICISM, true, true};
    cynicism.base = draw.Real(0.0f, 0.2f);
    NeuronSpec group{name, SIM_Neuron::NEURON_VOTERTYPE, true, false};
    group.base = draw.Real(-0.2f, 0.2f);
    // The base values are drawn in both cases, but Build does not use them for external neurons.
    freq.external = income.external = cynicism.external = group.external = !withElectorate;
    const int32_t f = add(freq);
    const int32_t i = add(income);
    const int32_t c = add(cynicism);
    const int32_t grp = add(group);
    groups.push_back(grp);
    groupIncomes.push_back(i);
    groupNeurons.insert(groupNeurons.end(), {f, i, c, grp});
    // Cynicism pulls its group down: at 0.20 the effect is 0-(0.50*0.20), or -0.10. External
    // groups get no such effect from here.
    if (withElectorate) spec.effects.push_back({c, grp, "0-(0.50 * x)", 1.0f, 0.0f, 0, 0});
  }

  // Voters, each with its income neuron, linked from every group and from
  // every group's income.
  for (int32_t v = 0; v < (withElectorate ? kVoters : 0); ++v) {
    const int32_t income = add({"Voter_income_", SIM_Neuron::NEURON_VOTER_INCOME, true, true});
    NeuronSpec voter{"voter", SIM_Neuron::NEURON_VOTER, true, true};
    voter.base = draw.Real(-0.1f, 0.1f);
    const int32_t voterIndex = add(voter);
    for (int32_t g = 0; g < kGroups; ++g) {
      // The first kDerivedGroups groups are linked with multiplier 0 and make no draw; the others
      // draw a membership strength from 0 to 1.
      const float multiplier = g < kDerivedGroups ? 0.0f : draw.Real(0.0f, 1.0f);
      spec.effects.push_back({groups[g], voterIndex, "0+(1.0*x)", multiplier, 0.0f, 0, 0});
    }
    for (int32_t g = 0; g < kGroups; ++g) {
      spec.effects.push_back({groupIncomes[g], income, "0+(x*0.05)", 1.0f, 0.0f, 0, 0});
    }
  }

  // Policies: the policy, its income and cost neurons, its slider input.
  std::vector<int32_t> policies, coreNeurons;
  for (int32_t p = 0; p < kPolicies; ++p) {
    const std::string name = "policy" + std::to_string(p);
    const bool active = draw.Chance(0.6);
    // The policy, its income and its cost are active or inactive together, while the slider input
    // stays active either way.
    NeuronSpec policy{name, SIM_Neuron::NEURON_POLICY, active, false};
    policy.policy = true;
    policy.implementation = draw.Real(0.2f, 1.0f);
    policy.minimum = 0.0f;
    const int32_t pi = add(policy);
    NeuronSpec income{name + "_income", SIM_Neuron::NEURON_POLICY_FINANCE, active, true, 1.0f};
    if (draw.Chance(0.1)) income.combine = SIM_Neuron::COMBINE_PRODUCT;
    const int32_t ii = add(income);
    const int32_t ci = add({name + "_cost", SIM_Neuron::NEURON_POLICY_FINANCE, active, true, 1.0f});
    NeuronSpec input{name + "_input", SIM_Neuron::NEURON_POLICY_INPUT, true, true};
    input.base = draw.Real(0.0f, 1.0f);
    const int32_t in = add(input);
    spec.effects.push_back({in, pi, "0+(1.0*x)", 1.0f, 0.0f, 0, draw.Int(1, 8)});
    policies.push_back(pi);
    coreNeurons.insert(coreNeurons.end(), {pi, ii, ci, in});
  }

  // Further core neurons: statistics mostly, then situations, events,
  // dilemmas, ministers, plain neurons, grudges and perceptions.
  static const int32_t kCoreTypes[] = {
      SIM_Neuron::NEURON_SIMVALUE, SIM_Neuron::NEURON_SIMVALUE,  SIM_Neuron::NEURON_SIMVALUE,
      SIM_Neuron::NEURON_SIMVALUE, SIM_Neuron::NEURON_SITUATION, SIM_Neuron::NEURON_SITUATION,
      SIM_Neuron::NEURON_EVENT,    SIM_Neuron::NEURON_DILEMMA,   SIM_Neuron::NEURON_MINISTER,
      SIM_Neuron::NEURON_PLAIN,    SIM_Neuron::NEURON_GRUDGE,    SIM_Neuron::NEURON_PERCEPTION};
  std::vector<int32_t> others;
  for (int32_t n = 0; n < kOtherNeurons; ++n) {
    // Indexes the twelve entries above, so the 11 must follow the table's size. Repeated entries
    // are weights: statistics fill 4 of 12 places, a third of the draws.
    const int32_t type = kCoreTypes[draw.Int(0, 11)];
    NeuronSpec other{"stat" + std::to_string(n), type, true, false};
    if (type == SIM_Neuron::NEURON_SITUATION || type == SIM_Neuron::NEURON_EVENT ||
        type == SIM_Neuron::NEURON_DILEMMA) {
      other.active = draw.Chance(0.5);
    }
    other.base = draw.Real(-0.3f, 0.3f);
    // About one neuron in ten gets the wide range 0 to 50 in place of the default limits.
    if (draw.Chance(0.1)) {
      other.minimum = 0.0f;
      other.maximum = 50.0f;
    }
    const int32_t index = add(other);
    others.push_back(index);
    coreNeurons.push_back(index);
  }
  for (int32_t n = 0; n < kOtherNeurons / 20; ++n) {
    // The first of the pair will get the second as its prerequisite; there is one pair for every
    // twenty of these neurons.
    spec.prerequisites.push_back(
        {others[draw.Int(0, kOtherNeurons - 1)], others[draw.Int(0, kOtherNeurons - 1)]});
  }

  // "_random_" inputs into a few statistics.
  for (int32_t r = 0; r < kRandomNeurons; ++r) {
    NeuronSpec random{"random", SIM_Neuron::NEURON_RANDOM, true, true};
    random.random = true;
    // The lower bound is at most 0 and the upper at least 0, so the range always includes zero.
    random.lower = draw.Real(-0.2f, 0.0f);
    random.upper = draw.Real(0.0f, 0.2f);
    const int32_t index = add(random);
    spec.effects.push_back(
        {index, others[draw.Int(0, kOtherNeurons - 1)], "0+(1.0*x)", 1.0f, 1.0f, 0, 0});
  }

  // Further effects among policies, core neurons and the groups' neurons.
  std::vector<int32_t> hosts = coreNeurons;
  hosts.insert(hosts.end(), groupNeurons.begin(), groupNeurons.end());
  std::vector<int32_t> targets;
  for (int32_t i : coreNeurons) {
    // Slider inputs can drive others but are never driven, so that a policy's setting is not
    // disturbed by the network.
    if (spec.neurons[i].type != SIM_Neuron::NEURON_POLICY_INPUT) targets.push_back(i);
  }
  targets.insert(targets.end(), groupNeurons.begin(), groupNeurons.end());
  std::vector<std::string> named;
  // A small pool of names, drawn with repeats, so that many equations read the same few neurons.
  for (int32_t n = 0; n < kNamedOperandNeurons; ++n) {
    named.push_back(spec.neurons[others[draw.Int(0, kOtherNeurons - 1)]].name);
  }
  for (int32_t e = 0; e < kFurtherEffects; ++e) {
    EffectSpec effect;
    effect.host = hosts[draw.Int(0, static_cast<int32_t>(hosts.size()) - 1)];
    effect.target = targets[draw.Int(0, static_cast<int32_t>(targets.size()) - 1)];
    // Both numbers are drawn for every effect, even where the chosen shape uses only one.
    const std::string a = Number(draw.Real(0.02f, 0.6f));
    const std::string b = Number(draw.Real(-0.2f, 0.2f));
    if (draw.Chance(kNamedShare)) {
      const std::string& name = named[draw.Int(0, kNamedOperandNeurons - 1)];
      switch (draw.Int(0, 2)) {
        case 0:
          effect.equation = "0+(x*" + name + ")";
          break;
        case 1:
          // This shape leaves x out: the result follows the named neuron and not the host, as in
          // "-0.10+(0.30*stat7)".
          effect.equation = b + "+(" + a + "*" + name + ")";
          break;
        default:
          effect.equation = "0+(" + a + "*x*" + name + ")";
          break;
      }
    } else {
      switch (draw.Int(0, 5)) {
        // Two of the six cases share this shape, which gives it a third of the equations without a
        // name.
        case 0:
        case 1:
          effect.equation = "0+(x*" + a + ")";
          break;
        case 2:
          effect.equation = "0-(" + a + " * x)";
          break;
        case 3:
          // With b -0.10 and a 0.30 the text is "-0.10+(0.30*x)", which gives 0.05 for x = 0.5.
          effect.equation = b + "+(" + a + "*x)";
          break;
        case 4:
          effect.equation = "0+(" + a + "*x*x)";
          break;
        default:
          effect.equation = "0+(x^2*" + a + ")";
          break;
      }
    }
    if (draw.Chance(kInertiaShare)) effect.inertia = draw.Int(2, 24);
    spec.effects.push_back(effect);
  }
  return spec;
}

}  // namespace

NetworkSpec Generate(uint32_t seed) { return GenerateNetwork(seed, true); }

NetworkSpec GenerateAroundElectorate(uint32_t seed) { return GenerateNetwork(seed, false); }

const std::vector<std::string>& GroupNames() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> names(std::begin(kGroupNames), std::end(kGroupNames));
  return names;
}

bool IsDerivedGroup(int32_t group) {
  for (int32_t derived : kDerivedGroupIndexes)
    if (derived == group) return true;
  return false;
}

std::string VoterTypesTable(uint32_t seed) {
  // Each table offsets the seed by its own amount, which gives it a sequence apart from the
  // network's and the other table's.
  Draw draw(seed + 1);
  std::string table =
      "Marker,Name,GUI name,In sentence,Picture,Derived,Base,Initial share,Description,"
      "Colour,Adjusters\n";
  for (int32_t g = 0; g < kGroups; ++g) {
    const std::string name = kGroupNames[g];
    const bool derived = IsDerivedGroup(g);
    // Everyone is in "_All_"; the other groups hold a sixth to a half.
    const float share = g == 0 ? 1.0f : draw.Real(0.15f, 0.5f);
    // The cells follow the heading's column order. The colour is quoted because its four numbers
    // are separated by commas and must remain one cell.
    table += "#," + name + "," + name + " voters,the " + name + "," + name + ".png," +
             (derived ? "1" : "0") + "," + Number(draw.Real(-0.2f, 0.2f)) + "," + Number(share) +
             ",Voters who count as " + name + ",\"" + std::to_string(draw.Int(0, 255)) + "," +
             std::to_string(draw.Int(0, 255)) + "," + std::to_string(draw.Int(0, 255)) +
             ",255\",#adjusters";
    // "_All_" has no adjusters; any other group has up to two, each a quoted cell such as
    // "Poor,0.10" that never names "_All_".
    const int32_t adjusters = g == 0 ? 0 : draw.Int(0, 2);
    for (int32_t a = 0; a < adjusters; ++a) {
      const int32_t other = draw.Int(1, kGroups - 1);
      table +=
          ",\"" + std::string(kGroupNames[other]) + "," + Number(draw.Real(-0.2f, 0.2f)) + "\"";
    }
    table += "\n";
  }
  return table;
}

std::string PressureGroupsTable(uint32_t seed) {
  Draw draw(seed + 2);
  std::string table =
      "Marker,Name,Kind,GUI name,Kept,Approval,Militancy,Threat,Low,Middling,High,"
      "Voter group,Rise or join,Decline or leave,Causes or parent\n";
  // Fills the three columns Low, Middling and High and brings its own comma at both ends, so the
  // callers add none around it.
  auto texts = [](const std::string& name) {
    return "," + name + " is quiet," + name + " stirs," + name + " is dangerous,";
  };
  for (int32_t p = 0; p < kProtestGroups; ++p) {
    const std::string name = "protest" + std::to_string(p);
    const std::string group = kGroupNames[draw.Int(1, kGroups - 1)];
    table += "#," + name + ",PROTEST," + name + ",1," + Number(draw.Real(0.45f, 0.6f)) + "," +
             Number(draw.Real(0.1f, 0.4f)) + "," + Number(draw.Real(0.2f, 0.4f)) + texts(name) +
             group + "," + Number(draw.Real(0.02f, 0.08f)) + "," + Number(draw.Real(0.02f, 0.08f));
    // The causes are the row's last cells, one quoted pair of group and weight each, so their
    // number can vary without shifting other columns.
    for (int32_t c = 0; c < kProtestCauses; ++c)
      table += ",\"" + std::string(kGroupNames[draw.Int(1, kGroups - 1)]) + "," +
               Number(draw.Real(0.4f, 1.0f)) + "\"";
    table += "\n";
  }
  for (int32_t e = 0; e < kExtremistGroups; ++e) {
    const std::string name = "extremist" + std::to_string(e);
    const std::string group = kGroupNames[draw.Int(1, kGroups - 1)];
    // The empty cells are Kept and Approval, which only the protest rows fill; they hold the later
    // columns in place.
    table += "#," + name + ",EXTREMIST," + name + ",,," + Number(draw.Real(0.1f, 0.4f)) + "," +
             Number(draw.Real(0.5f, 0.9f)) + texts(name) + group + "," +
             Number(draw.Real(0.3f, 0.6f)) + "," + Number(draw.Real(0.1f, 0.3f)) + ",protest" +
             std::to_string(e) + "\n";
  }
  return table;
}

BuiltNetwork::BuiltNetwork() = default;
// Defined where SIM_Neuron is a complete type, which destroying the owned neurons requires.
BuiltNetwork::~BuiltNetwork() = default;

void Build(const NetworkSpec& spec, BuiltNetwork& net) {
  // All neurons are made before any link, since links use positions in net.neurons and equations
  // may name a neuron that comes late in the list. The list must be empty on entry for the
  // positions to match.
  for (const NeuronSpec& n : spec.neurons) {
    SIM_Neuron* neuron;
    if (n.external) {
      // A missing neuron is reported and still takes its place as null, which keeps the later
      // positions right.
      neuron = SIM_Neuron::FindFirstNamed(n.name);
      if (neuron == nullptr)
        std::fprintf(stderr, "netgen: no neuron [%s] to build around\n", n.name.c_str());
    } else if (n.random) {
      // Ownership passes to the simulation here; net keeps only the pointer, unlike the neurons in
      // net.owned.
      neuron = SIM_GetSimulation()->AddRandomNeuron(
          std::make_unique<SIM_RandomNeuron>(n.lower, n.upper));
    } else {
      std::unique_ptr<SIM_Neuron> made;
      if (n.policy) {
        auto policy = std::make_unique<SIM_Policy>();
        policy->SetImplementation(n.implementation);
        made = std::move(policy);
      } else {
        made = std::make_unique<SIM_Neuron>();
      }
      neuron = made.get();
      // The vector may move its smart pointers as it grows, but the neuron stays put, so the raw
      // pointer remains good.
      net.owned.push_back(std::move(made));
      neuron->SetName(n.name);
      neuron->SetType(n.type);
      neuron->SetActive(n.active);
      neuron->SetHidden(n.hidden);
      neuron->SetBaseValue(n.base);
      neuron->SetMin(n.minimum);
      neuron->SetMax(n.maximum);
      neuron->SetCombineMode(n.combine);
      SIM_GetSimulation()->AddNeuron(neuron);
    }
    net.neurons.push_back(neuron);
  }
  for (const auto& p : spec.prerequisites)
    net.neurons[p.first]->AddPrerequisite(net.neurons[p.second]);
  for (const EffectSpec& e : spec.effects) {
    // Effects at either end of a neuron that was not found are dropped, and the rest of the
    // network is built without them.
    if (net.neurons[e.host] == nullptr || net.neurons[e.target] == nullptr) continue;
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(net.neurons[e.host], net.neurons[e.target], e.multiplier, e.start);
    effect->SetFunction(e.equation.c_str());
    // Zero stands for no inertia or no delay, and the effect is then left as Initialise set it.
    if (e.inertia != 0) effect->SetInertialDrag(e.inertia);
    if (e.delay != 0) effect->SetDelay(e.delay);
    net.effects.push_back(effect);
  }
}

void Release(BuiltNetwork& net) {
  // The owned neurons are destroyed inside the simulation's own network release. The two lists
  // hold plain pointers that are of no use afterwards, so they are emptied, and net can be built
  // into again.
  SIM_GetSimulation()->ReleaseNetwork([&net] { net.owned.clear(); });
  net.neurons.clear();
  net.effects.clear();
}

}  // namespace netgen
