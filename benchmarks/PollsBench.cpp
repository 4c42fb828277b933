// The polls window at 1920 x 1080 on the bench country (20 voter groups),
// with every policy brought in. BM_PollsOpen times the window's
// construction: /0 cold, with the textures, the text engine and the strings
// let go before each opening (the first opening of a session), /1 warm,
// opened again and again. BM_PollsFrame times one frame of the game mode
// over it on the voter-group tab: 20 groups' lines and connecting lines, the
// nine marker stacks and the key, the pointer resting on a row. The swap is
// left out.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "APP_Input.h"
#include "BenchWindow.h"
#include "BenchWorlds.h"
#include "GEngine.h"
#include "GUIDriver.h"
#include "GUI_Polls.h"
#include "GUI_PollsVoterTypes.h"
#include "GUI_WindowManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"

namespace {

void BringInEveryPolicy() {
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies())
    if (!policy->IsActive()) policy->Implement();
}

void BM_PollsOpen(benchmark::State& state) {
  const bool warm = state.range(0) != 0;
  benchworld::Game();
  BringInEveryPolicy();
  if (!benchwindow::OpenWide(state)) return;
  benchwindow::StartGameDrawing();
  // One opening first, so the warm case starts warm.
  new GUI_Polls();
  GUI_GetWindowManager()->Release();
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      benchwindow::CloseGameDrawing();
      if (!benchwindow::OpenWide(state)) return;
      benchwindow::StartGameDrawing();
      state.ResumeTiming();
    }
    // The window alone: Create adds the screen transition's snapshot.
    benchmark::DoNotOptimize(new GUI_Polls());
    state.PauseTiming();
    GUI_GetWindowManager()->Release();
    state.ResumeTiming();
  }
  GUI_Polls::Create();
  if (GUI_PollsVoterTypes::PTheWindow)
    state.counters["rows"] = static_cast<double>(GUI_PollsVoterTypes::PTheWindow->Rows().size());
  benchwindow::CloseGameDrawing();
  benchworld::ReleaseAll();
}
BENCHMARK(BM_PollsOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PollsFrame(benchmark::State& state) {
  benchworld::Game();
  BringInEveryPolicy();
  if (!benchwindow::OpenWide(state)) return;
  GEngine* engine = GEngine::GetEngine();
  benchwindow::StartGameDrawing();
  GUI_Polls::Create();
  GUI_PollsVoterTypes* panel = GUI_PollsVoterTypes::PTheWindow;
  engine->UnlockRenderer();
  GetInput()->Initialise();
  benchwindow::Drawn drawn;
  auto frame = [&] { drawn = benchwindow::GameFrame(); };
  frame();
  const size_t rows = panel ? panel->Rows().size() : 0;
  if (!panel || rows != 20 || panel->Markers().size() != GUI_PollsVoterTypes::kMarkerTurns) {
    state.SkipWithError("the voter-group tab does not hold 20 rows and nine marker stacks");
  } else {
    // The pointer on the middle row, right of its swatch.
    const RECT& row = panel->Rows()[rows / 2]->Rect;
    guidrive::MoveMouse(row.left + 120, (row.top + row.bottom) / 2);
    frame();
    for (auto _ : state) frame();
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["hovered"] = panel->Hovered() ? 1.0 : 0.0;
    state.counters["draws"] = static_cast<double>(drawn.draws);
  }
  engine->LockRenderer(__FILE__, __LINE__);
  benchwindow::CloseGameDrawing();
  benchworld::ReleaseAll();
}
BENCHMARK(BM_PollsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
