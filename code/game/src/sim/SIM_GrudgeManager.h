// The grudges: decaying pushes on a neuron left by scripts, ministers,
// pledges, speeches and spin. The manager owns every live grudge, in order
// of creation, decays them once a turn and deletes those that have faded.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class SIM_Grudge;

class SIM_GrudgeManager {
 public:
  // A grudge whose value has come this close to 0 (but is not 0) is pruned.
  static constexpr float kPruneBelow = 0.01f;

  SIM_GrudgeManager();
  ~SIM_GrudgeManager();
  SIM_GrudgeManager(const SIM_GrudgeManager&) = delete;
  SIM_GrudgeManager& operator=(const SIM_GrudgeManager&) = delete;

  // New game and load: deletes every grudge, and with them their effects.
  void Initialise();
  // The same as Initialise, when the simulation is released.
  void ClearGrudges();
  // Decays every grudge, then deletes those that have faded, in list order.
  void NextTurn();
  // The one way a grudge is made (scripts, ministers, spin, loading): a
  // push of value on the named target, shrinking by decay each turn. The
  // name "_hidden_" (exactly) hides it. The grudge stays the manager's.
  SIM_Grudge* SCR_CreateGrudge(const std::string& guiName, const std::string& name,
                               const std::string& target, float value, float decay);

  // Takes a new grudge, not yet initialised, at the end of the list.
  SIM_Grudge* AddGrudge(std::unique_ptr<SIM_Grudge> grudge);
  // Deletes the grudge (which takes its effect off the target); a grudge
  // the manager does not hold is left alone.
  void DeleteGrudge(const SIM_Grudge* grudge);

  // A grudge aimed at a neuron that does not exist is reported once per
  // name in a game, however often the content asks for it.
  void ReportMissingTarget(const std::string& target, const char* file, int line);

  // Every live grudge, oldest first (the order saved games keep).
  const std::vector<std::unique_ptr<SIM_Grudge>>& GetGrudges() const { return grudges_; }

 private:
  std::vector<std::unique_ptr<SIM_Grudge>> grudges_;
  std::unordered_set<std::string> reportedTargets_;
};

// The single SIM_GrudgeManager, created on first use.
SIM_GrudgeManager* SIM_GetGrudgeManager();
