// A whole country generated from a fixed seed and written as the game's own
// tables, for the game flow's benchmarks: 20 voter groups (the generated
// electorate's "votertypes.csv" and its "pressuregroups.csv"), 8 policy groups, 150 policies, 600
// statistics, 60 situations and 30000 effects in their connection cells,
// achievements of the shipped table's shape over its own names,
// a mission ("Benchland") with most policies in force, its names, the
// shipped tuning, string table and ministers' colours. The game reads it through its real
// loaders, as it reads any install folder.
#pragma once

#include <cstdint>
#include <string>

#include "NetworkGenerator.h"

namespace netgen {

constexpr int32_t kCountryPolicyGroups = 8;
constexpr int32_t kCountryStatistics = 600;
constexpr int32_t kCountrySituations = 60;
// Effects of the table rows: every output cell and every situation's input.
constexpr int32_t kCountryEffects = 30000;
constexpr const char* kCountryMission = "Benchland";

// The tables of the country, by path under the install folder.
struct CountryTables {
  std::string policyGroups, sliders, policies, statistics, situations, voterTypes, achievements,
      mission, names;
};
CountryTables GenerateCountry(uint32_t seed = kSeed);

// A fresh folder holding the generated country (and the shipped tuning,
// strings and ministers' colours), made the working (install) folder while the object lives.
class CountryFolder {
 public:
  explicit CountryFolder(uint32_t seed = kSeed);
  ~CountryFolder();
  CountryFolder(const CountryFolder&) = delete;
  CountryFolder& operator=(const CountryFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace netgen
