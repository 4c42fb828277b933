// The speech reception's chart on the bench country with the campaign on
// and the tests' campaign mod's opposites: the 40 points of a four-part
// speech worked out over the 2000 voters, as the reception does once when
// it opens. The soundbytes are the first four of a fresh offer, the
// two-sided ones first.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "BenchWorlds.h"
#include "GSettings.h"
#include "GUI_SpeechWorm.h"
#include "HeadlessGame.h"
#include "SIM_SpeechManager.h"
#include "SIM_VoterManager.h"
#include "TestPaths.h"

namespace {

constexpr size_t kSoundbytes = 4;

void BM_SpeechChart(benchmark::State& state) {
  benchworld::PlayedGame(1);
  auto* settings = dynamic_cast<headless::PlayerSettings*>(GetSettings());
  if (!settings) {
    state.SkipWithError("the bench plays without its player's settings");
    return;
  }
  const std::vector<std::string> folders = settings->modFolders;
  settings->modFolders.push_back(std::string(VELMORANT_FIXTURES) + "/campaign/stumpora");
  SIM_SpeechManager* speeches = SIM_GetSpeechManager();
  speeches->ResetOpposites();
  speeches->LoadOpposites();
  speeches->GenerateSoundbytes();
  speeches->Chosen().clear();
  for (size_t k = 0; k < kSoundbytes && k < speeches->GetSoundbytes().size(); ++k)
    speeches->Chosen().push_back(speeches->GetSoundbytes()[k].get());
  if (speeches->Chosen().size() != kSoundbytes) state.SkipWithError("fewer than four soundbytes");

  auto worm = std::make_unique<GUI_SpeechWorm>();
  for (auto _ : state) {
    worm->CalculateChartPoints();
    benchmark::DoNotOptimize(worm->ChartPoints);
  }
  state.counters["voters"] = static_cast<double>(SIM_GetVoterManager()->GetVoters().size());
  state.counters["opposites"] = static_cast<double>(speeches->GetOpposites().size());
  speeches->Chosen().clear();
  speeches->ResetOpposites();
  settings->modFolders = folders;
}
BENCHMARK(BM_SpeechChart)->Unit(benchmark::kMicrosecond);

}  // namespace
