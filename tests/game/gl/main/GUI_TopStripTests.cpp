// The top strip in the real shell on the default game, driven by events as
// a player's come, every window it asks for written down by the opener
// table: each button of the control panel at 1920 x 1080 and at 1024 x 768
// (the report grey and silent in the first turn), the next-turn gate with a
// dilemma, new pledges on the eve of an election, an empty post and nothing
// waiting (one sound each; only the last ends the turn, behind the loading
// screen, and the strip comes back rebuilt), the capital box, the money
// box's columns and its compact texts on one line each, the time line's bar
// and clicks, its count right after an election, and the tooltips after
// their rests. The pictures go to screens/topstrip-1920.png,
// topstrip-1024.png, topstrip-1024-money.png and topstrip-newterm.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../main/MapTestSupport.h"
#include "SIM_CampaignPresenter.h"
#include "APP_Game.h"
#include "APP_Input.h"
#include "GEngine.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_ControlPanel.h"
#include "GUI_Cursor.h"
#include "GUI_ElectionResults.h"
#include "GUI_FinanceSummary.h"
#include "GUI_Game.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_ValueBars.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimulationConfig.h"
#include "TestSupport.h"
#include "TextEngineUTF8.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using maptest::EntryRecorder;
using maptest::Opened;
using maptest::Waiting;
using G = GUI_Host;
using P = GUI_ControlPanel;

const char kClick[] = "vq_gui_click.ogg";
const char kHeavyClick[] = "vq_heavy_click.ogg";

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::vector<std::string> Sounds() {
  std::vector<std::string> names;
  for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
    names.push_back(sound.Name);
  return names;
}

GUI_TopStrip* Strip() { return GUI_TopStrip::PTheWindow; }
GUI_ControlPanelButton* Button(int32_t value) { return Strip()->PControlPanel->PButtons[value]; }

// The default game's first turn, full screen on the 1920 x 1080 display,
// every entry of the opener table recording.
class TopStripWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    ASSERT_NE(Strip(), nullptr);
    entries_ = std::make_unique<EntryRecorder>();
    SIM_GetCampaignPresenter()->ClearManifestoPendingView();
    ParkMouse();
    game_->Frame(3);
    // What a click played is read after a frame that may be slow.
    soundClock_ = std::make_unique<guitest::SoundClockStopped>();
  }
  void TearDown() override {
    soundClock_.reset();
    GUI_GetFeatureManager()->EnableAll();
    GUI_GetFeatureManager()->ClearAllowedButtons();
    SIM_GetCampaignPresenter()->ClearManifestoPendingView();
    game_.reset();
    entries_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }

  // The pointer onto the point, with the move seen by the game.
  void MoveTo(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
  }

  // A click there, with nothing written down or playing before it.
  void ClickAt(POINT at) {
    MoveTo(at);
    EntryRecorder::Log().clear();
    GUI_GetSounds()->StopAllSounds();
    game_->ClickThroughTheLoop();
  }

  void ResizeTo(int32_t width, int32_t height) {
    SDL_Window* window = GEngine::GetEngine()->GetWindow();
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, width, height);
    for (int i = 0; i < 200 && GEngine::GetEngine()->GetWidth() != width; ++i) {
      game_->Frame();
      SDL_Delay(5);
    }
    game_->Frame(3);
  }

  std::unique_ptr<WindowedGame> game_;
  std::unique_ptr<EntryRecorder> entries_;
  std::unique_ptr<guitest::SoundClockStopped> soundClock_;
};

