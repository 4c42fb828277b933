// Helpers shared by the simulation tests: a network the test owns and
// releases, and the logs where reports land.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GSettings.h"
#include "PlatformCore.h"
#include "GRandom.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"
#include "TestSupport.h"

namespace simtest {

// Settings whose user folder is the test's own.
class TempUserSettings : public GSettings {
 public:
  explicit TempUserSettings(std::string folder) : folder_(std::move(folder)) {}
  std::string UserFolder() const override { return folder_; }

 private:
  std::string folder_;
};

using testsupport::HandClock;

// A hand clock that every log stamp and timer reads while it lives.
class InstalledHandClock : public HandClock {
 public:
  InstalledHandClock() { SetClockSource(this); }
  ~InstalledHandClock() override { SetClockSource(nullptr); }
  InstalledHandClock(const InstalledHandClock&) = delete;
  InstalledHandClock& operator=(const InstalledHandClock&) = delete;
};

// A debug log's lines without their time stamps.
inline std::vector<std::string> LinesWithoutStamps(const std::string& log) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(start, end - start);
    const size_t stamp = line.find("]- ");
    if (!line.empty() && line[0] == '[' && stamp != std::string::npos) line.erase(0, stamp + 3);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Every expected line is among the lines, in this order (other lines may
// come between them).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& expected) {
  size_t at = 0;
  for (const std::string& want : expected) {
    while (at < lines.size() && lines[at] != want) ++at;
    if (at == lines.size()) return ::testing::AssertionFailure() << "not logged in order: " << want;
    ++at;
  }
  return ::testing::AssertionSuccess();
}

// " (file:line)": how a report made while that row was read ends.
inline std::string ContentPlace(const std::string& file, int32_t line) {
  return " (" + file + ":" + std::to_string(line) + ")";
}

inline bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The first `count` entries of the simulation's table of the replay seed;
// the table starts again from its first entry afterwards.
inline std::vector<float> SimulationTable(size_t count) {
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  std::vector<float> table;
  for (size_t i = 0; i < count; ++i) table.push_back(GRandom::RandUnitFloat());
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  return table;
}

// Releases the whole network as the end of a game does: the test's neurons
// go without unlinking, then every list and the effect pool are emptied.
inline void ReleaseNetwork(std::vector<std::unique_ptr<SIM_Neuron>>& owned) {
  SIM_GetSimulation()->ReleaseNetwork([&owned] { owned.clear(); });
}

// Counts how often a text was reported, in the error log and the debug log
// of a fresh log folder.
class Reports {
 public:
  Reports() { GetDebug()->Initialise(folder_.Path()); }
  ~Reports() { GetDebug()->Shutdown(); }
  int Count(const std::string& text) const {
    return Occurrences(testsupport::ReadFile(folder_ / "debug/errors.txt"), text) +
           Occurrences(testsupport::ReadFile(folder_ / "debug/debug.txt"), text);
  }
  // Only the error log: each error is also echoed to the debug log as the
  // box it would have shown.
  int Errors(const std::string& text) const {
    return Occurrences(testsupport::ReadFile(folder_ / "debug/errors.txt"), text);
  }
  std::string ErrorsPath() const { return folder_ / "debug/errors.txt"; }
  std::string DebugLog() const { return testsupport::ReadFile(folder_ / "debug/debug.txt"); }
  std::string ErrorLog() const { return testsupport::ReadFile(folder_ / "debug/errors.txt"); }
  // The lines of the error log, and of the debug log, that hold the text.
  std::vector<std::string> ErrorLines(const std::string& text) const {
    return LinesWith(testsupport::ReadFile(folder_ / "debug/errors.txt"), text);
  }
  std::vector<std::string> DebugLines(const std::string& text) const {
    return LinesWith(DebugLog(), text);
  }

 private:
  static std::vector<std::string> LinesWith(const std::string& log, const std::string& text) {
    std::vector<std::string> found;
    size_t start = 0;
    while (start < log.size()) {
      size_t end = log.find('\n', start);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(start, end - start);
      if (line.find(text) != std::string::npos) found.push_back(line);
      start = end + 1;
    }
    return found;
  }
  static int Occurrences(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size())) {
      ++n;
    }
    return n;
  }
  testsupport::TempDir folder_;
};

// A network the test builds and owns.
class NetworkTest : public ::testing::Test {
 protected:
  void TearDown() override { ReleaseNetwork(owned_); }

  template <typename T = SIM_Neuron>
  T* Make(const std::string& name, int32_t type = SIM_Neuron::NEURON_PLAIN, bool active = true) {
    auto neuron = std::make_unique<T>();
    neuron->SetName(name);
    neuron->SetType(type);
    neuron->SetActive(active);
    T* raw = neuron.get();
    owned_.push_back(std::move(neuron));
    SIM_GetSimulation()->AddNeuron(raw);
    return raw;
  }

  SIM_NeuralEffect* Link(SIM_Neuron* host, SIM_Neuron* target, const char* equation,
                         float multiplier = 1.0f, float start = 0.0f) {
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(host, target, multiplier, start);
    effect->SetFunction(equation);
    return effect;
  }

  // Deletes one neuron the test owns, as during play.
  void Destroy(SIM_Neuron* neuron) {
    for (auto& owned : owned_) {
      if (owned.get() == neuron) owned.reset();
    }
  }

  std::vector<std::unique_ptr<SIM_Neuron>> owned_;
};

}  // namespace simtest
