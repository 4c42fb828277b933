// The statistic and situation windows in the real shell, full screen on the
// 1920 x 1080 display, over the default game after a turn played through
// the game's own windows: the player raised one policy that acts on a
// statistic and cancelled another through their policy windows, and
// answered a dilemma whose answer weighs on it through its dialog. Opened
// from their map icons, the turn's markers fanned under the pointer with
// their tooltips, a list's row leading to another statistic, the screen
// transition into and out of each window, the situation's threshold lines
// in their colours, the debt crisis naming what feeds it, the close cross
// and Escape.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../policies/PolicyTestSupport.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ControlPanel.h"
#include "GUI_Dilemma.h"
#include "GUI_EffectStrip.h"
#include "GUI_EffectsList.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_IconTextButton.h"
#include "GUI_KeyIndicators.h"
#include "GUI_Message.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyPanels.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_TextContainer.h"
#include "GUI_TimelineCollection.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_Gameplay.h"
#include "SIM_IssueManager.h"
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

const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";
// How far the player moves the raised policy's slider.
constexpr float kRaise = 0.1f;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The active policies with a slider whose effects reach the statistic.
std::vector<SIM_Policy*> PoliciesActingOn(const SIM_SimValue* value) {
  std::vector<SIM_Policy*> found;
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (!policy->IsActive() || !policy->GetInputNeuron()) continue;
    for (const SIM_NeuralEffect* effect : policy->GetOutputs())
      if (effect->GetTarget() == value) {
        found.push_back(policy);
        break;
      }
  }
  return found;
}

// A policy the player can raise by a step and see logged as raised.
bool Raisable(const SIM_Policy* policy) {
  const float now = policy->GetInputNeuron()->GetValue();
  return now + kRaise <= 1.0f && now + kRaise > policy->GetHistory(0);
}

// A statistic of the game's list, not a global of the same neuron type.
bool IsStatistic(const SIM_Neuron* neuron) {
  const auto& values = SIM_GetSimValueManager()->GetSimValues();
  return std::find(values.begin(), values.end(), neuron) != values.end();
}

// The map's icon of the policy, or null.
GUI_IconBase* PolicyIcon(const SIM_Policy* policy) {
  for (GUI_IconBase* icon : GUI_GetIconManager()->All)
    if (icon->Name == "POLICYICON" && icon->PNeuron == policy) return icon;
  return nullptr;
}

