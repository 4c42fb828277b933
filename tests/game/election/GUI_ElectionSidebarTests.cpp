// The campaign sidebar of election night without a window, on the default
// game: what each indicator shows before and during a count (the activists'
// pull, or where voting is compulsory why there is none, the impacts'
// question mark, their signs and colours, the spending bars against the
// larger spender), when a new value reaches the screen, where the
// indicators stand, and when a tooltip shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_ElectionResults.h"
#include "GUI_ElectionSidebar.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBars.h"
#include "GUI_WindowManager.h"
#include "PlatformCore.h"
#include "SIM_ElectionResults.h"
#include "SIM_Fundraising.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Voter.h"
#include "TestSupport.h"

namespace {

using Side = GUI_ElectionSidebar;

bool SameColour(const LibColor& a, const LibColor& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

constexpr LibColor kBlueTop = {44, 158, 255, 255};
constexpr LibColor kBlueBottom = {4, 110, 160, 255};

// The default game, one new game for the whole suite; the timers on a clock
// the test moves; the funds and the count put back after each case.
class SidebarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() {
    GTranslation::Close();
    maptest::SuiteGame::Stop();
  }
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    SetClockSource(&clock_);
    GUI_GetWindowManager();
    maptest::ResetMap();
    funds_[0] = SIM_GetFundraising()->GetPlayerFunds();
    funds_[1] = SIM_GetFundraising()->GetOpponentFunds();
    SIM_GetElectionResults()->Reset();
  }
  void TearDown() override {
    sidebar_.reset();
    SIM_GetFundraising()->SetPlayerFunds(funds_[0]);
    SIM_GetFundraising()->SetOpponentFunds(funds_[1]);
    SIM_GetElectionResults()->Reset();
    SIM_GetElectionResults()->SetState(SIM_ElectionResults::STATE_IDLE);
    SIM_Voter::BCountingVotes = false;
    GUI_GetWindowManager()->Release();
    maptest::ResetMap();
    SetClockSource(nullptr);
  }

  // A new sidebar, built and laid out as the count tab lays it out.
  Side* Build() {
    sidebar_ = std::make_unique<Side>();
    sidebar_->SetPosition(100.0f, 190.0f, 420.0f, 840.0f);
    sidebar_->Initialise();
    return sidebar_.get();
  }
  // One frame's drawing after ms milliseconds.
  void Frame(double ms) {
    clock_.AdvanceMs(ms);
    sidebar_->Draw();
  }
  GUI_SidebarIndicator* At(Side::INDICATOR k) const { return sidebar_->Indicators[k]; }
  static int32_t VotesCast() {
    const SIM_ElectionResults* results = SIM_GetElectionResults();
    return results->GetPlayerVotes() + results->GetOppositionVotes();
  }

  testsupport::HandClock clock_;
  float funds_[2] = {};
  std::unique_ptr<Side> sidebar_;
};

const Side::INDICATOR kImpacts[] = {Side::INDICATOR_PERCEPTIONS_IMPACT,
                                    Side::INDICATOR_FUNDRAISING_IMPACT,
                                    Side::INDICATOR_CAMPAIGN_IMPACT};

TEST_F(SidebarTest, TheNineIndicatorsStandInOrderWithTheirTitlesAndOnlyTheImpactsTwoSided) {
  Build();
  // clang-format off
  const struct { Side::INDICATOR k; const char* title; bool plusMinus; } kCases[] = {
    {Side::INDICATOR_PLAYER_ACTIVISTS,      "RESULTS_PLAYER_ACTIVIST",    false},
    {Side::INDICATOR_OPPOSITION_ACTIVISTS,  "RESULTS_OPP_ACTIVIST",       false},
    {Side::INDICATOR_PLAYER_TURNOUT,        "RESULTS_PLAYER_TURNOUT",     false},
    {Side::INDICATOR_OPPOSITION_TURNOUT,    "RESULTS_OPPOSITION_TURNOUT", false},
    {Side::INDICATOR_PERCEPTIONS_IMPACT,    "ELECT_PERC_IMPACT",          true },
    {Side::INDICATOR_FUNDRAISING_IMPACT,    "ELECT_FUND_IMPACT",          true },
    {Side::INDICATOR_CAMPAIGN_IMPACT,       "ELECT_CAMP_IMPACT",          true },
    {Side::INDICATOR_PLAYER_SPENDING,       "ELECT_SPENDING",             false},
    {Side::INDICATOR_OPPOSITION_SPENDING,   "ELECT_OPP_SPENDING",         false},
  };
  // clang-format on
  ASSERT_EQ(sidebar_->Children.size(), 9u);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    ASSERT_EQ(sidebar_->Children[c.k], At(c.k));
    EXPECT_NE(At(c.k)->Title, c.title) << "the title is translated";
    EXPECT_EQ(At(c.k)->Title, GTranslation::GetString(c.title));
    EXPECT_EQ(At(c.k)->BPlusMinus, c.plusMinus);
    EXPECT_EQ(At(c.k)->PBar->TwoSided, c.plusMinus ? 1 : 0);
    ASSERT_NE(At(c.k)->PTooltip, nullptr);
    EXPECT_EQ(At(c.k)->PTooltip->PositionMode, GUI_Tooltip::POSITION_FOLLOW_MOUSE);
    EXPECT_EQ(At(c.k)->PTooltip->Delay, 0);
  }
}

