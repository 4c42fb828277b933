// One playable country: the mission file that fixes its economy, money,
// names, term and starting policies.
#pragma once

#include <string>

class SIM_Mission {
 public:
  // Reads one mission file into the object. For now only where it came from
  // is kept; the mission folder (its overrides and scripts) is found from it.
  void Load(const std::string& path);
  // Puts the mission's starting policies into force.
  void ApplyPolicies();

  // The path the mission was loaded from.
  const std::string& GetFile() const { return file_; }

 private:
  std::string file_;
};
