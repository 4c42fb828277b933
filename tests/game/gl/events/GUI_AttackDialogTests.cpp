// The attack report and the game-over window in the real shell on the
// default game, driven by events as a player's come: the report a plot
// opens under the renderer lock, replaced by a second, closed by its finish
// button or by the map leaving; the game over that Escape cannot close and
// whose OK leads to the main menu with the game let go. The pictures go to
// screens/attack-report.png and screens/game-over.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "APP_Game.h"
#include "BaseSprite.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_AttackDialog.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Game.h"
#include "GUI_GameBackground.h"
#include "GUI_GameOver.h"
#include "GUI_Host.h"
#include "GUI_Message.h"
#include "GUI_MusicManager.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Sounds.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "RendererLock.h"
#include "SIM_Achievements.h"
#include "SIM_Attack.h"
#include "SIM_AttackManager.h"
#include "SIM_EventsPresenter.h"
#include "SIM_Gameplay.h"
#include "SIM_Presenter.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_ThreadManager.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"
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

// The flag as the game over draws it behind itself, with nothing else.
std::vector<gltest::Pixel> FlagAlone(int32_t width, int32_t height) {
  GEngine* engine = GEngine::GetEngine();
  gltest::ScopedRendererLock hold;
  engine->BeginRender();
  GUI_GetFlag()->Draw();
  engine->EndRender();
  return gltest::ReadPixels(width, height, height);
}

TEST_F(AttackWindowTest, GameOverStaysThroughEscapeAndItsOKLeadsToTheMenuWithTheGameGone) {
  SIM_Attack* fatal = Attack(kFatal);
  ASSERT_NE(fatal, nullptr);
  const std::vector<gltest::Pixel> map = game_->Look();
  GameOver(fatal);
  ASSERT_NE(GUI_GameOver::PTheWindow, nullptr);
  EXPECT_TRUE(SIM_GetEventsPresenter()->IsGameOverOpen());
  game_->SettleTransition();
  game_->Frame(2);
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  game_->Frame(2);
  ASSERT_NE(GUI_GameOver::PTheWindow, nullptr);
  const std::vector<gltest::Pixel> over = game_->Look();
  EXPECT_TRUE(game_->SavePicture("game-over", over));
  // Around the window the nation's flag stands in for the map: each point
  // away from the panel and its picture is the flag's, drawn alone.
  const std::vector<gltest::Pixel> flag = FlagAlone(game_->Width(), game_->Height());
  const int32_t w = game_->Width(), h = game_->Height();
  const POINT kAround[] = {{20, 20},    {w - 20, 20},    {20, h - 20},    {w - 20, h - 20},
                           {w / 2, 40}, {w / 2, h - 40}, {w - 200, h / 2}};
  bool unlikeTheMap = false;
  for (const POINT& at : kAround) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    const size_t i = static_cast<size_t>(at.y) * static_cast<size_t>(w) + static_cast<size_t>(at.x);
    EXPECT_EQ(over[i], flag[i]);
    unlikeTheMap = unlikeTheMap || !(over[i] == map[i]);
  }
  EXPECT_TRUE(unlikeTheMap) << "the map shows through";
  // A dialog above it is not closed by Escape either.
  GUI_Message::Create("above", "the game over");
  GUI_Message* above = GUI_Message::PTheWindow;
  ASSERT_NE(above, nullptr);
  game_->Frame();
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  game_->Frame(2);
  EXPECT_EQ(GUI_Message::PTheWindow, above);
  ASSERT_NE(GUI_GameOver::PTheWindow, nullptr);
  GUI_Message::Replace();
  game_->Frame(2);
  ClickAt(Centre(GUI_GameOver::PTheWindow->POKButton->Rect));
  game_->SettleTransition();
  game_->Frame(2);
  EXPECT_EQ(GUI_GameOver::PTheWindow, nullptr);
  EXPECT_FALSE(SIM_GetEventsPresenter()->IsGameOverOpen());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_EQ(GUI_TopStrip::PTheWindow, nullptr);
}

