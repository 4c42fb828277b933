// The load-game screen's list filled at 1920 x 1080 from a saves folder of
// 50 real saves of the generated country (one whole save written, then
// copied): one iteration is a fill as an activation or a delete runs it,
// the old rows let go, the folder listed, every save's date read from its
// file, and the rows laid out with their names and dates shortened.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "BenchWorlds.h"
#include "GUI_LoadGame.h"
#include "SIM_SaveGame.h"

namespace {

constexpr int32_t kSaves = 50;

std::string SaveName(int32_t i) { return "list fill " + std::to_string(i); }

// The saves of the folder, every one a copy of one whole save.
bool WriteSaves() {
  if (!SIM_GetSaveGame()->SaveGame(SaveName(0))) return false;
  std::error_code error;
  for (int32_t i = 1; i < kSaves; ++i) {
    std::filesystem::copy_file(SIM_SaveGame::SavePath(SaveName(0)),
                               SIM_SaveGame::SavePath(SaveName(i)),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) return false;
  }
  return true;
}

void RemoveSaves() {
  std::error_code ignored;
  for (int32_t i = 0; i < kSaves; ++i)
    std::filesystem::remove(SIM_SaveGame::SavePath(SaveName(i)), ignored);
}

void BM_LoadListFill(benchmark::State& state) {
  benchworld::Game();
  if (!WriteSaves()) {
    state.SkipWithError("the saves could not be written");
    RemoveSaves();
    return;
  }
  if (!benchwindow::OpenWide(state)) {
    RemoveSaves();
    return;
  }
  benchwindow::StartGameDrawing();
  GUI_LoadGameList* list = GUI_LoadGameList::Create();
  const RECT place = GUI_LoadGame::LayoutFor(1920, 1080).list;
  list->SetPosition(static_cast<float>(place.left), static_cast<float>(place.top),
                    static_cast<float>(place.right), static_cast<float>(place.bottom));
  list->Resize();
  for (auto _ : state) list->Populate();
  int32_t dated = 0;
  for (const auto& strip : list->Strips)
    if (!strip->Date.empty()) ++dated;
  state.counters["saves"] = static_cast<double>(list->Strips.size());
  state.counters["dated"] = static_cast<double>(dated);
  GUI_LoadGameList::Replace();
  benchwindow::CloseGameDrawing();
  RemoveSaves();
  benchworld::ReleaseAll();
}
BENCHMARK(BM_LoadListFill)->Unit(benchmark::kMillisecond);

}  // namespace
