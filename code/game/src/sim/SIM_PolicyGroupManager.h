// The policy groups, which are also the cabinet's ministries.
#pragma once

#include <memory>
#include <string>
#include <vector>

class SIM_PolicyGroup;

class SIM_PolicyGroupManager {
 public:
  static constexpr const char* kTablePath = "data/simulation/policygroups.csv";

  virtual ~SIM_PolicyGroupManager();

  // Deletes every group and reads the table again (one table: mods do not
  // add groups, and the display names come from the string table).
  void Initialise();
  // Takes a group into the list, after those already there.
  void AddGroup(std::unique_ptr<SIM_PolicyGroup> group);
  // The first group with exactly this name, or null (noted in the debug
  // log; the asker reports the missing group in its own words).
  SIM_PolicyGroup* GetGroupByName(const std::string& name) const;
  // Deletes every group.
  void Release();

  // The cabinet as the cabinet report shows it: the mean effectiveness and
  // loyalty of the ministers in post; 0 while no minister is in post.
  float GetCabinetEffectiveness() const;
  float GetCabinetLoyalty() const;
  // True while some post is vacant, as it is before the first cabinet.
  bool IsMinisterJobAvailable() const;
  // True when a minister in post is loyal no more than the resignation
  // threshold.
  bool HasAngryMinisters() const;

  // Every group in table order: the order of the ring's sectors.
  const std::vector<std::unique_ptr<SIM_PolicyGroup>>& GetGroups() const { return groups_; }

 private:
  std::vector<std::unique_ptr<SIM_PolicyGroup>> groups_;
};

// The single SIM_PolicyGroupManager, created on first use.
SIM_PolicyGroupManager* SIM_GetPolicyGroupManager();
