// Election night in the real shell on the default game, played by the
// driver to its first election and driven by events as a player's come:
// the start button starts the count and its sound, a clock stepped at 60
// frames a second runs it, the map's Escape does nothing while the night
// stands, the tabs and one way out appear only after the end, the bars
// read back at their heights and colours, the votes are those the headless
// driver counts for the same seed, and the way out does what it says;
// closing the night mid-count (as the flow does when the game goes) stops
// the count sound. Where voting is compulsory the activists' row says why
// they add nothing. The pictures go to screens/election-classic.png
// (mid-count), screens/election-won.png (the end, with fireworks after a
// win) and screens/election-classic-compulsory.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_AchievementUnlocked.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ElectionResults.h"
#include "GUI_Host.h"
#include "GUI_Message.h"
#include "GUI_NextTurn.h"
#include "GUI_Particles.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_ResultsGraph.h"
#include "GUI_ResultsProgress.h"
#include "GUI_Sounds.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "PlatformCore.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "TextEngineUTF8.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;
using R = GUI_ElectionResults;

struct Votes {
  int32_t player = 0, opposition = 0, absent = 0;
  bool operator==(const Votes& o) const {
    return player == o.player && opposition == o.opposition && absent == o.absent;
  }
};

Votes Counted() {
  const SIM_ElectionResults* r = SIM_GetElectionResults();
  return {r->GetPlayerVotes(), r->GetOppositionVotes(), r->GetAbstentions()};
}

int32_t Total(const Votes& v) { return v.player + v.opposition + v.absent; }

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool Shown(const GUI_ButtonText* b) { return b->BVisible && b->BEnabled; }

// Plays turns until the election turn has been played; false when a job
// failed or no election came.
template <class Game>
bool PlayToTheFirstElection(Game& game) {
  for (int32_t turn = 0; turn < 64; ++turn) {
    const bool electionTurn = SIM_GetElections()->GetTurnsUntilElection() <= 1;
    if (!game.NextTurn()) return false;
    if (electionTurn) return true;
  }
  return false;
}

// A pixel of a bar: not the grid's pale fill or lines, nor the white page.
bool IsBar(const Pixel& p) {
  const int32_t hi = std::max({p.r, p.g, p.b});
  const int32_t lo = std::min({p.r, p.g, p.b});
  return hi - lo > 40 || hi < 205;
}

class ElectionWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
  }
  void TearDown() override {
    SetClockSource(nullptr);
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    game_->ClickThroughTheLoop();
  }

  // One frame 1/60 s after the last on the stepped clock.
  void Step() {
    frame_ += 1;
    clock_.AdvanceMs(1000.0 / 60.0);
    game_->Frame();
  }

  // The bar's height as drawn: bar pixels up the column's middle from the
  // grid's bottom edge.
  int32_t DrawnBar(const std::vector<Pixel>& picture, const GUI_ElectionColumn* column) const {
    const int32_t x = (column->Rect.left + column->Rect.right) / 2;
    int32_t height = 0;
    for (int32_t y = column->Rect.bottom - 1; y > column->Rect.top; --y) {
      if (!IsBar(picture[static_cast<size_t>(y) * game_->Width() + x])) break;
      ++height;
    }
    return height;
  }

  const Pixel& At(const std::vector<Pixel>& picture, int32_t x, int32_t y) const {
    return picture[static_cast<size_t>(y) * game_->Width() + x];
  }

  std::unique_ptr<WindowedGame> game_;
  testsupport::HandClock clock_;
  int32_t frame_ = 0;
};

