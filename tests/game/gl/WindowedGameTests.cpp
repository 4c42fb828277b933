// The game driver's window mode: the shipped default game played through
// the real flow in front of the real shell, with whatever screens exist
// today, and looked at. The same game played headless is the reference: a
// window and its screens must not change what the simulation computes.
// The picture of what the screens show after a turn goes to
// screens/driver-window.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_Main.h"
#include "APP_PlainMode.h"
#include "GLTestSupport.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "HeadlessGame.h"
#include "RecordingModes.h"
#include "SIM_Achievements.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_MenusPresenter.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_PollsManager.h"
#include "SIM_SaveGame.h"
#include "SIM_SimulationConfig.h"
#include "SIM_ThreadManager.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;

// What a player sees of a game after a turn.
struct Figures {
  int32_t turn;
  std::string mission;
  float voteShare, debt;
};

Figures Seen() {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  return {SIM_GetGameplay()->GetCurrentTurn(), mission ? mission->GetName() : std::string(),
          SIM_GetPollsManager()->GetVoteShare(), SIM_GetFinanceManager()->GetDebt()};
}

// What lives across games is read again from the game's folder.
void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

bool IsDark(const Pixel& pixel) { return pixel.r < 128 && pixel.g < 128 && pixel.b < 128; }

// A loading screen that serves its mode: it hands the finished job back in
// one of its frames and goes on at the player's click. This one writes
// down what it was asked.
std::vector<std::string> gLoadingJournal;
std::unique_ptr<shelltest::RecordingMode> gLoadingMode;
GUI_GameModeBase* LoadingMode() { return gLoadingMode.get(); }

class WindowedGameTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    ResetCaches();
  }
  void TearDown() override {
    game_.reset();
    gLoadingMode.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // The shell started by the driver, as main starts it.
  void Start() {
    game_ = std::make_unique<WindowedGame>();
    ASSERT_TRUE(game_->Started());
  }

  std::unique_ptr<WindowedGame> game_;
};

// The default game, a new game and one turn: in a window the flow reaches
// the main screen's mode after each job, and the figures are those of the
// same game played headless (seed 1 both times).
TEST_F(WindowedGameTest, AWindowPlaysTheSameGameAsTheHeadlessDriver) {
  Figures headlessFigures;
  {
    testsupport::ScopedWorkingDir install(VELMORANT_BUILD_DIR);
    headless::HeadlessGame game;
    headless::GameSetup setup;
    setup.mission = WindowedGame::kDefaultMission;
    ASSERT_TRUE(game.NewGame(setup));
    ASSERT_TRUE(game.NextTurn());
    headlessFigures = Seen();
  }
  ResetCaches();
  Start();
  ASSERT_TRUE(game_->NewDefaultGame());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), 0);
  ASSERT_TRUE(game_->NextTurn());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
  const Figures windowFigures = Seen();
  EXPECT_EQ(windowFigures.turn, 1);
  EXPECT_EQ(windowFigures.mission, WindowedGame::kDefaultMission);
  EXPECT_EQ(windowFigures.mission, headlessFigures.mission);
  EXPECT_EQ(windowFigures.turn, headlessFigures.turn);
  EXPECT_EQ(windowFigures.voteShare, headlessFigures.voteShare);
  EXPECT_EQ(windowFigures.debt, headlessFigures.debt);

  // What the screens show of it.
  const std::vector<Pixel> picture = game_->Look();
  ASSERT_EQ(picture.size(), static_cast<size_t>(game_->Width()) * game_->Height());
  EXPECT_TRUE(game_->SavePicture("driver-window", picture));
  size_t dark = 0;
  for (const Pixel& pixel : picture) dark += IsDark(pixel);
  EXPECT_GT(dark, 20u) << "something is drawn on the cleared screen";
  // While the shell's plain mode serves the main screen: white, with the
  // version text at the top right and nothing else.
  const GUI_GameModeBase* plain = APP_GetPlainMode();
  if (GetGame()->GetCurrentMode() == plain) {
    const int32_t width = game_->Width();
    size_t outside = 0;
    for (int32_t y = 0; y < game_->Height(); ++y)
      for (int32_t x = 0; x < width; ++x)
        if (IsDark(picture[static_cast<size_t>(y) * width + x]) && (x < width - 300 || y >= 40))
          ++outside;
    EXPECT_EQ(outside, 0u);
  }
}

