// The shipped dilemmas in play: four terms of a government that does
// nothing, on every mission, put many different questions to the player,
// not the same few again and again; the missions do not all hear the same
// ones; and a dilemma that needs a mission option is put only where the
// mission sets it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentGame.h"
#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "HeadlessGame.h"
#include "SIM_Achievements.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_IssueManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_SimulationConfig.h"
#include "SimTestSupport.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

// Four terms of sixteen quarters.
constexpr int kTurns = 64;
// What a player of four terms should have been asked, at the least.
constexpr size_t kFewestDistinct = 8;

class ShippedDilemmasTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCaches(); }
  void TearDown() override {
    ResetCaches();
    SIM_GetMissions()->Clear();
  }
  static void ResetCaches() {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetAchievements()->Release();
    GTranslation::Close();
    SIM_GetSimConfig()->Reset();
  }

  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
  simtest::Reports reports_;
};

struct Raised {
  // In the order first raised.
  std::vector<std::string> names;
  // The prerequisites of every dilemma raised, and whether the mission
  // set each.
  std::map<std::string, bool> prerequisites;
};

// A new game of the mission as the harness sets it up (the fixed random
// start, the first two party names), then kTurns turns with no move made
// and no dilemma answered.
Raised PlayIdle(const std::string& mission) {
  Raised raised;
  headless::HeadlessGame game;
  game.Settings().options["OPTIONS_RANDOMSTART"] = 0.0f;
  game.Settings().options["OPTIONS_POLITICAL_CAPITAL"] = 0.0f;
  const std::vector<std::string> parties = contentgame::PartyNames();
  headless::GameSetup setup;
  setup.mission = mission;
  if (parties.size() >= 2) {
    setup.playerParty = parties[0];
    setup.oppositionParty = parties[1];
  }
  EXPECT_TRUE(game.NewGame(setup));
  for (int turn = 1; turn <= kTurns; ++turn) {
    if (!game.NextTurn()) {
      ADD_FAILURE() << "turn " << turn << " did not run";
      break;
    }
    const SIM_Dilemma* dilemma = SIM_GetIssueManager()->GetFirstDilemma();
    if (dilemma == nullptr) continue;
    bool seen = false;
    for (const std::string& name : raised.names) seen = seen || name == dilemma->GetName();
    if (!seen) raised.names.push_back(dilemma->GetName());
    for (const std::string& option : dilemma->GetPrerequisites())
      raised.prerequisites[option] = SIM_GetMissionOptions()->IsOptionActive(option);
  }
  return raised;
}

std::string List(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += " " + name;
  return text;
}

TEST_F(ShippedDilemmasTest, FourIdleTermsOnEveryMissionRaiseManyAndTheMissionsDiffer) {
  SIM_GetMissions()->LoadMissions();
  std::vector<std::string> missions;
  for (const auto& mission : SIM_GetMissions()->GetMissions())
    missions.push_back(mission->GetName());
  ASSERT_GE(missions.size(), 2u);

  std::map<std::string, std::set<std::string>> raisedIn;
  for (const std::string& mission : missions) {
    SCOPED_TRACE(mission);
    const Raised raised = PlayIdle(mission);
    EXPECT_GE(raised.names.size(), kFewestDistinct) << "raised:" << List(raised.names);
    for (const auto& prerequisite : raised.prerequisites)
      EXPECT_TRUE(prerequisite.second)
          << "a dilemma needing " << prerequisite.first << " was raised without it";
    raisedIn[mission].insert(raised.names.begin(), raised.names.end());
  }
  // Each mission hears something no other mission hears.
  for (const auto& own : raisedIn) {
    std::set<std::string> onlyHere = own.second;
    for (const auto& other : raisedIn)
      if (other.first != own.first)
        for (const std::string& name : other.second) onlyHere.erase(name);
    EXPECT_FALSE(onlyHere.empty()) << own.first << " hears only what other missions hear too";
  }
}

}  // namespace
