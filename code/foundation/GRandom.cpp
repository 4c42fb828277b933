#include "GRandom.h"

#include "GDebugEngine.h"
#include "PlatformCore.h"
#include "app_assert.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

// rand() / 2^31: below 1 as a double; the rounding to float can make it 1.
constexpr double RAND_SCALE = 2147483648.0;

struct Table {
  std::unique_ptr<float[]> entries;
  int32_t count = 0;
  int32_t index = 0;

  // Reads the entry at the index and moves on, starting again at the end.
  float Next() {
    float value = entries[index];
    ++index;
    if (index >= count) index = 0;
    return value;
  }
};

bool ready = false;
Table simulationTable;
// The worker reseeds at every new game while the main thread may still be
// drawing interface numbers for the loading screen, so the interface table
// changes hands under a lock.
std::mutex interfaceLock;
Table interfaceTable;
std::atomic<bool> notReadyReported{false};

// Bytes of the C library generator's state while a GRandomKeeper lives.
constexpr size_t kScratchStateBytes = 256;

float DrawFromRand() { return static_cast<float>(rand() / RAND_SCALE); }

int32_t SeedFromClock() {
  uint64_t nanoseconds = GetClockSource().MonotonicNanoseconds();
  return static_cast<int32_t>(nanoseconds / 1000000u);
}

// The shell seeds at start before anything draws; a draw before that is a
// start-up fault, reported once, and reads 0.
bool SimulationReady() {
  if (ready) return true;
  if (!notReadyReported.exchange(true)) GetDebug()->ErrorOut("Random not ready");
  return false;
}

}  // namespace

void GRandom::Init(int32_t count, int32_t seed) {
  Close();
  if (count < 1) {
    TalmericWarning("random table size", __FILE__, __LINE__);
    return;
  }
  if (seed == CLOCK_SEED) seed = SeedFromClock();
  srand(static_cast<unsigned>(seed));

  std::unique_ptr<float[]> simulation(new float[count]);
  std::unique_ptr<float[]> interface(new float[count]);
  // The draws alternate between the tables, so both depend on the seed alone.
  for (int32_t i = 0; i < count; ++i) {
    simulation[i] = DrawFromRand();
    interface[i] = DrawFromRand();
  }

  simulationTable.entries = std::move(simulation);
  simulationTable.count = count;
  simulationTable.index = 0;
  {
    std::lock_guard<std::mutex> hold(interfaceLock);
    interfaceTable.entries = std::move(interface);
    interfaceTable.count = count;
    interfaceTable.index = 0;
  }
  ready = true;
}

void GRandom::Close() {
  ready = false;
  simulationTable = Table();
  std::lock_guard<std::mutex> hold(interfaceLock);
  interfaceTable = Table();
}

bool GRandom::IsReady() { return ready; }

float GRandom::RandUnitFloat() {
  if (!SimulationReady()) return 0.0f;
  return simulationTable.Next();
}

float GRandom::RandReal(float low, float high) { return low + RandUnitFloat() * (high - low); }

bool GRandom::IsChance(float probability) { return RandUnitFloat() < probability; }

// Before Init the interface reads 0 quietly: a screen effect has no replay to
// protect.
float GRandom::UIRandUnitFloat() {
  std::lock_guard<std::mutex> hold(interfaceLock);
  if (!interfaceTable.entries) return 0.0f;
  return interfaceTable.Next();
}

float GRandom::UIRandReal(float low, float high) { return low + UIRandUnitFloat() * (high - low); }

bool GRandom::UIIsChance(float probability) { return UIRandUnitFloat() < probability; }

// An entry of exactly 1 would give n, one past the last choice.
int32_t GRandom::UIRandomChoice(int32_t n) {
  if (n < 1) return 0;
  int32_t choice = static_cast<int32_t>(UIRandUnitFloat() * static_cast<float>(n));
  return choice > n - 1 ? n - 1 : choice;
}

std::string GRandom::GetRandomNumberString() {
  std::string digits;
  digits.reserve(kRandomNumberDigits);
  for (int i = 0; i < kRandomNumberDigits; ++i) {
    digits += static_cast<char>('0' + UIRandomChoice(9));
  }
  return digits;
}

int32_t GRandom::GetSimulationPosition() { return simulationTable.index; }

void GRandom::SetSimulationPosition(int32_t position) {
  if (position >= 0 && position < simulationTable.count) simulationTable.index = position;
}

float GRandom::TrueRandomUnitFloat() { return DrawFromRand(); }

float GRandom::TrueRandReal(float low, float high) {
  return low + static_cast<float>(rand() / RAND_SCALE) * (high - low);
}

// Extended precision keeps n * rand() exact, so the result stays below n.
int32_t GRandom::RandomChoice(int32_t n) {
  if (n < 1) return 0;
  long double scaled = static_cast<long double>(n) * rand() / 2147483648.0L;
  return static_cast<int32_t>(scaled);
}

// The generator's state is an array the library keeps a pointer to: the
// kept one is left alone while draws go to the scratch one, and handed back.
GRandomKeeper::GRandomKeeper()
    : position_(GRandom::GetSimulationPosition()), scratch_(new char[kScratchStateBytes]()) {
  kept_ = initstate(1, scratch_.get(), kScratchStateBytes);
}

GRandomKeeper::~GRandomKeeper() {
  if (kept_ != nullptr) setstate(kept_);
  GRandom::SetSimulationPosition(position_);
}
