/*
 * Builds log entries stamped with the current turn and answers queries about them. AddEvent
 * gathers an entry's target names from one of two sources, a neuron's output effects or the
 * grudges of a script, and then appends the finished entry. Entries stay in the order they were
 * added, so both lookups walk backwards to meet the newest first. The single log is shared through
 * SIM_GetChangelog.
 */
#include "SIM_Changelog.h"

#include "SIM_Dilemma.h"
#include "SIM_Event.h"
#include "SIM_GameState.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_Script.h"
#include "SIM_Situation.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// The scripts run when a minister resigns and when one is fired; their
// grudges name the neurons such an entry acts on.
const char kMinisterResignsScript[] = "data/simulation/scripts/minister_resigns.txt";
const char kFireMinisterScript[] = "data/simulation/scripts/fire_minister.txt";

// The neuron whose output effects name an entry's targets, or null for a
// kind whose targets come from elsewhere.
const SIM_Neuron* TargetSource(SIM_ChangeEvent::CHANGETYPE type, const void* object) {
  if (object == nullptr) return nullptr;
  switch (type) {
    case SIM_ChangeEvent::POLICY_INTRODUCED:
    case SIM_ChangeEvent::POLICY_CANCELLED:
    case SIM_ChangeEvent::POLICY_RAISED:
    case SIM_ChangeEvent::POLICY_LOWERED:
      // The untyped pointer must really be the class that the type implies, as nothing here checks
      // it. Casting to that class first lets the compiler make the proper conversion to SIM_Neuron
      // on return.
      return static_cast<const SIM_Policy*>(object);
    case SIM_ChangeEvent::SITUATION_STARTED:
    case SIM_ChangeEvent::SITUATION_ENDED:
      return static_cast<const SIM_Situation*>(object);
    default:
      return nullptr;
  }
}

}  // namespace

bool SIM_ChangeEvent::HasTarget(const std::string& target) const {
  return std::find(targets.begin(), targets.end(), target) != targets.end();
}

void SIM_Changelog::AddEvent(SIM_ChangeEvent::CHANGETYPE type, const std::string& name,
                             const void* object) {
  SIM_ChangeEvent entry;
  entry.name = name;
  entry.type = type;
  entry.turn = SIM_GameState::GetCurrentTurn();
  if (const SIM_Neuron* source = TargetSource(type, object)) {
    for (const SIM_NeuralEffect* effect : source->GetOutputs()) {
      const SIM_Neuron* target = effect->GetTarget();
      if (target) entry.targets.push_back(target->GetName());
    }
  }
  // These two kinds depend on the type alone, so they get their targets even when the object is
  // null.
  if (type == SIM_ChangeEvent::MINISTER_RESIGNED) {
    AddTargetsFromScript(kMinisterResignsScript, &entry);
  } else if (type == SIM_ChangeEvent::MINISTER_FIRED) {
    AddTargetsFromScript(kFireMinisterScript, &entry);
  }
  // An event's entry and a dilemma option's take the grudges' targets of the
  // script the object ran.
  if (object != nullptr && type == SIM_ChangeEvent::EVENT) {
    AddTargetsFromScript(static_cast<const SIM_Event*>(object)->GetOnImplement(), &entry);
  } else if (object != nullptr && type == SIM_ChangeEvent::DILEMMA_OPTION_CHOSEN) {
    AddTargetsFromScript(static_cast<const SIM_DilemmaOption*>(object)->GetOnImplement(), &entry);
  }
  // Appending may move the vector's storage, which is why a pointer from GetLastEvent doesn't
  // outlast it.
  events_.push_back(std::move(entry));
}

void SIM_Changelog::AddTargetsFromScript(const std::string& script, SIM_ChangeEvent* entry) {
  TalmericAssert(entry != nullptr, __FILE__, __LINE__, "pevent");
  if (entry == nullptr) return;
  SIM_GetScript()->StoreTargets(script, entry);
}

const SIM_ChangeEvent* SIM_Changelog::GetLastEvent(SIM_ChangeEvent::CHANGETYPE type) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (it->type == type) return &*it;
  return nullptr;
}

bool SIM_Changelog::HasEvent(SIM_ChangeEvent::CHANGETYPE type, const std::string& name,
                             int32_t turns) const {
  const int32_t now = SIM_GameState::GetCurrentTurn();
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    if (it->type != type || it->name != name) continue;
    // The limit is inclusive: with 12 turns allowed at turn 20, an entry of turn 8 counts and one
    // of turn 7 doesn't. The subtraction is done in 64 bits so it can't overflow.
    if (turns == -1 || int64_t{now} - it->turn <= turns) return true;
  }
  return false;
}

void SIM_Changelog::Clear() { events_.clear(); }

SIM_Changelog* SIM_GetChangelog() {
  static SIM_Changelog instance;
  return &instance;
}
