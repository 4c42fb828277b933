// Saved games on the generated country (2000 voters) after five turns: the
// whole save written, flushed to disk and renamed into place, and the whole
// load over the running game (the check, the game let go and rebuilt from
// the tables, the sections read, the post-load steps).
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include "BenchWorlds.h"
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

namespace {

constexpr int32_t kTurnsPlayed = 5;
const char kBenchSave[] = "bench";

double FileBytes() {
  struct stat info;
  if (stat(SIM_SaveGame::SavePath(kBenchSave).c_str(), &info) != 0) return 0.0;
  return static_cast<double>(info.st_size);
}

void BM_SaveGame(benchmark::State& state) {
  benchworld::PlayedGame(kTurnsPlayed);
  for (auto _ : state) {
    if (!SIM_GetSaveGame()->SaveGame(kBenchSave)) state.SkipWithError("the save failed");
  }
  state.counters["file_bytes"] = FileBytes();
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// Sections that do not read their records yet are let through, so the
// road of a load is timed whole as it stands.
void BM_LoadGame(benchmark::State& state) {
  benchworld::PlayedGame(kTurnsPlayed);
  if (!SIM_GetSaveGame()->SaveGame(kBenchSave)) state.SkipWithError("the save failed");
  SIM_LoadGame::AllowUnbuiltSections(true);
  SIM_LoadGame* reader = SIM_GetLoadGame();
  for (auto _ : state) {
    reader->SetSaveName(kBenchSave);
    if (!reader->ProcessGameLoad()) state.SkipWithError("the load failed");
  }
  SIM_LoadGame::AllowUnbuiltSections(false);
  state.counters["file_bytes"] = FileBytes();
  // The game read back is not the one played.
  benchworld::ReleaseAll();
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

}  // namespace