// Of the pixels where `from` and `to` clearly differ, the share that `seen`
// shows nearer to `from`; -1 when too few differ to tell.
double ShareLike(const std::vector<gltest::Pixel>& seen, const std::vector<gltest::Pixel>& from,
                 const std::vector<gltest::Pixel>& to) {
  const auto distance = [](const gltest::Pixel& a, const gltest::Pixel& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  size_t differ = 0;
  size_t like = 0;
  for (size_t k = 0; k < seen.size() && k < from.size() && k < to.size(); ++k) {
    if (distance(from[k], to[k]) < 90) continue;
    ++differ;
    if (distance(seen[k], from[k]) < distance(seen[k], to[k])) ++like;
  }
  if (differ < 2000) return -1.0;
  return static_cast<double>(like) / static_cast<double>(differ);
}

// The default game, full screen on the 1920 x 1080 display, after a first
// turn and then the turn the windows look back on. In it the player, through
// the game's windows, raised one policy acting on a statistic shown on the
// map and cancelled another, then answered the waiting dilemma with an
// option whose answer weighs on that statistic too; then ended the turn.
class DetailWindowsTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    capital_ = GetSettings()->GetOption(kCapitalOption);
    // Capital is not what these windows show: every change goes through.
    GetSettings()->SetOption(kCapitalOption, 0.0f);
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    game_->SettleTransition();
    ASSERT_GT(SIM_GetElections()->GetTurnsUntilElection(), 1);
    // A statistic on the map that a raisable and a cancellable policy move.
    for (SIM_SimValue* value : SIM_GetSimValueManager()->GetSimValues()) {
      if (!value->GetMapIcon()) continue;
      SIM_Policy* raise = nullptr;
      SIM_Policy* cancel = nullptr;
      for (SIM_Policy* policy : PoliciesActingOn(value)) {
        if (!PolicyIcon(policy)) continue;
        if (!cancel && policy->IsCancellable())
          cancel = policy;
        else if (!raise && Raisable(policy))
          raise = policy;
      }
      if (!raise || !cancel) continue;
      value_ = value;
      raised_ = raise;
      cancelled_ = cancel;
      break;
    }
    ASSERT_NE(value_, nullptr);
    // The waiting dilemma, or the first one put on the issue list. The
    // shipped answers weigh on voter groups only; this one's first answer
    // is given a grudge on the statistic as well, as an override may.
    dilemma_ = SIM_GetIssueManager()->GetFirstDilemma();
    if (!dilemma_) {
      dilemma_ = SIM_GetDilemmaManager()->GetDilemmas().front().get();
      SIM_GetIssueManager()->AddIssue(dilemma_, ISSUE_DILEMMA);
      GUI_TopStrip::PTheWindow->Refresh();
    }
    SIM_DilemmaOption* answer = dilemma_->GetOptions().front().get();
    answer->SetOnImplement(answer->GetOnImplement() + ";CreateGrudge(Detail test," +
                           "DetailTestGrudge," + value_->GetName() + ",0.02,0.8)");
    ParkMouse();
    game_->Frame(2);

    const size_t logged = SIM_GetChangelog()->GetEvents().size();
    PlayTheTurn();
    if (HasFatalFailure()) return;
    const std::vector<SIM_ChangeEvent>& log = SIM_GetChangelog()->GetEvents();
    ASSERT_EQ(log.size(), logged + 3);
    EXPECT_EQ(log[logged].type, SIM_ChangeEvent::POLICY_RAISED);
    EXPECT_EQ(log[logged + 1].type, SIM_ChangeEvent::POLICY_CANCELLED);
    EXPECT_EQ(log[logged + 2].type, SIM_ChangeEvent::DILEMMA_OPTION_CHOSEN);
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    ParkMouse();
    game_->SettleTransition();
    game_->Frame(2);
  }
  void TearDown() override {
    GetSettings()->SetOption(kCapitalOption, capital_);
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // The player's turn, click by click.
  void PlayTheTurn() {
    // The raised policy: its map icon, the slider a step up, Apply and OK.
    ClickAt(Centre(PolicyIcon(raised_)->Rect));
    GUI_PolicyDetails* window = GUI_PolicyDetails::PTheWindow;
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->PPolicy, raised_);
    // What the slider does as a drag begins and moves.
    window->SetChangesMade(true);
    raised_->SetSlider(raised_->GetInputNeuron()->GetValue() + kRaise);
    ClickAt(Centre(window->PApplyButton->Rect));
    GUI_ButtonBase* ok = policytest::ConfirmationButton(GUI_ConfirmDialog::Confirm);
    ASSERT_NE(ok, nullptr);
    ClickAt(Centre(ok->Rect));
    ASSERT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);

    // The cancelled one: its map icon, Cancel and OK.
    ClickAt(Centre(PolicyIcon(cancelled_)->Rect));
    window = GUI_PolicyDetails::PTheWindow;
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->PPolicy, cancelled_);
    ClickAt(Centre(window->PCancelButton->Rect));
    ok = policytest::ConfirmationButton(GUI_ConfirmDialog::Confirm);
    ASSERT_NE(ok, nullptr);
    ClickAt(Centre(ok->Rect));
    ASSERT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
    ASSERT_FALSE(cancelled_->IsActive());

    // The next-turn button sends the player to the dilemma; the first
    // option's button answers it.
    ClickAt(
        Centre(GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_NEXTTURN]
                   ->Rect));
    GUI_Dilemma* dialog = GUI_Dilemma::PTheWindow;
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->PDilemma, dilemma_);
    ClickAt(Centre(dialog->Options.front()->PSelectButton->Rect));
    ASSERT_EQ(GUI_Dilemma::PTheWindow, nullptr);
    ParkMouse();
    game_->Frame(2);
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
  // The screen at the first instant of the transition just begun: its
  // snapshot everywhere (the clock starts again at this drawing).
  std::vector<gltest::Pixel> TransitionStart() {
    GUI_GetTransition()->BFirstFrame = true;
    return game_->Look();
  }

  std::unique_ptr<WindowedGame> game_;
  float capital_ = 0.0f;
  SIM_SimValue* value_ = nullptr;
  SIM_Policy* raised_ = nullptr;
  SIM_Policy* cancelled_ = nullptr;
  SIM_Dilemma* dilemma_ = nullptr;
};

