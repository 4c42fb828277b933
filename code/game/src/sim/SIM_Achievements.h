// The player's achievements: conditions on the game, each unlocked once and
// remembered across games.
#pragma once

#include <string>

class SIM_Achievement {
 public:
  const std::string& GetName() const { return name_; }
  bool IsUnlocked() const { return unlocked_; }
  // Unlocks the achievement.
  void Trigger();

 private:
  std::string name_;
  bool unlocked_ = false;
};

class SIM_Achievements {
 public:
  virtual ~SIM_Achievements() = default;

  // Loads the achievements once per run.
  void Initialise();
  // Every achievement tests its conditions, in list order.
  void Check();
  // The first achievement with exactly this name, or null.
  SIM_Achievement* GetByName(const std::string& name) const;
};

// The single SIM_Achievements, created on first use.
SIM_Achievements* SIM_GetAchievements();
