// The achievement pop-ups in the real shell on the default game, full
// screen: two made bare by a turn's job on the worker and brought to life
// one at a time on the main thread, the newer first; their cheer and
// fireworks stopped as they go; closed by their buttons in either order,
// each inside its own callback; and the election night's way back to the
// main menu taken once the last one has really gone. The picture goes to
// screens/achievement-unlocked.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "APP_Game.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_AchievementProgress.h"
#include "GUI_AchievementUnlocked.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_NextTurn.h"
#include "GUI_Particles.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Sounds.h"
#include "GUI_TopStrip.h"
#include "GUI_WindowManager.h"
#include "RendererLock.h"
#include "SIM_Achievements.h"
#include "SIM_Gameplay.h"
#include "SIM_MenusPresenter.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "SIM_ThreadManager.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using Popup = GUI_AchievementUnlocked;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Two achievements of the test, both met by any turn of any game (the
// economy is never below nothing), in this order in the list.
constexpr const char* kFixtureTable =
    "Achievements of the test.\n"
    "#,firstfixture,Harbour Master,ach_boomtime.dds,Keep the ports busy through a whole "
    "turn of government.,\"GDP,>,0,0\"\n"
    "#,secondfixture,Quiet Quarter,ach_landslide.dds,Finish a quarter with the country still "
    "standing.,\"GDP,>,0,0\"\n";

// What the rules asked of the menus, and how: the thread, the lock, the
// mode on screen, and the pop-up as the call left it.
struct Made {
  std::string name;
  bool onMainThread;
  bool locked;
  int32_t mode;
  const Popup* popup;
  bool initialised;
  size_t children;
  size_t buttons;
  int32_t cheer;
  bool fireworks;
};

// Passes every call on to the area's presenter and writes down each
// unlock.
class WatchedMenus : public SIM_MenusPresenter {
 public:
  explicit WatchedMenus(SIM_MenusPresenter* area) : area_(area) {}
  void InitialiseLoadingScreen(ScreenFunction end, ScreenFunction click) override {
    area_->InitialiseLoadingScreen(end, click);
  }
  void OpenStartScreen() override { area_->OpenStartScreen(); }
  void ShowAchievementUnlocked(SIM_Achievement* achievement) override {
    Made call{achievement ? achievement->GetGUIName() : std::string(),
              std::this_thread::get_id() == mainThread,
              GEngine::GetEngine()->IsRendererLockedHere(),
              GetGame()->ModeId(),
              nullptr,
              false,
              0,
              0,
              -1,
              false};
    const size_t before = Popup::ActiveWindows.size();
    area_->ShowAchievementUnlocked(achievement);
    if (Popup::ActiveWindows.size() == before + 1) {
      const Popup* popup = Popup::ActiveWindows.back();
      call.popup = popup;
      call.initialised = popup->BInitialised;
      call.children = popup->Children.size();
      call.buttons = popup->Buttons.size();
      call.cheer = popup->CheerSource;
    }
    call.fireworks = GUI_GetFireworks()->BRunning;
    made.push_back(call);
  }

  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<Made> made;

 private:
  SIM_MenusPresenter* area_;  // not owned
};

