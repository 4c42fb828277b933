// The statistic and situation windows in the real shell, full screen on the
// 1920 x 1080 display, over the default game after a turn in which the
// player moved two policies that act on a statistic and an event touched
// it: opened from their map icons, the turn's markers fanned under the
// pointer with their tooltips, an effect row leading to another statistic,
// the situation's threshold lines in their colours, the close cross and
// Escape.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_EffectStrip.h"
#include "GUI_EffectsList.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_KeyIndicators.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_TimelineCollection.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Changelog.h"
#include "SIM_ElectionManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Gameplay.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using Stat = GUI_SimValueDetails;
using Sit = GUI_SituationDetails;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The active policies whose effects reach the statistic.
std::vector<SIM_Policy*> PoliciesActingOn(const SIM_SimValue* value) {
  std::vector<SIM_Policy*> found;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (!policy->IsActive()) continue;
    for (const SIM_NeuralEffect* effect : policy->GetOutputs())
      if (effect->GetTarget() == value) {
        found.push_back(policy);
        break;
      }
  }
  return found;
}

// A statistic of the game's list, not a global of the same neuron type.
bool IsStatistic(const SIM_Neuron* neuron) {
  const auto& values = SIM_GetSimValueManager()->GetSimValues();
  return std::find(values.begin(), values.end(), neuron) != values.end();
}

class DetailWindowsTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_GT(SIM_GetElections()->GetTurnsUntilElection(), 1);
    // A statistic on the map that two active policies move.
    for (SIM_SimValue* value : SIM_GetSimValueManager()->GetSimValues()) {
      if (!value->GetMapIcon()) continue;
      std::vector<SIM_Policy*> policies = PoliciesActingOn(value);
      if (policies.size() < 2) continue;
      value_ = value;
      raised_ = policies[0];
      lowered_ = policies[1];
      break;
    }
    ASSERT_NE(value_, nullptr);
    // The player's turn: one policy up, one down, as the policy window
    // records them, and an event of the game that touched the statistic.
    raised_->SetSlider(std::min(1.0f, raised_->GetInputNeuron()->GetValue() + 0.2f));
    RecordPolicyChange(raised_, true, false);
    lowered_->SetSlider(std::max(0.0f, lowered_->GetInputNeuron()->GetValue() - 0.2f));
    RecordPolicyChange(lowered_, true, false);
    event_ = SIM_GetEventManager()->GetEvents().front().get();
    SIM_ChangeEvent happened;
    happened.type = SIM_ChangeEvent::EVENT;
    happened.name = event_->GetName();
    happened.turn = SIM_GetGameplay()->GetCurrentTurn();
    happened.targets = {value_->GetName()};
    SIM_GetChangelog()->LoadEvent(happened);
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    ParkMouse();
    game_->SettleTransition();
    game_->Frame(2);
  }
  void TearDown() override {
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }
  void MoveTo(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
  }
  void ClickAt(POINT at) {
    MoveTo(at);
    game_->ClickThroughTheLoop();
    game_->SettleTransition();
    game_->Frame(2);
  }
  void Escape() {
    guidrive::Key(SDL_SCANCODE_ESCAPE);
    game_->Frame();
    game_->SettleTransition();
    game_->Frame(2);
  }

  std::unique_ptr<WindowedGame> game_;
  SIM_SimValue* value_ = nullptr;
  SIM_Policy* raised_ = nullptr;
  SIM_Policy* lowered_ = nullptr;
  SIM_Event* event_ = nullptr;
};

TEST_F(DetailWindowsTest, TheMapIconOpensTheStatisticWithLastTurnsThreeChangesFanningOut) {
  ClickAt(Centre(value_->GetMapIcon()->Rect));
  Stat* window = Stat::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->PSimValue, value_);
  // 1920 x 1080 is wide and tall: 34 columns under an 1180-px graph.
  ASSERT_EQ(window->Markers.size(), 34u);
  // Last turn's column holds the three changes in the log's order.
  GUI_TimelineCollection* column = window->Markers[1];
  ASSERT_EQ(column->Markers().size(), 3u);
  const std::string expected[3] = {raised_->GetGUIName(), lowered_->GetGUIName(),
                                   event_->GetGUIName()};
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(column->Markers()[k]->Shows().text, expected[k]) << k;
  EXPECT_TRUE(window->Markers[0]->Markers().empty());

  // The pointer rests on the pile: it fans out, 32 px a marker.
  const int32_t foot = column->Markers()[0]->Rect.top;
  MoveTo(Centre(column->Markers()[0]->Rect));
  SDL_Delay(300);
  game_->Frame(3);
  EXPECT_EQ(column->State(), GUI_TimelineCollection::OPEN);
  EXPECT_EQ(column->Markers()[2]->Rect.top, foot - 64);
  // The top marker's tooltip, once the pointer has rested on it.
  MoveTo(Centre(column->Markers()[2]->Rect));
  game_->Frame(30);
  const GUI_Tooltip* tip = column->Markers()[2]->Tooltip();
  ASSERT_NE(tip, nullptr);
  ASSERT_FALSE(tip->Lines.empty());
  EXPECT_EQ(tip->Lines.front(), event_->GetGUIName());
  EXPECT_TRUE(game_->SavePicture("statistic-window", game_->Look()));

  // Away from the pile it closes again.
  ParkMouse();
  game_->Frame(2);
  SDL_Delay(300);
  game_->Frame(3);
  EXPECT_EQ(column->State(), GUI_TimelineCollection::CLOSED);
}