TEST_F(DetailWindowsTest, TheMapIconOpensTheStatisticWithLastTurnsThreeChangesFanningOut) {
  ClickAt(Centre(value_->GetMapIcon()->Rect));
  Stat* window = Stat::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->PSimValue, value_);
  // 1920 x 1080 is wide and tall: 34 columns under an 1180-px graph.
  ASSERT_EQ(window->Markers.size(), 34u);
  // Last turn's column holds the three changes in the order they were made.
  GUI_TimelineCollection* column = window->Markers[1];
  ASSERT_EQ(column->Markers().size(), 3u);
  const std::string expected[3] = {raised_->GetGUIName(), cancelled_->GetGUIName(),
                                   dilemma_->GetGUIName()};
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(column->Markers()[k]->Shows().text, expected[k]) << k;
  EXPECT_TRUE(window->Markers[0]->Markers().empty());

  // The pointer rests on the pile: it fans out, 32 px a marker.
  const int32_t foot = column->Markers()[0]->Rect.top;
  MoveTo(Centre(column->Markers()[0]->Rect));
  SDL_Delay(300);
  game_->Frame(3);
  EXPECT_EQ(column->State(), GUI_TimelineCollection::OPEN);
  EXPECT_EQ(column->Markers()[1]->Rect.top, foot - 32);
  EXPECT_EQ(column->Markers()[2]->Rect.top, foot - 64);
  // Each marker's tooltip, once the pointer has rested on it; the picture
  // keeps the top one's.
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(expected[k]);
    MoveTo(Centre(column->Markers()[k]->Rect));
    game_->Frame(30);
    EXPECT_EQ(column->State(), GUI_TimelineCollection::OPEN);
    const GUI_Tooltip* tip = column->Markers()[k]->Tooltip();
    ASSERT_NE(tip, nullptr);
    ASSERT_FALSE(tip->Lines.empty());
    EXPECT_EQ(tip->Lines.front(), expected[k]);
  }
  EXPECT_TRUE(game_->SavePicture("statistic-window", game_->Look()));

  // Away from the pile it closes again.
  ParkMouse();
  game_->Frame(2);
  SDL_Delay(300);
  game_->Frame(3);
  EXPECT_EQ(column->State(), GUI_TimelineCollection::CLOSED);
}

// Schooling answers a budget only over years: the statistic's slow
// influences carry their inertia on their strips, as "(n)".
TEST_F(DetailWindowsTest, ASlowInfluenceShowsItsInertiaOnItsStrip) {
  SIM_SimValue* education = SIM_GetSimValueManager()->GetSimValue("Education");
  ASSERT_NE(education, nullptr);
  ASSERT_NE(education->GetMapIcon(), nullptr);
  ClickAt(Centre(education->GetMapIcon()->Rect));
  ASSERT_NE(Stat::PTheWindow, nullptr);
  ASSERT_EQ(Stat::PTheWindow->PSimValue, education);
  int32_t slow = 0;
  for (GUI_EffectStrip* strip : Stat::PTheWindow->PInfluences->Shown()) {
    const GUI_Inertia* label = nullptr;
    for (GUI_WindowBase* child : strip->Children)
      if (auto* inertia = dynamic_cast<GUI_Inertia*>(child)) label = inertia;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, GUI_Inertia::TextFor(strip->PEffect->GetInertia()));
    if (strip->PEffect->GetInertia() > 0) ++slow;
  }
  EXPECT_GE(slow, 1) << "the schools' strip carries an inertia";
  ParkMouse();
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("statistic-window-inertia", game_->Look()));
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

