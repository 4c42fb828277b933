// The attack report and the game-over window in the real shell on the
// default game, driven by events as a player's come: the report a plot
// opens under the renderer lock, replaced by a second, closed by its finish
// button or by the map leaving; the game over that Escape cannot close and
// whose OK leads to the main menu with the game let go. The pictures go to
// screens/attack-report.png and screens/game-over.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "APP_Game.h"
#include "BaseSprite.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_AttackDialog.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Game.h"
#include "GUI_GameOver.h"
#include "GUI_Host.h"
#include "GUI_MusicManager.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Sounds.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Attack.h"
#include "SIM_AttackManager.h"
#include "SIM_EventsPresenter.h"
#include "SIM_Gameplay.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "TextEngineUTF8.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The shipped plot and the shipped fatal attack.
constexpr const char* kPlot = "HarbourBlockade";
constexpr const char* kFatal = "AttemptOnTheLeader";

// The default game on its map, full screen on the 1920 x 1080 display.
class AttackWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    GUI_NextTurn::Close();
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->SettleTransition();
    game_->Frame(2);
  }
  void TearDown() override {
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  static SIM_Attack* Attack(const char* name) { return SIM_GetAttackManager()->GetByName(name); }

  // As the rules do it: under the renderer lock.
  static void Report(SIM_Attack* attack) {
    SIM_GetPresenter()->LockRenderer(__FILE__, __LINE__);
    SIM_GetEventsPresenter()->ShowAttackReport(attack);
    SIM_GetPresenter()->UnlockRenderer();
  }
  static void GameOver(SIM_Attack* attack) {
    SIM_GetPresenter()->LockRenderer(__FILE__, __LINE__);
    SIM_GetEventsPresenter()->ShowGameOver(attack);
    SIM_GetPresenter()->UnlockRenderer();
  }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    game_->ClickThroughTheLoop();
  }

  static int32_t WrappedHeight(const std::string& text, float width) {
    GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
    return static_cast<int32_t>(GetTextEngine()->GetWrappedHeight(text.c_str(), width));
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(AttackWindowTest, APlotsReportIsSizedByItsTextAndTheFinishButtonClosesIt) {
  SIM_Attack* plot = Attack(kPlot);
  ASSERT_NE(plot, nullptr);
  Report(plot);
  GUI_AttackDialog* report = GUI_AttackDialog::PTheWindow;
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->Title, plot->GetGUIName());
  EXPECT_EQ(report->Text, plot->GetSuccessText());
  const RECT expect = GUI_AttackDialog::RectFor(
      WrappedHeight(plot->GetSuccessText(), GUI_AttackDialog::kMeasureWidth), game_->Width(),
      game_->Height());
  EXPECT_EQ(report->Rect.left, expect.left);
  EXPECT_EQ(report->Rect.top, expect.top);
  EXPECT_EQ(report->Rect.right - report->Rect.left, GUI_AttackDialog::kWidth);
  EXPECT_EQ(report->Rect.bottom, expect.bottom);
  // It outlives the turn's autosave read-back on its own copies.
  EXPECT_FALSE(report->BCloseOnRestart);
  game_->SettleTransition();
  game_->Frame(2);
  EXPECT_FALSE(report->BFirstDraw);
  EXPECT_TRUE(game_->SavePicture("attack-report", game_->Look()));
  ClickAt(Centre(report->PFinishButton->Rect));
  EXPECT_EQ(GUI_AttackDialog::PTheWindow, nullptr);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
}

TEST_F(AttackWindowTest, ASecondPlotReplacesTheFirstAndLeavingTheMapClosesTheReport) {
  SIM_Attack* plot = Attack(kPlot);
  ASSERT_NE(plot, nullptr);
  Report(plot);
  const uint64_t first = GUI_AttackDialog::PTheWindow->Serial;
  Report(plot);
  ASSERT_NE(GUI_AttackDialog::PTheWindow, nullptr);
  EXPECT_NE(GUI_AttackDialog::PTheWindow->Serial, first);
  game_->Frame(2);
  GUI_WindowManager* windows = GUI_GetWindowManager();
  int32_t reports = 0;
  for (const GUI_WindowBase* window : windows->FullScreenWindows) {
    if (dynamic_cast<const GUI_AttackDialog*>(window)) ++reports;
  }
  EXPECT_EQ(reports, 1);
  GUI_GetGame()->Deactivate();
  game_->Frame();
  EXPECT_EQ(GUI_AttackDialog::PTheWindow, nullptr);
}

// As a turn's job plays an attack out: on a worker of its own, which takes
// the renderer lock itself, while the main thread waits.
void SucceedOnAWorker(SIM_Attack* a, SIM_Attack* b = nullptr) {
  std::thread worker([a, b] {
    a->Success();
    if (b) b->Success();
  });
  worker.join();
}

int32_t ReportsStanding() {
  int32_t reports = 0;
  for (const GUI_WindowBase* window : GUI_GetWindowManager()->FullScreenWindows) {
    if (dynamic_cast<const GUI_AttackDialog*>(window)) ++reports;
  }
  return reports;
}

