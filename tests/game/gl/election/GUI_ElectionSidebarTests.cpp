// The campaign sidebar of election night alone, in a plain window of its
// own where the campaign layout puts it, over the default game played with
// the tests' campaign mod (tests/fixtures/campaign/stumpora) after a
// quarter of fundraising, half way through a count: the bars drawn in their
// colours, the texts catching up with the count, each tooltip shown once
// the mouse rests on its indicator, the activists' cells where voting is
// compulsory, and pictures in screens/election-sidebar.png and
// screens/election-sidebar-compulsory.png.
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
#include "ElectionPanelWindow.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ElectionResults.h"
#include "GUI_ElectionSidebar.h"
#include "GUI_Host.h"
#include "GUI_NextTurn.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBars.h"
#include "SIM_ElectionResults.h"
#include "SIM_Fundraising.h"
#include "SIM_GameState.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Presenter.h"
#include "TestSupport.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

namespace {

using Side = GUI_ElectionSidebar;
using SidebarWindow = electiontest::PanelWindow<GUI_ElectionSidebar>;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The sidebar at the left of the count tab of the campaign layout.
constexpr RECT kSidebar = {448, 260, 768, 860};

// The default game with the campaign on, after one turn (its report put
// away); the count armed and run half way; the sidebar's window open over
// the map.
class SidebarWindowTest : public electiontest::ElectionWindowTest {
 protected:
  void SetUp() override {
    ElectionWindowTest::SetUp();
    if (HasFatalFailure()) return;
    StartTheCampaignAfterATurn();
    if (HasFatalFailure()) return;
    SIM_ElectionResults* results = SIM_GetElectionResults();
    results->Reset();
    sidebar_ = new SidebarWindow(kSidebar);
    Open(sidebar_);
    results->CountToProgress(0.5f);
    ParkMouse();
    game_->Frame(3);
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }
  GUI_SidebarIndicator* At(Side::INDICATOR k) const { return sidebar_->PTab->Indicators[k]; }
  using ElectionWindowTest::At;
  // Frames until every indicator shows its newest text (a refresh is due
  // every 250 ms); false after two seconds.
  bool SettleTexts() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      game_->Frame();
      bool settled = true;
      for (const GUI_SidebarIndicator* indicator : sidebar_->PTab->Indicators)
        settled = settled && indicator->ShownText == indicator->ValueText;
      if (settled) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  SidebarWindow* sidebar_ = nullptr;  // the window manager's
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

  // The activists' lines say what the activists add to a supporter's
  // chance to vote, to a tenth of a point, as the simulation reckons it; the
  // government's add a point or more (they once read 0.12%, the strength).
  const SIM_PartyManager* parties = SIM_GetPartyManager();
  const struct {
    Side::INDICATOR k;
    const SIM_Party* party;
  } kActivists[] = {{Side::INDICATOR_PLAYER_ACTIVISTS, parties->GetPlayerParty()},
                    {Side::INDICATOR_OPPOSITION_ACTIVISTS, parties->GetOpposition()}};
  for (const auto& a : kActivists) {
    ASSERT_NE(a.party, nullptr);
    EXPECT_EQ(At(a.k)->ShownText, FormatFloatC(a.party->GetTurnoutPull() * 100.0f, 1) + "%");
  }
  EXPECT_GE(parties->GetPlayerParty()->GetTurnoutPull(), 0.01f);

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

// Where voting is compulsory the activists' cells say they add nothing and
// why, the words inside the column, over empty bars.
TEST_F(SidebarWindowTest, WhereVotingIsCompulsoryTheActivistsCellsSayTheyAddNothing) {
  GUI_GetWindowManager()->DeleteWindow(window_);
  window_ = nullptr;
  SIM_MissionOptions* options = SIM_GetMissionOptions();
  const std::vector<std::string> kept = options->GetActiveOptions();
  options->AddOption(GUI_ElectionResults::kCompulsoryVoting);
  sidebar_ = new SidebarWindow(kSidebar);
  Open(sidebar_);
  options->ClearOptions();
  for (const std::string& option : kept) options->AddOption(option);
  ASSERT_TRUE(SettleTexts());
  const std::string nothing = GTranslation::GetString("RESULTS_ACTIVIST_COMPULSORY");
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  for (Side::INDICATOR k :
       {Side::INDICATOR_PLAYER_ACTIVISTS, Side::INDICATOR_OPPOSITION_ACTIVISTS}) {
    SCOPED_TRACE(k);
    const GUI_SidebarIndicator* cell = At(k);
    EXPECT_EQ(cell->ShownText, nothing);
    EXPECT_EQ(cell->PBar->Value, 0.0f);
    for (const std::string* text : {&cell->Title, &cell->ShownText})
      EXPECT_LE(cell->InnerRect.left + 10 + GetTextEngine()->GetStringLength(text->c_str()),
                cell->InnerRect.right)
          << *text;
  }
  ParkMouse();
  game_->Frame(3);
  EXPECT_TRUE(game_->SavePicture("election-sidebar-compulsory", game_->Look()));
}

}  // namespace