// The default game on its map, full screen on the 1920 x 1080 display, with
// the test's achievements in place of the shipped ones.
class AchievementPopupTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    Popup::BQuitToMain = false;
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    // A cheer stays in the playing list however slowly the frames come.
    soundClock_ = std::make_unique<guitest::SoundClockStopped>();
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    GUI_NextTurn::Close();
    ASSERT_TRUE(
        testsupport::WriteFile(dir_ / std::string(SIM_Achievements::kTable), kFixtureTable));
    {
      testsupport::ScopedWorkingDir there(dir_.Path());
      SIM_GetAchievements()->Release();
      SIM_GetAchievements()->Initialise();
    }
    ASSERT_EQ(SIM_GetAchievements()->GetAchievements().size(), 2u);
    area_ = SIM_GetMenusPresenter();
    watch_ = std::make_unique<WatchedMenus>(area_);
    SIM_SetMenusPresenter(watch_.get());
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->SettleTransition();
    game_->Frame(2);
  }
  void TearDown() override {
    if (area_) SIM_SetMenusPresenter(area_);
    if (game_) {
      const std::vector<Popup*> open = Popup::ActiveWindows;
      for (Popup* popup : open) GUI_GetWindowManager()->DeleteWindow(popup);
      game_->Frame(2);
    }
    Popup::BQuitToMain = false;
    soundClock_.reset();
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  SIM_Achievement* Fixture(const char* name) const {
    return SIM_GetAchievements()->GetByName(name);
  }

  // As the rules make one on the main thread: under the renderer lock.
  static void Unlock(SIM_Achievement* achievement) {
    gltest::ScopedRendererLock hold;
    SIM_GetMenusPresenter()->ShowAchievementUnlocked(achievement);
  }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    game_->ClickThroughTheLoop();
  }

  // Frames of the loading screen until the worker is done, the job not yet
  // handed back.
  // The job's end, waited for without a frame: a loading screen frame that
  // saw the job finish would hand the game over at once, before the test
  // could look at what the worker made.
  bool UntilTheJobIsDone() {
    SIM_ThreadManager* threads = SIM_GetThreadManager();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (threads->IsThreadRunning() && !threads->IsJobFinished()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return threads->IsJobFinished();
  }

  static int32_t Cheering() {
    int32_t n = 0;
    for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
      n += sound.Name == Popup::kCheer ? 1 : 0;
    return n;
  }
  static bool CheerPlaying(int32_t source) {
    for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
      if (sound.Handle == source) return true;
    return false;
  }

  static bool GameGone() {
    return GetGame()->ModeId() == SIM_Presenter::GAMEMODE_MAINMENU &&
           GUI_TopStrip::PTheWindow == nullptr;
  }

  testsupport::TempDir dir_;
  SIM_MenusPresenter* area_ = nullptr;
  std::unique_ptr<WatchedMenus> watch_;
  std::unique_ptr<WindowedGame> game_;
  std::unique_ptr<guitest::SoundClockStopped> soundClock_;
};

// A turn meets both achievements: the job makes two bare pop-ups on the
// worker, under the renderer lock, and nothing is built in them until the
// hand-over. Back on the map the newer one shows and comes alive; the older
// comes alive only at its own first drawing, once the newer is closed by
// its button; and the last one closed takes the player back to the menu
// the election night asked for, with the game let go.
TEST_F(AchievementPopupTest, ATurnsTwoUnlocksComeAliveOneAtATimeAndTheLastLeadsToTheMenu) {
  ASSERT_TRUE(SIM_GetGameplay()->NextTurn());
  ASSERT_TRUE(UntilTheJobIsDone());
  ASSERT_EQ(watch_->made.size(), 2u);
  const char* const kNames[] = {"Harbour Master", "Quiet Quarter"};
  for (size_t i = 0; i < 2; ++i) {
    const Made& made = watch_->made[i];
    SCOPED_TRACE(made.name);
    EXPECT_EQ(made.name, kNames[i]);
    EXPECT_FALSE(made.onMainThread);
    EXPECT_TRUE(made.locked);
    EXPECT_EQ(made.mode, SIM_Presenter::GAMEMODE_LOADING);
    ASSERT_NE(made.popup, nullptr);
    EXPECT_FALSE(made.initialised);
    EXPECT_EQ(made.children, 0u) << "no progress panel on the worker";
    EXPECT_EQ(made.buttons, 0u) << "no button on the worker";
    EXPECT_EQ(made.cheer, -1);
    EXPECT_FALSE(made.fireworks);
  }
  ASSERT_EQ(Popup::ActiveWindows.size(), 2u);
  Popup* older = Popup::ActiveWindows[0];
  Popup* newer = Popup::ActiveWindows[1];
  EXPECT_EQ(older, watch_->made[0].popup);
  EXPECT_EQ(newer, watch_->made[1].popup);
  EXPECT_FALSE(older->BInitialised || newer->BInitialised) << "drawn before the hand-over";
  EXPECT_EQ(Cheering(), 0);

  ASSERT_TRUE(game_->PlayLoadingScreen());
  game_->Frame(2);
  ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  ASSERT_EQ(Popup::ActiveWindows.size(), 2u) << "the hand-over closed one";
  GUI_WindowManager* windows = GUI_GetWindowManager();
  ASSERT_FALSE(windows->FullScreenWindows.empty());
  EXPECT_EQ(windows->FullScreenWindows.back(), newer);
  EXPECT_EQ(windows->ModalWindows.back(), newer);
  EXPECT_TRUE(newer->BInitialised);
  EXPECT_FALSE(older->BInitialised) << "drawn under the newer one";
  EXPECT_EQ(older->Children.size(), 0u);
  ASSERT_NE(newer->PCloseIcon, nullptr);
  ASSERT_NE(newer->PProgress, nullptr);
  EXPECT_EQ(newer->PProgress->PParent, newer);
  EXPECT_EQ(newer->Title, GTranslation::GetString("ACHIEVEMENT_UNLOCKED"));
  EXPECT_EQ(Cheering(), 1);
  EXPECT_TRUE(CheerPlaying(newer->CheerSource));
  EXPECT_TRUE(GUI_GetFireworks()->BRunning);
  EXPECT_EQ(GUI_GetFireworks()->Duration, Popup::kFireworksMs);
  // The newer one sits in the middle of the screen, its parts in their
  // places.
  EXPECT_EQ(newer->Rect.left, (game_->Width() - Popup::kWidth) / 2);
  EXPECT_EQ(newer->Rect.top, (game_->Height() - Popup::kHeight) / 2);
  EXPECT_EQ(newer->Rect.right - newer->Rect.left, Popup::kWidth);
  EXPECT_EQ(newer->Rect.bottom - newer->Rect.top, Popup::kHeight);
  EXPECT_EQ(newer->PCloseIcon->Rect.right, newer->Rect.right - 10);
  EXPECT_EQ(newer->PCloseIcon->Rect.top, newer->Rect.top + 10);
  EXPECT_EQ(newer->PProgress->Rect.bottom, newer->ClientRect.bottom);
  EXPECT_EQ(newer->PProgress->Rect.top, newer->ClientRect.bottom - 40);
  EXPECT_TRUE(game_->SavePicture("achievement-unlocked", game_->Look()));

  // Escape leaves it to its button.
  game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
  game_->Frame(2);
  ASSERT_EQ(Popup::ActiveWindows.size(), 2u);

  const int32_t newerCheer = newer->CheerSource;
  ClickAt(Centre(newer->PCloseIcon->Rect));
  game_->Frame(2);
  ASSERT_EQ(Popup::ActiveWindows.size(), 1u);
  ASSERT_EQ(Popup::ActiveWindows[0], older);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  EXPECT_TRUE(older->BInitialised);
  ASSERT_NE(older->PCloseIcon, nullptr);
  EXPECT_FALSE(CheerPlaying(newerCheer));
  EXPECT_TRUE(CheerPlaying(older->CheerSource));
  EXPECT_EQ(Cheering(), 1);
  EXPECT_TRUE(GUI_GetFireworks()->BRunning);
  EXPECT_EQ(GUI_GetFireworks()->Duration, Popup::kFireworksMs);

  Popup::BQuitToMain = true;
  ClickAt(Centre(older->PCloseIcon->Rect));
  game_->SettleTransition();
  game_->Frame(2);
  EXPECT_TRUE(Popup::ActiveWindows.empty());
  EXPECT_TRUE(GameGone());
  EXPECT_FALSE(Popup::BQuitToMain);
  EXPECT_EQ(Cheering(), 0);
  EXPECT_FALSE(GUI_GetFireworks()->BRunning);
}

