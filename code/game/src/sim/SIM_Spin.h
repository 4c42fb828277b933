// The spin events of the campaign content.
#pragma once

class SIM_SpinManager {
 public:
  virtual ~SIM_SpinManager() = default;

  // A new game may use every spin event again.
  void Reset();
};

// The single SIM_SpinManager, created on first use.
SIM_SpinManager* SIM_GetSpinManager();
