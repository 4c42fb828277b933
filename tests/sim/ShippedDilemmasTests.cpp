// The shipped dilemmas in play: four terms of a government that does
// nothing, on every mission, put many different questions to the player,
// not the same few again and again; the missions do not all hear the same
// ones; and a dilemma that needs a mission option is put only where the
// mission sets it. No dilemma comes early in nearly every game.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentGame.h"
#include "GRandom.h"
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
// start, the first two party names), then `turns` turns with no move made
// and no dilemma answered; from `position` in the random table, if given.
Raised PlayIdle(const std::string& mission, int turns = kTurns, int32_t position = -1) {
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
  if (position >= 0) GRandom::SetSimulationPosition(position);
  for (int turn = 1; turn <= turns; ++turn) {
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

// The first ten turns of a game, played from several places in the random
// table in every country: a dilemma put to the player in the first ten
// turns of most of these games would open every game alike, whatever the
// country and whatever the player did. One country's own may come early in
// each of its games; no dilemma comes early in more than half of them all.
TEST_F(ShippedDilemmasTest, NoDilemmaComesEarlyInMostGamesOfEveryCountry) {
  constexpr int kEarlyTurns = 10;
  const int32_t kPositions[] = {0, 977, 4421, 9013, 15527, 22031, 30011, 37003};
  SIM_GetMissions()->LoadMissions();
  std::vector<std::string> missions;
  for (const auto& mission : SIM_GetMissions()->GetMissions())
    missions.push_back(mission->GetName());
  // In how many games each dilemma came early, in all and in each country.
  std::map<std::string, int> early;
  std::map<std::string, std::map<std::string, int>> earlyIn;
  int games = 0;
  for (const std::string& mission : missions) {
    for (int32_t position : kPositions) {
      for (const std::string& name : PlayIdle(mission, kEarlyTurns, position).names) {
        ++early[name];
        ++earlyIn[name][mission];
      }
      ++games;
    }
  }
  for (const auto& entry : early) {
    std::string countries;
    for (const auto& country : earlyIn[entry.first])
      countries += " " + country.first + " " + std::to_string(country.second);
    std::printf("raised by turn %d in %d of %d games: %s (by country:%s)\n", kEarlyTurns,
                entry.second, games, entry.first.c_str(), countries.c_str());
    EXPECT_LE(entry.second * 2, games) << entry.first;
  }
}

}  // namespace