// A supporter's chance to vote moves by a fifth of its party's strength:
// the sidebar shows that, to a tenth of a point, not the strength. Where
// voting is compulsory everyone votes: the cells say the activists add
// nothing, and why, where they read "0.0%" with nothing to say why.
TEST_F(SidebarTest, TheActivistsShowWhatTheyAddToASupportersChanceToVoteToATenth) {
  SIM_PartyManager* parties = SIM_GetPartyManager();
  ASSERT_NE(parties->GetPlayerParty(), nullptr);
  ASSERT_NE(parties->GetOpposition(), nullptr);
  parties->GetPlayerParty()->SetStrength(0.2f);
  parties->GetOpposition()->SetStrength(0.125f);
  const std::string nothing = GTranslation::GetString("RESULTS_ACTIVIST_COMPULSORY");
  const std::string why = GTranslation::GetString("PARTY_TURNOUT_COMPULSORY");
  // clang-format off
  const struct { bool compulsory; Side::INDICATOR k; std::string text; float bar; std::string tooltip; } kCases[] = {
    {false, Side::INDICATOR_PLAYER_ACTIVISTS,     "4.0%",  0.04f,  GTranslation::GetString("ELECT_ACT_BOOST_TT")    },
    {false, Side::INDICATOR_OPPOSITION_ACTIVISTS, "2.5%",  0.025f, GTranslation::GetString("ELECT_OPP_ACT_BOOST_TT")},
    {true,  Side::INDICATOR_PLAYER_ACTIVISTS,     nothing, 0.0f,   why                                              },
    {true,  Side::INDICATOR_OPPOSITION_ACTIVISTS, nothing, 0.0f,   why                                              },
  };
  // clang-format on
  SIM_MissionOptions* options = SIM_GetMissionOptions();
  ASSERT_FALSE(options->IsOptionActive(GUI_ElectionResults::kCompulsoryVoting));
  const std::vector<std::string> kept = options->GetActiveOptions();
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.k << (c.compulsory ? ", compulsory" : ""));
    if (c.compulsory) options->AddOption(GUI_ElectionResults::kCompulsoryVoting);
    Build();
    options->ClearOptions();
    for (const std::string& option : kept) options->AddOption(option);
    EXPECT_EQ(At(c.k)->ShownText, c.text);
    EXPECT_EQ(At(c.k)->Title, GTranslation::GetString(c.k == Side::INDICATOR_PLAYER_ACTIVISTS
                                                          ? "RESULTS_PLAYER_ACTIVIST"
                                                          : "RESULTS_OPP_ACTIVIST"));
    EXPECT_EQ(At(c.k)->PTooltip->Lines, std::vector<std::string>{c.tooltip});
    EXPECT_FLOAT_EQ(At(c.k)->PBar->Value, c.bar);
    EXPECT_TRUE(SameColour(At(c.k)->PBar->TopColour, kBlueTop));
    EXPECT_TRUE(SameColour(At(c.k)->PBar->BottomColour, kBlueBottom));
  }
}

