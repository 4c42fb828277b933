// The events of the base game and of the enabled mods, and the quarter's
// choice of the one that fires.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SIM_Event;

class SIM_EventManager {
 public:
  // Turn steps after a firing (or a new game) in which nothing fires at
  // random.
  static constexpr int32_t kQuietTurns = 2;
  // The value the most pressing event must reach to fire.
  static constexpr float kFiringValue = 0.7f;

  SIM_EventManager();
  virtual ~SIM_EventManager();

  // Deletes every event and loads the base game's, then each mod's.
  void Initialise();
  // Appends an event for every file the pattern lists; the gap starts again.
  void LoadEvents(const std::string& pattern);
  // Wires every event's influences once all neurons exist.
  void ResolveConnections();
  // The quarter's choice of an event.
  void NextTurn();
  // Deletes every event; the gap is left as it is.
  void Release();
  // The first event with exactly this name, or null.
  SIM_Event* GetEvent(const std::string& name) const;

  const std::vector<std::unique_ptr<SIM_Event>>& GetEvents() const { return events_; }
  int32_t GetTurnsSinceLastEvent() const { return turnsSinceLastEvent_; }
  // Saved games put the gap back.
  void SetTurnsSinceLastEvent(int32_t turns) { turnsSinceLastEvent_ = turns; }

 private:
  std::vector<std::unique_ptr<SIM_Event>> events_;
  int32_t turnsSinceLastEvent_ = 0;
};

// The single SIM_EventManager, created on first use.
SIM_EventManager* SIM_GetEventManager();
