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
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_PollsManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SimTestSupport.h"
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

}  // namespace
