// The game flow's speed on a whole country generated from a fixed seed and
// written as the game's own tables (20 voter groups, 150 policies, 600
// statistics, 60 situations, 30000 effects), read through the real
// loaders: the work of a new game's job and of a turn's job, run on this
// thread as the worker runs them.
#include <benchmark/benchmark.h>

#include "BenchCount.h"
#include "BenchWorlds.h"
#include "SIM_Achievements.h"
#include "SIM_Gameplay.h"
#include "SIM_ManifestoManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Simulation.h"

#include <cstdio>
#include <vector>

namespace {

void Count(benchmark::State& state) {
  state.counters["neurons"] = static_cast<double>(SIM_GetSimulation()->GetNeurons().size());
  state.counters["effects"] = static_cast<double>(SIM_GetNeuralFactory()->CountInUse());
}

// The new game's job: the tables read and wired, the 33 rounds of the
// pre-run, the budget and the electorate made, the flow's own steps. The
// previous game is let go untimed, as the player's way back to the menu
// lets it go.
void BM_NewGame(benchmark::State& state) {
  benchworld::Game();
  for (auto _ : state) {
    state.PauseTiming();
    SIM_GetGameplay()->Release();
    state.ResumeTiming();
    benchcount::Timed([] { benchworld::NewGameOfTheCountry(); });
  }
  Count(state);
}
BENCHMARK(BM_NewGame)->Unit(benchmark::kMillisecond);

// The turn's job with the autosave off: the simulation's fifteen steps,
// political capital, the countdown, autobalance and the flow's own steps.
void BM_GameTurn(benchmark::State& state) {
  benchworld::Game();
  for (auto _ : state) benchcount::Timed([] { SIM_GetGameplay()->MultithreadNextTurn(); });
  Count(state);
}
BENCHMARK(BM_GameTurn)->Unit(benchmark::kMillisecond);

// The election eve's offer of pledges in the game of BM_GameTurn with every
// other policy in force: each candidate of the policies in force and of the
// 600 statistics valued over the 2000 voters, the ten best kept. The
// country's own choice of policies comes back afterwards.
void BM_ManifestoGeneration(benchmark::State& state) {
  benchworld::Game();
  const std::vector<SIM_Policy*>& policies = SIM_GetPolicyManager()->GetPolicies();
  std::vector<bool> inForce;
  for (size_t i = 0; i < policies.size(); ++i) {
    inForce.push_back(policies[i]->IsActive());
    policies[i]->SetActive(i % 2 == 0);
  }
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  for (auto _ : state) benchcount::Timed([manifesto] { manifesto->GeneratePotentialPledges(); });
  state.counters["offered"] = static_cast<double>(manifesto->GetOffered().size());
  manifesto->Initialise();
  for (size_t i = 0; i < policies.size(); ++i) policies[i]->SetActive(inForce[i]);
}
BENCHMARK(BM_ManifestoGeneration)->Unit(benchmark::kMillisecond);

// Every achievement locked: the player's file goes and the table is read
// afresh.
void RelockAchievements() {
  std::remove(SIM_Achievements::FilePath().c_str());
  SIM_GetAchievements()->Release();
  SIM_GetAchievements()->Initialise();
}

// One turn's check of the country's achievements, locked, in the game of
// BM_GameTurn: a name look-up and a few history reads per condition, and
// the special tests. The first check, untimed, reports the targets the
// country lacks and unlocks what the country meets at once (its voter
// groups are all content), as a player's first turn would; the rest stay
// locked and are tested every turn.
void BM_AchievementsCheck(benchmark::State& state) {
  benchworld::Game();
  SIM_Achievements* achievements = SIM_GetAchievements();
  RelockAchievements();
  achievements->Check();
  const float unlockedAtOnce = achievements->GetTotalProgress();
  for (auto _ : state) achievements->Check();
  state.counters["achievements"] = static_cast<double>(achievements->GetAchievements().size());
  state.counters["unlocked at once"] = static_cast<double>(unlockedAtOnce);
  RelockAchievements();
}
BENCHMARK(BM_AchievementsCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