// --- Attacks played by the game flow's worker ------------------------------------

// An attack file of the Black Tide that needs nothing of the group.
std::string AttackFile(const std::string& name, const char* type, const std::string& more) {
  return "[config]\nName = " + name + "\nGUIName = " + name +
         " headline\nUsedBy = BlackTide\nType = " + type +
         "\nCost = 0\nMinStrength = 0\nMinSize = 0\nSuccessText = What " + name +
         " did, in a line.\n" + more;
}

// What the rules asked of the events' windows, and how: the thread, the
// lock, the mode on screen, and the window the area made.
struct Shown {
  std::string attack;
  bool onMainThread;
  bool locked;
  int32_t mode;
  uint64_t window;  // the report's serial, 0 for a game over
  bool drawn;       // the window had been drawn when the call returned
};

// Passes every call on to the area's presenter and writes down each one.
class WatchedEvents : public SIM_EventsPresenter {
 public:
  explicit WatchedEvents(SIM_EventsPresenter* area) : area_(area) {}
  bool IsGameOverOpen() const override { return area_->IsGameOverOpen(); }
  void ShowGameOver(SIM_Attack* attack) override {
    const Shown call = Note(attack);
    area_->ShowGameOver(attack);
    const GUI_GameOver* over = GUI_GameOver::PTheWindow;
    gameOvers.push_back(call);
    gameOvers.back().drawn = over && !over->BFirstDraw;
  }
  void ShowAttackReport(SIM_Attack* attack) override {
    const Shown call = Note(attack);
    area_->ShowAttackReport(attack);
    const GUI_AttackDialog* report = GUI_AttackDialog::PTheWindow;
    reports.push_back(call);
    reports.back().window = report ? report->Serial : 0;
    reports.back().drawn = report && !report->BFirstDraw;
  }

  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<Shown> reports, gameOvers;

 private:
  Shown Note(const SIM_Attack* attack) const {
    return {attack ? attack->GetName() : std::string(),
            std::this_thread::get_id() == mainThread,
            GEngine::GetEngine()->IsRendererLockedHere(),
            GetGame()->ModeId(),
            0,
            false};
  }
  SIM_EventsPresenter* area_;  // not owned
};

// The game's attacks are the fixture's alone (read from a folder of the
// test as the manager reads the install's), the group behind them is
// unhappy enough to strike and the security services foil nothing; the
// rules' calls to the events' windows are watched.
class AttackTurnTest : public AttackWindowTest {
 protected:
  void SetUp() override {
    AttackWindowTest::SetUp();
    if (HasFatalFailure()) return;
    area_ = SIM_GetEventsPresenter();
    watch_ = std::make_unique<WatchedEvents>(area_);
    SIM_SetEventsPresenter(watch_.get());
    // A report's sound stays in the playing list however slowly the
    // frames come.
    soundClock_ = std::make_unique<guitest::SoundClockStopped>();
  }
  void TearDown() override {
    if (area_) SIM_SetEventsPresenter(area_);
    if (game_) {
      GUI_AttackDialog::Close(0);
      GUI_GameOver::Replace();
      game_->Frame(2);
    }
    soundClock_.reset();
    AttackWindowTest::TearDown();
  }

