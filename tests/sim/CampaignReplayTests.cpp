// With the campaign content on, the perceptions pull every voter; a seeded
// game must still replay the same when a second game follows the first in
// the same process, from the same nothing that a fresh process starts with.
#include <gtest/gtest.h>

#include <vector>

#include "GameFlowSupport.h"
#include "SIM_Perceptions.h"
#include "SIM_PollsManager.h"

namespace {

class CampaignReplayTest : public simtest::GameFlowTest {};

TEST_F(CampaignReplayTest, TwoSeededGamesInOneProcessGiveTheSamePolls) {
  testsupport::TempDir mods;
  game_.Settings().mods.insert("stumpora");
  game_.Settings().modFolders.push_back(mods / "stumpora");
  constexpr int32_t kTurns = 3;
  std::vector<float> first;
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE("game " + std::to_string(game + 1));
    ASSERT_TRUE(NewGame());
    std::vector<float> polls{SIM_GetPollsManager()->GetVoteShare()};
    for (int32_t turn = 1; turn <= kTurns; ++turn) {
      ASSERT_TRUE(game_.NextTurn()) << turn;
      polls.push_back(SIM_GetPollsManager()->GetVoteShare());
    }
    // The turns have given the perceptions an impact to carry over.
    EXPECT_NE(SIM_GetPerceptions()->GetImpact(), 0.0f);
    if (game == 0) {
      first = polls;
    } else {
      EXPECT_EQ(polls, first);
    }
  }
}

}  // namespace