TEST_F(DetailWindowsTest, AKeyIndicatorOfTheReportOpensItsStatistic) {
  GUI_NextTurn::Create();
  game_->SettleTransition();
  game_->Frame(2);
  ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr);
  GUI_KeyIndicator* indicator = GUI_NextTurn::PTheWindow->PKeyIndicators->Indicators[0];
  ASSERT_NE(indicator, nullptr);
  ClickAt(Centre(indicator->Rect));
  ASSERT_NE(Stat::PTheWindow, nullptr);
  EXPECT_EQ(Stat::PTheWindow->PSimValue, indicator->PValue);
  // The window stands over the report, which stays behind it.
  EXPECT_NE(GUI_NextTurn::PTheWindow, nullptr);
  Escape();
  EXPECT_EQ(Stat::PTheWindow, nullptr);
  EXPECT_NE(GUI_NextTurn::PTheWindow, nullptr);
}

TEST_F(DetailWindowsTest, AnEffectRowOpensTheNextStatisticInPlaceOfThisOne) {
  Stat::Create(value_);
  game_->SettleTransition();
  game_->Frame(2);
  Stat* first = Stat::PTheWindow;
  ASSERT_NE(first, nullptr);
  GUI_EffectStrip* row = nullptr;
  for (GUI_EffectsList* list : {first->PInfluences, first->PEffects})
    for (GUI_EffectStrip* strip : list->Shown())
      if (!row && strip->BClickable && IsStatistic(strip->GetShownNeuron())) row = strip;
  ASSERT_NE(row, nullptr) << "no row leads to another statistic";
  SIM_Neuron* next = row->GetShownNeuron();
  ClickAt(Centre(row->Rect));
  ASSERT_NE(Stat::PTheWindow, nullptr);
  EXPECT_EQ(Stat::PTheWindow->PSimValue, next);
  EXPECT_EQ(Sit::PTheWindow, nullptr);
  // One detail window at a time.
  int32_t open = 0;
  for (GUI_WindowBase* w : GUI_GetWindowManager()->FullScreenWindows)
    if (dynamic_cast<Stat*>(w)) ++open;
  EXPECT_EQ(open, 1);
}

// One on the map, if the game has one going.
SIM_Situation* ShownSituation() {
  for (SIM_Situation* s : SIM_GetSituationsManager()->GetSituations())
    if (s->GetMapIcon()) return s;
  return SIM_GetSituationsManager()->GetSituations().front();
}

TEST_F(DetailWindowsTest, ARowOfTheSituationWindowClosesItBeforeTheStatisticOpens) {
  SIM_Situation* situation = nullptr;
  GUI_EffectStrip* row = nullptr;
  for (SIM_Situation* s : SIM_GetSituationsManager()->GetSituations()) {
    Sit::Create(s);
    game_->SettleTransition();
    game_->Frame(2);
    for (GUI_EffectsList* list : {Sit::PTheWindow->PInfluences, Sit::PTheWindow->PEffects})
      for (GUI_EffectStrip* strip : list->Shown())
        if (!row && strip->BClickable && IsStatistic(strip->GetShownNeuron())) row = strip;
    if (row) {
      situation = s;
      break;
    }
  }
  ASSERT_NE(row, nullptr) << "no situation's row leads to a statistic";
  SIM_Neuron* next = row->GetShownNeuron();
  ClickAt(Centre(row->Rect));
  EXPECT_EQ(Sit::PTheWindow, nullptr) << situation->GetName();
  ASSERT_NE(Stat::PTheWindow, nullptr);
  EXPECT_EQ(Stat::PTheWindow->PSimValue, next);
}

