// The voter-group window in the real shell, full screen on the 1920 x 1080
// display, over the default game after two turns: opened by a click on a
// group's strip of the map's cluster and by the main screen's routing of a
// socialism row (the capitalists' membership, the list negated); its two
// tabs and the graph's three, clicked; a row of its list leading to a
// statistic; the close cross and Escape. The pensioners' rows show how
// long their mood lags each slow cause.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "ContentPlayers.h"
#include "GLTestSupport.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_EffectStrip.h"
#include "GUI_EffectsList.h"
#include "GUI_FocusGroup.h"
#include "GUI_Game.h"
#include "GUI_Graphs.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_SimValueDetails.h"
#include "GUI_VoterDetails.h"
#include "GUI_VoterPanels.h"
#include "GUI_VoterTypeCluster.h"
#include "SIM_Achievements.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Policy.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using W = GUI_VoterDetails;
using Summary = GUI_VoterDetailsSummary;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class VoterWindowGLTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    for (int32_t turn = 0; turn < 2; ++turn) {
      ASSERT_TRUE(game_->NextTurn());
      GUI_NextTurn::Close();
      game_->SettleTransition();
    }
    ParkMouse();
    game_->Frame(2);
  }
  void TearDown() override {
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // The corner under the frame's header where nothing has a tooltip.
  void ParkMouse() {
    if (W::PTheWindow) {
      const RECT& f = W::PTheWindow->Places.frame;
      ASSERT_TRUE(guidrive::MoveMouse(f.left + 500, f.top + 30));
    } else {
      ASSERT_TRUE(guidrive::MoveMouse(game_->Width() / 2, 5));
    }
  }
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
  static SIM_VoterType* Group(const char* name) {
    return SIM_GetVoterManager()->GetVoterTypeByName(name);
  }
  // Clicks the group's strip in the map's cluster.
  void ClickGroupsStrip(const SIM_VoterType* group) {
    GUI_VoterTypeCluster* cluster = GUI_VoterTypeCluster::PTheWindow;
    ASSERT_NE(cluster, nullptr);
    GUI_VoterTypeStrip* strip = nullptr;
    for (const auto& s : cluster->Strips)
      if (s->PVoterType == group) strip = s.get();
    ASSERT_NE(strip, nullptr);
    ClickAt(Centre(strip->Rect));
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(VoterWindowGLTest, AClusterStripOpensTheGroupAndItsTabsSwitchWhatItShows) {
  // The dockers' union and its extremist wing recruit among the unionists.
  SIM_VoterType* group = Group("Unionists");
  ASSERT_NE(group, nullptr);
  ClickGroupsStrip(group);
  if (HasFatalFailure()) return;
  W* window = W::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->PGroup, group);
  const RECT& f = window->Places.frame;
  EXPECT_EQ(f.right - f.left, 1240);
  EXPECT_EQ(f.bottom - f.top,
            W::FrameHeight(1080, W::HasMinistersOrIntel(group), W::CountNeededEffects(group)));
  Summary* summary = Summary::PTheWindow;
  ASSERT_NE(summary, nullptr);
  ASSERT_NE(summary->PIntel, nullptr);
  ASSERT_EQ(summary->PIntel->Rows.size(), 2u);
  EXPECT_FALSE(summary->PIntel->Rows[0]->BExtremist);
  EXPECT_TRUE(summary->PIntel->Rows[1]->BExtremist);
  EXPECT_FALSE(summary->Share.empty());
  EXPECT_FALSE(summary->PEffects->Shown().empty());

  // The graph's three tabs, clicked.
  GUI_VoterDetailsGraph* graph = GUI_VoterDetailsGraph::PTheWindow;
  ASSERT_NE(graph, nullptr);
  const SIM_Neuron* listed[3] = {group, group->GetFrequency(), group->GetIncome()};
  for (int32_t tab : {2, 1, 0}) {
    SCOPED_TRACE(tab);
    ClickAt(Centre(graph->PButtons[tab]->Rect));
    EXPECT_EQ(summary->CurrentTab, tab);
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(graph->PGraphs[k]->BVisible, k == tab);
    EXPECT_EQ(summary->PEffects->PNeuron, listed[tab]);
  }
  ParkMouse();
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("voter-window", game_->Look()));

  // The focus group's tab hides the summary; the picture, name and
  // description stay.
  ASSERT_NE(window->PFocusTab, nullptr);
  ClickAt(Centre(window->PFocusTab->Rect));
  EXPECT_FALSE(summary->BVisible);
  ASSERT_NE(window->PFocusGroup, nullptr);
  GUI_FocusGroup* focus = window->PFocusGroup;
  EXPECT_TRUE(focus->BVisible);
  // The focus group of one row fills the tab and reveals its portraits from
  // its first showing, the first of them the voter on show.
  EXPECT_EQ(focus->Rows, 1);
  ASSERT_NE(focus->PPeople, nullptr);
  EXPECT_FALSE(focus->PPeople->Members.empty());
  EXPECT_NE(focus->GetCurrentVoter(), nullptr);
  EXPECT_GE(focus->Rect.left, window->Rect.left);
  EXPECT_LE(focus->Rect.right, window->Rect.right);
  ParkMouse();
  SDL_Delay(600);
  game_->Frame(3);
  EXPECT_TRUE(focus->PPeople->BAllRevealed);
  EXPECT_TRUE(game_->SavePicture("voter-focusgroup-in-window", game_->Look()));
  ClickAt(Centre(window->PSummaryTab->Rect));
  EXPECT_TRUE(summary->BVisible);
  EXPECT_FALSE(window->PFocusGroup->BVisible);

  // A long name in two-, three- and four-byte characters is cut to the
  // row's room, between characters.
  std::string name;
  for (int32_t k = 0; k < 12; ++k) name += "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8c\x8a ";
  name.pop_back();
  SIM_PressureGroup named;
  named.Initialise("#,CutTest,PROTEST," + name +
                   ",1,0.35,0.45,0.3,low,middling,high,Unionists,0.05,0.04,\"Unionists,0.6\"");
  for (int32_t width : {400, 300, 200}) {
    SCOPED_TRACE(width);
    GUI_VoterIntelStrip row(&named);
    row.SetPosition(100.0f, 100.0f, static_cast<float>(100 + width), 120.0f);
    row.Initialise();
    EXPECT_LT(row.ShownName.size(), name.size());
    EXPECT_EQ(name.compare(0, row.ShownName.size(), row.ShownName), 0);
    const std::string rest = name.substr(row.ShownName.size());
    EXPECT_TRUE(rest.empty() || (static_cast<unsigned char>(rest[0]) & 0xc0) != 0x80)
        << "the cut falls between characters";
  }

  // The close cross.
  ClickAt(Centre(window->PCloseButton->Rect));
  EXPECT_EQ(W::PTheWindow, nullptr);
  EXPECT_EQ(Summary::PTheWindow, nullptr);
  EXPECT_EQ(GUI_VoterDetailsGraph::PTheWindow, nullptr);
}

