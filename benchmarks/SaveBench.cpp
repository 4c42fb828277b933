// Saved games on the generated country (2000 voters) with the campaign on,
// after five turns: the
// whole save written, flushed to disk and renamed into place, and the whole
// load over the running game (the check, the game let go and rebuilt from
// the tables, the sections read, the post-load steps).
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <string>

#include "BenchCount.h"
#include "BenchWorlds.h"
#include "SIM_Gameplay.h"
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
    bool saved = false;
    benchcount::Timed([&saved] { saved = SIM_GetSaveGame()->SaveGame(kBenchSave); });
    if (!saved) state.SkipWithError("the save failed");
  }
  state.counters["file_bytes"] = FileBytes();
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  benchworld::PlayedGame(kTurnsPlayed);
  if (!SIM_GetSaveGame()->SaveGame(kBenchSave)) state.SkipWithError("the save failed");
  SIM_LoadGame* reader = SIM_GetLoadGame();
  for (auto _ : state) {
    bool loaded = false;
    benchcount::Timed([reader, &loaded] {
      reader->SetSaveName(kBenchSave);
      loaded = reader->ProcessGameLoad();
    });
    if (!loaded) state.SkipWithError("the load failed");
  }
  state.counters["file_bytes"] = FileBytes();
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

// The load's steps one by one, each timed on its own (milliseconds a load,
// as counters): the file read and checked, the game let go and rebuilt
// from the tables, the sections read, the post-load steps.
void BM_LoadGameSteps(benchmark::State& state) {
  benchworld::PlayedGame(kTurnsPlayed);
  if (!SIM_GetSaveGame()->SaveGame(kBenchSave)) state.SkipWithError("the save failed");
  SIM_LoadGame* reader = SIM_GetLoadGame();
  SIM_Gameplay* gameplay = SIM_GetGameplay();
  using Clock = std::chrono::steady_clock;
  double steps[4] = {};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    std::string reason;
    int32_t line = 0;
    if (!reader->OpenSavedFile(kBenchSave) ||
        !SIM_LoadGame::CheckFile(reader->Buffer().Bytes(), &reason, &line))
      state.SkipWithError("the file was refused");
    const Clock::time_point checked = Clock::now();
    gameplay->Release();
    gameplay->PreLoadGame();
    const Clock::time_point rebuilt = Clock::now();
    reader->LoadGameData();
    const Clock::time_point read = Clock::now();
    gameplay->PostLoadGame();
    const Clock::time_point done = Clock::now();
    const Clock::time_point marks[] = {start, checked, rebuilt, read, done};
    for (int i = 0; i < 4; ++i)
      steps[i] += std::chrono::duration<double, std::milli>(marks[i + 1] - marks[i]).count();
  }
  const char* names[] = {"check_ms", "rebuild_ms", "sections_ms", "postload_ms"};
  for (int i = 0; i < 4; ++i)
    state.counters[names[i]] = steps[i] / static_cast<double>(state.iterations());
  benchworld::ReleaseAll();
}
BENCHMARK(BM_LoadGameSteps)->Unit(benchmark::kMillisecond);

// A turn's job in the game of BM_SaveGame with the autosave option off (0)
// and on (1): on, the turn ends by writing the whole game and reading it
// back.
void BM_TurnWithAutosave(benchmark::State& state) {
  benchworld::PlayedGame(kTurnsPlayed);
  const float autosave = static_cast<float>(state.range(0));
  benchworld::SetAutosave(autosave > 0.0f);
  for (auto _ : state) benchcount::Timed([] { SIM_GetGameplay()->MultithreadNextTurn(); });
  benchworld::SetAutosave(false);
}
BENCHMARK(BM_TurnWithAutosave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
