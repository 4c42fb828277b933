// The dilemmas of the base game and of the enabled mods, and the quarter's
// choice of the one put to the player.
#pragma once

#include <memory>
#include <string>
#include <vector>

class SIM_Dilemma;

class SIM_DilemmaManager {
 public:
  // A dilemma must be above this value to be raised.
  static constexpr float kRaiseValue = 0.5f;

  SIM_DilemmaManager();
  ~SIM_DilemmaManager();

  // Deletes every dilemma and loads the base game's, then each mod's.
  void Initialise();
  // Appends a dilemma for every file the pattern lists.
  void LoadDilemmas(const std::string& pattern);
  // Wires every dilemma's influences once all neurons exist.
  void ResolveConnections();
  // The quarter's choice of a dilemma.
  void NextTurn();
  // Deletes every dilemma.
  void Release();
  // The first dilemma with exactly this name, or null.
  SIM_Dilemma* GetDilemma(const std::string& name) const;

  const std::vector<std::unique_ptr<SIM_Dilemma>>& GetDilemmas() const { return all_; }

 private:
  std::vector<std::unique_ptr<SIM_Dilemma>> all_;
};

// The single SIM_DilemmaManager, created on first use.
SIM_DilemmaManager* SIM_GetDilemmaManager();
