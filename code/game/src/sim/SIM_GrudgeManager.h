// The grudges: decaying pushes on a neuron left by scripts, ministers,
// pledges, speeches and spin.
#pragma once

#include <string>

class SIM_Grudge;

class SIM_GrudgeManager {
 public:
  // New game and load: deletes every grudge.
  void Initialise();
  // The same as Initialise, when the simulation is released.
  void ClearGrudges();
  // Decays every grudge and deletes those that have faded.
  void NextTurn();
  // The one way a grudge is made (scripts, ministers, spin, loading): a
  // push of value on the named target, shrinking by decay each turn. The
  // name "_hidden_" hides it.
  SIM_Grudge* SCR_CreateGrudge(const std::string& guiName, const std::string& name,
                               const std::string& target, float value, float decay);
};

// The single SIM_GrudgeManager, created on first use.
SIM_GrudgeManager* SIM_GetGrudgeManager();
