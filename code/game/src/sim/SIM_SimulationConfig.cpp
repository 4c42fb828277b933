#include "SIM_SimulationConfig.h"

#include "IniLoader.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// A look-up from the worker and one from a screen must not both read the
// file; once it is loaded, look-ups take no lock.
std::mutex gLoadMutex;
// Missing keys are rare and reported once: their bookkeeping has a lock of
// its own, taken only on a miss.
std::mutex gReportMutex;

std::vector<const SIM_Tuning*>& DeclaredTunings() {
  static std::vector<const SIM_Tuning*> declared;
  return declared;
}

// No NaN or infinity enters the network through a tuning constant.
float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

SIM_SimulationConfig::SIM_SimulationConfig() : ini_(new IniLoader()) {}

SIM_SimulationConfig::~SIM_SimulationConfig() = default;

float SIM_SimulationConfig::Get(const std::string& key) {
  EnsureLoaded();
  auto found = values_.find(key);
  if (found != values_.end()) return found->second;
  // A misspelt or forgotten key would quietly read 0 every turn.
  std::lock_guard<std::mutex> lock(gReportMutex);
  if (reportedMissing_.insert(key).second)
    TalmericWarningF(__FILE__, __LINE__, "Missing tuning constant [%s] in %s", key.c_str(),
                     kFileName);
  return 0.0f;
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
  revision_.fetch_add(1, std::memory_order_acq_rel);
  loaded_.store(true, std::memory_order_release);
}

void SIM_SimulationConfig::Reset() {
  std::lock_guard<std::mutex> lock(gLoadMutex);
  loaded_.store(false, std::memory_order_release);
  revision_.fetch_add(1, std::memory_order_acq_rel);
  values_.clear();
  ini_->Clear();
  std::lock_guard<std::mutex> reportLock(gReportMutex);
  reportedMissing_.clear();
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

// --- SIM_Tuning ------------------------------------------------------------------

SIM_Tuning::SIM_Tuning(const char* key) : key_(key) { DeclaredTunings().push_back(this); }

// The list was made by the first constant, so it outlives every one of them.
SIM_Tuning::~SIM_Tuning() {
  std::vector<const SIM_Tuning*>& declared = DeclaredTunings();
  declared.erase(std::remove(declared.begin(), declared.end(), this), declared.end());
}

float SIM_Tuning::Get() const { return SIM_GetSimConfig()->Get(key_); }

const std::vector<const SIM_Tuning*>& SIM_Tuning::Declared() { return DeclaredTunings(); }
