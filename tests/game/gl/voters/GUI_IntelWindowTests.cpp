// The intelligence window in the real shell, full screen on the 1920 x 1080
// display, on the default game after two turns, driven by events: opened
// from the control panel's security button, with a row per pressure group
// and a gauge per policy that feeds the security service; the briefing
// sound started by the first frame and stopped by the close cross and by
// Escape; a gauge of a policy in force opening its policy window, one not
// in force the new-policies screen on its ministry showing it; and a list
// of thirty groups (tests/fixtures/intel) held inside the frame, scrolled
// by the wheel, its over-long name cut between characters.
// Pictures: screens/intel.png and screens/intel-scrolled.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CSpreadsheet.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ControlPanel.h"
#include "GUI_Host.h"
#include "GUI_Intel.h"
#include "GUI_IntelInputs.h"
#include "GUI_NewPolicies.h"
#include "GUI_NewPolicyDetails.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_PressureGroupList.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_ExtremistGroup.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Policy.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_TutorialPresenter.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "TestPaths.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using W = GUI_Intel;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The tutorial events the screens start.
class TutorialTap : public SIM_TutorialPresenter {
 public:
  void StartTutorial(const std::string& name) override { started.push_back(name); }
  std::vector<std::string> started;
};

bool BriefingPlays() {
  for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
    if (sound.Name == W::kSound) return true;
  return false;
}

class IntelWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    game_->SettleTransition();
    ASSERT_TRUE(GUI_Host::HasOpener(GUI_Host::OPENER_INTELLIGENCE));
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(3);
  }
  void TearDown() override {
    // The window holds the fixture's groups: it goes first.
    W::Replace();
    if (game_) game_->Frame(2);
    groups_.clear();
    game_.reset();
    GUI_Host::ClearOpeners();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    guidrive::Click();
    game_->Frame();
  }

  W* OpenFromThePanel() {
    const GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
    if (!strip || !strip->PControlPanel) return nullptr;
    ClickAt(Centre(strip->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_INTELLIGENCE]->Rect));
    game_->SettleTransition();
    game_->Frame();
    return W::PTheWindow;
  }

  // The fixture's thirty groups, on the game's voter groups, with members,
  // threats and trends spread over what the rows can show.
  std::vector<SIM_PressureGroupBase*> ThirtyGroups() {
    std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(
        (std::string(VELMORANT_FIXTURES) + "/intel/pressuregroups30.csv").c_str());
    std::vector<SIM_PressureGroupBase*> made;
    const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
    for (size_t i = 0; i < sheet->Rows.size(); ++i) {
      const std::string& row = sheet->Rows[i];
      std::unique_ptr<SIM_PressureGroupBase> group;
      if (row.find(",EXTREMIST,") != std::string::npos) {
        group = std::make_unique<SIM_ExtremistGroup>();
      } else {
        group = std::make_unique<SIM_PressureGroup>();
      }
      group->Initialise(row);
      group->SetThreat(-0.2f + 0.05f * static_cast<float>(i));
      group->SetTrend(static_cast<int32_t>(i % 3));
      for (size_t v = 0; v < (i * 7) % 40 && v < voters.size(); ++v) group->Join(voters[v]);
      made.push_back(group.get());
      groups_.push_back(std::move(group));
    }
    return made;
  }

  std::unique_ptr<WindowedGame> game_;
  std::vector<std::unique_ptr<SIM_PressureGroupBase>> groups_;
};

