// The developers' debug panel and lists in the real shell, full screen, on
// the default game after a few turns, made by the test (nothing in the game
// opens them) and driven by a player's events: what each list holds (the
// situations not active, the events not fired, every grudge) and the values
// its rows show; the panel's buttons opening them, one neuron list
// replacing the other; a row's click listing its node's inputs, hidden ones
// too; clicks on the part of a row outside its list reaching no row; the
// close cross. Leaves screens/debug-lists.png.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_DebugControls.h"
#include "GUI_DebugNeuronList.h"
#include "GUI_Dilemma.h"
#include "GUI_EffectStrip.h"
#include "GUI_EffectsList.h"
#include "GUI_Event.h"
#include "GUI_GrudgeList.h"
#include "GUI_NextTurn.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_WindowManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "TestSupport.h"
#include "Utils.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using C = GUI_DebugControls;
using N = GUI_DebugNeuronList;
using G = GUI_GrudgeList;

// Turns played before the lists are looked at.
constexpr int32_t kTurns = 3;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::vector<const SIM_Neuron*> NodesOf(const N& list) {
  std::vector<const SIM_Neuron*> nodes;
  for (const auto& row : list.Rows) nodes.push_back(row->PNeuron);
  return nodes;
}

class DebugListsTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    for (int32_t turn = 0; turn < kTurns; ++turn) {
      ASSERT_TRUE(game_->NextTurn());
      ClearTheTurnsWindows();
    }
    game_->SettleTransition();
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(2);
  }
  // The map under the lists fades its pictures in by the clock: a frame
  // once two in a row agree (or after five seconds, the last).
  std::vector<gltest::Pixel> StillFrame() {
    std::vector<gltest::Pixel> last = game_->Look();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      game_->Frame();
      std::vector<gltest::Pixel> now = game_->Look();
      if (now == last) return now;
      last = std::move(now);
    }
    return last;
  }
  void TearDown() override {
    // The lists hold the game's objects: they go first.
    N::Close();
    G::Close();
    C::Close();
    if (game_) game_->Frame(2);
    game_.reset();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  // What a turn may leave over the map.
  void ClearTheTurnsWindows() {
    GUI_NextTurn::Close();
    GUI_Event::Close();
    GUI_Dilemma::Close();
    game_->Frame(2);
  }
  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    guidrive::Click();
    game_->Frame();
  }
  void ClickButton(int32_t index) {
    ASSERT_NE(C::PTheWindow, nullptr);
    ClickAt(Centre(C::PTheWindow->Buttons[static_cast<size_t>(index)]->Rect));
  }

  std::unique_ptr<WindowedGame> game_;
};

}  // namespace

