#include "SIM_PoliticalCapital.h"

#include "GSettings.h"
#include "SIM_MinisterManager.h"
#include "SIM_SimulationConfig.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How many turns of the cabinet's yield the player may hold at most.
const SIM_Tuning kMaxMultiplier("POLITICAL_CAPITAL_MAX_MULTIPLIER");

bool CapitalInUse() { return GetSettings()->GetBool("OPTIONS_POLITICAL_CAPITAL"); }

// Towards zero, held to the 32-bit range (sums of points included, so no
// overflow wraps round); NaN counts as 0.
int32_t Truncate(double value) {
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

float Yield() { return SIM_GetMinisters()->GetCabinetPoliticalCapital(); }

}  // namespace

int32_t SIM_PoliticalCapital::WholePoints(double cost) { return Truncate(cost); }

int32_t SIM_PoliticalCapital::CalcNewPoints() const { return Truncate(Yield()); }

void SIM_PoliticalCapital::SpendPoints(int32_t n) {
  if (!CapitalInUse()) return;
  points_ = Truncate(static_cast<double>(points_) - n);
  TalmericAssert(points_ >= 0, __FILE__, __LINE__, "CurrentPoints >= 0");
}

// The ceiling is the new cabinet's at once: an earlier game's, or none, would
// be shown until the first turn.
void SIM_PoliticalCapital::Initialise() {
  points_ = CapitalInUse() ? CalcNewPoints() : kPointsWithoutCapital;
  maximum_ = Truncate(static_cast<double>(kMaxMultiplier.Get() * Yield()));
}

// A cabinet that loses loyalty lowers the ceiling at once and trims any
// excess in the same turn.
void SIM_PoliticalCapital::NextTurn() {
  const float yield = Yield();
  const int32_t newPoints = Truncate(yield);
  maximum_ = Truncate(static_cast<double>(kMaxMultiplier.Get() * yield));
  if (CapitalInUse()) {
    points_ = std::min(Truncate(static_cast<double>(points_) + newPoints), maximum_);
  } else {
    points_ = Truncate(static_cast<double>(kPointsWithoutCapital) + newPoints);
  }
}

SIM_PoliticalCapital* SIM_GetPoliticalCapital() {
  static SIM_PoliticalCapital instance;
  return &instance;
}
