// The events of the base game and of the enabled mods.
#pragma once

#include <string>

class SIM_Event;

class SIM_EventManager {
 public:
  virtual ~SIM_EventManager() = default;

  // Deletes every event and loads them again.
  void Initialise();
  // Wires every event's influences once all neurons exist.
  void ResolveConnections();
  // The quarter's choice of an event.
  void NextTurn();
  // Deletes every event.
  void Release();
  // The first event with exactly this name, or null.
  SIM_Event* GetEvent(const std::string& name) const;
};

// The single SIM_EventManager, created on first use.
SIM_EventManager* SIM_GetEventManager();