TEST_F(TopStripWindowTest, EachButtonOpensItsWindowAtBothSizes) {
  // clang-format off
  const struct { int32_t width, height; const char* picture; int32_t button; int32_t stripHeight; } kSizes[] = {
    {1920, 1080, "topstrip-1920", 54, 62},
    {1024,  768, "topstrip-1024", 45, 52},
  };
  const struct { int32_t value; std::vector<Opened> expect; } kButtons[] = {
    {P::BUTTON_INTELLIGENCE, {{G::OPENER_INTELLIGENCE, 0, 0}}},
    {P::BUTTON_POLLS,        {{G::OPENER_POLLS, 0, 0}}},
    {P::BUTTON_FINANCE,      {{G::OPENER_FINANCE, 0, 0}}},
    {P::BUTTON_NEWPOLICIES,  {{G::OPENER_NEWPOLICIES, 0, 0}}},
    {P::BUTTON_ACHIEVEMENTS, {{G::OPENER_ACHIEVEMENTS, 0, 0}}},
    {P::BUTTON_CABINET,      {{G::OPENER_CABINET, 0, 0}}},
    {P::BUTTON_OPTIONS,      {{G::OPENER_INGAMEOPTIONS, 0, 0}}},
    {P::BUTTON_PARTIES,      {{G::OPENER_PARTIES, 0, 0}}},
    // The first turn has no report yet: the button is grey and silent.
    {P::BUTTON_REPORT,       {}},
  };
  // clang-format on
  for (const auto& size : kSizes) {
    SCOPED_TRACE(size.width);
    if (size.width != game_->Width()) ResizeTo(size.width, size.height);
    ASSERT_EQ(GEngine::GetEngine()->GetWidth(), size.width);
    EXPECT_EQ(GUI_TopStrip::TOPSTRIPHEIGHT, size.stripHeight);
    for (const auto& b : kButtons) {
      SCOPED_TRACE(b.value);
      const RECT r = Button(b.value)->Rect;
      EXPECT_EQ(r.right - r.left, size.button);
      ClickAt(Centre(r));
      EXPECT_EQ(EntryRecorder::Log(), b.expect);
      EXPECT_EQ(Sounds(),
                b.expect.empty() ? std::vector<std::string>() : std::vector<std::string>{kClick});
    }
    EXPECT_FALSE(Button(P::BUTTON_REPORT)->BEnabled);
    // A lit button for the picture.
    MoveTo(Centre(Button(P::BUTTON_POLLS)->Rect));
    EXPECT_TRUE(game_->SavePicture(size.picture, game_->Look()));
  }
}

// One sound a click: the click where the gate sends the player, the heavy
// click when the turn ends, and only then does it end.
TEST_F(TopStripWindowTest, TheNextTurnButtonSendsThePlayerOnAndEndsTheTurnWhenNothingWaits) {
  // clang-format off
  const struct { const char* what; Waiting::State given; P::NEXTTURNSTEP step; std::vector<G::OPENER> expect; } kCases[] = {
    {"a dilemma waits",                         {true,  1, true,  true }, P::STEP_DILEMMA,   {G::OPENER_DILEMMA}},
    {"new pledges one turn before the election", {false, 1, true,  false}, P::STEP_MANIFESTO, {G::OPENER_CAMPAIGN}},
    {"an empty post",                           {false, 5, false, true }, P::STEP_CABINET,   {G::OPENER_CABINET}},
  };
  // clang-format on
  const int32_t turn = SIM_GetGameplay()->GetCurrentTurn();
  const int32_t turnsLeft = SIM_GetElections()->GetTurnsUntilElection();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    {
      Waiting waiting(c.given);
      // As the window that changed the game would ask it.
      Strip()->Refresh();
      EXPECT_EQ(Strip()->PControlPanel->Step, c.step);
      ClickAt(Centre(Button(P::BUTTON_NEXTTURN)->Rect));
      std::vector<G::OPENER> opened;
      for (const Opened& o : EntryRecorder::Log()) opened.push_back(o.opener);
      EXPECT_EQ(opened, c.expect);
      EXPECT_EQ(Sounds(), std::vector<std::string>{kClick});
      EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
      EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), turn);
    }
    SIM_GetCampaignPresenter()->ClearManifestoPendingView();
    SIM_GetElections()->SetTurnsUntilElection(turnsLeft);
  }

  // Nothing waits: the heavy click, the loading screen, and a new strip.
  Strip()->Refresh();
  ASSERT_EQ(Strip()->PControlPanel->Step, P::STEP_READY);
  const uint64_t before = Strip()->Serial;
  ClickAt(Centre(Button(P::BUTTON_NEXTTURN)->Rect));
  EXPECT_TRUE(EntryRecorder::Log().empty());
  EXPECT_EQ(Sounds(), std::vector<std::string>{kHeavyClick});
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_LOADING);
  ASSERT_TRUE(game_->PlayLoadingScreen());
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  EXPECT_EQ(SIM_GetGameplay()->GetCurrentTurn(), turn + 1);
  ASSERT_NE(Strip(), nullptr);
  EXPECT_NE(Strip()->Serial, before);
  // The turn opened its report over the strip; the player puts it away.
  GUI_NextTurn::Close();

  // From the second turn the report reopens behind a transition.
  game_->SettleTransition();
  EXPECT_TRUE(Button(P::BUTTON_REPORT)->BEnabled);
  ClickAt(Centre(Button(P::BUTTON_REPORT)->Rect));
  EXPECT_EQ(EntryRecorder::Log(), (std::vector<Opened>{{G::OPENER_REPORT, 0, 0}}));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{kClick, GUI_Transition::kWhoosh}));
  EXPECT_TRUE(GUI_GetTransition()->BArmed);
  game_->SettleTransition();
}