// Each list holds what it is for and no more, in its manager's order, and
// its rows show the values of the moment it opened.
TEST_F(DebugListsTest, EachListHoldsItsNodesWithTheirValuesAtOpening) {
  // What the turns left: something active, something fired, grudges.
  std::vector<const SIM_Neuron*> inactive, active, unfired, fired;
  for (const SIM_Situation* s : SIM_GetSituationsManager()->GetSituations())
    (s->IsActive() ? active : inactive).push_back(s);
  for (const auto& e : SIM_GetEventManager()->GetEvents())
    (e->IsTriggered() ? fired : unfired).push_back(e.get());
  ASSERT_FALSE(active.empty()) << "no situation is active after " << kTurns << " turns";
  ASSERT_FALSE(inactive.empty());
  ASSERT_FALSE(fired.empty()) << "no event fired in " << kTurns << " turns";
  ASSERT_FALSE(SIM_GetGrudgeManager()->GetGrudges().empty());

  // clang-format off
  const struct { const char* what; N::CONTENT_TYPE type; const std::vector<const SIM_Neuron*>& listed; } kCases[] = {
    {"situations: the active ones left out", N::CONTENT_SITUATIONS, inactive},
    {"events: the fired ones left out",      N::CONTENT_EVENTS,     unfired},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    N::Create(c.type);
    game_->Frame();
    ASSERT_NE(N::PTheWindow, nullptr);
    EXPECT_EQ(N::PTheWindow->ContentType, c.type);
    EXPECT_EQ(NodesOf(*N::PTheWindow), c.listed);
    const GUI_DebugNeuronStrip& first = *N::PTheWindow->Rows.front();
    EXPECT_EQ(first.NodeName, first.PNeuron->GetGUIName());
    EXPECT_EQ(first.ValueText, FormatFloatC(first.PNeuron->GetValue(), 2));
  }

  G::Create();
  game_->Frame();
  ASSERT_NE(G::PTheWindow, nullptr);
  const auto& grudges = SIM_GetGrudgeManager()->GetGrudges();
  ASSERT_EQ(G::PTheWindow->Rows.size(), grudges.size());
  for (size_t i = 0; i < grudges.size(); ++i) {
    const GUI_Grudge& row = *G::PTheWindow->Rows[i];
    EXPECT_EQ(row.PGrudge, grudges[i].get()) << i;
    EXPECT_EQ(row.GrudgeName, grudges[i]->GetGUIName()) << i;
    EXPECT_EQ(row.TargetName, grudges[i]->GetTarget()) << i;
    EXPECT_EQ(row.ValueText, FormatFloatC(grudges[i]->GetValue(), 2)) << i;
    EXPECT_EQ(row.DecayText, FormatFloatC(grudges[i]->GetDecay(), 2)) << i;
  }
}

// The panel's buttons by clicks: each opens its list; the event list takes
// the situation list's place; the grudge list stands beside it. A row's
// click lists its node's inputs, hidden and empty ones too; the cross
// closes a list.
TEST_F(DebugListsTest, ThePanelOpensTheListsAndOneNeuronListReplacesTheOther) {
  C::Create();
  game_->Frame();
  ASSERT_NE(C::PTheWindow, nullptr);
  EXPECT_EQ(C::PTheWindow->Rect.left, game_->Width() - C::kFromRight);
  EXPECT_EQ(C::PTheWindow->Rect.top, game_->Height() / 2 - C::kHeight / 2);

  // clang-format off
  const struct { const char* what; int32_t button; bool neuronList, newNeuronList, grudgeList; N::CONTENT_TYPE type; } kSteps[] = {
    //                                                 button                    neuron  new    grudges  type
    {"situations open the neuron list",               C::SELECT_SITUATIONS,      true,   true,  false,   N::CONTENT_SITUATIONS},
    {"situations again replace it",                   C::SELECT_SITUATIONS,      true,   true,  false,   N::CONTENT_SITUATIONS},
    {"events take its place",                         C::SELECT_EVENTS,          true,   true,  false,   N::CONTENT_EVENTS},
    {"grudges open beside it",                        C::SELECT_GRUDGES,         true,   false, true,    N::CONTENT_EVENTS},
  };
  // clang-format on
  uint64_t serial = 0;
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.what);
    ClickButton(step.button);
    ASSERT_EQ(N::PTheWindow != nullptr, step.neuronList);
    EXPECT_EQ(G::PTheWindow != nullptr, step.grudgeList);
    EXPECT_EQ(N::PTheWindow->Serial != serial, step.newNeuronList);
    EXPECT_EQ(N::PTheWindow->ContentType, step.type);
    serial = N::PTheWindow->Serial;
  }
  ClickAt(Centre(G::PTheWindow->PCloseButton->Rect));
  EXPECT_EQ(G::PTheWindow, nullptr);

  ClickButton(C::SELECT_SITUATIONS);
  N* list = N::PTheWindow;
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->Rows.size(), 2u);
  const GUI_DebugNeuronStrip* row = list->Rows[1].get();
  ClickAt(Centre(row->Rect));
  ASSERT_EQ(N::PTheWindow, list);
  EXPECT_EQ(list->PEffectsList->PNeuron, row->PNeuron);
  EXPECT_EQ(list->PEffectsList->Title, row->PNeuron->GetGUIName());
  size_t inputs = 0;
  for (const SIM_NeuralEffect* effect : row->PNeuron->GetInputs())
    inputs += effect->GetHost() != nullptr;
  EXPECT_EQ(list->PEffectsList->Strips().size(), inputs) << "hidden or empty inputs were left out";
  EXPECT_FALSE(GUI_EffectsList::BShowHidden) << "the switch is on only for the fill";

  ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
  game_->Frame(2);
  const std::vector<gltest::Pixel> frame = game_->Look();
  EXPECT_TRUE(game_->SavePicture("debug-lists", frame));
}

