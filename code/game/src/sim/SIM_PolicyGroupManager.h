// The policy groups, which are also the cabinet's ministries.
#pragma once

class SIM_PolicyGroupManager {
 public:
  virtual ~SIM_PolicyGroupManager() = default;

  // Deletes every group and reads the table again.
  void Initialise();
  // Deletes every group.
  void Release();
};

// The single SIM_PolicyGroupManager, created on first use.
SIM_PolicyGroupManager* SIM_GetPolicyGroupManager();