// The driver's player options reach the shell's own settings before each
// job, so a test turns the autosave on and off as the options screen
// would; the driver's default leaves it off.
TEST_F(WindowedGameTest, ThePlayersOptionsReachTheShellBeforeEachJob) {
  Start();
  ASSERT_TRUE(game_->NewDefaultGame());
  const std::string autosave =
      game_->UserFolder() + "/savegames/" + SIM_SaveGame::kAutoSaveName + ".xml";
  // clang-format off
  const struct { const char* what; float option; bool saved; } kTurns[] = {
    {"the driver's default: off", 0.0f, false},
    {"switched on",               1.0f, true },
  };
  // clang-format on
  for (const auto& t : kTurns) {
    SCOPED_TRACE(t.what);
    std::filesystem::remove(autosave);
    game_->Settings().options[SIM_Gameplay::kAutoSaveOption] = t.option;
    ASSERT_TRUE(game_->NextTurn());
    EXPECT_EQ(GetSettings()->GetOption(SIM_Gameplay::kAutoSaveOption), t.option);
    EXPECT_EQ(std::filesystem::exists(autosave), t.saved);
  }
  EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), 2);
}

// The menus' presenter as that loading screen's area answers it: the job's
// functions kept, the screen waiting for its job.
class LoadingFunctions : public SIM_MenusPresenter {
 public:
  void InitialiseLoadingScreen(ScreenFunction end, ScreenFunction click) override {
    gLoadingJournal.push_back("initialise");
    End = end;
    Click = click;
    SIM_GetThreadManager()->SetJobReady(false);
  }
  ScreenFunction End = nullptr;
  ScreenFunction Click = nullptr;
};

// With a screen serving the loading screen's mode the driver plays it as a
// player does, and leaves the ending of the job to it.
TEST_F(WindowedGameTest, AServedLoadingScreenIsPlayedByFramesAndAClick) {
  Start();
  LoadingFunctions functions;
  gLoadingJournal.clear();
  gLoadingMode =
      std::make_unique<shelltest::RecordingMode>(SIM_Presenter::GAMEMODE_LOADING, &gLoadingJournal);
  gLoadingMode->OnSlot = [&functions](const std::string& slot) {
    SIM_ThreadManager* threads = SIM_GetThreadManager();
    if (slot == "draw" && threads->IsJobFinished()) {
      threads->ClearJobFinished();
      threads->EndThread();
      if (functions.End) functions.End(0);
      threads->SetJobReady(true);
      gLoadingJournal.push_back("handed over");
    } else if (slot == "click" && threads->IsJobReady() && functions.Click) {
      functions.Click(0);
    }
  };
  GetGame()->RegisterMode(SIM_Presenter::GAMEMODE_LOADING, LoadingMode);
  SIM_MenusPresenter* area = SIM_GetMenusPresenter();
  SIM_SetMenusPresenter(&functions);
  ASSERT_TRUE(WindowedGame::LoadingScreenIsReal());

  const bool played = game_->NewDefaultGame();
  SIM_SetMenusPresenter(area);
  GetGame()->ClearModes();
  ASSERT_TRUE(played);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  // Its frames while the job ran, then the hand-over, then one click.
  std::vector<std::string> steps;
  for (const std::string& entry : gLoadingJournal)
    if (entry != "8:draw" && entry != "8:input" && entry != "8:resize") steps.push_back(entry);
  EXPECT_EQ(steps, (std::vector<std::string>{"8:activate", "initialise", "handed over", "8:click",
                                             "8:deactivate"}));
}

}  // namespace