TEST_F(TopStripWindowTest, TheCapitalAndMoneyBoxesOpenTheirWindows) {
  const RECT money = Strip()->PFinanceSummary->Rect;
  ASSERT_EQ(Strip()->PFinanceSummary->Columns, 4);
  const int32_t column = (money.right - money.left) / 4;
  const int32_t y = (money.top + money.bottom) / 2;
  // clang-format off
  const struct { const char* what; POINT at; const char* allowed; std::vector<Opened> expect; } kCases[] = {
    {"the capital box: the cabinet",  Centre(Strip()->PCapital->Rect), nullptr, {{G::OPENER_CABINET, 0, 0}}},
    {"money, column 1: income",       {money.left + column / 2, y},     nullptr, {{G::OPENER_FINANCE, 0, 1}}},
    {"money, column 2: expenses",     {money.left + 3 * column / 2, y}, nullptr, {{G::OPENER_FINANCE, 0, 0}}},
    {"money, column 3: the chart",    {money.left + 5 * column / 2, y}, nullptr, {{G::OPENER_FINANCE, 0, 2}}},
    {"money, column 4: the chart",    {money.left + 7 * column / 2, y}, nullptr, {{G::OPENER_FINANCE, 0, 2}}},
    {"money refused by the gate",     {money.left + column / 2, y},     "NEXTTURNBUTTON", {}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_GetFeatureManager()->ClearAllowedButtons();
    if (c.allowed) GUI_GetFeatureManager()->AddAllowedButton(c.allowed);
    ClickAt(c.at);
    EXPECT_EQ(EntryRecorder::Log(), c.expect);
    // Refused, the click is swallowed without a sound.
    EXPECT_EQ(Sounds(),
              c.expect.empty() ? std::vector<std::string>() : std::vector<std::string>{kClick});
  }
}

// However many points the player holds, the number stays inside its box:
// no dark ink in the columns of the divider on the box's right edge.
TEST_F(TopStripWindowTest, TheCapitalsNumberStaysInsideItsBox) {
  // clang-format off
  const struct { int32_t width, height; } kSizes[] = {{1920, 1080}, {1024, 768}};
  // clang-format on
  const int32_t kPoints[] = {7, 14, 99, 999};
  ParkMouse();
  for (const auto& size : kSizes) {
    SCOPED_TRACE(size.width);
    if (size.width != game_->Width()) ResizeTo(size.width, size.height);
    ASSERT_NE(Strip()->PCapital, nullptr);
    for (int32_t points : kPoints) {
      SCOPED_TRACE(points);
      SIM_GetPoliticalCapital()->SetPoints(points);
      game_->Frame(2);
      const std::vector<gltest::Pixel> screen = game_->Look();
      const RECT box = Strip()->PCapital->Rect;
      size_t ink = 0;
      for (int32_t y = box.top; y < box.bottom; ++y)
        for (int32_t x = box.right - 2; x <= box.right + 2; ++x) {
          const gltest::Pixel& p = screen[static_cast<size_t>(y) * size.width + x];
          ink += p.r < 0x80 && p.g < 0x80 && p.b < 0x80 ? 1 : 0;
        }
      EXPECT_EQ(ink, 0u);
    }
  }
}

// At 1024 x 768 the money box shows "Inc:" and "Exp:" in two 150 px halves;
// however long the sums, each stays on one line inside its half, in a
// smaller type when the box's own does not fit (and cut short with dots
// when not even the smallest does).
TEST_F(TopStripWindowTest, TheCompactMoneyTextsStayOnOneLineInTheirHalves) {
  ResizeTo(1024, 768);
  GUI_FinanceSummary* money = Strip()->PFinanceSummary;
  ASSERT_TRUE(money->BCompact);
  SIM_FinanceManager* finance = SIM_GetFinanceManager();
  // The figures are in millions.
  // clang-format off
  const struct { const char* what; float income, expenditure; } kCases[] = {
    {"the game's own",                   finance->GetIncome(), finance->GetExpenditure()},
    {"millions",                         999.99f,              1.5f},
    {"absurd sums, cut short with dots", 9.87654e9f,           1.234567e10f},
    {"hundreds of billions",             456.78e3f,            987.65e3f},
    {"thousands of billions",            9876.54e3f,           12345.67e3f},
  };
  // clang-format on
  LibTextEngineUTF8* text = GetTextEngine();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    finance->SetIncome(c.income);
    finance->SetExpenditure(c.expenditure);
    Strip()->Refresh();
    game_->Frame(2);
    const int32_t half = money->Width / 2;
    const RECT halves[2] = {
        {money->Rect.left, money->Rect.top, money->Rect.left + half, 0},
        {money->Rect.left + half, money->Rect.top, money->Rect.left + 2 * half, 0}};
    const std::string* texts[2] = {&money->Labels[GUI_FinanceSummary::LABEL_INCOME],
                                   &money->Labels[GUI_FinanceSummary::LABEL_EXPENDITURE]};
    for (int32_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(*texts[k]);
      const RECT& laid = money->CompactTextRects[k];
      // One line of the box's own type at most: a wrapped text is two.
      text->SetCurrentFont(GUI_FinanceSummary::kCompactFonts[0]);
      const float oneLine = text->GetWrappedHeight(texts[k]->c_str(), 10000.0f);
      EXPECT_GT(laid.bottom - laid.top, 0);
      EXPECT_LE(static_cast<float>(laid.bottom - laid.top), oneLine);
      EXPECT_GE(laid.left, halves[k].left);
      EXPECT_LE(laid.right, halves[k].right);
    }
  }
  ParkMouse();
  game_->Frame();
  EXPECT_TRUE(game_->SavePicture("topstrip-1024-money", game_->Look()));
}