TEST_F(IntelWindowTest, ThePanelOpensTheReportAndTheBriefingStopsWithIt) {
  SIM_TutorialPresenter* area = SIM_GetTutorialPresenter();
  TutorialTap tutorial;
  SIM_SetTutorialPresenter(&tutorial);
  const guitest::SoundClockStopped soundClock;
  W* window = OpenFromThePanel();
  SIM_SetTutorialPresenter(area);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(tutorial.started, std::vector<std::string>{W::kTutorial});
  EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.back(), window);
  const auto& groups = SIM_GetPressureGroups()->GetGroups();
  ASSERT_FALSE(groups.empty());
  ASSERT_EQ(window->PGroupList->Rows().size(), groups.size());
  // In the manager's order, each counted in people of the mission.
  const float population = SIM_GetMissions()->GetCurrent()->GetPopulation();
  const float scalar = SIM_GetSimConfig()->Get(GUI_PressureGroup::kScalarKey);
  ASSERT_GT(population, 0.0f);
  for (size_t i = 0; i < groups.size(); ++i) {
    const GUI_PressureGroup* row = window->PGroupList->Rows()[i].get();
    EXPECT_EQ(row->PGroup, groups[i].get());
    EXPECT_EQ(row->Membership,
              GUI_PressureGroup::MembershipText(groups[i]->GetMembership(), population,
                                                groups[i]->IsExtremist(), scalar));
  }
  EXPECT_EQ(window->Places.frameHeight,
            static_cast<int32_t>(groups.size()) * W::kRowPitch + W::kFrameRoom);
  EXPECT_FALSE(window->PGroupList->PScrollBar->BVisible) << "every row fits";
  // The shipped policies that feed the service: some in force, some not.
  const std::vector<SIM_Policy*> feeding = GUI_IntelInputs::PoliciesFeeding(
      SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_SECURITY));
  ASSERT_GE(feeding.size(), 2u);
  ASSERT_EQ(window->PInputs->Inputs.size(), feeding.size());
  for (GUI_IntelInput* gauge : window->PInputs->Inputs) {
    EXPECT_EQ(gauge->Rect.right - gauge->Rect.left, gauge->Rect.bottom - gauge->Rect.top);
    EXPECT_GE(gauge->Rect.top, window->Places.inputs.top);
    EXPECT_LE(gauge->Rect.bottom, window->Places.frame.bottom);
  }
  EXPECT_NE(window->Effectiveness.find(GTranslation::GetString("INTEL_EFFECTIVENESS")),
            std::string::npos);
  // The first frame started the briefing.
  EXPECT_NE(window->SoundSource, -1);
  EXPECT_TRUE(BriefingPlays());
  EXPECT_FALSE(window->BSoundPending);

  // A gauge's tooltip shows under the mouse.
  GUI_IntelInput* first = window->PInputs->Inputs.front();
  ASSERT_TRUE(guidrive::MoveMouse(Centre(first->Rect).x, Centre(first->Rect).y));
  game_->Frame(6);
  EXPECT_GT(first->PTooltip->Alpha, 0.0f);
  ASSERT_TRUE(guidrive::MoveMouse(Centre(window->Places.frame).x, window->Places.frame.top + 30));
  game_->Frame(12);
  EXPECT_TRUE(game_->SavePicture("intel", game_->Look()));

  // The close cross: the window and its sound go.
  ClickAt(Centre(window->PCloseButton->Rect));
  game_->Frame(2);
  EXPECT_EQ(W::PTheWindow, nullptr);
  EXPECT_FALSE(BriefingPlays());

  // Escape, the same.
  window = OpenFromThePanel();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(BriefingPlays());
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  game_->Frame(2);
  EXPECT_EQ(W::PTheWindow, nullptr) << "Escape closes the report";
  EXPECT_FALSE(BriefingPlays());
}

