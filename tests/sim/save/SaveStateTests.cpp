// A game read back from its save is the game that was saved: on the
// generated country (2000 voters, 20 voter groups, 30000 effects) after
// eight turns, with the campaign content and without, every neuron, effect,
// voter, group, party and pressure group walked after the load equals the
// walk before the save, and saving again gives the same bytes but for the
// date.
#include <gtest/gtest.h>

#include <string>

#include "../SimTestSupport.h"
#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "GameStateWalk.h"
#include "GeneratedCountry.h"
#include "HeadlessGame.h"
#include "GRandom.h"
#include "SIM_Achievements.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Fundraising.h"
#include "SIM_Gameplay.h"
#include "SIM_PollsManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"
#include "SIM_SimulationConfig.h"
#include "TestSupport.h"

namespace {

constexpr int32_t kTurns = 8;

// The file without its "<date>" line.
std::string WithoutDate(const std::string& bytes) {
  const size_t start = bytes.find("<date>");
  if (start == std::string::npos) return bytes;
  return bytes.substr(0, start) + bytes.substr(bytes.find('\n', start) + 1);
}

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

// A game of the generated country, eight turns played, its user folder and
// (with the campaign) its campaign mod the given folders.
void PlayEightTurns(headless::HeadlessGame* game, const testsupport::TempDir& user,
                    const testsupport::TempDir& mods, bool campaign) {
  game->Settings().userFolder = user.Path();
  if (campaign) {
    game->Settings().mods.insert("stumpora");
    game->Settings().modFolders.push_back(mods / "stumpora");
  }
  headless::GameSetup setup;
  setup.mission = netgen::kCountryMission;
  ASSERT_TRUE(game->NewGame(setup));
  for (int32_t turn = 1; turn <= kTurns; ++turn) ASSERT_TRUE(game->NextTurn()) << turn;
}

class SaveStateTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ResetCaches();
  }
  void TearDown() override {
    SIM_SaveGame::SetFixedDate("");
    ResetCaches();
  }
};

TEST_P(SaveStateTest, TheGameReadBackIsTheGameSaved) {
  const bool campaign = GetParam();
  simtest::Reports reports;
  netgen::CountryFolder folder;
  testsupport::TempDir user;
  testsupport::TempDir mods;
  ResetCaches();
  {
    headless::HeadlessGame game;
    PlayEightTurns(&game, user, mods, campaign);
    if (HasFatalFailure()) return;
    // The game compared has its effects brought up to date as a load
    // brings them.
    for (SIM_NeuralEffect* effect : SIM_GetSimulation()->GetEffects())
      effect->CalculateCurrentEffect();
    const savetest::GameStateWalk saved;
    SIM_SaveGame::SetFixedDate("1/2/2033 (DD-MM-YYYY) - 4:5");
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("walk"));
    const std::string first = testsupport::ReadFile(SIM_SaveGame::SavePath("walk"));
    EXPECT_EQ(campaign, first.find("\n<perceptions>\n") != std::string::npos);

    SIM_LoadGame* reader = SIM_GetLoadGame();
    reader->SetSaveName("walk");
    ASSERT_TRUE(reader->ProcessGameLoad()) << reports.ErrorLog();
    const savetest::GameStateWalk loaded;
    EXPECT_EQ("", savetest::GameStateWalk::Differences(saved, loaded));

    SIM_SaveGame::SetFixedDate("3/4/2035 (DD-MM-YYYY) - 6:7");
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("again"));
    const std::string again = testsupport::ReadFile(SIM_SaveGame::SavePath("again"));
    EXPECT_NE(first, again);
    EXPECT_TRUE(WithoutDate(first) == WithoutDate(again)) << "the second save differs";

    // From the main menu: the game let go first, then read by the load job.
    SIM_GetGameplay()->Release();
    ASSERT_TRUE(game.LoadGame("walk"));
    ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded()) << reports.ErrorLog();
    const savetest::GameStateWalk fromMenu;
    EXPECT_EQ("", savetest::GameStateWalk::Differences(saved, fromMenu));
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("menu"));
    const std::string menu = testsupport::ReadFile(SIM_SaveGame::SavePath("menu"));
    EXPECT_TRUE(WithoutDate(first) == WithoutDate(menu)) << "the save after a load from the menu differs";
  }
  EXPECT_EQ("", reports.ErrorLog());
}