// A pension, a hospital or a tax is felt over quarters, not at once: the
// pensioners' list shows each slow cause's lag, as "(n)", beside its row.
TEST_F(VoterWindowGLTest, APensionersRowsShowHowLongTheirMoodLagsItsCauses) {
  SIM_VoterType* group = Group("Retired");
  ASSERT_NE(group, nullptr);
  ClickGroupsStrip(group);
  if (HasFatalFailure()) return;
  ASSERT_NE(W::PTheWindow, nullptr);
  ASSERT_EQ(W::PTheWindow->PGroup, group);
  Summary* summary = Summary::PTheWindow;
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->PEffects->PNeuron, group);
  int32_t slow = 0;
  for (GUI_EffectStrip* row : summary->PEffects->Shown()) {
    const GUI_Inertia* label = nullptr;
    for (GUI_WindowBase* child : row->Children)
      if (auto* inertia = dynamic_cast<GUI_Inertia*>(child)) label = inertia;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, GUI_Inertia::TextFor(row->PEffect->GetInertia()));
    if (row->PEffect->GetInertia() > 0) ++slow;
  }
  EXPECT_GE(slow, 2) << "the pension and the hospitals reach the pensioners over quarters";
  ParkMouse();
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("voter-window-lag", game_->Look()));
}