TEST_F(AttackWindowTest, OnlyAPlotMadeOnTheWorkerLeavesAReportAndTheLastOneStays) {
  SIM_Attack* plot = Attack(kPlot);
  SIM_Attack* fatal = Attack(kFatal);
  ASSERT_NE(plot, nullptr);
  ASSERT_NE(fatal, nullptr);
  ASSERT_EQ(plot->GetType(), SIM_Attack::TYPE_PLOT);
  ASSERT_EQ(fatal->GetType(), SIM_Attack::TYPE_ASSASSINATION);
  ASSERT_FALSE(GUI_GetTransition()->BArmed);
  // Two plots in one turn: the first report goes on the worker, which
  // starts no transition.
  SucceedOnAWorker(plot, plot);
  EXPECT_FALSE(GUI_GetTransition()->BArmed);
  EXPECT_EQ(ReportsStanding(), 1);
  ASSERT_NE(GUI_AttackDialog::PTheWindow, nullptr);
  // Shown once the main thread draws again, with its sound from the first
  // frame.
  game_->Frame(2);
  EXPECT_FALSE(GUI_AttackDialog::PTheWindow->BFirstDraw);
  GUI_AttackDialog::Close(0);
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  game_->SettleTransition();
  // An assassination opens no report: its own script ends the game.
  SucceedOnAWorker(fatal);
  EXPECT_EQ(GUI_AttackDialog::PTheWindow, nullptr);
  ASSERT_NE(GUI_GameOver::PTheWindow, nullptr);
  // The turn's completion then opens neither its report nor an election.
  SIM_GetGameplay()->PrepareNextTurnGUI();
  EXPECT_EQ(GUI_NextTurn::PTheWindow, nullptr);
  game_->Frame(2);
  EXPECT_EQ(GUI_GetMusic()->GetCurrentMode(), GUI_MusicManager::MUSIC_FAILURE);
}

// A new screen size: the game over sizes and centres itself again; the
// report keeps the rectangle it opened with and only its backdrop follows
// the screen's centre.
TEST_F(AttackWindowTest, GameOverCentresAgainOnANewScreenAndTheReportKeepsItsPlace) {
  SIM_Attack* plot = Attack(kPlot);
  SIM_Attack* fatal = Attack(kFatal);
  ASSERT_NE(plot, nullptr);
  ASSERT_NE(fatal, nullptr);
  Report(plot);
  GameOver(fatal);
  ASSERT_NE(GUI_AttackDialog::PTheWindow, nullptr);
  ASSERT_NE(GUI_GameOver::PTheWindow, nullptr);
  const RECT opened = GUI_AttackDialog::PTheWindow->Rect;
  SDL_Window* window = GEngine::GetEngine()->GetWindow();
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowSize(window, 1024, 768);
  for (int i = 0; i < 200 && GEngine::GetEngine()->GetWidth() != 1024; ++i) {
    game_->Frame();
    SDL_Delay(5);
  }
  game_->Frame(3);
  ASSERT_EQ(GEngine::GetEngine()->GetWidth(), 1024);
  ASSERT_EQ(GEngine::GetEngine()->GetHeight(), 768);
  const GUI_GameOver* over = GUI_GameOver::PTheWindow;
  const RECT expect =
      GUI_GameOver::RectFor(WrappedHeight(over->Text, GUI_GameOver::kMeasureWidth), 1024, 768);
  EXPECT_EQ(over->Rect.left, expect.left);
  EXPECT_EQ(over->Rect.top, expect.top);
  EXPECT_EQ(over->Rect.right, expect.right);
  EXPECT_EQ(over->Rect.bottom, expect.bottom);
  EXPECT_EQ((over->POKButton->Rect.left + over->POKButton->Rect.right) / 2, 512);
  const GUI_AttackDialog* report = GUI_AttackDialog::PTheWindow;
  EXPECT_EQ(report->Rect.left, opened.left);
  EXPECT_EQ(report->Rect.top, opened.top);
  const float backdropCentre = (report->Backdrop.Verts[BaseSprite::TOP_LEFT].x +
                                report->Backdrop.Verts[BaseSprite::TOP_RIGHT].x) /
                               2.0f;
  EXPECT_EQ(backdropCentre, 512.0f);
}

TEST_F(AttackWindowTest, NoAttackOpensNeitherWindow) {
  Report(nullptr);
  GameOver(nullptr);
  EXPECT_EQ(GUI_AttackDialog::PTheWindow, nullptr);
  EXPECT_EQ(GUI_GameOver::PTheWindow, nullptr);
}

TEST_F(AttackWindowTest, GameOverStaysThroughEscapeAndItsOKLeadsToTheMenuWithTheGameGone) {
  SIM_Attack* fatal = Attack(kFatal);
  ASSERT_NE(fatal, nullptr);
  GameOver(fatal);
  ASSERT_NE(GUI_GameOver::PTheWindow, nullptr);
  EXPECT_TRUE(SIM_GetEventsPresenter()->IsGameOverOpen());
  game_->SettleTransition();
  game_->Frame(2);
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  game_->Frame(2);
  ASSERT_NE(GUI_GameOver::PTheWindow, nullptr);
  EXPECT_TRUE(game_->SavePicture("game-over", game_->Look()));
  ClickAt(Centre(GUI_GameOver::PTheWindow->POKButton->Rect));
  game_->SettleTransition();
  game_->Frame(2);
  EXPECT_EQ(GUI_GameOver::PTheWindow, nullptr);
  EXPECT_FALSE(SIM_GetEventsPresenter()->IsGameOverOpen());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_EQ(GUI_TopStrip::PTheWindow, nullptr);
}

}  // namespace
