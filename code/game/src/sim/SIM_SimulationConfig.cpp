#include "SIM_SimulationConfig.h"

#include "IniLoader.h"
#include "app_assert.h"

#include <cmath>
#include <mutex>

namespace {

// A look-up from the worker and one from a screen must not both read the
// file; once it is loaded, look-ups take no lock.
std::mutex gLoadMutex;

// No NaN or infinity enters the network through a tuning constant.
float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

SIM_SimulationConfig::SIM_SimulationConfig() : ini_(new IniLoader()) {}

SIM_SimulationConfig::~SIM_SimulationConfig() = default;

float SIM_SimulationConfig::Get(const std::string& key) {
  EnsureLoaded();
  auto found = values_.find(key);
  return found == values_.end() ? 0.0f : found->second;
}

bool SIM_SimulationConfig::Has(const std::string& key) {
  EnsureLoaded();
  return values_.count(key) != 0;
}

void SIM_SimulationConfig::Load() {
  std::lock_guard<std::mutex> lock(gLoadMutex);
  LoadLocked();
}

void SIM_SimulationConfig::LoadLocked() {
  values_.clear();
  if (!ini_->LoadSection(kSection, kFileName))
    TalmericWarning("No tuning constants read from data/simconfig.txt", __FILE__, __LINE__);
  for (const auto& entry : ini_->GetEntries())
    values_.emplace(entry->key, FiniteOrZero(ini_->GetValueF(entry->key.c_str(), 0.0f)));
  loaded_.store(true, std::memory_order_release);
}

void SIM_SimulationConfig::Reset() {
  std::lock_guard<std::mutex> lock(gLoadMutex);
  loaded_.store(false, std::memory_order_release);
  values_.clear();
  ini_->Clear();
}

void SIM_SimulationConfig::EnsureLoaded() {
  if (loaded_.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(gLoadMutex);
  if (!loaded_.load(std::memory_order_relaxed)) LoadLocked();
}

SIM_SimulationConfig* SIM_GetSimConfig() {
  static SIM_SimulationConfig instance;
  return &instance;
}