INSTANTIATE_TEST_SUITE_P(CampaignOffAndOn, SaveStateTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "CampaignOn" : "CampaignOff";
                         });


using SaveReplayTest = SaveStateTest;

// The generated country's event and dilemma (the small country has
// neither): a triggered event comes back triggered with its value, a
// dilemma with its block.
TEST_F(SaveReplayTest, AnEventAndADilemmaComeBackAsSaved) {
  simtest::Reports reports;
  netgen::CountryFolder folder;
  testsupport::TempDir user;
  headless::HeadlessGame game;
  game.Settings().userFolder = user.Path();
  headless::GameSetup setup;
  setup.mission = netgen::kCountryMission;
  ASSERT_TRUE(game.NewGame(setup));
  ASSERT_FALSE(SIM_GetEventManager()->GetEvents().empty());
  ASSERT_FALSE(SIM_GetDilemmaManager()->GetDilemmas().empty());
  SIM_Event* event = SIM_GetEventManager()->GetEvents().front().get();
  SIM_Dilemma* dilemma = SIM_GetDilemmaManager()->GetDilemmas().front().get();
  const std::string eventName = event->GetName();
  const std::string dilemmaName = dilemma->GetName();
  event->SetTriggered(true);
  event->SetValue(0.375f);
  dilemma->SetBlocked(17);
  ASSERT_TRUE(game.SaveGame("marks"));
  event->SetTriggered(false);
  ASSERT_TRUE(game.LoadGame("marks"));
  ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded()) << reports.ErrorLog();
  const SIM_Event* read = SIM_GetEventManager()->GetEvent(eventName);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->IsTriggered());
  EXPECT_EQ(read->GetValue(), 0.375f);
  const SIM_Dilemma* blocked = SIM_GetDilemmaManager()->GetDilemma(dilemmaName);
  ASSERT_NE(blocked, nullptr);
  EXPECT_EQ(blocked->GetBlocked(), 17);
}

// A game loaded from the main menu plays on as the game that was saved: both
// re-seeded at the same point after turn 8, turns 9 to 13 give the unsaved
// game's vote share, debt, situations and funds, turn by turn.
TEST_F(SaveReplayTest, AGameLoadedFromTheMenuPlaysOnAsTheGameSaved) {
  // Names and donors are drawn from the clock's seed at a new game.
  simtest::InstalledHandClock clock;
  simtest::Reports reports;
  netgen::CountryFolder folder;
  testsupport::TempDir user;
  testsupport::TempDir mods;
  headless::HeadlessGame game;
  PlayEightTurns(&game, user, mods, true);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(game.SaveGame("turn8"));

  const auto playOn = [&game] {
    GRandom::SetSimulationPosition(1234);
    srand(4321);
    std::vector<std::string> figures;
    for (int32_t turn = kTurns + 1; turn <= kTurns + 5; ++turn) {
      EXPECT_TRUE(game.NextTurn()) << turn;
      std::string line = std::to_string(SIM_GetPollsManager()->GetVoteShare()) + " " +
                         std::to_string(SIM_GetFinanceManager()->GetDebt()) + " " +
                         std::to_string(SIM_GetFundraising()->GetPlayerFunds()) + " " +
                         std::to_string(SIM_GetFundraising()->GetOpponentFunds());
      for (const SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations())
        if (situation->IsActive()) line += " " + situation->GetName();
      figures.push_back(line);
    }
    return figures;
  };
  const std::vector<std::string> unsaved = playOn();

  SIM_GetGameplay()->Release();
  ASSERT_TRUE(game.LoadGame("turn8"));
  ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded()) << reports.ErrorLog();
  EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), kTurns);
  EXPECT_EQ(playOn(), unsaved);
  EXPECT_EQ("", reports.ErrorLog());
}

}  // namespace