// A government that leans left for a few turns: the socialists' membership
// tab lists the policies that draw people in, each a row of the shipped
// content's, the left-leaning ones above nothing.
TEST_F(VoterWindowGLTest, TheSocialistsMembershipListsWhatDrawsPeopleIn) {
  for (int32_t turn = 0; turn < 3; ++turn) {
    contentplayers::PlayLeft();
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    game_->SettleTransition();
  }
  SIM_Neuron* socialism = SIM_GetSimulation()->GetGlobal(0);
  ASSERT_EQ(socialism->GetName(), "_global_socialism");
  EXPECT_GT(socialism->GetValue(), 0.5f);
  GUI_GetGame()->ShowDetails(socialism, 0.2f);
  game_->SettleTransition();
  game_->Frame(2);
  ASSERT_NE(W::PTheWindow, nullptr);
  EXPECT_EQ(W::PTheWindow->PGroup, Group("Socialist"));
  Summary* summary = Summary::PTheWindow;
  EXPECT_EQ(summary->CurrentTab, 1);
  EXPECT_FALSE(summary->PEffects->BInvert);
  int32_t drawing = 0;
  for (GUI_EffectStrip* row : summary->PEffects->Shown()) {
    EXPECT_EQ(row->PEffect->GetTarget(), socialism);
    if (row->PEffect->GetHost()->GetType() == SIM_Neuron::NEURON_POLICY && row->Current > 0.0f)
      ++drawing;
  }
  EXPECT_GE(drawing, 2) << "the policies introduced and raised draw people in";
  ParkMouse();
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("voter-window-socialists", game_->Look()));
}

TEST_F(VoterWindowGLTest, ASocialismRowLeadsToTheCapitalistsMembershipNegated) {
  // An effect of the test's own, of "GDP" on socialism, gives the list a
  // row whose value the test knows.
  SIM_Neuron* socialism = SIM_GetSimulation()->GetGlobal(0);
  ASSERT_EQ(socialism->GetName(), "_global_socialism");
  SIM_Neuron* gdp = SIM_Neuron::FindFirstNamed("GDP");
  ASSERT_NE(gdp, nullptr);
  SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
  effect->Initialise(gdp, socialism, 1.0f, 0.0f);
  effect->SetFunction("0.1+(0.3*x)");
  gdp->UpdateOutputs();
  effect->CalculateCurrentEffect();
  ASSERT_GT(effect->GetEffect(), 0.0f);

  GUI_GetGame()->ShowDetails(socialism, -0.2f);
  game_->SettleTransition();
  game_->Frame(2);
  W* window = W::PTheWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->PGroup, Group("Capitalist"));
  Summary* summary = Summary::PTheWindow;
  EXPECT_EQ(summary->CurrentTab, 1);
  GUI_EffectsList* list = summary->PEffects;
  EXPECT_EQ(list->PNeuron, socialism);
  EXPECT_TRUE(list->BInvert);
  GUI_EffectStrip* row = nullptr;
  for (GUI_EffectStrip* shown : list->Shown())
    if (shown->PEffect == effect) row = shown;
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->Current, -effect->GetEffect());
  EXPECT_TRUE(GUI_VoterDetailsGraph::PTheWindow->PGraphs[1]->BVisible);
  ParkMouse();
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("voter-window-membership", game_->Look()));

  // A positive row leads to the socialists, listed as they are.
  GUI_GetGame()->ShowDetails(socialism, 0.2f);
  game_->SettleTransition();
  game_->Frame(2);
  ASSERT_NE(W::PTheWindow, nullptr);
  EXPECT_EQ(W::PTheWindow->PGroup, Group("Socialist"));
  EXPECT_FALSE(Summary::PTheWindow->PEffects->BInvert);

  // Its row leads on to the statistic, closing the window first.
  row = nullptr;
  for (GUI_EffectStrip* shown : Summary::PTheWindow->PEffects->Shown())
    if (shown->PEffect == effect) row = shown;
  ASSERT_NE(row, nullptr);
  ClickAt(Centre(row->Rect));
  EXPECT_EQ(W::PTheWindow, nullptr);
  ASSERT_NE(GUI_SimValueDetails::PTheWindow, nullptr);
  Escape();
  EXPECT_EQ(GUI_SimValueDetails::PTheWindow, nullptr);

  // Escape closes the window too.
  GUI_GetGame()->ShowDetails(socialism, 0.2f);
  game_->SettleTransition();
  game_->Frame(2);
  ASSERT_NE(W::PTheWindow, nullptr);
  Escape();
  EXPECT_EQ(W::PTheWindow, nullptr);
}

}  // namespace
