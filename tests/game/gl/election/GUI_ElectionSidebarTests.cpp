// The campaign sidebar of election night alone, in a plain window of its
// own where the campaign layout puts it, over the default game played with
// the tests' campaign mod (tests/fixtures/campaign/stumpora) after a
// quarter of fundraising, half way through a count: the bars drawn in their
// colours, the texts catching up with the count, each tooltip shown once
// the mouse rests on its indicator, and a picture in
// screens/election-sidebar.png.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "APP_Game.h"
#include "APP_ModSupport.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ElectionSidebar.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBars.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionResults.h"
#include "SIM_Fundraising.h"
#include "SIM_GameState.h"
#include "SIM_Presenter.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using Side = GUI_ElectionSidebar;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The campaign mod as a player drops it on the window: the fixture's
// folder and its description in an archive.
bool MakeCampaignArchive(const std::string& archive) {
  testsupport::TempDir staging;
  const std::string description =
      "[config]\nname = stumpora\npath = stumpora\nguiname = Campaign\n\n";
  if (!testsupport::WriteFile(staging / "data/mods/stumpora.txt", description)) return false;
  const std::string command = "cp -r '" + testsupport::FixturePath("campaign/stumpora") + "' '" +
                              staging.Path() + "/stumpora' && cd '" + staging.Path() +
                              "' && zip -q -r '" + archive + "' .";
  return std::system(command.c_str()) == 0;
}

// The results screen's panel on a 1920 x 1080 screen, and the sidebar at
// the left of its count tab.
constexpr RECT kPanel = {448, 170, 1472, 910};
constexpr RECT kSidebar = {448, 260, 768, 860};

class SidebarWindow : public GUI_WindowBase {
 public:
  SidebarWindow() {
    Frame.SetTexture("window_background.dds");
    Frame.AddShadow();
    SetPosition(static_cast<float>(kPanel.left), static_cast<float>(kPanel.top),
                static_cast<float>(kPanel.right), static_cast<float>(kPanel.bottom));
    Frame.SetPosition(Rect, 32.0f, true);
    Sidebar = new GUI_ElectionSidebar();
    AddChild(Sidebar);
    Sidebar->SetPosition(static_cast<float>(kSidebar.left), static_cast<float>(kSidebar.top),
                         static_cast<float>(kSidebar.right), static_cast<float>(kSidebar.bottom));
    Sidebar->Initialise();
  }
  void Draw() override {
    if (!BVisible) return;
    Frame.Draw();
    DrawChildren();
  }

  GUI_WindowBackground Frame;
  GUI_ElectionSidebar* Sidebar = nullptr;  // a child
};

// The default game with the campaign on, full screen on the 1920 x 1080
// display, after one turn (its report put away); the count armed and run half way; the sidebar's
// window open over the map.
class SidebarWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(MakeCampaignArchive(archives_ / "stumpora.zip"));
    ASSERT_TRUE(APP_GetModSupport()->HotAddMod(archives_ / "stumpora.zip"));
    ASSERT_TRUE(SIM_GameState::IsCampaignOn());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->NextTurn());
    // The quarter's report would cover everything.
    GUI_NextTurn::Close();
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    SIM_ElectionResults* results = SIM_GetElectionResults();
    results->Reset();
    window_ = new SidebarWindow();
    window_->AddToGUI();
    results->CountToProgress(0.5f);
    ParkMouse();
    game_->Frame(3);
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

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }
  GUI_SidebarIndicator* At(Side::INDICATOR k) const { return window_->Sidebar->Indicators[k]; }
  // Frames until every indicator shows its newest text (a refresh is due
  // every 250 ms); false after two seconds.
  bool SettleTexts() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      game_->Frame();
      bool settled = true;
      for (const GUI_SidebarIndicator* indicator : window_->Sidebar->Indicators)
        settled = settled && indicator->ShownText == indicator->ValueText;
      if (settled) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  gltest::Pixel At(const std::vector<gltest::Pixel>& screen, int32_t x, int32_t y) const {
    return screen[static_cast<size_t>(y) * game_->Width() + x];
  }

  testsupport::TempDir archives_;
  std::unique_ptr<WindowedGame> game_;
  SidebarWindow* window_ = nullptr;  // the window manager's
};