// A row laid out partly outside its list takes no click there, and is not
// drawn there: the neuron list's last row hangs below the list, the grudge
// list's below the window, over the map.
TEST_F(DebugListsTest, RowsTakeClicksAndDrawOnlyInsideTheirList) {
  // Grudges enough for a row past the window's bottom edge.
  for (int32_t i = 0; SIM_GetGrudgeManager()->GetGrudges().size() < 12; ++i)
    SIM_GetGrudgeManager()->SCR_CreateGrudge("Debug list filler", "filler" + std::to_string(i),
                                             "GDP", 0.01f * static_cast<float>(i + 1), 0.9f);
  const std::vector<gltest::Pixel> before = StillFrame();
  G::Create();
  game_->Frame();
  G* grudges = G::PTheWindow;
  ASSERT_NE(grudges, nullptr);
  ASSERT_GE(grudges->Rows.size(), 11u);
  const GUI_Grudge& hanging = *grudges->Rows[10];
  ASSERT_EQ(hanging.PParent, grudges);
  ASSERT_GT(hanging.Rect.bottom, grudges->Rect.bottom);
  const POINT below{Centre(hanging.Rect).x, grudges->Rect.bottom + 10};
  EXPECT_FALSE(grudges->CheckClick(static_cast<float>(below.x), static_cast<float>(below.y)));
  EXPECT_TRUE(
      grudges->CheckClick(static_cast<float>(below.x), static_cast<float>(hanging.Rect.top + 5)));
  const int32_t width = game_->Width();
  const auto at = [width](const std::vector<gltest::Pixel>& frame, POINT p) {
    const gltest::Pixel& px = frame[static_cast<size_t>(p.y) * static_cast<size_t>(width) + p.x];
    return (px.r + px.g + px.b) / 3;
  };
  const std::vector<gltest::Pixel> open = StillFrame();
  EXPECT_EQ(at(open, below), at(before, below)) << "a row was drawn below the window";
  // A row's fill darkens the frame beside it.
  const GUI_Grudge& first = *grudges->Rows[0];
  const int32_t rowY = Centre(first.Rect).y + 8;
  EXPECT_LT(at(open, POINT{first.Rect.right - 6, rowY}) + 10,
            at(open, POINT{grudges->Rect.right - 45, rowY}));
  G::Close();
  game_->Frame();

  N::Create(N::CONTENT_SITUATIONS);
  game_->Frame();
  N* list = N::PTheWindow;
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->Rows.size(), 11u) << "too few situations for a row below the list";
  const GUI_DebugNeuronStrip& last = *list->Rows[10];
  ASSERT_EQ(last.PParent, list);
  ASSERT_GT(last.Rect.bottom, list->ListRect.bottom);
  ClickAt(POINT{Centre(last.Rect).x, list->ListRect.bottom + 4});
  EXPECT_EQ(list->PEffectsList->PNeuron, nullptr) << "the row took a click outside the list";
  ClickAt(POINT{Centre(last.Rect).x, last.Rect.top + 10});
  EXPECT_EQ(list->PEffectsList->PNeuron, last.PNeuron);

  // The wheel moves the rows a step.
  guidrive::Wheel(-1);
  game_->Frame(2);
  EXPECT_EQ(list->PScrollBar->ScrollPos, 1);
  ASSERT_EQ(list->Rows[0]->PParent, nullptr) << "the first row scrolled away";
  EXPECT_EQ(list->Rows[1]->Rect.top, list->ListRect.top);
}
