// Plays the small country of tests/fixtures/game for sixteen turns with the
// replay seed and prints, turn by turn, the figures a player would see: the
// vote share, the parties' members, the budget's debt and each election's
// count. CTest runs it twice, in two processes, and compares the two
// printouts: a seeded game must replay the same from one run of the program
// to the next, not only within one process.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GDebugEngine.h"
#include "HeadlessGame.h"
#include "SIM_ElectionResults.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_PollsManager.h"
#include "Utils.h"

namespace {

constexpr int kTurns = 16;

// Numbers printed as the game writes them, whatever the desktop's locale.
std::string Number(float value) { return FormatFloatC(value, 9); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <install folder of the played country>\n", argv[0]);
    return 2;
  }
  // Reports never wait for a click here; the logs go to a folder of this run.
  setenv("VELMORANT3_NONINTERACTIVE", "1", 1);
  char logs[] = "/tmp/velmorant-replay-XXXXXX";
  if (mkdtemp(logs) == nullptr) return 2;
  setenv("XDG_DATA_HOME", logs, 1);
  GetDebug()->Initialise(logs);
  std::error_code failed;
  std::filesystem::current_path(argv[1], failed);
  if (failed) {
    std::fprintf(stderr, "no such folder: %s\n", argv[1]);
    return 2;
  }

  int status = 0;
  {
    headless::HeadlessGame game;
    headless::GameSetup setup;
    setup.mission = "Flowland";
    if (!game.NewGame(setup)) status = 1;
    for (int turn = 1; status == 0 && turn <= kTurns; ++turn) {
      if (!game.NextTurn()) {
        status = 1;
        break;
      }
      const SIM_PartyManager* parties = SIM_GetPartyManager();
      std::printf("turn %d share %s members %zu %zu debt %s\n", turn,
                  Number(SIM_GetPollsManager()->GetVoteShare()).c_str(),
                  parties->GetPlayerParty()->GetMembers().size(),
                  parties->GetOpposition()->GetMembers().size(),
                  Number(SIM_GetFinanceManager()->GetDebt()).c_str());
      if (SIM_GetGameplay()->IsElectionThisTurn()) {
        const SIM_ElectionResults* r = SIM_GetElectionResults();
        std::printf("election player %d opposition %d abstained %d result %d\n",
                    r->GetPlayerVotes(), r->GetOppositionVotes(), r->GetAbstentions(),
                    static_cast<int>(r->GetResult()));
      }
    }
  }
  GetDebug()->Shutdown();
  std::filesystem::remove_all(logs, failed);
  if (status != 0) std::fprintf(stderr, "the game did not play to its end\n");
  return status;
}