TEST_F(SidebarWindowTest, MidCountTheTextsCatchUpAndTheBarsShowTheirColours) {
  ASSERT_GT(
      SIM_GetElectionResults()->GetPlayerVotes() + SIM_GetElectionResults()->GetOppositionVotes(),
      0);
  ASSERT_TRUE(SettleTexts());
  const float turnout = SIM_GetElectionResults()->GetPlayerTurnout();
  EXPECT_EQ(At(Side::INDICATOR_PLAYER_TURNOUT)->ShownText, Side::PercentText(turnout, false));
  for (Side::INDICATOR k : {Side::INDICATOR_PERCEPTIONS_IMPACT, Side::INDICATOR_FUNDRAISING_IMPACT,
                            Side::INDICATOR_CAMPAIGN_IMPACT})
    EXPECT_NE(At(k)->ShownText, "?") << k;
  const float funds[2] = {SIM_GetFundraising()->GetPlayerFunds(),
                          SIM_GetFundraising()->GetOpponentFunds()};
  ASSERT_GT(funds[0] + funds[1], 0.0f) << "a quarter of fundraising";

  const std::vector<gltest::Pixel> screen = game_->Look();
  EXPECT_TRUE(game_->SavePicture("election-sidebar", screen));
  // The fill a little way in from the bar's start: blue for a plain
  // amount, green or red for a gain or a loss (two-sided bars start at
  // their centre).
  auto fillPixel = [&](const GUI_ValueBar& bar) {
    const int32_t width = bar.Rect.right - bar.Rect.left;
    const int32_t start = bar.TwoSided ? bar.Rect.left + width / 2 : bar.Rect.left;
    const int32_t step = bar.Value < 0.0f ? -12 : 12;
    return At(screen, start + step, (bar.Rect.top + bar.Rect.bottom) / 2);
  };
  const Side::INDICATOR larger =
      funds[0] >= funds[1] ? Side::INDICATOR_PLAYER_SPENDING : Side::INDICATOR_OPPOSITION_SPENDING;
  ASSERT_FLOAT_EQ(At(larger)->PBar->Value, 1.0f);
  const gltest::Pixel blue = fillPixel(*At(larger)->PBar);
  EXPECT_GT(blue.b, blue.r + 60) << blue;
  for (Side::INDICATOR k : {Side::INDICATOR_PERCEPTIONS_IMPACT, Side::INDICATOR_FUNDRAISING_IMPACT,
                            Side::INDICATOR_CAMPAIGN_IMPACT}) {
    const GUI_ValueBar& bar = *At(k)->PBar;
    // A sliver of a bar is all caps.
    if (std::abs(bar.Value) < 0.2f) continue;
    const gltest::Pixel pixel = fillPixel(bar);
    SCOPED_TRACE(::testing::Message()
                 << "indicator " << k << " value " << bar.Value << " " << pixel);
    if (bar.Value > 0.0f)
      EXPECT_GT(pixel.g, pixel.r + 40);
    else
      EXPECT_GT(pixel.r, pixel.g + 40);
  }
}

TEST_F(SidebarWindowTest, EachTooltipShowsOnceTheMouseRestsOnItsIndicator) {
  for (Side::INDICATOR k : {Side::INDICATOR_PLAYER_ACTIVISTS, Side::INDICATOR_FUNDRAISING_IMPACT,
                            Side::INDICATOR_OPPOSITION_SPENDING}) {
    SCOPED_TRACE(k);
    GUI_Tooltip* tooltip = At(k)->PTooltip.get();
    const POINT at = Centre(At(k)->Rect);
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(3);
    EXPECT_GT(tooltip->Alpha, 0.0f) << "while resting";
    ParkMouse();
    game_->Frame(20);
    EXPECT_EQ(tooltip->Alpha, 0.0f) << "once the mouse has gone";
  }
}

}  // namespace
