// One attack an extremist (or protest) group can carry out: a plot, an
// attempt on the leader's life or an action, read from one file of
// "data/simulation/attacks/". The file says which group carries it out,
// what it costs the group and how strong and large the group must be, what
// must have happened before, what the scripts do on success and failure,
// and the texts and pictures of the report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SIM_PressureGroupBase;

class SIM_Attack {
 public:
  enum ATTACKTYPE : int32_t { TYPE_PLOT = 0, TYPE_ASSASSINATION = 1, TYPE_ACTION = 2 };
  // A prerequisite counts when it happened at most this many turns ago.
  static constexpr int32_t kPrerequisiteTurns = 12;
  // An assassination needs more than this many turns since the last attempt.
  static constexpr int32_t kAssassinationGap = 3;
  // However good the security, a made attempt is foiled at most this often.
  static constexpr float kMaxFoilChance = 0.9f;

  virtual ~SIM_Attack() = default;

  // Reads the file (its [config] and [prereqs] sections, and the language
  // copy's texts) and finds the group that carries the attack out.
  void Load(const std::string& path);
  // Every prerequisite attack was carried out within the last 12 turns.
  bool PreReqsMet() const;
  // The attack can be launched this turn.
  bool IsViable() const;
  // Launches it: the group pays, then the attack plays out.
  void Trigger();
  void Success();
  void Failure();

  const std::string& GetProtagonistTexture() const { return protagonistTexture_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetGUIName() const { return guiName_; }
  const std::string& GetSound() const { return sound_; }
  const std::string& GetSuccessText() const { return successText_; }
  const std::string& GetFailureText() const { return failureText_; }
  const std::string& GetOnSuccess() const { return onSuccess_; }
  const std::string& GetOnFailure() const { return onFailure_; }
  float GetSuccessChance() const { return successChance_; }
  float GetCost() const { return cost_; }
  float GetMinStrength() const { return minStrength_; }
  int32_t GetMinSize() const { return minSize_; }
  // Null when the file names no group that exists.
  SIM_PressureGroupBase* GetGroup() const { return group_; }
  int32_t GetType() const { return type_; }
  const std::vector<std::string>& GetPrerequisites() const { return prerequisites_; }

 private:
  std::string protagonistTexture_;
  std::string name_;
  std::string guiName_;
  std::string sound_;
  std::string successText_;
  std::string failureText_;
  std::string onSuccess_;
  std::string onFailure_;
  float successChance_ = 0.0f;
  float cost_ = 0.0f;
  float minStrength_ = 0.0f;
  int32_t minSize_ = 0;
  SIM_PressureGroupBase* group_ = nullptr;  // not owned
  int32_t type_ = TYPE_PLOT;
  std::vector<std::string> prerequisites_;
};
