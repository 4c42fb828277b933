// What the tests of a content table's loader check for each row of their
// tables: the effect a connection cell wired, and the one report a faulty
// row made, naming the table and the row.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "SIM_NeuralEffect.h"
#include "SIM_Simulation.h"

namespace testsupport {

// The effect from host to target: none when the equation is null, else one
// with that equation text and inertia. The effect, or null when there is
// none or the case expects none.
inline const SIM_NeuralEffect* ExpectEffect(const std::string& host, const std::string& target,
                                            const char* equation, int32_t inertia) {
  const SIM_NeuralEffect* effect = SIM_GetSimulation()->GetEffect(host, target);
  if (equation == nullptr) {
    EXPECT_EQ(effect, nullptr) << host << " -> " << target << " wired";
    return nullptr;
  }
  EXPECT_NE(effect, nullptr) << host << " -> " << target << " not wired";
  if (effect == nullptr) return nullptr;
  EXPECT_STREQ(effect->GetFunction(), equation);
  EXPECT_EQ(effect->GetInertia(), inertia);
  return effect;
}

// Exactly one line of the log holds the report, and it ends with the place
// (" (table:row)").
inline void ExpectReportAt(const std::string& log, const std::string& report,
                           const std::string& place) {
  std::istringstream lines(log);
  std::string line;
  std::string found;
  int32_t count = 0;
  while (std::getline(lines, line)) {
    if (line.find(report) == std::string::npos) continue;
    ++count;
    found = line;
  }
  EXPECT_EQ(count, 1) << "lines with: " << report;
  if (count != 1) return;
  const bool endsThere = found.size() >= place.size() &&
                         found.compare(found.size() - place.size(), place.size(), place) == 0;
  EXPECT_TRUE(endsThere) << found;
}

}  // namespace testsupport
