// With the campaign content on, the perceptions pull every voter; a seeded
// game must still replay the same when a second game follows the first in
// the same process, from the same nothing that a fresh process starts with.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CampaignTestSupport.h"
#include "ContentGame.h"
#include "GameFlowSupport.h"
#include "SIM_MissionManager.h"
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
class CampaignPlayTest : public campaigntest::CampaignTest {
 protected:
  // What the player does before the turn: two pledges on the eve of each
  // election, a speech three turns before it, a stunt in the second turn.
  void Campaign(int32_t turn, int32_t* pledges) {
    const int32_t countdown = Elections()->GetTurnsUntilElection();
    if (countdown == 1) {
      for (int i = 0; i < 2 && !Manifesto()->GetOffered().empty(); ++i) {
        ASSERT_TRUE(Manifesto()->GetOffered()[0]->MakePledge());
        ++*pledges;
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
  }
};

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
      ASSERT_NO_FATAL_FAILURE(Campaign(turn, &pledges));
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

// A game won into a later term, left with a speech due, leaves nothing
// behind for the next game, whether the player starts it or loads it or the
// content's harness starts it: the next game plays as the same game played
// before the won one. The tuning makes every group more complacent every
// quarter, so the run-up of a new game reaches the first term's ceiling and
// stays there; a run-up or a quarter that read the terms the last game won
// would go past it.
class GameAfterCampaignTest : public CampaignPlayTest {
 protected:
  static constexpr float kFirstTermCeiling = 0.02f;
  static constexpr int32_t kQuarters = 4;

  void SetUp() override {
    CampaignPlayTest::SetUp();
    UseTuning(
        "COMPLACENCY_MAX = 0.02\n"
        "COMPLACENCY_TERM_ACCUMULATOR = 0.05\n"
        "COMPLACENCY_ABSOLUTE_MAX = 0.5\n"
        "COMPLACENCY_ACCUMULATOR = 0.01\n"
        "COMPLACENCY_INCREASE_LEVEL = -1\n"
        "COMPLACENCY_REDUCTION_LEVEL = -2\n");
  }

  // Every figure of a quarter, named: the network, each group's
  // complacency, each voter's approval and the poll.
  using Figures = std::vector<std::pair<std::string, float>>;
  static Figures Quarter() {
    Figures figures;
    for (const SIM_Neuron* neuron : SIM_GetSimulation()->GetNeurons())
      figures.emplace_back(neuron->GetName(), neuron->GetValue());
    SIM_VoterManager* voters = SIM_GetVoterManager();
    for (int32_t g = 0; g < voters->GetVoterTypeCount(); ++g) {
      SIM_VoterType* group = voters->GetVoterType(g);
      figures.emplace_back("complacency of " + group->GetName(),
                           group->GetComplacency()->GetValue());
    }
    for (size_t i = 0; i < voters->GetVoters().size(); ++i)
      figures.emplace_back("approval of voter " + std::to_string(i),
                           voters->GetVoters()[i]->GetApproval());
    figures.emplace_back("poll", SIM_GetPollsManager()->GetVoteShare());
    figures.emplace_back("a speech due", SIM_GetSpeechManager()->CanSpeak() ? 1.0f : 0.0f);
    return figures;
  }

  // The groups whose complacency is not at the first term's ceiling, as
  // "Socialist 0.12 Poor 0.12", or "" when every group's is.
  static std::string OffTheCeiling() {
    std::string off;
    SIM_VoterManager* voters = SIM_GetVoterManager();
    for (int32_t g = 0; g < voters->GetVoterTypeCount(); ++g) {
      SIM_VoterType* group = voters->GetVoterType(g);
      const float complacency = group->GetComplacency()->GetValue();
      if (std::fabs(complacency - kFirstTermCeiling) > 1e-6f)
        off += group->GetName() + " " + std::to_string(complacency) + " ";
    }
    return off;
  }

  // How a game of Flowland in which the player does nothing is started:
  // by the content's harness, which also turns it; by the player, as a new
  // game or as the load of one saved at its start.
  enum Start { HARNESS, NEW_GAME, LOAD };
  static constexpr const char* kSave = "start";

  std::vector<Figures> Play(Start start) {
    std::vector<Figures> quarters;
    headless::GameSetup setup;
    setup.mission = "Flowland";
    if (start == HARNESS) {
      EXPECT_TRUE(headless::SetUpGame(setup));
      contentgame::NewGame(SIM_GetMissions()->GetCurrent());
    } else if (start == NEW_GAME) {
      EXPECT_TRUE(game_.NewGame(setup));
    } else {
      EXPECT_TRUE(game_.LoadGame(kSave));
    }
    for (int32_t quarter = 0; quarter <= kQuarters; ++quarter) {
      if (quarter > 0 && start == HARNESS) contentgame::NextTurn();
      if (quarter > 0 && start != HARNESS) {
        EXPECT_TRUE(game_.NextTurn()) << quarter;
      }
      EXPECT_EQ(OffTheCeiling(), "") << "quarter " << quarter;
      quarters.push_back(Quarter());
    }
    return quarters;
  }

  // The first figure that differs, as "quarter 2: Liberal 0.25 then 0.2",
  // or "" when none does.
  static std::string FirstDifference(const std::vector<Figures>& before,
                                     const std::vector<Figures>& after) {
    if (before.size() != after.size()) return "not as many quarters";
    for (size_t q = 0; q < before.size(); ++q) {
      if (before[q].size() != after[q].size())
        return "quarter " + std::to_string(q) + ": not as many figures";
      for (size_t i = 0; i < before[q].size(); ++i)
        if (before[q][i] != after[q][i])
          return "quarter " + std::to_string(q) + ": " + before[q][i].first + " " +
                 std::to_string(before[q][i].second) + " then " + after[q][i].first + " " +
                 std::to_string(after[q][i].second);
    }
    return "";
  }
};

TEST_F(GameAfterCampaignTest, TheNextGamePlaysAsTheSameGameBeforeTheWonOne) {
  simtest::InstalledHandClock clock;
  testsupport::TempDir user;
  game_.Settings().userFolder = user.Path();
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(game_.SaveGame(kSave));
  const struct {
    const char* name;
    Start start;
  } kStarts[] = {{"the harness", HARNESS}, {"a new game", NEW_GAME}, {"a load", LOAD}};
  for (const auto& start : kStarts) {
    SCOPED_TRACE(start.name);
    const std::vector<Figures> before = Play(start.start);
    // Won into the third term, which it leaves with a speech due.
    ASSERT_TRUE(NewGame());
    int32_t pledges = 0;
    for (int32_t turn = 1; turn <= 3 * kTermLength - 3; ++turn) {
      ASSERT_NO_FATAL_FAILURE(Campaign(turn, &pledges));
      ASSERT_TRUE(game_.NextTurn()) << turn;
    }
    ASSERT_GE(Elections()->GetCurrentTerm(), 1);
    ASSERT_TRUE(SIM_GetSpeechManager()->CanSpeak());
    EXPECT_EQ(FirstDifference(before, Play(start.start)), "");
  }
}

}  // namespace
