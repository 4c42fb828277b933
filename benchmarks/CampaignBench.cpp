// The campaign dialog at 1920 x 1080 on the bench country with the campaign
// on (the tests' campaign mod), one turn played: BM_CampaignDialogOpen times
// the dialog's construction with its five panels, what a recovery after a
// details window costs the frame it happens in.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchWindow.h"
#include "BenchWorlds.h"
#include "GSettings.h"
#include "GUI_Stumpora.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "TestPaths.h"

namespace {

void UseFixtureCampaign(bool on) {
  auto* player = dynamic_cast<headless::PlayerSettings*>(GetSettings());
  if (!player) return;
  player->modFolders.clear();
  if (on) player->modFolders.push_back(std::string(VELMORANT_FIXTURES) + "/campaign/stumpora");
}

void BM_CampaignDialogOpen(benchmark::State& state) {
  // The world is made afresh with the mod's folder, and let go after, so
  // the benchmarks that share the played game see it without.
  benchworld::Game();
  UseFixtureCampaign(true);
  benchworld::PlayedGame(1);
  if (benchwindow::OpenWide(state)) {
    benchwindow::StartGameDrawing();
    for (auto _ : state) {
      GUI_Stumpora::Create();
      benchmark::DoNotOptimize(GUI_Stumpora::PTheWindow);
      state.PauseTiming();
      GUI_GetWindowManager()->Release();
      state.ResumeTiming();
    }
    GUI_Stumpora::Create();
    const GUI_Stumpora* open = GUI_Stumpora::PTheWindow;
    if (!open || open->Children.size() != static_cast<size_t>(GUI_Stumpora::kTabs))
      state.SkipWithError("the dialog did not open with its five panels");
    GUI_GetWindowManager()->Release();
    benchwindow::CloseGameDrawing();
  }
  UseFixtureCampaign(false);
  benchworld::ReleaseAll();
}
BENCHMARK(BM_CampaignDialogOpen)->Unit(benchmark::kMillisecond);

}  // namespace