// The election turn builds the strip before the vote starts the new term:
// in the new term's first quarter the tooltip still counts the whole term.
TEST_F(TopStripWindowTest, RightAfterAnElectionTheTimeLineCountsTheWholeNewTerm) {
  SIM_ElectionManager* elections = SIM_GetElections();
  const int32_t term = elections->GetTermLength();
  elections->SetTurnsUntilElection(1);
  ASSERT_TRUE(game_->NextTurn());
  ASSERT_NE(GUI_ElectionResults::PTheWindow, nullptr);
  ASSERT_EQ(elections->GetTurnsUntilElection(), term);
  GUI_ElectionResults::Close(0);
  game_->SettleTransition();
  ASSERT_NE(Strip(), nullptr);
  GUI_Tooltip* tooltip = Strip()->PTimeLine->PTooltip.get();
  ASSERT_TRUE(
      guidrive::MoveMouse(Centre(Strip()->PTimeLine->Rect).x, Centre(Strip()->PTimeLine->Rect).y));
  for (int i = 0; i < 200 && tooltip->Alpha < GUI_Tooltip::kMaxAlpha; ++i) game_->Frame();
  ASSERT_GT(tooltip->Alpha, 0.0f);
  EXPECT_EQ(tooltip->Lines, std::vector<std::string>{GUI_TimeLine::TooltipText(term)});
  EXPECT_NE(tooltip->Lines.front().find("(" + std::to_string(term) + " "), std::string::npos);
  // Queued for the picture's frame as the time line's input pass queues it.
  tooltip->Draw();
  EXPECT_TRUE(game_->SavePicture("topstrip-newterm", game_->Look()));
}

