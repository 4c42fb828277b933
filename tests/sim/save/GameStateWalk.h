// Everything a saved game must give back, walked and written down as text
// by a key that names it: every neuron's value and histories, every
// effect's lagged input, output and history, every voter's fields, links,
// groups, party and organisations, the voter groups' shares and members,
// the pressure groups' and parties' members, the budget, the polls and the
// world economy. Two walks compare key by key; floats are written so that
// two equal texts are the same float.
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "SIM_AttackManager.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_GlobalEconomy.h"
#include "SIM_MinisterManager.h"
#include "SIM_Minister.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Perceptions.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_PollsManager.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

namespace savetest {

// Turns the state of the running game into a sorted map of key and text, so that two states can be
// compared as plain strings. The constructor does the work in a fixed order: neurons get their
// keys, the named neurons are written, entries that a load does not bring back are struck out, and
// the other objects add theirs, referring to neurons by key instead of by address. It reads the
// global managers, so a game must be in memory at that moment. Comparing uses the texts alone, so
// a walk stays usable after its game has been replaced.
class GameStateWalk {
 public:
  // Walks the game in memory now.
  GameStateWalk() {
    // Naming has to come first: the loop below runs over the names it collects, and the later
    // steps turn neuron pointers into keys through KeyOf, which would otherwise answer "(unnamed
    // ...)".
    NameNeurons();
    for (const auto& named : names_) Neuron(named.second, named.first);
    // Has to follow the loop above, because it erases entries that Neuron has just written. Run
    // earlier, it would find nothing to erase and the entries would come back.
    Ministers();
    Effects();
    Voters();
    VoterTypes();
    Organisations();
    Parties();
    Network();
  }

  // A reference into this walk, valid no longer than the walk itself.
  const std::map<std::string, std::string>& Entries() const { return entries_; }

  // The keys whose texts differ (or that only one walk has), at most
  // `most` of them, one a line; "" when the walks agree.
  static std::string Differences(const GameStateWalk& before, const GameStateWalk& after,
                                 size_t most = 40) {
    std::ostringstream out;
    size_t count = 0;
    // The counter goes up for a difference past the limit too, which is how the closing line knows
    // the full number. With 45 differences and a limit of 40, the result is 40 lines and then "...
    // 45 differences in all".
    auto note = [&](const std::string& key, const std::string& a, const std::string& b) {
      if (count++ < most) out << key << ": " << a << " -> " << b << "\n";
    };
    const auto& a = before.entries_;
    const auto& b = after.entries_;
    // Finds changed keys and keys that have gone. The map is sorted, so these lines come out in
    // key order.
    for (const auto& entry : a) {
      const auto other = b.find(entry.first);
      if (other == b.end()) {
        note(entry.first, entry.second, "(none)");
      } else if (other->second != entry.second) {
        note(entry.first, entry.second, other->second);
      }
    }
    // The pass above cannot see a key that is new in `after`, so this one looks for those alone.
    // Their lines follow the others instead of being sorted in among them.
    for (const auto& entry : b)
      if (a.find(entry.first) == a.end()) note(entry.first, "(none)", entry.second);
    if (count > most) out << "... " << count << " differences in all\n";
    return out.str();
  }

 private:
  // Nine significant digits are enough to tell any two different floats apart: 0.1f gives
  // "0.100000001", and the next float up gives another text. Zero and minus zero differ as well,
  // "0" against "-0", though they compare equal as floats.
  static std::string F(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(v));
    return buffer;
  }
  template <typename T>
  static std::string I(T v) {
    // A bool is promoted to int here, so flags are written as "1" or "0".
    return std::to_string(v);
  }

  // A second value for the same key replaces the first without notice. A new entry therefore needs
  // a suffix that no other step uses for that owner, including the ones Neuron writes, such as
  // ".value" and ".history".
  void Put(const std::string& key, const std::string& value) { entries_[key] = value; }

