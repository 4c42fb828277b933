// The neural network's speed on a country-sized network made from a fixed
// seed: one turn's neural pass with warm and with cold caches, the 33-round
// pre-run of a new game, equation evaluation alone, and one turn of the
// plain reference pass on the same network, so the fast pass can be read as
// a ratio measured in one run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "BenchCount.h"
#include "BenchWorlds.h"
#include "NetworkGenerator.h"
#include "ReferenceNetwork.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Simulation.h"

namespace {

// Bigger than any cache of this machine.
constexpr size_t kEvictionBytes = 64u << 20;

// One network for every benchmark here, built and pre-run once as a new
// game does (and again after a benchmark of another world).
netgen::BuiltNetwork& Network() { return benchworld::Generated(); }

// The same network in the plain reference pass, pre-run once.
ref::Network& PlainNetwork() {
  static ref::Network* net = [] {
    auto* plain = new ref::Network;
    plain->firstCalc = true;
    plain->Build(netgen::Generate());
    plain->Resort();
    plain->PreRun();
    return plain;
  }();
  return *net;
}

// Counts 64-byte lines once each.
class LineCounter {
 public:
  void Add(const void* start, size_t bytes) {
    if (start == nullptr || bytes == 0) return;
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) / kLine;
    const uintptr_t last = (reinterpret_cast<uintptr_t>(start) + bytes - 1) / kLine;
    for (uintptr_t line = first; line <= last; ++line) lines_.insert(line);
  }
  size_t Bytes() const { return lines_.size() * kLine; }

 private:
  static constexpr uintptr_t kLine = 64;
  std::unordered_set<uintptr_t> lines_;
};

// The memory one neural pass reads and writes: every 64-byte line it
// touches, counted once.
size_t NeuralPassFootprint() {
  LineCounter lines;
  SIM_GetSimulation()->VisitNeuralPassMemory(
      [&lines](const void* start, size_t bytes) { lines.Add(start, bytes); });
  return lines.Bytes();
}

void AddNetworkCounters(benchmark::State& state) {
  state.counters["effects"] = static_cast<double>(SIM_GetSimulation()->GetEffects().size());
  state.counters["neurons"] = static_cast<double>(SIM_GetSimulation()->GetNeurons().size());
  state.counters["bytes_per_turn"] = static_cast<double>(NeuralPassFootprint());
}

void BM_Turn(benchmark::State& state) {
  Network();
  int32_t turn = 0;
  for (auto _ : state)
    benchcount::Timed([&turn] { SIM_GetSimulation()->ProcessNeuralNet(turn++); });
  AddNetworkCounters(state);
}
BENCHMARK(BM_Turn)->Unit(benchmark::kMillisecond);

void BM_TurnCold(benchmark::State& state) {
  Network();
  std::vector<char> eviction(kEvictionBytes);
  int32_t turn = 0;
  char fill = 1;
  for (auto _ : state) {
    state.PauseTiming();
    std::memset(eviction.data(), fill++, eviction.size());
    benchmark::ClobberMemory();
    state.ResumeTiming();
    SIM_GetSimulation()->ProcessNeuralNet(turn++);
  }
  benchmark::DoNotOptimize(eviction.data());
  AddNetworkCounters(state);
}
BENCHMARK(BM_TurnCold)->Unit(benchmark::kMillisecond);

void BM_PreRun(benchmark::State& state) {
  Network();
  for (auto _ : state) {
    SIM_GetSimulation()->PreCalcCoreSimulation();
  }
}
BENCHMARK(BM_PreRun)->Unit(benchmark::kMillisecond);

// The equation evaluator alone: every one of the 30000 further effects (the
// network's varied equations, a fifth of them naming a neuron) evaluated at
// its current input through the effect's own call.
void BM_Equation(benchmark::State& state) {
  const std::vector<SIM_NeuralEffect*>& all = Network().effects;
  const std::vector<SIM_NeuralEffect*> effects(all.end() - netgen::kFurtherEffects, all.end());
  for (auto _ : state) {
    float sum = 0.0f;
    for (SIM_NeuralEffect* effect : effects) sum += effect->CalcEffectFunction();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(effects.size()));
}
BENCHMARK(BM_Equation)->Unit(benchmark::kMicrosecond);

// One turn of the plain reference pass, which every number of the fast pass
// is held to: BM_Turn / BM_TurnPlain is what the compact layout gains.
void BM_TurnPlain(benchmark::State& state) {
  ref::Network& plain = PlainNetwork();
  for (auto _ : state) {
    plain.Turn();
  }
  state.counters["effects"] = static_cast<double>(plain.effects.size());
  state.counters["neurons"] = static_cast<double>(plain.order.size());
}
BENCHMARK(BM_TurnPlain)->Unit(benchmark::kMillisecond);

}  // namespace