  void UseAttacks(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& file : files) {
      ASSERT_TRUE(testsupport::WriteFile(
          dir_ / (std::string(SIM_AttackManager::kFolder) + file.first), file.second));
    }
    {
      testsupport::ScopedWorkingDir there(dir_.Path());
      SIM_GetAttackManager()->Open();
    }
    ASSERT_EQ(SIM_GetAttackManager()->GetAttacks().size(), files.size());
    SIM_GetAttackManager()->SetLastAssassinationTurn(-100);
    SIM_PressureGroupBase* group = SIM_GetPressureGroups()->GetGroup("BlackTide");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->GetVoterType(), nullptr);
    group->GetVoterType()->SetValue(0.0f);
    SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_SECURITY)->SetValue(0.0f);
    // For the driver's turns, and for a job asked of the flow directly.
    game_->Settings().options[SIM_PressureGroupManager::kAttacksOption] = 1.0f;
    GetSettings()->SetOption(SIM_PressureGroupManager::kAttacksOption, 1.0f);
  }

  // Until the worker is done, the job not yet handed back. Waits without
  // frames: the loading screen hands a finished job back in the frame that
  // sees it, and the worker may not yet count as running just after the
  // turn was asked for. Bounded by the clock (a busy machine's turn is slow).
  bool UntilTheJobIsDone() {
    SIM_ThreadManager* threads = SIM_GetThreadManager();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!threads->IsJobFinished()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  static int32_t Playing(const std::string& name) {
    int32_t n = 0;
    for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
      n += sound.Name == name ? 1 : 0;
    return n;
  }

  testsupport::TempDir dir_;
  SIM_EventsPresenter* area_ = nullptr;
  std::unique_ptr<WatchedEvents> watch_;
  std::unique_ptr<guitest::SoundClockStopped> soundClock_;
};

