// Plays the first shipped mission headless for forty turns, with the
// replay seed and the autosave on (the game written and read back at the
// end of every turn), the government doing nothing, and prints what a
// player would see: the vote share and the debt each turn, and each
// election's count. Every figure is printed with nine decimals, every bit
// of a float of these sizes.
//
// The 64-bit and the 32-bit x86 builds must print the same: CTest compares
// the printout with the table checked in beside this file, which the
// 64-bit build writes when the game's content or rules change:
//   build/tests/sim_replay_table . > tests/sim/replay/ostreval-40-turns.txt
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentGame.h"
#include "GDebugEngine.h"
#include "HeadlessGame.h"
#include "SIM_ElectionResults.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_PollsManager.h"
#include "Utils.h"

namespace {

constexpr int kTurns = 40;
constexpr const char* kMission = "ostreval";

std::string Number(float value) { return FormatFloatC(value, 9); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <install folder of the shipped content>\n", argv[0]);
    return 2;
  }
  // Reports never wait for a click here; the logs and the autosave go to a
  // folder of this run.
  setenv("VELMORANT3_NONINTERACTIVE", "1", 1);
  char logs[] = "/tmp/velmorant-replay-table-XXXXXX";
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
    game.Settings().options["OPTIONS_RANDOMSTART"] = 0.0f;
    game.Settings().options["OPTIONS_POLITICAL_CAPITAL"] = 0.0f;
    game.Settings().options[SIM_Gameplay::kAutoSaveOption] = 1.0f;
    game.Settings().userFolder = std::string(logs) + "/user";
    headless::GameSetup setup;
    setup.mission = kMission;
    const std::vector<std::string> parties = contentgame::PartyNames();
    if (parties.size() >= 2) {
      setup.playerParty = parties[0];
      setup.oppositionParty = parties[1];
    }
    std::printf("%s, %d turns, autosave on: turn, vote share, debt; each election's count\n",
                kMission, kTurns);
    if (!game.NewGame(setup)) status = 1;
    for (int turn = 1; status == 0 && turn <= kTurns; ++turn) {
      const int32_t counted = game.ElectionsCounted();
      if (!game.NextTurn()) {
        status = 1;
        break;
      }
      std::printf("turn %d share %s debt %s\n", turn,
                  Number(SIM_GetPollsManager()->GetVoteShare()).c_str(),
                  Number(SIM_GetFinanceManager()->GetDebt()).c_str());
      if (game.ElectionsCounted() > counted) {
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
