// The dilemmas of the base game and of the enabled mods.
#pragma once

#include <string>

class SIM_Dilemma;

class SIM_DilemmaManager {
 public:
  // Deletes every dilemma and loads them again.
  void Initialise();
  // Wires every dilemma's influences once all neurons exist.
  void ResolveConnections();
  // The quarter's choice of a dilemma.
  void NextTurn();
  // Deletes every dilemma.
  void Release();
  // The first dilemma with exactly this name, or null.
  SIM_Dilemma* GetDilemma(const std::string& name) const;
};

// The single SIM_DilemmaManager, created on first use.
SIM_DilemmaManager* SIM_GetDilemmaManager();
