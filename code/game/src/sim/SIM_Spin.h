// The spin events of the campaign content.
#pragma once

#include <string>
#include <vector>

class SIM_SpinManager {
 public:
  virtual ~SIM_SpinManager() = default;

  // A new game may use every spin event again.
  void Reset();
  // The events used so far, by name, in the manager's order (a saved game
  // keeps them).
  std::vector<std::string> GetUsedEventNames() const;
  // Marks the named event used; false when there is no such event.
  bool SetEventUsed(const std::string& name);
};

// The single SIM_SpinManager, created on first use.
SIM_SpinManager* SIM_GetSpinManager();