TEST_F(ElectionWindowTest, TheFirstElectionIsCountedOnScreenAsTheHeadlessDriverCountsIt) {
  Votes reference;
  {
    testsupport::ScopedWorkingDir install(VELMORANT_BUILD_DIR);
    headless::HeadlessGame game;
    headless::GameSetup setup;
    setup.mission = WindowedGame::kDefaultMission;
    ASSERT_TRUE(game.NewGame(setup));
    ASSERT_TRUE(PlayToTheFirstElection(game));
    ASSERT_EQ(game.ElectionsCounted(), 1);
    reference = Counted();
  }
  ResetCaches();
  game_ = std::make_unique<WindowedGame>(false);
  ASSERT_TRUE(game_->Started());
  ASSERT_TRUE(game_->NewDefaultGame());
  ASSERT_TRUE(PlayToTheFirstElection(*game_));
  R* screen = R::PTheWindow;
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->BCampaignLayout);
  EXPECT_TRUE(Shown(screen->PStartButton));
  EXPECT_FALSE(Shown(screen->PContinueButton));
  EXPECT_FALSE(Shown(screen->PMainMenuButton));
  EXPECT_EQ(Total(Counted()), 0);
  const int32_t voters = static_cast<int32_t>(SIM_GetVoterManager()->GetVoters().size());
  ASSERT_EQ(voters, 2000);

  // The map's Escape leaves the night standing, and a dialog above it.
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  game_->Frame();
  ASSERT_EQ(R::PTheWindow, screen);
  GUI_Message::Create("above", "the night");
  GUI_Message* above = GUI_Message::PTheWindow;
  ASSERT_NE(above, nullptr);
  game_->Frame();
  guidrive::Key(SDL_SCANCODE_ESCAPE);
  game_->Frame();
  EXPECT_EQ(GUI_Message::PTheWindow, above);
  ASSERT_EQ(R::PTheWindow, screen);
  GUI_Message::Replace();
  game_->Frame();

  // The start button, on the stepped clock from here on.
  SetClockSource(&clock_);
  game_->Frame();
  ClickAt(Centre(screen->PStartButton->Rect));
  ASSERT_EQ(R::PTheWindow, screen);
  EXPECT_FALSE(Shown(screen->PStartButton));
  ASSERT_NE(screen->CountSound, -1) << "the count sound is found";
  EXPECT_TRUE(GUI_GetSounds()->IsPlaying(screen->CountSound));
  const int32_t countSound = screen->CountSound;

  GUI_ResultsGraph* graph = screen->PCountPanel->PGraph;
  bool pictured = false;
  // Points outside the panel, for what the night does to the backdrop.
  const POINT kOutside[] = {{10, 10}, {10, 540}, {1910, 540}, {1910, 1070}, {200, 1000}};
  std::vector<Pixel> backdrop;
  int32_t framesToEnd = 0;
  while (!Shown(screen->PTabButtons[0]) && framesToEnd < 60 * 10) {
    Step();
    ++framesToEnd;
    // Nothing but the count shows while it runs.
    if (Total(Counted()) < voters) {
      ASSERT_FALSE(Shown(screen->PTabButtons[0]));
      ASSERT_FALSE(Shown(screen->PContinueButton));
      ASSERT_FALSE(Shown(screen->PMainMenuButton));
    }
    if (!pictured && framesToEnd == 6 * 60) {
      pictured = true;
      const std::vector<Pixel> picture = game_->Look();
      EXPECT_TRUE(game_->SavePicture("election-classic", picture));
      for (const POINT& at : kOutside) backdrop.push_back(At(picture, at.x, at.y));
      // Each bar stands at its height in its colour.
      for (int32_t k = 0; k < GUI_ResultsGraph::kColumnCount; ++k) {
        SCOPED_TRACE(k);
        const GUI_ElectionColumn* column = graph->PColumns[k];
        EXPECT_NEAR(DrawnBar(picture, column), column->BarHeight, 2.0);
        if (column->BarHeight < 4.0f) continue;
        const int32_t x = (column->Rect.left + column->Rect.right) / 2;
        const Pixel& p = At(picture, x, column->Rect.bottom - 2);
        const LibColor& tint = GUI_ResultsGraph::kColumnColours[k];
        if (tint.g > tint.r) {
          EXPECT_GT(p.g, p.r + 60) << p;
        } else if (tint.r > tint.g) {
          EXPECT_GT(p.r, p.g + 60) << p;
        } else {
          EXPECT_LT(std::abs(p.r - p.g) + std::abs(p.g - p.b), 20) << p;
        }
      }
    }
  }
  // The last voter at 8 s, the end heard in the next frame.
  EXPECT_EQ(framesToEnd, 8 * 60 + 1);
  EXPECT_EQ(Counted(), reference);
  game_->Frame();
  EXPECT_FALSE(GUI_GetSounds()->IsPlaying(countSound));
  EXPECT_NE(Shown(screen->PContinueButton), Shown(screen->PMainMenuButton));
  const bool won = SIM_GetElectionResults()->GetResult() == SIM_ElectionResults::RESULT_WON;
  EXPECT_EQ(screen->BFireworksOn, won);
  for (int32_t f = 0; f < 30; ++f) Step();
  EXPECT_TRUE(game_->SavePicture("election-won", game_->Look()));

  // The tabs switch freely now.
  ClickAt(Centre(screen->PTabButtons[R::TAB_BREAKDOWN]->Rect));
  EXPECT_EQ(screen->CurrentTab, R::TAB_BREAKDOWN);
  EXPECT_FALSE(screen->PCountPanel->BVisible);
  ClickAt(Centre(screen->PTabButtons[R::TAB_COUNT]->Rect));
  EXPECT_TRUE(screen->PCountPanel->BVisible);

  if (won) {
    // Continue: the report, the election's achievements, the fireworks
    // ended with the night. The driver's player has every achievement but
    // this one; its pop-up stands over the report with fireworks of its
    // own, until its button.
    SIM_Achievement* success = SIM_GetAchievements()->GetByName("electoralsuccess");
    ASSERT_NE(success, nullptr);
    success->SetUnlocked(false);
    ClickAt(Centre(screen->PContinueButton->Rect));
    EXPECT_TRUE(success->IsUnlocked());
    EXPECT_EQ(R::PTheWindow, nullptr);
    EXPECT_NE(GUI_NextTurn::PTheWindow, nullptr);
    ASSERT_EQ(GUI_AchievementUnlocked::ActiveWindows.size(), 1u);
    game_->Frame(2);
    const GUI_AchievementUnlocked* popup = GUI_AchievementUnlocked::ActiveWindows.back();
    ASSERT_NE(popup->PCloseIcon, nullptr);
    ClickAt(Centre(popup->PCloseIcon->Rect));
    EXPECT_TRUE(GUI_AchievementUnlocked::ActiveWindows.empty());
    EXPECT_FALSE(GUI_GetFireworks()->BRunning);
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
    // The frame dims nothing: around the panel the flag shows as it does
    // around the report's, which draws it plainly.
    game_->SettleTransition();
    const std::vector<Pixel> report = game_->Look();
    ASSERT_EQ(backdrop.size(), std::size(kOutside));
    for (size_t k = 0; k < backdrop.size(); ++k)
      EXPECT_EQ(At(report, kOutside[k].x, kOutside[k].y), backdrop[k]) << k;
  } else {
    ClickAt(Centre(screen->PMainMenuButton->Rect));
    EXPECT_EQ(R::PTheWindow, nullptr);
    game_->SettleTransition();
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
    return;
  }

  // Opened again by the flow and let go mid-count: the count sound stops.
  SIM_GetElections()->ProcessElection();
  screen = R::PTheWindow;
  ASSERT_NE(screen, nullptr);
  ClickAt(Centre(screen->PStartButton->Rect));
  for (int32_t f = 0; f < 60; ++f) Step();
  const int32_t sound = screen->CountSound;
  ASSERT_NE(sound, -1);
  ASSERT_TRUE(GUI_GetSounds()->IsPlaying(sound));
  ASSERT_GT(Total(Counted()), 0);
  ASSERT_LT(Total(Counted()), voters);
  R::Close(0);
  EXPECT_EQ(R::PTheWindow, nullptr);
  game_->Frame();
  EXPECT_FALSE(GUI_GetSounds()->IsPlaying(sound));
  EXPECT_FALSE(GUI_GetFireworks()->BRunning);
}

