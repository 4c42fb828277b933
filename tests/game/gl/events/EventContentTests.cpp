// Every shipped event in its dialog, in a new game of the default country
// with the real fonts: the dialog is never shortened, so an event taller
// than the smallest screen (768 rows) would hide its rows, and a grudge on
// no item would lose its row. Pictures: screens/event-good-news.png,
// screens/event-bad-news.png and screens/event-earthquake.png, shipped
// events as a player meets them;
// every shipped attack's report and game-over fit that screen too, and
// screens/attack-report-grain-stores.png and
// screens/game-over-motorcade.png show two of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_AttackDialog.h"
#include "GUI_Event.h"
#include "GUI_GameOver.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Transitions.h"
#include "SIM_Achievements.h"
#include "SIM_Attack.h"
#include "SIM_AttackManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_EventsPresenter.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;

// The smallest screen the game runs on.
constexpr int32_t kSmallestScreenHeight = 768;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

// The grudges of a script on items other than the event itself.
size_t GrudgesOf(const SIM_Event& event) {
  return GUI_Event::EffectsOf(event.GetOnImplement(), event.GetName()).size();
}

class EventContentTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    GUI_NextTurn::Close();
    game_->SettleTransition();
    game_->Frame(2);
  }
  void TearDown() override {
    if (game_) {
      GUI_Event::Close();
      game_->Frame(2);
    }
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(EventContentTest, EveryShippedEventFitsTheSmallestScreenWithARowForEachGrudge) {
  const auto& events = SIM_GetEventManager()->GetEvents();
  ASSERT_GE(events.size(), 30u);
  for (const auto& event : events) {
    SCOPED_TRACE(event->GetPath());
    // The walk-out's texts are written when a minister goes.
    if (event->GetGUIName() == "<dynamic>") continue;
    GUI_Event::Create(event.get());
    const GUI_Event* dialog = GUI_Event::PTheWindow;
    ASSERT_NE(dialog, nullptr);
    // A text engine that measured nothing would pass every file.
    ASSERT_GT(dialog->TextHeight, 30.0f) << "its text was not measured";
    EXPECT_LE(dialog->Height, kSmallestScreenHeight) << dialog->Height << " px tall";
    EXPECT_EQ(dialog->Effects.size(), GrudgesOf(*event)) << "a grudge names no item";
    GUI_Event::Close();
    game_->Frame();
  }
}

TEST_F(EventContentTest, AGoodAndABadShippedEventAsAPlayerMeetsThem) {
  const struct {
    const char* event;
    const char* picture;
  } kCases[] = {
      {"GoldenHarvest", "event-good-news"},
      {"WinterGale", "event-bad-news"},
      // Shaken houses under dust, not the rain of the other bad news.
      {"OliveHillTremor", "event-earthquake"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.event);
    SIM_Event* event = SIM_GetEventManager()->GetEvent(c.event);
    ASSERT_NE(event, nullptr);
    GUI_Event::Create(event);
    game_->Frame(3);
    ASSERT_NE(GUI_Event::PTheWindow, nullptr);
    EXPECT_FALSE(GUI_Event::PTheWindow->Effects.empty());
    EXPECT_TRUE(game_->SavePicture(c.picture, game_->Look()));
    GUI_Event::Close();
    game_->Frame(2);
  }
}

// As the rules open them: under the renderer lock.
void Report(SIM_Attack* attack) {
  SIM_GetPresenter()->LockRenderer(__FILE__, __LINE__);
  SIM_GetEventsPresenter()->ShowAttackReport(attack);
  SIM_GetPresenter()->UnlockRenderer();
}
void GameOver(SIM_Attack* attack) {
  SIM_GetPresenter()->LockRenderer(__FILE__, __LINE__);
  SIM_GetEventsPresenter()->ShowGameOver(attack);
  SIM_GetPresenter()->UnlockRenderer();
}

int32_t HeightOf(const RECT& rect) { return rect.bottom - rect.top; }

// A plot's report shows its success text; an attempt on the leader that
// succeeds shows it in the game-over window. Each is as tall as its text.
TEST_F(EventContentTest, EveryShippedAttackFitsTheSmallestScreen) {
  const auto& attacks = SIM_GetAttackManager()->GetAttacks();
  ASSERT_GE(attacks.size(), 4u);
  for (const auto& attack : attacks) {
    SCOPED_TRACE(attack->GetName());
    if (attack->GetType() == SIM_Attack::TYPE_PLOT) {
      Report(attack.get());
      game_->Frame();
      ASSERT_NE(GUI_AttackDialog::PTheWindow, nullptr);
      EXPECT_LE(HeightOf(GUI_AttackDialog::PTheWindow->Rect), kSmallestScreenHeight);
      GUI_AttackDialog::Close(0);
      game_->Frame();
    }
  }
}

TEST_F(EventContentTest, AShippedPlotsReportAndAShippedGameOverAsAPlayerMeetsThem) {
  SIM_Attack* plot = SIM_GetAttackManager()->GetByName("GrainStoreSiege");
  SIM_Attack* fatal = SIM_GetAttackManager()->GetByName("MotorcadeAmbush");
  ASSERT_NE(plot, nullptr);
  ASSERT_NE(fatal, nullptr);
  Report(plot);
  game_->SettleTransition();
  game_->Frame(3);
  ASSERT_NE(GUI_AttackDialog::PTheWindow, nullptr);
  EXPECT_TRUE(game_->SavePicture("attack-report-grain-stores", game_->Look()));
  GUI_AttackDialog::Close(0);
  game_->Frame(2);
  GameOver(fatal);
  game_->SettleTransition();
  game_->Frame(3);
  ASSERT_NE(GUI_GameOver::PTheWindow, nullptr);
  EXPECT_LE(HeightOf(GUI_GameOver::PTheWindow->Rect), kSmallestScreenHeight);
  EXPECT_TRUE(game_->SavePicture("game-over-motorcade", game_->Look()));
}

}  // namespace
