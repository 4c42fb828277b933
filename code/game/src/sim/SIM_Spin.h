// Spin: media stunts of the campaign content, each aimed at one of the three
// perceptions of the leader. The player pays its political capital, a roll
// decides whether it worked, and the perception gets a fading push up, or
// down when it backfired. Each stunt can be used once a game. The stunts are
// the campaign's files "/data/spin/*.txt", one section "config" each.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SIM_SpinEvent {
 public:
  // "Target" of the file: the perception's index.
  static constexpr const char* kTrustworthy = "TRUSTWORTHY";
  static constexpr const char* kStrong = "STRONG";
  static constexpr const char* kCompassionate = "COMPASSIONATE";
  // Near an election a losing government spins better, a winning one worse.
  static constexpr int32_t kElectionNear = 5;
  static constexpr float kLosingBelow = 0.2f;
  static constexpr float kWinningAbove = 0.8f;
  static constexpr float kLosingFactor = 1.25f;
  static constexpr float kWinningFactor = 0.75f;

  // Reads one file. False when its target is none of the three words (the
  // error log says so) and the event must not be kept.
  bool Initialise(const std::string& path);
  // Main thread, when the player picks the stunt: the capital paid, the
  // roll, the grudge on the perception, the results shown, the stunt used,
  // its sound played. The dialog offers only stunts not yet used.
  void Trigger();
  // The chance the roll uses now.
  float GetEffectiveChance() const;

  const std::string& GetName() const { return name_; }
  const std::string& GetGUIName() const { return guiName_; }
  const std::string& GetDescription() const { return description_; }
  const std::string& GetSprite() const { return sprite_; }
  const std::string& GetSound() const { return sound_; }
  float GetSuccessChance() const { return successChance_; }
  float GetImpact() const { return impact_; }
  int32_t GetPoliticalCapitalCost() const { return politicalCapitalCost_; }
  int32_t GetTarget() const { return target_; }
  bool IsUsed() const { return used_; }
  void SetUsed(bool used) { used_ = used; }

 private:
  std::string name_;
  std::string guiName_;
  std::string description_;
  std::string sprite_;
  std::string sound_;
  float successChance_ = 0.0f;
  float impact_ = 0.0f;
  int32_t politicalCapitalCost_ = 0;
  int32_t target_ = 0;
  bool used_ = false;
};

class SIM_SpinManager {
 public:
  // The campaign's folder of stunts.
  static constexpr const char* kFiles = "/data/spin/*.txt";
  static constexpr const char* kSection = "config";

  // Reads the stunts at once (the first use of the accessor).
  SIM_SpinManager();
  virtual ~SIM_SpinManager();
  SIM_SpinManager(const SIM_SpinManager&) = delete;
  SIM_SpinManager& operator=(const SIM_SpinManager&) = delete;

  // Reads the stunts of the first campaign folder that has any, once a
  // program; later calls do nothing.
  void Initialise();
  // A new game, and before a saved game says which were used: every stunt
  // may be used again.
  void Reset();
  // Forgets the stunts read, so the next Initialise reads them again.
  void Unload();
  // The first stunt of exactly that name, or null.
  SIM_SpinEvent* GetEvent(const std::string& name) const;

  const std::vector<std::unique_ptr<SIM_SpinEvent>>& GetEvents() const { return events_; }
  // The events used so far, by name, in the manager's order (a saved game
  // keeps them).
  std::vector<std::string> GetUsedEventNames() const;
  // Marks the named event used; false when there is no such event.
  bool SetEventUsed(const std::string& name);

  bool IsLoaded() const { return loaded_; }

 private:
  std::vector<std::unique_ptr<SIM_SpinEvent>> events_;
  bool loaded_ = false;
};

// The single SIM_SpinManager, created on first use.
SIM_SpinManager* SIM_GetSpinManager();
