// The simulation's tuning constants: named numbers in section "config" of
// "data/simconfig.txt". The file is data, so balancing never needs a build.
// It is read once, on the first look-up, and never again (tests reset it).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>

class IniLoader;

class SIM_SimulationConfig {
 public:
  static constexpr const char* kFileName = "data/simconfig.txt";
  static constexpr const char* kSection = "config";

  SIM_SimulationConfig();
  ~SIM_SimulationConfig();
  SIM_SimulationConfig(const SIM_SimulationConfig&) = delete;
  SIM_SimulationConfig& operator=(const SIM_SimulationConfig&) = delete;

  // The key's value; 0 when the key is missing, empty or not a number.
  float Get(const std::string& key);
  // True when the file has the key, even with an empty value.
  bool Has(const std::string& key);
  // Reads the section now and marks it loaded.
  void Load();
  // Forgets what was read, so the next look-up reads the file again.
  void Reset();

 private:
  void EnsureLoaded();
  // Reads the section; the caller holds the load lock.
  void LoadLocked();

  std::unique_ptr<IniLoader> ini_;
  // The section's values by key (the first entry of a repeated key), so a
  // look-up in the voters' loop costs no walk through the entries.
  std::unordered_map<std::string, float> values_;
  std::atomic<bool> loaded_{false};
};

// The single store, created on first use.
SIM_SimulationConfig* SIM_GetSimConfig();