// Each step changes what fills the screen and runs a transition from the
// picture before it: onto the window from the map, from one statistic to the
// next (one window at a time), and back to the map from the cross and from
// Escape.
TEST_F(DetailWindowsTest, EachWayInAndOutOfTheWindowRunsATransitionFromThePictureBefore) {
  SIM_Neuron* next = nullptr;
  // Where the step's click lands, or nothing for Escape.
  const auto mapIcon = [this] { return Centre(value_->GetMapIcon()->Rect); };
  const auto statisticRow = [&next] {
    GUI_EffectStrip* row = nullptr;
    for (GUI_EffectsList* list : {Stat::PTheWindow->PInfluences, Stat::PTheWindow->PEffects})
      for (GUI_EffectStrip* strip : list->Shown())
        if (!row && strip->BClickable && IsStatistic(strip->GetShownNeuron())) row = strip;
    if (!row) return POINT{-1, -1};
    next = row->GetShownNeuron();
    return Centre(row->Rect);
  };
  const auto cross = [] { return Centre(Stat::PTheWindow->PCloseButton->Rect); };
  const struct {
    const char* what;
    std::function<POINT()> target;  // null: Escape
    bool open;                      // a statistic window afterwards
  } kSteps[] = {
      {"the map icon", mapIcon, true},   {"a row to another statistic", statisticRow, true},
      {"the close cross", cross, false}, {"the map icon again", mapIcon, true},
      {"Escape", nullptr, false},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.what);
    next = nullptr;
    const SIM_SimValue* shown = Stat::PTheWindow ? Stat::PTheWindow->PSimValue : nullptr;
    if (step.target) {
      const POINT at = step.target();
      ASSERT_GE(at.x, 0) << "no row leads to another statistic";
      MoveTo(at);
    }
    const std::vector<gltest::Pixel> before = game_->Look();
    if (step.target)
      game_->ClickThroughTheLoop();
    else
      guidrive::Key(SDL_SCANCODE_ESCAPE);
    game_->Frame();
    EXPECT_TRUE(GUI_GetTransition()->BArmed);
    const std::vector<gltest::Pixel> start = TransitionStart();
    EXPECT_TRUE(game_->SettleTransition());
    game_->Frame(2);
    const std::vector<gltest::Pixel> after = game_->Look();
    EXPECT_GT(ShareLike(start, before, after), 0.9)
        << "the transition starts from the picture before";

    ASSERT_EQ(Stat::PTheWindow != nullptr, step.open);
    EXPECT_EQ(Sit::PTheWindow, nullptr);
    int32_t open = 0;
    for (GUI_WindowBase* w : GUI_GetWindowManager()->FullScreenWindows)
      if (dynamic_cast<Stat*>(w)) ++open;
    EXPECT_EQ(open, step.open ? 1 : 0);
    if (next) {
      EXPECT_EQ(Stat::PTheWindow->PSimValue, next);
      EXPECT_NE(next, shown);
    }
  }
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

// The debt crisis listens to the hidden effective debt alone, so its list of
// what feeds it is empty: its description says that the debt does, whole in
// its box.
TEST_F(DetailWindowsTest, TheDebtCrisisSaysTheDebtFeedsIt) {
  SIM_Situation* crisis = SIM_GetSituationsManager()->GetSituation("DebtCrisis");
  ASSERT_NE(crisis, nullptr);
  GUI_Host::OpenWindow(GUI_Host::OPENER_SITUATION, reinterpret_cast<uintptr_t>(crisis));
  game_->SettleTransition();
  game_->Frame(2);
  Sit* window = Sit::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->PInfluences->Shown().empty());
  EXPECT_EQ(window->PDescription->Text, crisis->GetDescription());
  EXPECT_NE(window->PDescription->Text.find("debt"), std::string::npos)
      << window->PDescription->Text;
  EXPECT_TRUE(window->PDescription->BFits);
  EXPECT_TRUE(game_->SavePicture("situation-window-debt-crisis", game_->Look()));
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
