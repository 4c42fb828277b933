// The shipped country plays: forty quarters of each scripted player from a
// new game leave no NaN anywhere a player could look, the first poll is
// neither a landslide nor a rout, and the country's situations come and go.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ContentGame.h"
#include "ContentPlayers.h"
#include "GUI_PolicySliderManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_PollsManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SimTestSupport.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

using contentplayers::Move;

constexpr int kTurns = 40;

class ContentPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SIM_GetSimulation()->Release();
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetSimConfig()->Reset();
    SIM_GetMissions()->Clear();
    SIM_GetMissions()->LoadMissions();
  }
  void TearDown() override {
    contentgame::EndGame();
    SIM_GetMissions()->Clear();
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetSimConfig()->Reset();
  }

  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
  simtest::Reports reports_;
  contentgame::ScopedHeadlessSettings settings_;
};

TEST_F(ContentPlayTest, FortyQuartersOfEachPlayerStayInNumbersAndTheCountryChanges) {
  struct Expect {
    const char* starts;  // a situation that must start at some turn ("" for any)
    bool ends;           // some situation must end too
  };
  // clang-format off
  const struct { const char* player; std::vector<Move> (*play)(); Expect expect; } kCases[] = {
    //                                                        must start      one ends
    // Even a government that does nothing sees the world's booms and busts
    // arrive and pass.
    {"idle",     contentplayers::PlayIdle,     {"EconomicBoom", true}},
    {"popular",  contentplayers::PlayPopular,  {"",             false}},
    // Cutting every tax while spending on everything ends in a debt crisis.
    {"reckless", contentplayers::PlayReckless, {"DebtCrisis",   false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.player);
    for (const std::unique_ptr<SIM_Mission>& mission : SIM_GetMissions()->GetMissions()) {
      SCOPED_TRACE(mission->GetName());
      contentgame::NewGame(mission.get());
      const float firstPoll = SIM_GetPollsManager()->GetVoteShare();
      EXPECT_GE(firstPoll, 0.2f);
      EXPECT_LE(firstPoll, 0.8f);
      ASSERT_EQ(contentgame::FirstNaN(), "") << "at the start";

      std::set<std::string> started, ended;
      for (int32_t turn = 1; turn <= kTurns; ++turn) {
        c.play();
        std::vector<bool> before;
        for (const SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations())
          before.push_back(situation->IsActive());
        contentgame::NextTurn();
        ASSERT_EQ(contentgame::FirstNaN(), "") << "in turn " << turn;
        const std::vector<SIM_Situation*>& now = SIM_GetSituationsManager()->GetSituations();
        for (size_t i = 0; i < now.size(); ++i) {
          if (!before[i] && now[i]->IsActive()) started.insert(now[i]->GetName());
          if (before[i] && !now[i]->IsActive()) ended.insert(now[i]->GetName());
        }
      }
      EXPECT_FALSE(started.empty());
      if (c.expect.ends) {
        EXPECT_FALSE(ended.empty());
      }
      if (c.expect.starts[0] != '\0') {
        EXPECT_EQ(started.count(c.expect.starts), 1u);
      }
      contentgame::EndGame();
    }
  }
}

// The rating agencies' verdict reaches the player: a change of the credit
// rating fires the shipped event of its direction, which lands in the
// quarterly report and leaves its grudge; an unchanged rating says nothing.
TEST_F(ContentPlayTest, ACreditRatingChangeFiresItsEvent) {
  // clang-format off
  const struct { const char* what; float debt; const char* fires; const char* grudge; } kCases[] = {
    //                                             debt      fires                      grudge
    {"a debt past every threshold: cut",         1.0e9f,   "CreditRatingDowngraded",  "credit_rating_cut"},
    {"the same rating again: nothing",           2.0e9f,   "",                        ""},
    {"the debt turned to a reserve: raised",    -1.0e9f,   "CreditRatingUpgraded",    "credit_rating_raised"},
  };
  // clang-format on
  contentgame::NewGame(SIM_GetMissions()->GetMissions().front().get());
  SIM_FinanceManager* finance = SIM_GetFinanceManager();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetIssueManager()->Initialise();
    const size_t grudges = SIM_GetGrudgeManager()->GetGrudges().size();
    finance->SetDebt(c.debt);
    finance->ProcessDebt();
    finance->ProcessCreditRating(false);
    std::vector<std::string> fired;
    for (const auto& issue : SIM_GetIssueManager()->GetIssues())
      if (issue->type == ISSUE_EVENT) fired.push_back(issue->GetSaveName());
    if (c.fires[0] == '\0') {
      EXPECT_TRUE(fired.empty());
      EXPECT_EQ(SIM_GetGrudgeManager()->GetGrudges().size(), grudges);
      continue;
    }
    EXPECT_EQ(fired, std::vector<std::string>{c.fires});
    ASSERT_GT(SIM_GetGrudgeManager()->GetGrudges().size(), grudges);
    EXPECT_EQ(SIM_GetGrudgeManager()->GetGrudges()[grudges]->GetName(), c.grudge);
  }
  EXPECT_EQ(reports_.ErrorLog(), "");
}

}  // namespace
