#include "GRandom.h"

#include "GDebugEngine.h"
#include "PlatformCore.h"
#include "app_assert.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>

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

// The C library generator's state while the game owns it: the degree-31
// table that srand() seeds by default, kept in a buffer of the game's own so
// that it can be read and put back whole. The library writes the table's
// read position into the first word whenever it switches away from the
// buffer or selects it again.
constexpr size_t kGeneratorBytes = GRandom::kGeneratorWords * sizeof(int32_t);
alignas(int32_t) char generatorState[kGeneratorBytes];
// Selected while the game's buffer is written over.
alignas(int32_t) char parkingState[kGeneratorBytes];
bool generatorOwned = false;
int32_t seedInUse = GRandom::REPLAY_SEED;
// The first word of a degree-31 state: five times the read position (0 to
// 30) plus the table's type, 3.
constexpr int32_t kStateTypes = 5;
constexpr int32_t kDegree31Type = 3;
constexpr int32_t kDegree31 = 31;

// Draws of what a player only looks at; any thread.
std::mutex presentationLock;
std::minstd_rand presentation;

float DrawFromRand() { return static_cast<float>(rand() / RAND_SCALE); }

// A keyed sequence steps by this odd constant and spreads each step over all
// 64 bits, so neighbouring keys and neighbouring steps read unrelated.
constexpr uint64_t kSequenceStep = 0x9E3779B97F4A7C15ull;

uint64_t Spread(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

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

// Both tables drawn from the seed as it stands (no clock).
void BuildTables(int32_t count, int32_t seed) {
  // Seeds exactly as srand() seeds the library's own table, into ours.
  initstate(static_cast<unsigned>(seed), generatorState, kGeneratorBytes);
  generatorOwned = true;
  seedInUse = seed;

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
  {
    std::lock_guard<std::mutex> hold(presentationLock);
    presentation.seed(static_cast<uint32_t>(seed));
  }
  ready = true;
}

}  // namespace

void GRandom::Init(int32_t count, int32_t seed) {
  Close();
  if (count < 1) {
    TalmericWarning("random table size", __FILE__, __LINE__);
    return;
  }
  if (seed == CLOCK_SEED) seed = SeedFromClock();
  BuildTables(count, seed);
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

int32_t GRandom::GetSeed() { return seedInUse; }

bool GRandom::GetSimulationState(SimulationState* state) {
  if (!generatorOwned || state == nullptr) return false;
  state->seed = seedInUse;
  state->position = simulationTable.index;
  // Selecting the buffer writes the read position into it first.
  char* previous = setstate(generatorState);
  std::memcpy(state->generator, generatorState, kGeneratorBytes);
  if (previous != nullptr && previous != generatorState) setstate(previous);
  return true;
}

bool GRandom::SetSimulationState(const SimulationState& state) {
  const int32_t first = state.generator[0];
  if (first < 0 || first % kStateTypes != kDegree31Type || first / kStateTypes >= kDegree31)
    return false;
  // Each step adds two words of the table, so a table of zeros stays zeros
  // and draws nothing else; no seed makes one, and no step leads to one
  // from a table that was not.
  if (std::all_of(state.generator + 1, state.generator + kGeneratorWords,
                  [](int32_t word) { return word == 0; }))
    return false;
  if (state.position < 0 || state.position >= TABLE_SIZE) return false;
  if (!ready || state.seed != seedInUse || simulationTable.count != TABLE_SIZE)
    BuildTables(TABLE_SIZE, state.seed);
  // Selecting the buffer again would write the old position over the one
  // put back: another is selected while it is written.
  initstate(1, parkingState, kGeneratorBytes);
  std::memcpy(generatorState, state.generator, kGeneratorBytes);
  setstate(generatorState);
  generatorOwned = true;
  simulationTable.index = state.position;
  return true;
}

int32_t GRandom::PresentationChoice(int32_t n) {
  if (n < 1) return 0;
  std::lock_guard<std::mutex> hold(presentationLock);
  return static_cast<int32_t>(static_cast<uint64_t>(presentation()) % static_cast<uint64_t>(n));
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

GRandomSequence::GRandomSequence(int32_t seed, int32_t stream)
    : state_(Spread((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 32) |
                    static_cast<uint32_t>(stream))) {}

uint32_t GRandomSequence::Next() {
  state_ += kSequenceStep;
  return static_cast<uint32_t>(Spread(state_) >> 32);
}

// The top bits scaled to n: every choice as likely, within one in 2^32.
int32_t GRandomSequence::Choice(int32_t n) {
  if (n < 1) return 0;
  return static_cast<int32_t>((static_cast<uint64_t>(Next()) * static_cast<uint64_t>(n)) >> 32);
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
