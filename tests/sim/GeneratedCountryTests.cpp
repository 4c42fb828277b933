// The country the game flow's benchmarks play: its tables, written from a
// fixed seed, load through the real loaders without a single report, hold
// the rows and effects the benchmarks are named for, and play as a game.
#include <gtest/gtest.h>

#include <cstdint>

#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "GeneratedCountry.h"
#include "HeadlessGame.h"
#include "SIM_Gameplay.h"
#include "SIM_NeuralEffect.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValueManager.h"
#include "SIM_SituationManager.h"
#include "SIM_VoterManager.h"
#include "SimTestSupport.h"

namespace {

TEST(GeneratedCountryTest, TheBenchmarksCountryLoadsCleanlyAndPlays) {
  simtest::Reports reports;
  netgen::CountryFolder folder;
  GUI_GetPolicySliders()->ClearSliderConfigs();
  GTranslation::Close();
  {
    headless::HeadlessGame game;
    headless::GameSetup setup;
    setup.mission = netgen::kCountryMission;
    ASSERT_TRUE(game.NewGame(setup));
    EXPECT_EQ(SIM_GetPolicyManager()->GetPolicies().size(), static_cast<size_t>(netgen::kPolicies));
    EXPECT_EQ(SIM_GetSimValueManager()->GetSimValues().size(),
              static_cast<size_t>(netgen::kCountryStatistics));
    EXPECT_EQ(SIM_GetSituationsManager()->GetSituations().size(),
              static_cast<size_t>(netgen::kCountrySituations));
    EXPECT_EQ(SIM_GetVoterManager()->GetVoterTypeCount(), netgen::kGroups);
    EXPECT_EQ(SIM_GetVoterManager()->GetVoters().size(), static_cast<size_t>(netgen::kVoters));
    // Every voter takes a link and an income link from every group.
    const int32_t voterLinks = 2 * netgen::kVoters * netgen::kGroups;
    EXPECT_GE(SIM_GetNeuralFactory()->CountInUse(), netgen::kCountryEffects + voterLinks);
    for (int32_t turn = 1; turn <= 3; ++turn) ASSERT_TRUE(game.NextTurn());
    EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), 3);
  }
  GUI_GetPolicySliders()->ClearSliderConfigs();
  GTranslation::Close();
  EXPECT_EQ(reports.ErrorLog(), "");
  EXPECT_EQ(reports.Count("Failed to find"), 0);
}

}  // namespace
