// The neural network's speed on a country-sized network made from a fixed
// seed: one turn's neural pass with warm and with cold caches, the 33-round
// pre-run of a new game, and equation evaluation alone.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "GRandom.h"
#include "NetworkGenerator.h"

namespace {

// Bigger than any cache of this machine.
constexpr size_t kEvictionBytes = 64u << 20;

// One network for every benchmark, built and pre-run once.
netgen::BuiltNetwork& Network() {
  static netgen::BuiltNetwork* net = [] {
    GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
    auto* built = new netgen::BuiltNetwork;
    SIM_NeuralEffect::FirstCalc = true;
    netgen::Build(netgen::Generate(), *built);
    SIM_GetSimulation()->ResortNeurons();
    SIM_GetSimulation()->PreCalcCoreSimulation();
    return built;
  }();
  return *net;
}

void AddNetworkCounters(benchmark::State& state) {
  state.counters["effects"] = static_cast<double>(SIM_GetSimulation()->GetEffects().size());
  state.counters["neurons"] = static_cast<double>(SIM_GetSimulation()->GetNeurons().size());
  state.counters["bytes_per_turn"] =
      static_cast<double>(SIM_GetSimulation()->NeuralPassFootprint());
}

void BM_Turn(benchmark::State& state) {
  Network();
  int32_t turn = 0;
  for (auto _ : state) {
    SIM_GetSimulation()->ProcessNeuralNet(turn++);
  }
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

}  // namespace

BENCHMARK_MAIN();
