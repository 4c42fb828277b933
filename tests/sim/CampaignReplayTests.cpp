// With the campaign content on, the perceptions pull every voter; a seeded
// game must still replay the same when a second game follows the first in
// the same process, from the same nothing that a fresh process starts with.
#include <gtest/gtest.h>

#include <vector>

#include "CampaignTestSupport.h"
#include "GameFlowSupport.h"
#include "SIM_Perceptions.h"
#include "SIM_PollsManager.h"

namespace {

class CampaignReplayTest : public simtest::GameFlowTest {};

TEST_F(CampaignReplayTest, TwoSeededGamesInOneProcessGiveTheSamePolls) {
  // The donors' generosity comes from the C library's generator, seeded
  // from the clock: it stands still, as in a replay.
  simtest::InstalledHandClock clock;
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

// Two terms of the fixture campaign played the same way twice: pledges
// made on the eve of each election, a speech in the run-up, a stunt. The
// donors' names and gifts and the soundbytes come from the C library's
// generator, seeded from the clock at each new game, so the clock stands
// still here as in a replay.
class CampaignPlayTest : public campaigntest::CampaignTest {};

TEST_F(CampaignPlayTest, TwoSeededTwoTermGamesWithTheCampaignReplayInOneProcess) {
  simtest::InstalledHandClock clock;
  constexpr int32_t kTurns = 2 * kTermLength + 1;
  std::vector<std::string> first;
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE("game " + std::to_string(game + 1));
    ASSERT_TRUE(NewGame());
    std::vector<std::string> seen;
    int32_t pledges = 0;
    for (int32_t turn = 1; turn <= kTurns; ++turn) {
      const int32_t countdown = Elections()->GetTurnsUntilElection();
      if (countdown == 1) {
        for (int i = 0; i < 2 && !Manifesto()->GetOffered().empty(); ++i) {
          ASSERT_TRUE(Manifesto()->GetOffered()[0]->MakePledge());
          ++pledges;
        }
      }
      if (countdown == 3) {
        SIM_SpeechManager* speeches = SIM_GetSpeechManager();
        speeches->GenerateSoundbytes();
        for (size_t i = 0; i < 3 && i < speeches->GetSoundbytes().size(); ++i)
          speeches->Chosen().push_back(speeches->GetSoundbytes()[i].get());
        speeches->GiveSpeech();
      }
      if (turn == 2) SIM_GetSpinManager()->GetEvent("tour")->Trigger();
      ASSERT_TRUE(game_.NextTurn()) << turn;
      const SIM_Fundraising* funds = SIM_GetFundraising();
      std::string figures = std::to_string(SIM_GetPollsManager()->GetVoteShare()) + " " +
                            std::to_string(funds->GetPlayerFunds()) + " " +
                            std::to_string(funds->GetOpponentFunds()) + " " +
                            std::to_string(Manifesto()->GetMade().size()) + " " +
                            std::to_string(SIM_GetPerceptions()->GetImpact());
      for (int32_t slot = 0; slot < SIM_Fundraising::kDonorSlots; ++slot)
        figures += " " + (funds->GetDonor(slot) ? funds->GetDonor(slot)->GetName() : "-");
      for (const auto& pledge : Manifesto()->GetOffered()) figures += " " + pledge->GetTarget();
      seen.push_back(figures);
    }
    EXPECT_EQ(game_.ElectionsCounted(), 2 * (game + 1));
    EXPECT_GE(pledges, 2);
    // The funds pull the voters: a campaign that moved nothing would
    // replay for nothing.
    EXPECT_NE(SIM_GetFundraising()->GetRelativeSpendEffect(), 0.0f);
    if (game == 0) {
      first = seen;
    } else {
      EXPECT_EQ(seen, first);
    }
  }
}

}  // namespace
