// The finance window at 1920 x 1080 on the bench country, with enough of
// its policies brought in that the wide expenses tab holds 47 slices and 48
// key rows. BM_FinanceOpen times the window's construction (the lists and
// their sorts, three populates, the key rows' cropped labels);
// BM_FinanceFrame one frame of the game mode over it while the pie and the
// bars grow again each frame and the pointer rests on a slice. The swap is
// left out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "APP_Input.h"
#include "BenchWindow.h"
#include "BenchWorlds.h"
#include "GEngine.h"
#include "GUIDriver.h"
#include "GUI_Finance.h"
#include "GUI_FinanceTabs.h"
#include "GUI_PieChart.h"
#include "GUI_PieSegment.h"
#include "GUI_WindowManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"

namespace {

// Policies brought in until this many cost something.
constexpr int32_t kCostingItems = 60;

void BringInPolicies() {
  int32_t costing = 0;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies())
    if (policy->IsActive() && policy->GetCost() > 0.0f) ++costing;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (costing >= kCostingItems) break;
    if (policy->IsActive()) continue;
    policy->Implement();
    if (policy->IsActive() && policy->GetCost() > 0.0f) ++costing;
  }
}

void BM_FinanceOpen(benchmark::State& state) {
  benchworld::Game();
  BringInPolicies();
  if (!benchwindow::OpenWide(state)) return;
  benchwindow::StartGameDrawing();
  for (auto _ : state) {
    // The window alone: Create adds the screen transition's snapshot.
    benchmark::DoNotOptimize(new GUI_Finance());
    state.PauseTiming();
    GUI_GetWindowManager()->Release();
    state.ResumeTiming();
  }
  GUI_Finance::Create();
  if (GUI_Finance* window = GUI_Finance::PTheWindow) {
    state.counters["slices"] = static_cast<double>(window->PExpenses->PPie->Segments().size());
    state.counters["rows"] = static_cast<double>(window->PExpenses->Keys.size());
  }
  benchwindow::CloseGameDrawing();
  benchworld::ReleaseAll();
}
BENCHMARK(BM_FinanceOpen)->Unit(benchmark::kMillisecond);

void BM_FinanceFrame(benchmark::State& state) {
  benchworld::Game();
  BringInPolicies();
  if (!benchwindow::OpenWide(state)) return;
  GEngine* engine = GEngine::GetEngine();
  benchwindow::StartGameDrawing();
  GUI_Finance::Create();
  GUI_Finance* window = GUI_Finance::PTheWindow;
  engine->UnlockRenderer();
  GetInput()->Initialise();
  benchwindow::Drawn drawn;
  auto frame = [&] { drawn = benchwindow::GameFrame(); };
  frame();
  GUI_PieChart* pie = window ? window->PExpenses->PPie : nullptr;
  const size_t slices = pie ? pie->Segments().size() : 0;
  const size_t rows = window ? window->PExpenses->Keys.size() : 0;
  if (!pie || slices != 48 || rows != 48) {
    state.SkipWithError("the wide expenses tab does not hold 47 slices, the filler and 48 rows");
  } else {
    // The pointer in the middle of the first, largest slice.
    const GUI_PieSegment* first = pie->Segments().front().get();
    const float middle = (first->StartAngle + first->EndAngle) * 0.5f * 3.14159265f / 180.0f;
    const float reach = pie->Radius() * 0.5f;
    guidrive::MoveMouse(
        static_cast<int32_t>(std::lround(pie->CentreX() + reach * std::sin(middle))),
        static_cast<int32_t>(std::lround(pie->CentreY() - reach * std::cos(middle))));
    frame();
    for (auto _ : state) {
      state.PauseTiming();
      window->PExpenses->Activate();
      state.ResumeTiming();
      frame();
    }
    state.counters["slices"] = static_cast<double>(slices);
    state.counters["lit"] = first->BHighlighted ? 1.0 : 0.0;
    state.counters["draws"] = static_cast<double>(drawn.draws);
  }
  engine->LockRenderer(__FILE__, __LINE__);
  benchwindow::CloseGameDrawing();
  benchworld::ReleaseAll();
}
BENCHMARK(BM_FinanceFrame)->Unit(benchmark::kMillisecond);

}  // namespace
