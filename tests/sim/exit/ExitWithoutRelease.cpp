// A program that builds a country-sized network, runs it, and returns from
// main without releasing it. Its neurons are held by two manager-like
// singletons (an object behind an accessor, created on first use, deleting
// its neurons when it dies), one first used before the effect pool and one
// after, so static destruction deletes them in the order the game's
// managers would die in if the shell forgot its release. The program must
// end with status 0, without a report in its error log, and in a few
// seconds (under the sanitizers too, which also find any use of memory that
// was already given back).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GRandom.h"
#include "NetworkGenerator.h"
#include "SIM_GrudgeManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"

namespace {

using Clock = std::chrono::steady_clock;

// Static destruction of this network takes well under a second, even under
// the sanitizers; unlinking neuron by neuron from every list took seconds
// even in an optimised build. Longer than this, it has become quadratic.
constexpr double kExitSeconds = 10.0;
constexpr int kTurns = 3;

class NeuronHolder {
 public:
  std::vector<std::unique_ptr<SIM_Neuron>> neurons;
};

NeuronHolder* EarlyHolder() {
  static NeuronHolder holder;
  return &holder;
}

NeuronHolder* LateHolder() {
  static NeuronHolder holder;
  return &holder;
}

Clock::time_point gExitStart;

void NoteExitStart() { gExitStart = Clock::now(); }

// First created, so it dies last of all the statics: it judges how the
// others ended.
class ExitWatch {
 public:
  ExitWatch() {
    char folder[] = "/tmp/velmorant-exit-XXXXXX";
    if (mkdtemp(folder) != nullptr) folder_ = folder;
    setenv("VELMORANT3_NONINTERACTIVE", "1", 1);
    GetDebug()->Initialise(folder_);
  }
  ~ExitWatch() {
    const double seconds = std::chrono::duration<double>(Clock::now() - gExitStart).count();
    GetDebug()->Shutdown();
    const std::string errors = ReadAll(folder_ + "/debug/errors.txt");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    std::printf("static destruction took %.3f s\n", seconds);
    if (!errors.empty()) {
      std::fprintf(stderr, "reports while the program ended:\n%s", errors.c_str());
      _exit(1);
    }
    if (seconds > kExitSeconds) {
      std::fprintf(stderr, "static destruction took longer than %.0f s\n", kExitSeconds);
      _exit(1);
    }
  }

 private:
  static std::string ReadAll(const std::string& path) {
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
  }

  std::string folder_;
};

ExitWatch* Watch() {
  static ExitWatch watch;
  return &watch;
}

}  // namespace

int main() {
  Watch();
  // The shell's first call; then the managers, the first of them before the
  // effect pool is first used and the second after. The grudge manager
  // comes before both, so it dies after the neurons its grudges push on.
  SIM_GetSimulation();
  SIM_GetGrudgeManager();
  EarlyHolder();
  SIM_GetNeuralFactory();
  LateHolder();

  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  netgen::BuiltNetwork net;
  SIM_GetSimulation()->BuildNetwork([&net] { netgen::Build(netgen::Generate(), net); });
  SIM_GetSimulation()->ResortNeurons();
  SIM_GetSimulation()->PreCalcCoreSimulation();
  for (const char* target : {"stat5", "stat6", "group3", "group3_cynicism"})
    SIM_GetGrudgeManager()->SCR_CreateGrudge("Grudge", "grudge", target, 0.5f, 0.9f);
  for (int32_t turn = 1; turn <= kTurns; ++turn) {
    SIM_GetSimulation()->ProcessNeuralNet(turn);
    SIM_GetGrudgeManager()->NextTurn();
  }

  // Latest first, shared out between the two holders: each deletes its
  // neurons in the opposite order of their making, which unlinking handles
  // worst.
  for (size_t i = net.owned.size(); i-- > 0;) {
    NeuronHolder* holder = i % 2 == 0 ? EarlyHolder() : LateHolder();
    holder->neurons.push_back(std::move(net.owned[i]));
  }
  std::printf("%zu neurons, %zu effects left to static destruction\n",
              EarlyHolder()->neurons.size() + LateHolder()->neurons.size(),
              SIM_GetSimulation()->GetEffects().size());

  // Registered last, so it runs first when main returns.
  std::atexit(NoteExitStart);
  return 0;
}
