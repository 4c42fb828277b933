// What the election night's window tests share: the results screen's panel
// on the 1920 x 1080 display, a plain framed window over it holding one of
// its tabs where the screen puts it, and a fixture that starts the real
// shell full screen and, afterwards, closes the window, puts the count back
// and lets the shell go.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "APP_ModSupport.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionResults.h"
#include "SIM_GameState.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace electiontest {

// The campaign mod as a player drops it on the window: the tests' fixture
// folder and its description in an archive. It goes by the campaign's
// other name, so the shipped add-on, which the window tests' shell starts
// with turned off by its name, stays off beside it.
inline bool MakeCampaignArchive(const std::string& archive) {
  testsupport::TempDir staging;
  const std::string description =
      "[config]\nname = stumpora_osx\npath = stumpora\nguiname = Campaign\n\n";
  if (!testsupport::WriteFile(staging / "data/mods/stumpora.txt", description)) return false;
  const std::string command = "cp -r '" + testsupport::FixturePath("campaign/stumpora") + "' '" +
                              staging.Path() + "/stumpora' && cd '" + staging.Path() +
                              "' && zip -q -r '" + archive + "' .";
  return std::system(command.c_str()) == 0;
}

// The results screen's panel, 1024 x 740 in the middle of the screen.
constexpr RECT kPanel = {448, 170, 1472, 910};

// A framed window over the panel with one tab at its place, built and laid
// out as the results screen builds it.
template <class Tab>
class PanelWindow : public GUI_WindowBase {
 public:
  explicit PanelWindow(const RECT& at) {
    Frame.SetTexture("window_background.dds");
    Frame.AddShadow();
    SetPosition(static_cast<float>(kPanel.left), static_cast<float>(kPanel.top),
                static_cast<float>(kPanel.right), static_cast<float>(kPanel.bottom));
    Frame.SetPosition(Rect, 32.0f, true);
    PTab = new Tab();
    AddChild(PTab);
    PTab->SetPosition(static_cast<float>(at.left), static_cast<float>(at.top),
                      static_cast<float>(at.right), static_cast<float>(at.bottom));
    PTab->Initialise();
  }
  void Draw() override {
    if (!BVisible) return;
    Frame.Draw();
    DrawChildren();
  }

  GUI_WindowBackground Frame;
  Tab* PTab = nullptr;  // a child
};

// The shell started full screen on the 1920 x 1080 display; the window the
// test opens deleted, the count left idle and the shell let go afterwards.
class ElectionWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<headless::WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
  }
  void TearDown() override {
    if (window_) GUI_GetWindowManager()->DeleteWindow(window_);
    if (game_) game_->Frame();
    SIM_GetElectionResults()->Reset();
    SIM_GetElectionResults()->SetState(SIM_ElectionResults::STATE_IDLE);
    SIM_Voter::BCountingVotes = false;
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  // What a start of the shell reads once.
  static void ResetCaches() {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetAchievements()->Release();
    GTranslation::Close();
    SIM_GetSimConfig()->Reset();
  }
  // The default game with the campaign mod dropped on the window, after one
  // turn, its report put away (it would cover everything).
  void StartTheCampaignAfterATurn() {
    ASSERT_TRUE(MakeCampaignArchive(archives_ / "stumpora.zip"));
    ASSERT_TRUE(APP_GetModSupport()->HotAddMod(archives_ / "stumpora.zip"));
    ASSERT_TRUE(SIM_GameState::IsCampaignOn());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  }
  // Opens the window over the map.
  void Open(GUI_WindowBase* window) {
    window_ = window;
    window_->AddToGUI();
  }
  gltest::Pixel At(const std::vector<gltest::Pixel>& screen, int32_t x, int32_t y) const {
    return screen[static_cast<size_t>(y) * game_->Width() + x];
  }

  std::unique_ptr<headless::WindowedGame> game_;
  GUI_WindowBase* window_ = nullptr;  // the window manager's
  testsupport::TempDir archives_;
};

}  // namespace electiontest
