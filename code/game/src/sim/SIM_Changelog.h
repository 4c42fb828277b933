// The game's turn-stamped record of what the player and the simulation
// changed: policies, ministers, attacks, events, dilemma answers and
// situations. Cynicism, attacks, achievements, the timeline and saved games
// read it; it only grows until it is cleared as a whole.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One entry of the log.
class SIM_ChangeEvent {
 public:
  // The kinds of change; saved games store the numbers.
  enum CHANGETYPE : int32_t {
    POLICY_INTRODUCED = 0,
    POLICY_CANCELLED = 1,
    // The new setting is above the policy's value at the last turn.
    POLICY_RAISED = 2,
    // The new setting is not above it (equal counts as lowered).
    POLICY_LOWERED = 3,
    MINISTER_RESIGNED = 4,
    MINISTER_FIRED = 5,
    ATTACK = 6,
    EVENT = 7,
    // The entry carries the dilemma's name.
    DILEMMA_OPTION_CHOSEN = 8,
    SITUATION_STARTED = 9,
    SITUATION_ENDED = 10
  };

  // True when the name is exactly one of the targets.
  bool HasTarget(const std::string& target) const;

  // What changed: a policy, minister, attack, event, dilemma or situation.
  std::string name;
  CHANGETYPE type = POLICY_INTRODUCED;
  // The turn being played when the entry was made.
  int32_t turn = 0;
  // The neurons the change acts on; may be empty, and a name may repeat.
  std::vector<std::string> targets;
};

class SIM_Changelog {
 public:
  virtual ~SIM_Changelog() = default;

  // Appends an entry stamped with the current turn. The object is what the
  // change came from: the SIM_Policy of a policy change, the SIM_Situation of
  // a situation's start or end (their output effects' targets become the
  // entry's targets), the event or the dilemma option; ministers and attacks
  // pass none. A minister's resignation or firing takes the targets of the
  // grudges of its fixed script.
  void AddEvent(SIM_ChangeEvent::CHANGETYPE type, const std::string& name, const void* object);
  // Adds to the entry the target of every grudge the script (a text or a
  // script file's name) would create, without running it.
  void AddTargetsFromScript(const std::string& script, SIM_ChangeEvent* entry);
  // The newest entry of that kind, or null; valid until the log changes.
  const SIM_ChangeEvent* GetLastEvent(SIM_ChangeEvent::CHANGETYPE type) const;
  // True when an entry of that kind has exactly that name and was made at
  // most `turns` turns ago; -1 accepts any age.
  bool HasEvent(SIM_ChangeEvent::CHANGETYPE type, const std::string& name, int32_t turns) const;
  // Empties the log.
  void Clear();
  // A saved game's entry, at the end of the log.
  void LoadEvent(SIM_ChangeEvent entry) { events_.push_back(std::move(entry)); }

  // Every entry, oldest first.
  const std::vector<SIM_ChangeEvent>& GetEvents() const { return events_; }

 private:
  std::vector<SIM_ChangeEvent> events_;
};

// The single SIM_Changelog, created on first use.
SIM_Changelog* SIM_GetChangelog();