// Quenmoor's voters must vote: election night's activists' row says so in
// a sentence, inside the panel, and no turnout or activists' figure shows.
TEST_F(ElectionWindowTest, WhereVotingIsCompulsoryTheNightSaysActivistsAddNothing) {
  game_ = std::make_unique<WindowedGame>(false);
  ASSERT_TRUE(game_->Started());
  headless::GameSetup setup;
  setup.mission = "quenmoor";
  ASSERT_TRUE(game_->NewGame(setup));
  ASSERT_TRUE(game_->NextTurn());
  GUI_NextTurn::Close();
  SIM_GetElections()->ProcessElection();
  R* screen = R::PTheWindow;
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->BCampaignLayout);
  EXPECT_FALSE(screen->ShowsTurnoutLines());
  const std::string sentence = GTranslation::GetString(R::kCompulsoryKey);
  EXPECT_EQ(screen->PlayerActivistText, sentence);
  EXPECT_EQ(screen->OppositionActivistText, "");
  ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
  game_->Frame(3);
  const std::vector<Pixel> picture = game_->Look();
  EXPECT_TRUE(game_->SavePicture("election-classic-compulsory", picture));
  // The sentence's row: from 30 px inside the panel, ending inside it.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const int32_t width = GetTextEngine()->GetStringLength(sentence.c_str());
  const RECT& panel = screen->Panel;
  EXPECT_LE(panel.left + 30 + width, panel.right - 30);
  int32_t inked = 0;
  for (int32_t y = panel.bottom - 93; y < panel.bottom - 75; ++y)
    for (int32_t x = panel.left + 30; x < panel.left + 30 + width; ++x) {
      const Pixel& p = At(picture, x, y);
      inked += std::max({p.r, p.g, p.b}) < 60;
    }
  EXPECT_GT(inked, 100);
  R::Close(0);
  game_->Frame();
}

}  // namespace
