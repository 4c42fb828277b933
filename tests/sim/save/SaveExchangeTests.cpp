// A saved game travels between the 64-bit and the 32-bit x86 builds: each
// build's save of the same game is checked in (tests/fixtures/save/
// exchange-<build>.xml), and every build must write that same file, load
// both, and play on from either as from its own save.
//
// The saves are made by the disabled maker below, run by hand in each
// build when what a save holds changes:
//   build/tests/sim_tests --gtest_also_run_disabled_tests
//       --gtest_filter='SaveExchangeTest.DISABLED_*'
// (and the same in build-i386/), then the difference read before
// committing it.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_PollsManager.h"
#include "SaveFlowSupport.h"

namespace {

// The saves checked in, by the build that wrote each.
const char* const kBuilds[] = {"x86-64", "i386"};

const char* ThisBuild() { return sizeof(void*) == 4 ? "i386" : "x86-64"; }

std::string FixtureOf(const std::string& build) { return "save/exchange-" + build + ".xml"; }

// What a player sees of the game.
struct Figures {
  int32_t turn;
  float voteShare, debt;
  bool operator==(const Figures& o) const {
    return turn == o.turn && voteShare == o.voteShare && debt == o.debt;
  }
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
  return out << "turn " << f.turn << " share " << f.voteShare << " debt " << f.debt;
}

Figures Seen() {
  return {SIM_GetGameplay()->GetCurrentTurn(), SIM_GetPollsManager()->GetVoteShare(),
          SIM_GetFinanceManager()->GetDebt()};
}

class SaveExchangeTest : public simtest::SaveFlowTest {
 protected:
  // The small country three turns in, with two options ticked; names and
  // donors are drawn from the clock's seed, held still.
  void PlayThreeTurns() {
    UseFixtureCampaign(false);
    headless::GameSetup setup;
    setup.mission = "Flowland";
    setup.ticked = {"OPTIONS_POLITICAL_CAPITAL", "OPTIONS_HARD_ECONOMY"};
    ASSERT_TRUE(game_.NewGame(setup));
    for (int turn = 1; turn <= 3; ++turn) ASSERT_TRUE(game_.NextTurn()) << turn;
  }

  simtest::InstalledHandClock clock_;
};

TEST_F(SaveExchangeTest, EitherBuildsSaveIsThisBuildsAndLoadsIntoTheSameGame) {
  PlayThreeTurns();
  if (HasFatalFailure()) return;
  const Figures saved = Seen();
  ASSERT_TRUE(game_.SaveGame("here"));
  const std::string here = testsupport::ReadFile(SavePath("here"));
  ASSERT_FALSE(here.empty());
  // The turn after this build's own save is read back: what every build's
  // save must lead to. A load goes on from the random numbers the game
  // before it drew, so each load is made over the same three turns.
  ASSERT_TRUE(game_.LoadGame("here"));
  EXPECT_EQ(Seen(), saved);
  ASSERT_TRUE(game_.NextTurn());
  const Figures next = Seen();

  for (const char* build : kBuilds) {
    SCOPED_TRACE(build);
    const std::string fixture = testsupport::ReadFile(testsupport::FixturePath(FixtureOf(build)));
    ASSERT_FALSE(fixture.empty()) << "no save of the " << build << " build is checked in";
    // Compared whole rather than printed: the files are megabytes long.
    EXPECT_TRUE(fixture == here) << "this build (" << ThisBuild() << ") writes another file";
    ASSERT_TRUE(testsupport::WriteFile(SavePath("exchange"), fixture));
    PlayThreeTurns();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game_.LoadGame("exchange"));
    EXPECT_EQ(Seen(), saved);
    ASSERT_TRUE(game_.NextTurn());
    EXPECT_EQ(Seen(), next);
  }
}

TEST_F(SaveExchangeTest, DISABLED_WritesThisBuildsSave) {
  PlayThreeTurns();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(game_.SaveGame("exchange"));
  const std::string bytes = testsupport::ReadFile(SavePath("exchange"));
  ASSERT_FALSE(bytes.empty());
  ASSERT_TRUE(testsupport::WriteFile(testsupport::FixturePath(FixtureOf(ThisBuild())), bytes));
}

}  // namespace