TEST_F(DetailWindowsTest, TheSituationShowsItsThresholdsInTheirColours) {
  SIM_Situation* situation = ShownSituation();
  if (situation->GetMapIcon())
    ClickAt(Centre(situation->GetMapIcon()->Rect));
  else
    GUI_Host::OpenWindow(GUI_Host::OPENER_SITUATION, reinterpret_cast<uintptr_t>(situation));
  game_->SettleTransition();
  game_->Frame(2);
  Sit* window = Sit::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->PSituation, situation);
  EXPECT_EQ(window->Markers.size(), window->Places.markers.size());
  const std::vector<gltest::Pixel> pixels = game_->Look();
  EXPECT_TRUE(game_->SavePicture("situation-window", pixels));
  const RECT& v = window->PGraph->Places.value;
  const auto at = [&](int32_t x, float y) {
    return pixels[static_cast<size_t>(static_cast<int32_t>(y)) * game_->Width() + x];
  };
  const int32_t x = v.left + 7;  // clear of the grid's columns
  const gltest::Pixel start =
      at(x, GUI_SituationGraph::ThresholdY(v, situation->GetStartThreshold()));
  const gltest::Pixel stop = at(x, GUI_SituationGraph::ThresholdY(v, situation->GetEndThreshold()));
  EXPECT_GT(start.r, start.g) << start;  // red
  EXPECT_GT(stop.g, stop.r) << stop;     // green
}

TEST_F(DetailWindowsTest, TheCrossAndEscapeCloseEachWindow) {
  SIM_Situation* situation = SIM_GetSituationsManager()->GetSituations().front();
  struct Kind {
    const char* what;
    void (*open)(SIM_SimValue*, SIM_Situation*);
    GUI_WindowBase* (*shown)();
    GUI_IconButton* (*cross)();
  };
  const Kind kKinds[] = {
      {"statistic", [](SIM_SimValue* v, SIM_Situation*) { Stat::Create(v); },
       [] { return static_cast<GUI_WindowBase*>(Stat::PTheWindow); },
       [] { return Stat::PTheWindow->PCloseButton; }},
      {"situation", [](SIM_SimValue*, SIM_Situation* s) { Sit::Create(s); },
       [] { return static_cast<GUI_WindowBase*>(Sit::PTheWindow); },
       [] { return Sit::PTheWindow->PCloseButton; }},
  };
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.what);
    k.open(value_, situation);
    game_->SettleTransition();
    game_->Frame(2);
    ASSERT_NE(k.shown(), nullptr);
    ClickAt(Centre(k.cross()->Rect));
    EXPECT_EQ(k.shown(), nullptr);
    k.open(value_, situation);
    game_->SettleTransition();
    game_->Frame(2);
    ASSERT_NE(k.shown(), nullptr);
    Escape();
    EXPECT_EQ(k.shown(), nullptr);
  }
}

TEST_F(DetailWindowsTest, AResizeLaysTheWindowOutAgainAndRebuildsItsMarkers) {
  Stat::Create(value_);
  game_->SettleTransition();
  game_->Frame(2);
  ASSERT_NE(Stat::PTheWindow, nullptr);
  ASSERT_EQ(Stat::PTheWindow->Markers.size(), 34u);
  SDL_Window* window = GEngine::GetEngine()->GetWindow();
  auto resizeTo = [&](int32_t width, int32_t height) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, width, height);
    for (int i = 0; i < 200 && GEngine::GetEngine()->GetWidth() != width; ++i) {
      game_->Frame();
      SDL_Delay(5);
    }
    game_->Frame(3);
  };
  // clang-format off
  const struct { int32_t w, h; size_t markers; bool wide; const char* picture; } kSizes[] = {
    {1024, 768,  0, false, "statistic-window-1024x768"},
    {1280, 900, 34, true,  nullptr},
  };
  // clang-format on
  for (const auto& c : kSizes) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    resizeTo(c.w, c.h);
    ASSERT_EQ(GEngine::GetEngine()->GetWidth(), c.w);
    Stat* shown = Stat::PTheWindow;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Places.frame.wide, c.wide);
    EXPECT_EQ(shown->Markers.size(), c.markers);
    const RECT& panel = shown->Places.frame.panel;
    EXPECT_TRUE(panel.left >= 0 && panel.right <= c.w && panel.top >= 0 && panel.bottom <= c.h);
    if (c.picture) {
      EXPECT_TRUE(game_->SavePicture(c.picture, game_->Look()));
    }
  }
}

}  // namespace