// A plot the turn launches: its report is made on the worker, under the
// renderer lock, while the loading screen is up and leaves it alone; the
// main screen shows it once the job is handed back.
TEST_F(AttackTurnTest, APlotOfTheTurnIsReportedFromTheWorkerAndShownAfterTheHandOver) {
  UseAttacks({{"plot.txt", AttackFile("FixturePlot", "PLOT", "")}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(SIM_GetGameplay()->NextTurn());
  ASSERT_TRUE(UntilTheJobIsDone());
  ASSERT_EQ(watch_->reports.size(), 1u);
  const Shown& made = watch_->reports[0];
  EXPECT_EQ(made.attack, "FixturePlot");
  EXPECT_FALSE(made.onMainThread);
  EXPECT_TRUE(made.locked);
  EXPECT_EQ(made.mode, SIM_Presenter::GAMEMODE_LOADING);
  EXPECT_NE(made.window, 0u);
  EXPECT_FALSE(made.drawn);
  ASSERT_NE(GUI_AttackDialog::PTheWindow, nullptr);
  EXPECT_TRUE(GUI_AttackDialog::PTheWindow->BFirstDraw) << "the loading screen drew it";
  EXPECT_EQ(GUI_GameOver::PTheWindow, nullptr);
  ASSERT_TRUE(game_->PlayLoadingScreen());
  game_->Frame(2);
  ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  const GUI_AttackDialog* report = GUI_AttackDialog::PTheWindow;
  ASSERT_NE(report, nullptr) << "the hand-over closed it";
  EXPECT_EQ(report->Serial, made.window);
  EXPECT_EQ(report->Title, "FixturePlot headline");
  EXPECT_FALSE(report->BFirstDraw);
  EXPECT_EQ(Playing(GUI_AttackDialog::kSound), 1);
  EXPECT_TRUE(watch_->gameOvers.empty());
}

// Two plots played out by one job of the flow's worker: the second report
// takes the first one's place.
int TwoPlotsJob(void*) {
  for (const char* name : {"FirstPlot", "SecondPlot"})
    if (SIM_Attack* plot = SIM_GetAttackManager()->GetByName(name)) plot->Trigger();
  SIM_GetThreadManager()->SetJobFinished();
  return 0;
}

TEST_F(AttackTurnTest, TwoPlotsOnTheWorkerLeaveTheSecondReport) {
  UseAttacks({{"first.txt", AttackFile("FirstPlot", "PLOT", "")},
              {"second.txt", AttackFile("SecondPlot", "PLOT", "")}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(SIM_Gameplay::StartLoadingScreenJob("Two plots", TwoPlotsJob, nullptr, nullptr,
                                                  SIM_Gameplay::NextTurnFunc,
                                                  SIM_Gameplay::GAMEOBJECTS_KEPT));
  ASSERT_TRUE(game_->PlayLoadingScreen());
  game_->Frame(2);
  ASSERT_EQ(watch_->reports.size(), 2u);
  for (const Shown& made : watch_->reports) {
    SCOPED_TRACE(made.attack);
    EXPECT_FALSE(made.onMainThread);
    EXPECT_TRUE(made.locked);
  }
  EXPECT_NE(watch_->reports[0].window, watch_->reports[1].window);
  EXPECT_EQ(ReportsStanding(), 1);
  ASSERT_NE(GUI_AttackDialog::PTheWindow, nullptr);
  EXPECT_EQ(GUI_AttackDialog::PTheWindow->Serial, watch_->reports[1].window);
  EXPECT_EQ(GUI_AttackDialog::PTheWindow->Title, "SecondPlot headline");
  EXPECT_EQ(Playing(GUI_AttackDialog::kSound), 1) << "only the report shown sounds";
}

// An assassination the turn launches opens no report; its own script ends
// the game, and the turn's completion then opens neither the quarterly
// report nor an election. The game over sounds once and the music turns to
// the failure sting.
TEST_F(AttackTurnTest, AnAssassinationOfTheTurnOpensNoReportAndItsScriptEndsTheGame) {
  UseAttacks({{"fall.txt", AttackFile("FixtureFall", "ASSASSINATION",
                                      "SuccessChance = 1\nOnSuccess = GameOver(FixtureFall)\n"
                                      "GUISound = attack_assassination.ogg\n")}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(game_->NextTurn());
  game_->Frame(3);
  EXPECT_TRUE(watch_->reports.empty());
  EXPECT_EQ(GUI_AttackDialog::PTheWindow, nullptr);
  ASSERT_EQ(watch_->gameOvers.size(), 1u);
  EXPECT_FALSE(watch_->gameOvers[0].onMainThread);
  EXPECT_TRUE(watch_->gameOvers[0].locked);
  ASSERT_NE(GUI_GameOver::PTheWindow, nullptr);
  EXPECT_EQ(GUI_NextTurn::PTheWindow, nullptr);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  EXPECT_EQ(Playing("attack_assassination.ogg"), 1);
  EXPECT_EQ(GUI_GetMusic()->GetCurrentMode(), GUI_MusicManager::MUSIC_FAILURE);
}

// The script's "GameOver" on the main thread: the named attack's sound
// plays once however many frames follow, and none without one; the music
// turns to the failure sting either way, whose one sound starts with it.
TEST_F(AttackTurnTest, TheGameOverSoundsOnceAndForcesTheFailureSting) {
  UseAttacks(
      {{"loud.txt", AttackFile("LoudEnd", "ACTION", "GUISound = attack_assassination.ogg\n")},
       {"quiet.txt", AttackFile("QuietEnd", "ACTION", "")}});
  ASSERT_FALSE(HasFatalFailure());
  // clang-format off
  const struct { const char* what; const char* script; int32_t sounds; std::vector<std::string> started; } kCases[] = {
    {"with a sound",    "GameOver(LoudEnd)",  1, {"attack_assassination.ogg", "music/vq_failure.ogg"}},
    {"without a sound", "GameOver(QuietEnd)", 0, {"music/vq_failure.ogg"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_GetSounds()->StopSounds("attack_assassination.ogg");
    GUI_GetMusic()->ForceMusicMode(GUI_MusicManager::MUSIC_NORMAL);
    ASSERT_NE(GUI_GetMusic()->GetCurrentMode(), GUI_MusicManager::MUSIC_FAILURE);
    std::vector<int32_t> before;
    for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
      before.push_back(sound.Handle);
    SIM_GetScript()->RunScript(c.script);
    ASSERT_NE(GUI_GameOver::PTheWindow, nullptr);
    game_->Frame(4);
    EXPECT_EQ(Playing("attack_assassination.ogg"), c.sounds);
    std::vector<std::string> started;
    for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
      if (std::find(before.begin(), before.end(), sound.Handle) == before.end())
        started.push_back(sound.Name);
    std::sort(started.begin(), started.end());
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(GUI_GetMusic()->GetCurrentMode(), GUI_MusicManager::MUSIC_FAILURE);
  }
}

}  // namespace
