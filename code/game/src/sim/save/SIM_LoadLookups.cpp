/*
 * Resolves the names found in a saved game to live game objects through hash maps filled on first
 * use. Each map holds raw pointers taken from the managers at that moment, so it reflects the game
 * as it stood then until Clear. Effects take two paths: NextEffect first walks the simulation's
 * effect list in step with the records, and at the first record that doesn't match it switches
 * both kinds to an index keyed by host and target. That index starts from the positions the walk
 * reached, so no effect is given out twice.
 */
#include "SIM_LoadLookups.h"

#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Party.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <cstring>

namespace {

// The first object of each name wins, as a walk of the list would find it.
template <typename Index, typename List, typename Get>
void Build(Index* index, const List& list, Get get) {
  // The flag, not the map's size, marks the work as done, so an empty list is walked only once.
  // Objects added to the list later stay unseen until Clear.
  if (index->built) return;
  index->built = true;
  index->byName.reserve(list.size());
  for (const auto& item : list) {
    auto* object = get(item);
    if (object != nullptr) index->byName.emplace(object->GetName(), object);
  }
}

// Never builds: an index that has not been filled gives null for every name, just as an unknown
// name does.
template <typename Index>
auto Find(const Index& index, const std::string& name) -> decltype(index.byName.begin()->second) {
  const auto found = index.byName.find(name);
  return found != index.byName.end() ? found->second : nullptr;
}

// Whether a record of the kind can name the effect: the save writes one for
// each effect with a host and a target that is delayed (or has inertia).
bool SavesRecord(const SIM_NeuralEffect* effect, bool inertial) {
  if (effect->GetHost() == nullptr || effect->GetTarget() == nullptr) return false;
  // An effect can pass both tests; it then has one record of each kind, counted separately.
  return inertial ? effect->GetInertia() > 0 : effect->GetDelay() > 1;
}

// The name is a pointer and a length, so it needs no terminator and no temporary string.
bool Named(const SIM_Neuron* neuron, const char* name, size_t length) {
  const std::string& own = neuron->GetName();
  return own.size() == length && std::memcmp(own.data(), name, length) == 0;
}

// Host and target joined by a byte no name holds.
std::string PairKey(const std::string& host, const std::string& target) {
  std::string key;
  key.reserve(host.size() + target.size() + 1);
  key += host;
  // Without the separator, "ab" with "c" and "a" with "bc" would share one key.
  key += '\0';
  key += target;
  return key;
}

}  // namespace

// Also restarts the effect walk at the head of the list and drops the voters, the added parties
// and the names already reported.
void SIM_LoadLookups::Clear() { *this = SIM_LoadLookups(); }

SIM_Policy* SIM_LoadLookups::Policy(const std::string& name) {
  Build(&policies_, SIM_GetPolicyManager()->GetPolicies(), [](SIM_Policy* p) { return p; });
  return Find(policies_, name);
}

SIM_Situation* SIM_LoadLookups::Situation(const std::string& name) {
  Build(&situations_, SIM_GetSituationsManager()->GetSituations(),
        [](SIM_Situation* s) { return s; });
  return Find(situations_, name);
}

SIM_SimValue* SIM_LoadLookups::SimValue(const std::string& name) {
  Build(&simValues_, SIM_GetSimValueManager()->GetSimValues(), [](SIM_SimValue* s) { return s; });
  return Find(simValues_, name);
}

SIM_VoterType* SIM_LoadLookups::VoterType(const std::string& name) {
  if (!voterTypes_.built) {
    voterTypes_.built = true;
    const SIM_VoterManager* voters = SIM_GetVoterManager();
    for (int32_t i = 0; i < voters->GetVoterTypeCount(); ++i) {
      SIM_VoterType* type = voters->GetVoterType(i);
      if (type != nullptr) voterTypes_.byName.emplace(type->GetName(), type);
    }
  }
  return Find(voterTypes_, name);
}

SIM_VoterType* SIM_LoadLookups::VoterTypeByHash(
    int32_t index, const std::unordered_map<int32_t, std::string>& table, bool* known) {
  // The table is read on the first call only; a different one passed later has no effect until
  // Clear.
  if (!hashesBuilt_) {
    hashesBuilt_ = true;
    // A name the game lacks is stored as null, which keeps a known index without a type apart from
    // an unknown index.
    for (const auto& entry : table) voterTypesByHash_.emplace(entry.first, VoterType(entry.second));
  }
  const auto found = voterTypesByHash_.find(index);
  *known = found != voterTypesByHash_.end();
  return *known ? found->second : nullptr;
}

