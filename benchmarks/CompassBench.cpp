// The polls window's compass tab at 1920 x 1080 on the bench country, its
// track holding 200 recorded turns spread over the grid, the pointer resting
// on the latest so its tooltip shows. One iteration is a frame of the game
// mode: the grid, its labels and axes, 200 markers with their turn numbers
// and the tooltip. The swap is left out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "APP_Input.h"
#include "BenchWindow.h"
#include "BenchWorlds.h"
#include "GEngine.h"
#include "GUIDriver.h"
#include "GUI_CompassProgress.h"
#include "GUI_Host.h"
#include "GUI_Polls.h"
#include "GUI_Tooltip.h"
#include "SIM_CompassProgress.h"

namespace {

constexpr int32_t kTurns = 200;

// A wandering path: a slow spiral out from the centre.
void RecordPath() {
  SIM_CompassProgress* path = SIM_GetCompassProgress();
  path->Clear();
  for (int32_t turn = 0; turn < kTurns; ++turn) {
    const double angle = turn * 0.31;
    const double radius = 0.45 * turn / kTurns;
    SIM_CompassProgress::Entry entry;
    entry.turn = turn;
    entry.socialism = static_cast<float>(0.5 + radius * std::cos(angle));
    entry.liberalism = static_cast<float>(0.5 + radius * std::sin(angle));
    path->AddEntry(entry);
  }
}

// The polls window asks its compass tab of the menus' area, which the bench
// does not register: the entry made as that area makes it.
GUI_WindowBase* OpenTrack(uintptr_t /*value*/, int32_t /*tab*/, GUI_WindowBase* parent) {
  auto* track = new GUI_CompassProgress();
  if (parent) parent->AddChild(track);
  track->Initialise();
  return track;
}

void BM_CompassTrack(benchmark::State& state) {
  benchworld::Game();
  GUI_Host::SetOpener(GUI_Host::OPENER_COMPASS, OpenTrack);
  RecordPath();
  if (!benchwindow::OpenWide(state)) return;
  GEngine* engine = GEngine::GetEngine();
  benchwindow::StartGameDrawing();
  GUI_Polls::Create();
  GUI_Polls* window = GUI_Polls::PTheWindow;
  if (window) window->SetCurrentTab(GUI_Polls::TAB_COMPASS);
  auto* track = window ? dynamic_cast<GUI_CompassProgress*>(window->PCompass) : nullptr;
  engine->UnlockRenderer();
  GetInput()->Initialise();
  auto frame = [] { benchwindow::GameFrame(); };
  frame();
  if (!track || track->Markers.size() != static_cast<size_t>(kTurns)) {
    state.SkipWithError("the compass tab does not hold the 200 turns");
  } else {
    const GUI_CompassTurn* latest = track->Markers.back();
    guidrive::MoveMouse((latest->Rect.left + latest->Rect.right) / 2,
                        (latest->Rect.top + latest->Rect.bottom) / 2);
    for (int k = 0; k < 8; ++k) frame();
    for (auto _ : state) frame();
    state.counters["markers"] = static_cast<double>(track->Markers.size());
    state.counters["tooltip"] = latest->PTooltip->Alpha > 0.0f ? 1.0 : 0.0;
  }
  engine->LockRenderer(__FILE__, __LINE__);
  benchwindow::CloseGameDrawing();
  SIM_GetCompassProgress()->Clear();
  GUI_Host::SetOpener(GUI_Host::OPENER_COMPASS, nullptr);
  benchworld::ReleaseAll();
}
BENCHMARK(BM_CompassTrack)->Unit(benchmark::kMillisecond);

}  // namespace