  // Never fails: a null pointer or a neuron without a key still gives a text. Unnamed neurons of
  // the same name and kind share one text, so a link to one of them cannot be told from a link to
  // another.
  std::string KeyOf(const SIM_Neuron* neuron) const {
    if (neuron == nullptr) return "(null)";
    const auto found = keys_.find(neuron);
    return found != keys_.end() ? found->second
                                : "(unnamed " + neuron->GetName() + " of kind " +
                                      std::to_string(neuron->GetType()) + ")";
  }

  // The first key given to a neuron stays, and later calls for it do nothing. The order of the
  // steps in NameNeurons therefore decides the key: a policy that is also in the simulation's
  // general list stays "policy.<name>".
  void Name(const SIM_Neuron* neuron, const std::string& key) {
    if (neuron == nullptr || keys_.count(neuron)) return;
    keys_[neuron] = key;
    names_.emplace_back(key, neuron);
  }

  // A key for every neuron the game holds: its owner and role where it has
  // one, else its name and its rank among neurons of that name.
  void NameNeurons() {
    SIM_VoterManager* voters = SIM_GetVoterManager();
    // Voters are keyed by their place in the electorate, so two walks match up only if the voters
    // stand in the same order in both.
    for (size_t i = 0; i < voters->GetVoters().size(); ++i) {
      const SIM_Voter* voter = voters->GetVoters()[i];
      Name(voter, "voter" + I(i));
      Name(voter->GetIncomeNeuron(), "voter" + I(i) + ".income");
    }
    // The neurons a type owns take its key as their prefix, so a difference in a share or a
    // frequency shows at once which group it belongs to.
    for (int32_t i = 0; i < voters->GetVoterTypeCount(); ++i) {
      SIM_VoterType* type = voters->GetVoterType(i);
      const std::string key = "type." + type->GetName();
      Name(type, key);
      Name(type->GetShare(), key + ".share");
      Name(type->GetFrequency(), key + ".freq");
      Name(type->GetIncome(), key + ".income");
      Name(type->GetCynicism(), key + ".cynicism");
      Name(type->GetComplacency(), key + ".complacency");
    }
    for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
      const std::string key = "policy." + policy->GetName();
      Name(policy, key);
      Name(policy->GetCostNeuron(), key + ".cost");
      Name(policy->GetIncomeNeuron(), key + ".incomeneuron");
      Name(policy->GetInputNeuron(), key + ".slider");
    }
    const SIM_Simulation* simulation = SIM_GetSimulation();
    // These three sets are keyed by index, so a neuron that has moved to another slot shows up as
    // a difference in both slots.
    for (int32_t i = 0; i < SIM_Simulation::kGlobalNeuronCount; ++i)
      Name(simulation->GetGlobal(i), "global" + I(i));
    for (int32_t i = 0; i < SIM_Perceptions::PERCEPT_COUNT; ++i)
      Name(SIM_GetPerceptions()->GetPerception(i), "perception" + I(i));
    for (size_t i = 0; i < simulation->GetRandomNeurons().size(); ++i)
      Name(simulation->GetRandomNeurons()[i].get(), "random" + I(i));
    // Catches the neurons that no owner above has claimed. The rank goes up for claimed ones too,
    // since it is counted before Name turns them away: if the first of three neurons of one name
    // already has a key, the other two become #1 and #2.
    std::map<std::string, int> seen;
    for (const SIM_Neuron* neuron : simulation->GetNeurons()) {
      const std::string key = "neuron." + neuron->GetName();
      Name(neuron, key + "#" + I(seen[key]++));
    }
  }

  // A minister's neuron is saved as its value alone: its history starts
  // again at a load, so only the value is compared. A dilemma is saved by
  // name and block alone: its value comes back with the next turn's pass,
  // before anything reads it.
  void Ministers() {
    // What stays to be compared for a minister is the value, the base value, the active flag and
    // the two link counts. Erasing a key that is not there does nothing.
    for (const auto& minister : SIM_GetMinisters()->GetMinisters()) {
      const std::string key = KeyOf(minister.get());
      entries_.erase(key + ".history");
      entries_.erase(key + ".activehistory");
    }
    for (const auto& dilemma : SIM_GetDilemmaManager()->GetDilemmas()) {
      const std::string key = KeyOf(dilemma.get());
      // The active flag and the link counts of a dilemma are still compared.
      for (const char* part : {".value", ".base", ".history", ".activehistory"})
        entries_.erase(key + part);
    }
  }

  // Links are compared here by number alone. What they connect is covered by Effects, whose keys
  // name both ends.
  void Neuron(const SIM_Neuron* neuron, const std::string& key) {
    std::string history;
    std::string active;
    for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) {
      history += F(neuron->GetHistory(i)) + ",";
      active += neuron->GetActiveHistory(i) ? '1' : '0';
    }
    Put(key + ".value", F(neuron->GetValue()));
    Put(key + ".base", F(neuron->GetBaseValue()));
    Put(key + ".active", I(neuron->IsActive()));
    Put(key + ".history", history);
    Put(key + ".activehistory", active);
    Put(key + ".inputs", I(neuron->GetInputs().size()));
    Put(key + ".outputs", I(neuron->GetOutputs().size()));
  }

  // An effect is known by its two ends, as in "effect.policy.A>voter3#0", so one that is rewired
  // at a load shows as a key gone and a key added.
  void Effects() {
    std::map<std::string, int> seen;
    for (const SIM_NeuralEffect* effect : SIM_GetSimulation()->GetEffects()) {
      std::string key = "effect." + KeyOf(effect->GetHost()) + ">" + KeyOf(effect->GetTarget());
      // The counter is looked up under the key without its rank, as the right side is worked out
      // before the text is appended. Two effects between the same pair become #0 and #1 in list
      // order, so a swap of two unlike ones shows.
      key += "#" + I(seen[key]++);
      std::string history;
      for (int32_t i = 0; i < SIM_NeuralEffect::kHistorySize; ++i)
        history += F(effect->GetHistory(i)) + ",";
      // An effect without a delay takes its host's wish as its input at its
      // next step, so only a delayed effect's input carries into the game.
      if (effect->GetDelay() > 1) Put(key + ".input", F(effect->GetInput()));
      Put(key + ".desired", F(effect->GetDesiredInput()));
      Put(key + ".multiplier", F(effect->GetMultiplier()));
      Put(key + ".output", F(effect->GetEffect()));
      Put(key + ".delay", I(effect->GetDelay()));
      Put(key + ".inertia", I(effect->GetInertia()));
      // Without inertia the history is left out of the comparison, so a difference there goes
      // unreported.
      if (effect->GetInertia() > 0) Put(key + ".history", history);
    }
  }

  // Takes its list by value because the sort must not touch the game's own member list. The places
  // are gathered in one pass over the electorate, so each comparison is a lookup and not a search.
  // Members who joined as voter7, voter2 come out as voter2, voter7.
  static std::vector<SIM_Voter*> InElectorateOrder(std::vector<SIM_Voter*> members) {
    std::unordered_map<const SIM_Voter*, size_t> place;
    const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
    for (size_t v = 0; v < voters.size(); ++v) place[voters[v]] = v;
    std::sort(members.begin(), members.end(), [&place](const SIM_Voter* a, const SIM_Voter* b) {
      return place[a] < place[b];
    });
    return members;
  }

  // An empty slot is written as "gap" instead of being skipped, so lists that hold the same voters
  // around a different hole do not compare equal.
  std::string VoterList(const std::vector<SIM_Voter*>& voters) const {
    std::string list;
    for (const SIM_Voter* voter : voters) list += (voter ? KeyOf(voter) : "gap") + ",";
    return list;
  }

  // The order of a voter's organisations and of its groups is part of the text, so the same set in
  // another order counts as a difference.
  void Voters() {
    const SIM_VoterManager* manager = SIM_GetVoterManager();
    Put("voters", I(manager->GetVoters().size()));
    for (size_t i = 0; i < manager->GetVoters().size(); ++i) {
      const SIM_Voter* v = manager->GetVoters()[i];
      const std::string key = "voter" + I(i);
      Put(key + ".militancy", F(v->GetMilitancy()));
      Put(key + ".votechance", F(v->GetVoteChance()));
      Put(key + ".innatevotechance", F(v->GetInnateVoteChance()));
      Put(key + ".incomeposition", F(v->GetIncomePosition()));
      Put(key + ".socialism", F(v->GetInnateSocialism()));
      Put(key + ".liberalism", F(v->GetInnateLiberalism()));
      Put(key + ".approval", F(v->GetApproval()));
      Put(key + ".incomevalue", F(v->GetIncome()));
      Put(key + ".gender", I(v->GetGender()));
      Put(key + ".party", v->GetParty() ? v->GetParty()->GetName() : "none");
      Put(key + ".oppsymp", F(v->GetOppositionSympathy()));
      Put(key + ".playsymp", F(v->GetPlayerSympathy()));
      Put(key + ".lastvote", I(v->GetLastVote()));
      // Three figures share one entry, so a change in one of them prints all three.
      Put(key + ".innateincomes", F(v->GetInnatePoorIncome()) + "," +
                                      F(v->GetInnateMiddleIncome()) + "," +
                                      F(v->GetInnateWealthyIncome()));
      Put(key + ".radical", F(v->GetRadicalisation()));
      Put(key + ".names", I(v->GetForenameIndex()) + "," + I(v->GetSurnameIndex()));
      Put(key + ".pending", I(v->GetPendingCount()));
      std::string orgs;
      for (const SIM_PressureGroupBase* org : v->GetOrganisations()) orgs += org->GetName() + ",";
      Put(key + ".orgs", orgs);
      std::string groups;
      for (const SIM_VoterType* group : v->GetGroups()) groups += group->GetName() + ",";
      Put(key + ".groups", groups);
      // Asks for the membership of each voter type, also of those the voter does not belong to, so
      // a membership gained wrongly is seen as well as one lost.
      for (int32_t t = 0; t < manager->GetVoterTypeCount(); ++t) {
        const SIM_VoterType* type = manager->GetVoterType(t);
        Put(key + ".membership." + type->GetName(), F(v->GetMembership(type)));
      }
    }
  }

  void VoterTypes() {
    SIM_VoterManager* manager = SIM_GetVoterManager();
    for (int32_t t = 0; t < manager->GetVoterTypeCount(); ++t) {
      SIM_VoterType* type = manager->GetVoterType(t);
      const std::string key = "type." + type->GetName();
      // Unlike the lists of pressure groups and parties, this one is not sorted first: the order
      // of a voter type's members and the position of its gaps must come back as they were.
      Put(key + ".members", VoterList(type->GetMembers()));
      Put(key + ".membercount", I(type->GetMemberCount()));
      Put(key + ".percentage", F(type->GetPercentage()));
    }
  }

  void Organisations() {
    for (const auto& group : SIM_GetPressureGroups()->GetGroups()) {
      const std::string key = "org." + group->GetName();
      // Only counted and walked member by member: compared in the
      // electorate's order (a save does not hold the order they joined in).
      Put(key + ".members", VoterList(InElectorateOrder(group->GetMembers())));
      Put(key + ".trend", I(group->GetTrend()));
      Put(key + ".memberslastturn", I(group->GetMembersLastTurn()));
      Put(key + ".threat", F(group->GetThreat()));
      Put(key + ".strength", F(group->GetStrength()));
    }
    Put("lastattack", I(SIM_GetAttackManager()->GetLastAssassinationTurn()));
  }

  void Parties() {
    const SIM_PartyManager* parties = SIM_GetPartyManager();
    // Parties are keyed by position and carry their name as an entry, so two parties that changed
    // places show up as differences.
    for (size_t i = 0; i < parties->GetParties().size(); ++i) {
      const SIM_Party* party = parties->GetParties()[i].get();
      const std::string key = "party" + I(i);
      Put(key + ".name", party->GetName());
      Put(key + ".opposition", I(party->IsOpposition()));
      Put(key + ".status", I(party->GetStatus()));
      Put(key + ".memberslastturn", I(party->GetMembersLastTurn()));
      // A party's list keeps the order its members joined in, which a save
      // does not hold; only counts are taken of it, so it is compared in
      // the electorate's order.
      Put(key + ".members", VoterList(InElectorateOrder(party->GetMembers())));
      Put(key + ".strength", F(party->GetStrength()));
      Put(key + ".activists", I(party->GetActivists()));
      std::string history;
      for (int32_t h = 0; h < SIM_Party::kHistorySize; ++h)
        history += I(party->GetHistory(h)) + ",";
      Put(key + ".history", history);
    }
    Put("player", parties->GetPlayerParty() ? parties->GetPlayerParty()->GetName() : "none");
    Put("opposition", parties->GetOpposition() ? parties->GetOpposition()->GetName() : "none");
  }

  void Network() {
    for (const SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
      const std::string key = "policy." + policy->GetName();
      Put(key + ".implementation", F(policy->GetImplementation()));
      Put(key + ".scalars",
          F(policy->GetFinance().incomeMultiplier) + "," + F(policy->GetFinance().costMultiplier));
      // Each turn is written as cost/income, so the two histories stay side by side in one entry.
      std::string money;
      for (int32_t i = 0; i < SIM_Policy::kFinanceHistorySize; ++i)
        money += F(policy->GetCostHistory(i)) + "/" + F(policy->GetIncomeHistory(i)) + ",";
      Put(key + ".money", money);
    }
    for (const auto& group : SIM_GetPolicyGroupManager()->GetGroups()) {
      // Policies come first and then situations, each in the group's own order, which is therefore
      // compared too.
      std::string members;
      for (const SIM_Policy* policy : group->GetPolicies()) members += policy->GetName() + ",";
      for (const SIM_Situation* situation : group->GetSituations())
        members += situation->GetName() + ",";
      Put("policygroup." + group->GetName(), members);
    }
    const SIM_FinanceManager* finance = SIM_GetFinanceManager();
    Put("finance.figures", F(finance->GetBalance()) + "," + F(finance->GetExpenditure()) + "," +
                               F(finance->GetIncome()) + "," + F(finance->GetInterestRate()) + "," +
                               F(finance->GetInterestPayment()) + "," + F(finance->GetDebt()) +
                               "," + F(finance->GetDebtToGDP()));
    std::string history;
    // The histories follow one another in a single text: entry i of history h stands at place h *
    // kHistorySize + i, which helps to find a figure that differs.
    for (int32_t h = 0; h < SIM_FinanceManager::kHistoryCount; ++h)
      for (int32_t i = 0; i < SIM_FinanceManager::kHistorySize; ++i)
        history += F(finance->GetHistory(h, i)) + ",";
    Put("finance.history", history);
    Put("finance.rating", I(finance->GetCreditRating()) + "," + I(finance->GetTurnsSinceReview()));
    Put("finance.peak", F(finance->GetChartPeak()));
    const SIM_PollsManager* polls = SIM_GetPollsManager();
    std::string poll = F(polls->GetVoteShare()) + "," + F(polls->GetPeak()) + ":";
    for (int32_t i = 0; i < SIM_PollsManager::kHistorySize; ++i)
      poll += F(polls->GetHistory(i)) + ",";
    Put("polls", poll);
    const SIM_GlobalEconomy* economy = SIM_GetGlobalEconomy();
    Put("economy", F(economy->GetPosition()) + "," + F(economy->GetYears()) + "," +
                       F(economy->GetIntensity()));
    Put("perceptions.impact", F(SIM_GetPerceptions()->GetImpact()));
  }

  // Sorted as text, so "voter10" comes before "voter2" in a list of differences.
  std::map<std::string, std::string> entries_;
  // Holds raw addresses that mean something only while the walked game lives. They are used during
  // construction and not by Entries or Differences.
  std::unordered_map<const SIM_Neuron*, std::string> keys_;
  // The same neurons in the order they were named. The constructor walks this list, so it must
  // grow together with keys_, as Name sees to.
  std::vector<std::pair<std::string, const SIM_Neuron*>> names_;
};

}  // namespace savetest
