// The simulation's tuning constants: named numbers in section "config" of
// "data/simconfig.txt". The file is data, so balancing never needs a build.
// It is read once, on the first look-up, and never again (tests reset it).
//
// Code reads a constant through a SIM_Tuning declared once, beside the code
// that reads it, with a comment on what it tunes:
//   // A debt below this share of GDP keeps the top credit rating.
//   const SIM_Tuning kCreditRatingAAA("CREDIT_RATING_AAA");
//   ... if (ratio < kCreditRatingAAA.Get()) ...
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class IniLoader;

class SIM_SimulationConfig {
 public:
  static constexpr const char* kFileName = "data/simconfig.txt";
  static constexpr const char* kSection = "config";

  SIM_SimulationConfig();
  ~SIM_SimulationConfig();
  SIM_SimulationConfig(const SIM_SimulationConfig&) = delete;
  SIM_SimulationConfig& operator=(const SIM_SimulationConfig&) = delete;

  // The key's value; 0 when the key is missing, empty or not a number. A
  // key missing from the file is reported once, by name.
  float Get(const std::string& key);
  // True when the file has the key, even with an empty value.
  bool Has(const std::string& key);
  // Reads the section now and marks it loaded.
  void Load();
  // Forgets what was read and reported, so the next look-up reads the file
  // again.
  void Reset();
  // Grows whenever what the store holds may change (a read of the file or a
  // reset), so a reader that keeps values it looked up can tell they are
  // stale and look them up again.
  uint32_t Revision() const { return revision_.load(std::memory_order_acquire); }

 private:
  void EnsureLoaded();
  // Reads the section; the caller holds the load lock.
  void LoadLocked();

  std::unique_ptr<IniLoader> ini_;
  // The section's values by key (the first entry of a repeated key), so a
  // look-up in the voters' loop costs no walk through the entries.
  std::unordered_map<std::string, float> values_;
  std::atomic<bool> loaded_{false};
  std::atomic<uint32_t> revision_{0};
  // Keys already reported missing (guarded by the report lock).
  std::unordered_set<std::string> reportedMissing_;
};

// One tuning constant, declared once as a namespace-scope constant beside
// the code that reads it.
class SIM_Tuning {
 public:
  explicit SIM_Tuning(const char* key);
  ~SIM_Tuning();
  SIM_Tuning(const SIM_Tuning&) = delete;
  SIM_Tuning& operator=(const SIM_Tuning&) = delete;

  // The value in the file; 0 (and one report) when the file lacks the key.
  float Get() const;
  const char* Key() const { return key_.c_str(); }

  // Every constant the game declares, so a test can hold the shipped file
  // to them.
  static const std::vector<const SIM_Tuning*>& Declared();

 private:
  // Kept as a string: the voters' loops look constants up, and a key past
  // the short-string length would be copied to the heap at every look-up.
  const std::string key_;
};

// The single store, created on first use.
SIM_SimulationConfig* SIM_GetSimConfig();