TEST_F(SidebarTest, PercentagesHaveTwoDecimalsAndOnlyAGainCarriesAPlusAndNoZeroASign) {
  // clang-format off
  const struct { float share; bool plus; const char* text; } kCases[] = {
    //  share     plus   text
    {  0.0f,      true,  "0.00%"  },
    {  0.0f,      false, "0.00%"  },
    {  0.1234f,   true,  "+12.34%"},
    {  0.1234f,   false, "12.34%" },
    { -0.05f,     true,  "-5.00%" },
    {  1.0f,      false, "100.00%"},
    // What rounds to zero carries no sign either way.
    { -0.00004f,  true,  "0.00%"  },
    {  0.00004f,  true,  "0.00%"  },
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(Side::PercentText(c.share, c.plus), c.text) << c.share;
}

TEST_F(SidebarTest, BeforeAPartyVoteTheImpactsShowAQuestionMarkOverAnEmptyGreenBar) {
  Build();
  // Frames well past a refresh, with nothing counted yet.
  Frame(300.0);
  Frame(300.0);
  for (Side::INDICATOR k : kImpacts) {
    SCOPED_TRACE(k);
    EXPECT_EQ(At(k)->ShownText, "?");
    EXPECT_EQ(At(k)->PBar->Value, 0.0f);
    EXPECT_TRUE(SameColour(At(k)->PBar->TopColour, GUI_ValueBar::kGreenTop));
    EXPECT_TRUE(SameColour(At(k)->PBar->BottomColour, GUI_ValueBar::kGreenBottom));
  }
}

// The counters the count fills, set to what each case needs once some
// votes are in: an even pull reads 0.00% in green, a net gain carries a
// plus, a net loss is red.
TEST_F(SidebarTest, AnImpactIsTheNetShareOfTheVotesCastWithItsSignAndColour) {
  SIM_GetElectionResults()->CountToProgress(0.25f);
  const int32_t cast = VotesCast();
  ASSERT_GE(cast, 4);
  SIM_CampaignInfluence& influence = SIM_Voter::CampaignInfluence();
  influence = SIM_CampaignInfluence();
  influence.perceptionsFor = influence.perceptionsAgainst = 3;
  influence.fundsFor = cast;
  influence.ministersAgainst = cast;
  Build();
  Frame(300.0);
  // clang-format off
  const struct { Side::INDICATOR k; const char* text; float value; LibColor top, bottom; } kCases[] = {
    {Side::INDICATOR_PERCEPTIONS_IMPACT, "0.00%",    0.0f, GUI_ValueBar::kGreenTop, GUI_ValueBar::kGreenBottom},
    {Side::INDICATOR_FUNDRAISING_IMPACT, "+100.00%", 1.0f, GUI_ValueBar::kGreenTop, GUI_ValueBar::kGreenBottom},
    {Side::INDICATOR_CAMPAIGN_IMPACT,    "-100.00%",-1.0f, GUI_ValueBar::kRedTop,   GUI_ValueBar::kRedBottom  },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(At(c.k)->ShownText, c.text);
    EXPECT_FLOAT_EQ(At(c.k)->PBar->Value, c.value);
    EXPECT_TRUE(SameColour(At(c.k)->PBar->TopColour, c.top));
    EXPECT_TRUE(SameColour(At(c.k)->PBar->BottomColour, c.bottom));
  }
  // Half the votes cast won and a quarter lost leave a quarter.
  influence.fundsFor = cast / 2;
  influence.fundsAgainst = cast / 4;
  Frame(300.0);
  const float net = static_cast<float>(cast / 2 - cast / 4) / static_cast<float>(cast);
  EXPECT_FLOAT_EQ(At(Side::INDICATOR_FUNDRAISING_IMPACT)->Value, net);
  EXPECT_EQ(At(Side::INDICATOR_FUNDRAISING_IMPACT)->ShownText, Side::PercentText(net, true));
}

TEST_F(SidebarTest, SpendingIsMeasuredAgainstTheLargerSpenderAndNeverAgainstLessThanOne) {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  ASSERT_NE(mission, nullptr);
  // clang-format off
  const struct { const char* what; float player, opponent; float playerBar, opponentBar; } kCases[] = {
    //                                          player  opponent  bars
    {"nothing spent: both bars empty",           0.0f,    0.0f,   0.0f,  0.0f },
    {"the opposition spends four times as much", 50.0f, 200.0f,   0.25f, 1.0f },
    {"the player spends four times as much",    200.0f,  50.0f,   1.0f,  0.25f},
    {"below one, against one",                   0.5f,   0.25f,   0.5f,  0.25f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetFundraising()->SetPlayerFunds(c.player);
    SIM_GetFundraising()->SetOpponentFunds(c.opponent);
    Build();
    const struct {
      Side::INDICATOR k;
      float funds, bar;
    } sides[] = {{Side::INDICATOR_PLAYER_SPENDING, c.player, c.playerBar},
                 {Side::INDICATOR_OPPOSITION_SPENDING, c.opponent, c.opponentBar}};
    for (const auto& s : sides) {
      EXPECT_FLOAT_EQ(At(s.k)->PBar->Value, s.bar);
      EXPECT_EQ(At(s.k)->ShownText, mission->GetGUIAmount(s.funds));
      EXPECT_TRUE(SameColour(At(s.k)->PBar->TopColour, kBlueTop));
    }
  }
}

// The count moves the turnouts on in the frame it happens; the screen shows
// the change at the first frame more than 250 ms after the last refresh.
TEST_F(SidebarTest, AChangeShowsWithin250MsButNotInTheFrameItHappens) {
  Build();
  const std::string before = At(Side::INDICATOR_PLAYER_TURNOUT)->ShownText;
  ASSERT_EQ(before, "0.00%");
  SIM_GetElectionResults()->CountToProgress(0.5f);
  const float turnout = SIM_GetElectionResults()->GetPlayerTurnout();
  ASSERT_GT(turnout, 0.0f);
  ASSERT_GE(VotesCast(), 1);
  // clang-format off
  const struct { const char* what; double ms; bool shown; } kFrames[] = {
    {"the frame of the change",          0.0,  false},
    {"100 ms after the refresh",       100.0,  false},
    {"249 ms after it",                149.0,  false},
    {"251 ms after it",                  2.0,  true },
  };
  // clang-format on
  for (const auto& f : kFrames) {
    SCOPED_TRACE(f.what);
    Frame(f.ms);
    GUI_SidebarIndicator* indicator = At(Side::INDICATOR_PLAYER_TURNOUT);
    EXPECT_EQ(indicator->ValueText, Side::PercentText(turnout, false)) << "written every frame";
    EXPECT_EQ(indicator->ShownText, f.shown ? indicator->ValueText : before);
    EXPECT_FLOAT_EQ(indicator->PBar->Value, f.shown ? turnout : 0.0f);
    // The impacts refresh on the same beat.
    EXPECT_EQ(At(Side::INDICATOR_PERCEPTIONS_IMPACT)->ShownText == "?", !f.shown);
  }
}

TEST_F(SidebarTest, NineRowsOfAWholeNinthOfTheHeightEachWithItsBarInside) {
  // clang-format off
  const struct { int32_t height; int32_t row; } kCases[] = {
    {900, 100},
    {908, 100},   // whole pixels: the rest stays below the last row
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.height);
    Build();
    sidebar_->SetPosition(100.0f, 190.0f, 420.0f, static_cast<float>(190 + c.height));
    sidebar_->Resize();
    for (int32_t k = 0; k < Side::INDICATOR_COUNT; ++k) {
      SCOPED_TRACE(k);
      const GUI_SidebarIndicator* indicator = sidebar_->Indicators[k];
      const RECT expected = {110, 190 + k * c.row, 420, 190 + (k + 1) * c.row};
      EXPECT_EQ(indicator->Rect.left, expected.left);
      EXPECT_EQ(indicator->Rect.top, expected.top);
      EXPECT_EQ(indicator->Rect.right, expected.right);
      EXPECT_EQ(indicator->Rect.bottom, expected.bottom);
      EXPECT_EQ(indicator->InnerRect.left, expected.left + 2);
      EXPECT_EQ(indicator->InnerRect.bottom, expected.bottom - 2);
      EXPECT_EQ(indicator->PBar->Rect.left, expected.left + 12);
      EXPECT_EQ(indicator->PBar->Rect.top, expected.top + 22);
      EXPECT_EQ(indicator->PBar->Rect.right, expected.right - 12);
    }
  }
}

TEST_F(SidebarTest, ATooltipShowsOnlyWhileTheMouseRestsOnItsIndicatorUncovered) {
  // clang-format off
  const struct { const char* what; bool inside; int32_t rest; bool taken; bool shows; } kCases[] = {
    {"resting on it",              true,  5, false, true },
    {"just arrived",               true,  0, false, false},
    {"elsewhere",                  false, 5, false, false},
    {"under a window above",       true,  5, true,  false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Build();
    GUI_SidebarIndicator* indicator = At(Side::INDICATOR_PLAYER_SPENDING);
    const RECT& r = indicator->Rect;
    const float x = c.inside ? static_cast<float>(r.left + r.right) / 2.0f : 5.0f;
    const float y = c.inside ? static_cast<float>(r.top + r.bottom) / 2.0f : 5.0f;
    maptest::MouseAt(x, y, c.rest);
    GetInput()->MouseTaken = c.taken;
    sidebar_->ProcessInput();
    EXPECT_EQ(indicator->PTooltip->Alpha > 0.0f, c.shows);
    GetInput()->MouseTaken = false;
  }
}

}  // namespace