TEST_F(TopStripWindowTest, TheTimeLineFillsTowardsTheElectionAndKeepsItsClicks) {
  SIM_ElectionManager* elections = SIM_GetElections();
  const int32_t term = elections->GetTermLength();
  ASSERT_GT(term, 1);
  const int32_t kept = elections->GetTurnsUntilElection();
  GUI_ValueBar* bar = Strip()->PTimeLine->PBar;
  // clang-format off
  const struct { const char* what; int32_t turnsLeft; float value; } kCases[] = {
    {"right after an election: empty",   term, 0.0f},
    {"one turn before the next: nearly full", 1, 1.0f - 1.0f / static_cast<float>(term)},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    elections->SetTurnsUntilElection(c.turnsLeft);
    game_->Frame();
    EXPECT_NEAR(bar->Value, c.value, 1e-5f);
    // Always the same blue.
    EXPECT_EQ(bar->TopColour.r, 44);
    EXPECT_EQ(bar->TopColour.g, 158);
    EXPECT_EQ(bar->BottomColour.b, 160);
  }
  elections->SetTurnsUntilElection(kept);

  // A policy's icon moved under the time line, and under a bare part of
  // the strip: the strip keeps the click from it.
  GUI_IconBase* policy = nullptr;
  for (GUI_IconBase* icon : GUI_GetIconManager()->All)
    if (icon->Name == "POLICYICON") policy = icon;
  ASSERT_NE(policy, nullptr);
  const RECT home = policy->Rect;
  const POINT onTimeLine = Centre(Strip()->PTimeLine->Rect);
  const POINT bare = {Strip()->PTimeLine->Rect.left + 40, 3};
  for (POINT at : {onTimeLine, bare}) {
    SCOPED_TRACE(at.x);
    maptest::Place(*policy, {at.x - 30, at.y - 30, at.x + 30, at.y + 30});
    ClickAt(at);
    EXPECT_TRUE(EntryRecorder::Log().empty());
  }
  maptest::Place(*policy, home);
}

TEST_F(TopStripWindowTest, TooltipsShowOnlyAfterTheirRests) {
  // clang-format off
  const struct { const char* what; RECT rect; GUI_Tooltip* tooltip; int32_t delay; } kCases[] = {
    {"a panel button",  Button(P::BUTTON_CABINET)->Rect,   Button(P::BUTTON_CABINET)->PTooltip.get(),  60},
    {"the next turn",   Button(P::BUTTON_NEXTTURN)->Rect,  Button(P::BUTTON_NEXTTURN)->PTooltip.get(), 60},
    {"the time line",   Strip()->PTimeLine->Rect,          Strip()->PTimeLine->PTooltip.get(),         20},
    {"the money box",   Strip()->PFinanceSummary->Rect,    Strip()->PFinanceSummary->PTooltip.get(),   20},
    {"the capital box", Strip()->PCapital->Rect,           Strip()->PCapital->PTooltip.get(),          20},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ParkMouse();
    game_->Frame(40);
    ASSERT_EQ(c.tooltip->Alpha, 0.0f);
    const POINT at = Centre(c.rect);
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    // The pointer's move reaches the game a pass or two after the warp.
    for (int i = 0; i < 10 && GetInput()->RestCount > 1; ++i) game_->Frame();
    ASSERT_LE(GetInput()->RestCount, 1);
    for (int i = 0; i < 100 && GetInput()->RestCount < c.delay; ++i) game_->Frame();
    ASSERT_EQ(GetInput()->RestCount, c.delay);
    EXPECT_EQ(c.tooltip->Alpha, 0.0f);
    game_->Frame();
    EXPECT_GT(c.tooltip->Alpha, 0.0f);
  }
  // The time line's stands 30 pixels right of and above the mouse (held
  // on the screen).
  const POINT at = Centre(Strip()->PTimeLine->Rect);
  MoveTo(at);
  EXPECT_FLOAT_EQ(Strip()->PTimeLine->PTooltip->AnchorX, GetInput()->MouseX + 30.0f);
  EXPECT_FLOAT_EQ(Strip()->PTimeLine->PTooltip->AnchorY, GetInput()->MouseY - 30.0f);
}

}  // namespace
