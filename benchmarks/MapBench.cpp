// The map's layout at 1920 x 1080 on the bench country: one iteration lays
// out every sector of the ring, each from full-size icons down to the size
// at which none is too close to a neighbour, as the key 'j' does. No
// window is needed: the layout is arithmetic on the icons' rectangles.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchWorlds.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

void BM_MapLayout(benchmark::State& state) {
  benchworld::Game();
  GUI_PolicyGroupManager::Open();
  GUI_PolicyGroupManager* ring = GUI_PolicyGroupManager::PTheWindow;
  ring->ResizeTo(kWidth, kHeight);
  for (auto _ : state) ring->JiggleAll();
  float smallest = GUI_PolicyGroup::DEFAULT_ICON_SIZE;
  for (const auto& sector : ring->PolicyGroups)
    smallest = sector->H < smallest ? sector->H : smallest;
  state.counters["sectors"] = static_cast<double>(ring->PolicyGroups.size());
  state.counters["icons"] = static_cast<double>(ring->CountIcons());
  state.counters["smallest_h"] = smallest;
  GUI_PolicyGroupManager::Close();
}
BENCHMARK(BM_MapLayout)->Unit(benchmark::kMillisecond);

}  // namespace