// Two pop-ups, both alive, closed in either order, each by its own button
// inside the window manager's dispatch as a click runs it. A pop-up closed
// in its callback only waits for the dispatch's end; the way back to the
// menu comes after that, once the last one has really gone, and never
// while the first of two goes.
TEST_F(AchievementPopupTest, TwoPopupsCloseInEitherOrderAndTheMenuWaitsForTheDispatch) {
  // clang-format off
  const struct { const char* what; bool newerFirst; bool quit; } kCases[] = {
    {"the newer first, staying in the game", true,  false},
    {"the older first, staying in the game", false, false},
    {"the newer first, the menu asked for",  true,  true},
    {"the older first, the menu asked for",  false, true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (GetGame()->ModeId() != SIM_Presenter::GAMEMODE_GAME) {
      ASSERT_TRUE(game_->NewDefaultGame());
      GUI_NextTurn::Close();
      game_->SettleTransition();
    }
    SIM_Achievement* first = Fixture("firstfixture");
    SIM_Achievement* second = Fixture("secondfixture");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Unlock(first);
    Unlock(second);
    ASSERT_EQ(Popup::ActiveWindows.size(), 2u);
    // Both come alive: the older one drawn by itself, as it would be once
    // alone.
    game_->Frame(2);
    {
      gltest::ScopedRendererLock hold;
      Popup::ActiveWindows[0]->Draw();
    }
    std::vector<Popup*> order = Popup::ActiveWindows;
    if (c.newerFirst) std::reverse(order.begin(), order.end());
    Popup::BQuitToMain = c.quit;
    for (size_t k = 0; k < order.size(); ++k) {
      Popup* popup = order[k];
      ASSERT_TRUE(popup->BInitialised);
      ASSERT_NE(popup->PCloseIcon, nullptr);
      const bool last = k + 1 == order.size();
      {
        GUI_WindowManager::Dispatch dispatch;
        popup->PCloseIcon->Click();
        // Still whole, hidden and off the stacks until the dispatch ends;
        // the menu not yet.
        EXPECT_EQ(popup->BKilled, 1);
        EXPECT_FALSE(popup->BVisible);
        EXPECT_EQ(Popup::ActiveWindows.size(), order.size() - k);
        EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
        EXPECT_NE(GUI_TopStrip::PTheWindow, nullptr);
        // A second click in the same dispatch deletes nothing twice.
        Popup::Close(reinterpret_cast<uintptr_t>(popup));
      }
      EXPECT_EQ(Popup::ActiveWindows.size(), order.size() - k - 1);
      EXPECT_EQ(GameGone(), last && c.quit);
      EXPECT_EQ(Popup::BQuitToMain, c.quit && !last);
    }
    game_->SettleTransition();
    game_->Frame(2);
  }
}

// However a live pop-up goes, its cheer stops and no more fireworks go up;
// one that never came alive leaves the other's display and cheer alone.
// A value that names no open pop-up closes nothing.
TEST_F(AchievementPopupTest, GoingStopsTheCheerAndTheLaunchesOfTheOneThatStartedThem) {
  SIM_Achievement* first = Fixture("firstfixture");
  ASSERT_NE(first, nullptr);
  // clang-format off
  const struct { const char* what; void (*close)(Popup*); } kWays[] = {
    {"by its button", [](Popup* p) { Popup::Close(reinterpret_cast<uintptr_t>(p)); }},
    {"by the window manager", [](Popup* p) { GUI_GetWindowManager()->DeleteWindow(p); }},
  };
  // clang-format on
  for (const auto& way : kWays) {
    SCOPED_TRACE(way.what);
    Unlock(first);
    Unlock(first);
    ASSERT_EQ(Popup::ActiveWindows.size(), 2u);
    game_->Frame(2);
    Popup* older = Popup::ActiveWindows[0];
    Popup* newer = Popup::ActiveWindows[1];
    ASSERT_TRUE(newer->BInitialised);
    ASSERT_FALSE(older->BInitialised);
    const int32_t cheer = newer->CheerSource;
    ASSERT_TRUE(CheerPlaying(cheer));
    ASSERT_TRUE(GUI_GetFireworks()->BRunning);

    Popup::Close(0);
    Popup::Close(reinterpret_cast<uintptr_t>(&cheer));
    EXPECT_EQ(Popup::ActiveWindows.size(), 2u);

    way.close(older);
    EXPECT_EQ(Popup::ActiveWindows.size(), 1u);
    // The player forgets stopped sounds at its next frame.
    game_->Frame();
    EXPECT_TRUE(CheerPlaying(cheer));
    EXPECT_TRUE(GUI_GetFireworks()->BRunning);

    way.close(newer);
    EXPECT_TRUE(Popup::ActiveWindows.empty());
    game_->Frame();
    EXPECT_FALSE(CheerPlaying(cheer));
    EXPECT_FALSE(GUI_GetFireworks()->BRunning);
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    game_->Frame(2);
  }
}

// The turn's report opens after the turn's pop-ups, full screen: the newest
// pop-up comes back above it at the next frame, on show and taking the
// clicks (before, the report hid it while the pop-up, modal, took every
// click and the game stood still); once it is closed the report is there.
TEST_F(AchievementPopupTest, TheNewestPopupStaysAboveAReportOpenedAfterIt) {
  SIM_Achievement* first = Fixture("firstfixture");
  ASSERT_NE(first, nullptr);
  Unlock(first);
  ASSERT_EQ(Popup::ActiveWindows.size(), 1u);
  Popup* popup = Popup::ActiveWindows.back();
  GUI_Host::OpenWindow(GUI_Host::OPENER_REPORT);
  ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr);
  GUI_WindowBase* report = GUI_NextTurn::PTheWindow;
  // On top of the full-screen stack, as a window opened after the pop-up.
  report->AddToGUI();
  GUI_WindowManager* windows = GUI_GetWindowManager();
  ASSERT_EQ(windows->FullScreenWindows.back(), report);
  game_->Frame(2);
  EXPECT_EQ(windows->FullScreenWindows.back(), popup);
  EXPECT_EQ(windows->ModalWindows.back(), popup);
  ASSERT_TRUE(popup->BInitialised);
  ClickAt(Centre(popup->PCloseIcon->Rect));
  game_->Frame(2);
  EXPECT_TRUE(Popup::ActiveWindows.empty());
  ASSERT_EQ(GUI_NextTurn::PTheWindow, report);
  EXPECT_EQ(windows->FullScreenWindows.back(), report);
}

}  // namespace