SIM_PressureGroupBase* SIM_LoadLookups::PressureGroup(const std::string& name) {
  Build(&pressureGroups_, SIM_GetPressureGroups()->GetGroups(),
        [](const std::unique_ptr<SIM_PressureGroupBase>& g) { return g.get(); });
  return Find(pressureGroups_, name);
}

void SIM_LoadLookups::AddParty(SIM_Party* party) {
  parties_.built = true;
  if (party != nullptr) parties_.byName.emplace(party->GetName(), party);
}

SIM_Party* SIM_LoadLookups::Party(const std::string& name) const { return Find(parties_, name); }

SIM_LoadEffectPair* SIM_LoadLookups::Effects(const char* host, size_t hostLength,
                                             const char* target, size_t targetLength) {
  if (!effectsBuilt_) {
    effectsBuilt_ = true;
    const std::vector<SIM_NeuralEffect*>& effects = SIM_GetSimulation()->GetEffects();
    for (size_t i = 0; i < effects.size(); ++i) {
      SIM_NeuralEffect* effect = effects[i];
      const SIM_Neuron* from = effect->GetHost();
      const SIM_Neuron* to = effect->GetTarget();
      // These tests must agree with SavesRecord, or the walk and the index would count different
      // effects.
      const bool delayed = effect->GetDelay() > 1;
      const bool inertial = effect->GetInertia() > 0;
      // Only the effects a record can name are indexed.
      if (from == nullptr || to == nullptr || (!delayed && !inertial)) continue;
      SIM_LoadEffectPair& pair = effects_[PairKey(from->GetName(), to->GetName())];
      // Those the walk in list order gave out are read already.
      if (delayed) {
        pair.delayed.push_back(effect);
        // With walked_[0] at 5 and the pair's delayed effects at places 2 and 7, delayedRead
        // becomes 1 and the next record gets the one at 7.
        if (i < walked_[0]) ++pair.delayedRead;
      }
      if (inertial) {
        pair.inertial.push_back(effect);
        if (i < walked_[1]) ++pair.inertialRead;
      }
    }
  }
  // Must build the same bytes as PairKey; reusing the member string saves an allocation for most
  // records.
  effectKey_.assign(host, hostLength);
  effectKey_ += '\0';
  effectKey_.append(target, targetLength);
  const auto found = effects_.find(effectKey_);
  // The pointer stays good because the map gains no entries once built; Clear ends it.
  return found != effects_.end() ? &found->second : nullptr;
}

bool SIM_LoadLookups::FirstReport(const char* kind, const std::string& name) {
  std::string key = kind;
  key += '\0';
  key += name;
  return reported_.insert(std::move(key)).second;
}

SIM_NeuralEffect* SIM_LoadLookups::NextEffect(bool inertial, const char* host, size_t hostLength,
                                              const char* target, size_t targetLength) {
  if (walking_) {
    const std::vector<SIM_NeuralEffect*>& effects = SIM_GetSimulation()->GetEffects();
    // A reference, so skipped effects stay skipped even when the record then fails to match. The
    // effect that failed is not passed and remains to be given out.
    size_t& next = walked_[inertial ? 1 : 0];
    while (next < effects.size() && !SavesRecord(effects[next], inertial)) ++next;
    // Every effect of the kind before it was given out in turn: it is the
    // next one of its own pair.
    if (next < effects.size() && Named(effects[next]->GetHost(), host, hostLength) &&
        Named(effects[next]->GetTarget(), target, targetLength))
      return effects[next++];
    // The records left the list's order: the index takes over.
    walking_ = false;
  }
  SIM_LoadEffectPair* pair = Effects(host, hostLength, target, targetLength);
  if (pair == nullptr) return nullptr;
  std::vector<SIM_NeuralEffect*>& effects = inertial ? pair->inertial : pair->delayed;
  size_t& read = inertial ? pair->inertialRead : pair->delayedRead;
  return read < effects.size() ? effects[read++] : nullptr;
}