TEST_F(IntelWindowTest, AGaugeOpensItsPolicyOrTheNewPoliciesOnIt) {
  W* window = OpenFromThePanel();
  ASSERT_NE(window, nullptr);
  GUI_IntelInput* inForce = nullptr;
  GUI_IntelInput* notInForce = nullptr;
  for (GUI_IntelInput* gauge : window->PInputs->Inputs) {
    if (gauge->BInForce && !inForce) inForce = gauge;
    if (!gauge->BInForce && !notInForce) notInForce = gauge;
  }
  ASSERT_NE(inForce, nullptr);
  ASSERT_NE(notInForce, nullptr);
  EXPECT_TRUE(inForce->Shape.lowerShown);
  EXPECT_FALSE(notInForce->Shape.lowerShown);

  SIM_Policy* active = inForce->PPolicy;
  ClickAt(Centre(inForce->Rect));
  game_->SettleTransition();
  ASSERT_NE(GUI_PolicyDetails::PTheWindow, nullptr);
  EXPECT_EQ(GUI_PolicyDetails::PTheWindow->PPolicy, active);
  EXPECT_EQ(W::PTheWindow, window) << "the report stays underneath";
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  game_->Frame(2);
  game_->SettleTransition();
  ASSERT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
  ASSERT_EQ(GUI_GetWindowManager()->FullScreenWindows.back(), window);

  SIM_Policy* idle = notInForce->PPolicy;
  ClickAt(Centre(notInForce->Rect));
  game_->SettleTransition();
  GUI_NewPolicies* screen = GUI_NewPolicies::PTheWindow;
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->PCurrentGroup, idle->GetGroup());
  ASSERT_NE(screen->PDetails, nullptr);
  EXPECT_EQ(screen->PDetails->PPolicy, idle);
  EXPECT_FALSE(idle->IsActive()) << "looking introduces nothing";
}

TEST_F(IntelWindowTest, ThirtyGroupsScrollInsideTheFrame) {
  W* window = OpenFromThePanel();
  ASSERT_NE(window, nullptr);
  window->PGroupList->Populate(ThirtyGroups());
  window->Resize();
  game_->Frame(2);
  GUI_PressureGroupList* list = window->PGroupList;
  ASSERT_EQ(list->Rows().size(), 30u);
  EXPECT_EQ(window->Places.frameHeight, W::kTallestFrame);
  EXPECT_EQ(list->WholeRows, 22);
  EXPECT_EQ(list->PScrollBar->MaxScrollPos, 8);
  EXPECT_TRUE(list->PScrollBar->BVisible);
  EXPECT_LE(window->Places.inputs.bottom, window->Places.frame.bottom);
  EXPECT_GE(window->Places.inputs.top, list->Rect.bottom);
  for (const GUI_PressureGroup* row : list->Shown())
    EXPECT_LT(row->Rect.top, list->Rect.bottom) << "no row starts below the list";

  // The wheel over the list moves it a row a step, to its end and no further.
  const POINT over = Centre(list->Rect);
  ASSERT_TRUE(guidrive::MoveMouse(over.x, over.y));
  game_->Frame(2);
  guidrive::Wheel(-1);
  game_->Frame(2);
  EXPECT_EQ(list->PScrollBar->ScrollPos, 1);
  ASSERT_FALSE(list->Shown().empty());
  EXPECT_EQ(list->Shown().front(), list->Rows()[1].get());
  for (int step = 0; step < 12; ++step) {
    guidrive::Wheel(-1);
    game_->Frame();
  }
  game_->Frame(2);
  EXPECT_EQ(list->PScrollBar->ScrollPos, 8);
  EXPECT_EQ(list->Shown().back(), list->Rows().back().get());
  // The long name, now in view, is cut to its room between characters.
  const GUI_PressureGroup* longRow = nullptr;
  for (const auto& row : list->Rows())
    if (row->PGroup->GetName() == "FixtureLong") longRow = row.get();
  ASSERT_NE(longRow, nullptr);
  EXPECT_LT(longRow->ShownName.size(), longRow->Name.size());
  EXPECT_FALSE(longRow->ShownName.empty());
  EXPECT_EQ(longRow->Name.compare(0, longRow->ShownName.size(), longRow->ShownName), 0);
  EXPECT_EQ(Utf8CutBytes(longRow->Name, longRow->ShownName.size()), longRow->ShownName.size());
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  EXPECT_LE(GetTextEngine()->GetStringLength(longRow->ShownName.c_str()), longRow->Places.nameRoom);

  ASSERT_TRUE(guidrive::MoveMouse(Centre(window->Places.frame).x, window->Places.frame.top + 30));
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("intel-scrolled", game_->Look()));
  guidrive::Wheel(1);
  game_->Frame(2);
  EXPECT_EQ(list->PScrollBar->ScrollPos, 8) << "the wheel away from the list leaves it";
}

}  // namespace
