// Overrides: small files from a mission, the player's overrides folder or a
// mod that change one effect of the network after it is built. A file names
// the effect by its host and target neurons and gives it a new equation and
// inertia, deletes it ("DELETE"), or adds it when there is none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SIM_Dilemma;

// One override file.
class SIM_Override {
 public:
  // The equation that deletes the effect.
  static constexpr const char* kDelete = "DELETE";
  // The host name that points at a dilemma's option instead of a neuron:
  // "_dilemma_" + the dilemma's name + "_" + the option's index.
  static constexpr const char* kDilemmaPrefix = "_dilemma_";
  // The longest "Override not found" line.
  static constexpr size_t kMaxReportLength = 255;

  // Reads section "override" of the file. A file that cannot be read or has
  // no such section leaves every field empty (or 0).
  void Load(const std::string& path);
  // Changes, deletes or adds the effect from the host to the target.
  void Apply() const;
  // Adds the grudge when the host names an option of a dilemma of the game;
  // false (nothing done) otherwise.
  bool ApplyDilemmaReference() const;

  // Splits a host name that refers to a dilemma's option. False when the
  // name is no such reference: it must begin with the prefix and hold one
  // more "_"; the name is what lies between them, the option what follows
  // the last "_".
  // Appends a grudge on the override's target, worth its equation, to the
  // script of the dilemma's option of that index (from 0); another index
  // changes nothing.
  void AddDilemmaGrudge(SIM_Dilemma* dilemma, int32_t option) const;

  static bool SplitDilemmaReference(const std::string& hostName, std::string* dilemma,
                                    int32_t* option);

  const std::string& GetHostName() const { return hostName_; }
  const std::string& GetEquation() const { return equation_; }
  const std::string& GetTargetName() const { return targetName_; }
  int32_t GetInertia() const { return inertia_; }
  const std::string& GetPath() const { return path_; }

 private:
  std::string hostName_;
  std::string equation_;
  std::string targetName_;
  int32_t inertia_ = 0;
  // Where it was read from, so that what it reports while applied names
  // the file and the line of the key concerned.
  std::string path_;
  int32_t hostLine_ = 0;
  int32_t targetLine_ = 0;
  int32_t equationLine_ = 0;
  int32_t inertiaLine_ = 0;
};

class SIM_OverrideManager {
 public:
  SIM_OverrideManager();
  virtual ~SIM_OverrideManager();
  SIM_OverrideManager(const SIM_OverrideManager&) = delete;
  SIM_OverrideManager& operator=(const SIM_OverrideManager&) = delete;

  // Replaces the held overrides with one per file matching the pattern (a
  // folder followed by "/*.ini"), in the file list's order.
  void Load(const std::string& pattern);
  // Applies every held override, in load order: a later one acts on the
  // effect as an earlier one left it.
  void Apply() const;
  // Applies only the held overrides that add a grudge to a dilemma's option.
  void ApplyDilemmaReferences() const;
  // Deletes every held override.
  void Clear();
  // Overrides are never written back: nothing to do.
  void Save() const {}

  const std::vector<std::unique_ptr<SIM_Override>>& GetOverrides() const { return overrides_; }

 private:
  std::vector<std::unique_ptr<SIM_Override>> overrides_;
};

// The single SIM_OverrideManager, created on first use.
SIM_OverrideManager* SIM_GetOverrides();
