// The electorate's speed: 2000 voters and 20 voter groups (3 derived,
// "_All_" among them) read by the real loader from a generated
// "votertypes.csv", in the generated country of the neural pass's
// benchmarks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchCount.h"
#include "BenchWorlds.h"
#include "GRandom.h"
#include "GeneratedElectorate.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_VoterManager.h"

namespace {

// The parties', voters' and polls' steps of a turn; the turn's neural pass
// runs between them untimed, so every step meets a network that moved.
void BM_VoterTurn(benchmark::State& state) {
  netgen::ElectorateCountry& country = benchworld::Electorate();
  for (auto _ : state) {
    state.PauseTiming();
    country.NeuralPass();
    state.ResumeTiming();
    benchcount::Timed([&country] { country.ElectorateSteps(); });
  }
  state.counters["voters"] = static_cast<double>(SIM_GetVoterManager()->GetVoters().size());
}
BENCHMARK(BM_VoterTurn)->Unit(benchmark::kMillisecond);

// The two parties' rolls over the 2000 voters, as a turn's end forms them;
// the turn before them (the neural pass and the steps of BM_VoterTurn) runs
// untimed, so every roll meets voters whose moods moved.
void BM_PartyRolls(benchmark::State& state) {
  netgen::ElectorateCountry& country = benchworld::Electorate();
  const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
  int32_t turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    country.NeuralPass();
    country.ElectorateSteps();
    ++turn;
    state.ResumeTiming();
    benchcount::Timed([&voters, turn] { SIM_GetPartyManager()->FormRolls(voters, turn); });
  }
  state.counters["members"] =
      static_cast<double>(SIM_GetPartyManager()->GetPlayerParty()->GetMemberCount() +
                          SIM_GetPartyManager()->GetOpposition()->GetMemberCount());
}
BENCHMARK(BM_PartyRolls)->Unit(benchmark::kMicrosecond);

// A whole turn of the electorate's country: the neural pass with the real
// voters, then the parties', voters' and polls' steps.
void BM_ElectorateTurn(benchmark::State& state) {
  netgen::ElectorateCountry& country = benchworld::Electorate();
  for (auto _ : state) {
    country.NeuralPass();
    country.ElectorateSteps();
  }
}
BENCHMARK(BM_ElectorateTurn)->Unit(benchmark::kMillisecond);

// A new game's electorate: the groups read, the voters taken from the pool
// and drawn, their links made, their memberships formed. The release of the
// previous one is not timed.
void BM_Electorate(benchmark::State& state) {
  benchworld::ReleaseAll();
  benchworld::EnterElectorateFolder();
  netgen::ElectorateCountry country;
  for (auto _ : state) {
    state.PauseTiming();
    country.Release();
    GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
    state.ResumeTiming();
    country.NewElectorate();
  }
  state.counters["voters"] = static_cast<double>(SIM_GetVoterManager()->GetVoters().size());
  state.counters["effects"] = static_cast<double>(SIM_GetNeuralFactory()->CountInUse());
  country.Release();
}
BENCHMARK(BM_Electorate)->Unit(benchmark::kMillisecond);

}  // namespace
