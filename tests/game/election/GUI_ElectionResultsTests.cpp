// Election night without a window, on the default game: where the count
// graph puts its grid and columns, how far the count has got at each frame
// of clocks stepped at 10, 60 and 144 frames a second and when the screen
// hears of its end, the columns' labels before, during and after the
// count, how the screen answers each outcome (crowd, music, the one way
// out, the fireworks' length, apathy), its tabs, and its buttons and Close
// taking the screen away inside their own calls.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "../main/MapTestSupport.h"
#include "GTranslation.h"
#include "GUI_AchievementUnlocked.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ElectionResults.h"
#include "GUI_ElectionSidebar.h"
#include "GUI_ElectionVoterQueue.h"
#include "GUI_Host.h"
#include "GUI_MusicManager.h"
#include "GUI_Particles.h"
#include "GUI_PollsChanges.h"
#include "GUI_ResultsByType.h"
#include "GUI_ResultsGraph.h"
#include "GUI_ResultsProgress.h"
#include "GUI_WindowManager.h"
#include "PlatformCore.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Statistics.h"
#include "SIM_VoterManager.h"

namespace {

using R = GUI_ElectionResults;
using M = GUI_MusicManager;

// A monotonic clock set to the nanosecond by the test.
class SteppedClock : public GClockSource {
 public:
  void Now(int64_t* seconds, int32_t* nanoseconds) const override {
    *seconds = 1700000000;
    *nanoseconds = 0;
  }
  uint64_t MonotonicNanoseconds() const override { return ns_.load(); }
  void Set(uint64_t ns) { ns_ = ns; }

 private:
  std::atomic<uint64_t> ns_{1000000000u};
};

class ScopedClock {
 public:
  explicit ScopedClock(const GClockSource* clock) { SetClockSource(clock); }
  ~ScopedClock() { SetClockSource(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

int32_t Counted() {
  const SIM_ElectionResults* r = SIM_GetElectionResults();
  return r->GetPlayerVotes() + r->GetOppositionVotes() + r->GetAbstentions();
}

int32_t Voters() { return static_cast<int32_t>(SIM_GetVoterManager()->GetVoters().size()); }

bool Shown(const GUI_ButtonText* button) { return button->BVisible && button->BEnabled; }

bool TabsShown(const R* screen) {
  for (const GUI_ButtonText* tab : screen->PTabButtons)
    if (!Shown(tab)) return false;
  return true;
}

// The default game, one new game for the whole suite; the screen made and
// taken away around each case.
class ElectionResultsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { maptest::SuiteGame::Start(); }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(maptest::SuiteGame::started);
    GUI_GetWindowManager();
    GUI_GetFireworks()->ForceEnd();
    GUI_GetMusic()->ForceMusicMode(M::MUSIC_NORMAL);
  }
  void TearDown() override {
    R::Close(0);
    GUI_GetWindowManager()->Release();
    GUI_GetFireworks()->ForceEnd();
  }

  static R* Open() {
    R::Create();
    return R::PTheWindow;
  }
  static GUI_ResultsGraph* Graph(const R* screen) { return screen->PCountPanel->PGraph; }
};

// --- The graph's layout -------------------------------------------------------

TEST_F(ElectionResultsTest, TheGridIsWholeSquaresCentredInTheGraphWithThreeColumns) {
  // clang-format off
  const struct { const char* what; RECT graph; RECT grid; int32_t column, usable; } kCases[] = {
    //                                         graph                 grid                    column usable
    {"335 x 400 gives 300 x 340",            {0,   0, 335, 400},  {17,  10, 317, 350},    100,   300},
    {"a few pixels more change nothing",     {0,   0, 339, 404},  {19,  10, 319, 350},    100,   300},
    {"the next whole square widens it",      {0,   0, 340, 410},  {15,  10, 325, 360},    103,   310},
    {"the classic tab on a 1920 x 1080",     {448, 260, 1472, 820}, {465, 270, 1455, 770}, 330,  460},
    {"the campaign graph between its sides", {768, 260, 1272, 860}, {785, 270, 1255, 810}, 156,  500},
  };
  // clang-format on
  R* screen = Open();
  ASSERT_NE(screen, nullptr);
  GUI_ResultsGraph* graph = Graph(screen);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    graph->SetPosition(static_cast<float>(c.graph.left), static_cast<float>(c.graph.top),
                       static_cast<float>(c.graph.right), static_cast<float>(c.graph.bottom));
    graph->Resize();
    EXPECT_EQ(graph->Grid.left, c.grid.left);
    EXPECT_EQ(graph->Grid.top, c.grid.top);
    EXPECT_EQ(graph->Grid.right, c.grid.right);
    EXPECT_EQ(graph->Grid.bottom, c.grid.bottom);
    EXPECT_EQ(graph->UsableHeight(), c.usable);
    for (int32_t k = 0; k < GUI_ResultsGraph::kColumnCount; ++k) {
      const GUI_ElectionColumn* column = graph->PColumns[k];
      EXPECT_EQ(column->Rect.left, c.grid.left + k * c.column);
      EXPECT_EQ(column->Rect.right - column->Rect.left, c.column);
      EXPECT_EQ(column->Rect.top, c.grid.top);
      EXPECT_EQ(column->Rect.bottom, c.grid.bottom);
      EXPECT_FLOAT_EQ(column->Bar.Width, 0.75f * static_cast<float>(c.column));
    }
  }
}

TEST_F(ElectionResultsTest, EachLayoutGivesItsCountTabItsRectangle) {
  R* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->BCampaignLayout);
  EXPECT_NE(dynamic_cast<GUI_ResultsProgress*>(screen->PCountPanel), nullptr);
  // Without an engine the screen is 0 x 0: the panel stands about 0, 0,
  // and the classic count tab ends 90 px above its bottom.
  EXPECT_EQ(screen->Panel.left, -512);
  EXPECT_EQ(screen->Panel.bottom, 370);
  EXPECT_EQ(screen->PCountPanel->Rect.top, -370 + 90);
  EXPECT_EQ(screen->PCountPanel->Rect.bottom, 370 - 90);
  EXPECT_EQ(Graph(screen)->Rect.left, screen->PCountPanel->Rect.left);
  EXPECT_EQ(Graph(screen)->Rect.right, screen->PCountPanel->Rect.right);

  // The campaign tab: sidebar, graph and queue side by side.
  GUI_NewElectionScreen campaign;
  campaign.Initialise();
  campaign.SetPosition(100.0f, 50.0f, 1124.0f, 700.0f);
  campaign.Resize();
  EXPECT_EQ(campaign.SidebarArea.left, 100);
  EXPECT_EQ(campaign.SidebarArea.right, 420);
  EXPECT_EQ(campaign.PGraph->Rect.left, 420);
  EXPECT_EQ(campaign.PGraph->Rect.right, 924);
  EXPECT_EQ(campaign.QueueArea.left, 924);
  EXPECT_EQ(campaign.QueueArea.right, 1114);
  EXPECT_EQ(campaign.QueueArea.bottom, 700);
  ASSERT_NE(campaign.PSidebar, nullptr);
  ASSERT_NE(campaign.PQueue, nullptr);
  EXPECT_EQ(campaign.PSidebar->Rect.right, campaign.SidebarArea.right);
  EXPECT_EQ(campaign.PSidebar->Rect.bottom, campaign.SidebarArea.bottom);
  EXPECT_EQ(campaign.PQueue->Rect.left, campaign.QueueArea.left);
  EXPECT_EQ(campaign.PQueue->Rect.right, campaign.QueueArea.right);
  // The campaign graph replaced the screen's as the one open graph; the
  // screen's own goes first.
  R::Close(0);
}

// Either name of the campaign mod gives the campaign layout, whose count
// tab reaches down to the buttons; the classic one keeps room for the
// activists' and turnout lines. Compulsory voting leaves the turnouts out,
// and the activists' row says in a sentence why they add nothing.
TEST_F(ElectionResultsTest, TheCampaignModChoosesTheLayoutAndCompulsoryVotingHidesTheLines) {
  enum Activists { NONE, PULLS, COMPULSORY };
  // clang-format off
  const struct { const char* what; const char* mod; bool compulsory; bool campaign, lines; Activists activists; int32_t countBottom; } kCases[] = {
    //                                    mod             compulsory campaign lines  activists   tab ends above the bottom
    {"no mod",                            nullptr,        false,     false,   true,  PULLS,      90},
    {"no mod, compulsory voting",         nullptr,        true,      false,   false, COMPULSORY, 90},
    {"the campaign mod",                  "stumpora",     false,     true,    false, NONE,       50},
    {"the campaign mod's other name",     "stumpora_osx", false,     true,    false, NONE,       50},
    {"the campaign mod, compulsory",      "stumpora",     true,      true,    false, NONE,       50},
  };
  // clang-format on
  const std::string compulsory = GTranslation::GetString(R::kCompulsoryKey);
  ASSERT_NE(compulsory, R::kCompulsoryKey) << "the sentence is in the string table";
  SIM_MissionOptions* options = SIM_GetMissionOptions();
  const std::vector<std::string> kept = options->GetActiveOptions();
  headless::PlayerSettings& settings = maptest::SuiteGame::game->Settings();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    settings.mods.clear();
    if (c.mod) settings.mods.insert(c.mod);
    if (c.compulsory) options->AddOption(R::kCompulsoryVoting);
    R* screen = Open();
    EXPECT_EQ(screen->BCampaignLayout, c.campaign);
    EXPECT_EQ(dynamic_cast<GUI_NewElectionScreen*>(screen->PCountPanel) != nullptr, c.campaign);
    EXPECT_EQ(screen->ShowsTurnoutLines(), c.lines);
    switch (c.activists) {
      case NONE:
        EXPECT_EQ(screen->PlayerActivistText, "");
        EXPECT_EQ(screen->OppositionActivistText, "");
        break;
      case PULLS:
        EXPECT_EQ(screen->PlayerActivistText.rfind(
                      GTranslation::GetString("RESULTS_PLAYER_ACTIVIST") + std::string(": "), 0),
                  0u);
        EXPECT_EQ(screen->OppositionActivistText.rfind(
                      GTranslation::GetString("RESULTS_OPP_ACTIVIST") + std::string(": "), 0),
                  0u);
        break;
      case COMPULSORY:
        EXPECT_EQ(screen->PlayerActivistText, compulsory);
        EXPECT_EQ(screen->OppositionActivistText, "");
        break;
    }
    EXPECT_EQ(screen->PCountPanel->Rect.bottom, screen->Panel.bottom - c.countBottom);
    R::Close(0);
    options->ClearOptions();
    for (const std::string& option : kept) options->AddOption(option);
  }
  settings.mods.clear();
}

// --- The count ----------------------------------------------------------------

// Frames of a clock stepped at a frame rate: the clock reads frame x
// 1 s / rate exactly (in whole nanoseconds).
TEST_F(ElectionResultsTest, TheCountFollowsTheClockAtAnyFrameRateAndEndsOnceInTheNextFrame) {
  ASSERT_EQ(Voters(), 2000);
  SteppedClock clock;
  ScopedClock install(&clock);
  for (const int32_t rate : {10, 60, 144}) {
    SCOPED_TRACE(rate);
    const uint64_t start = 1000000000u;
    clock.Set(start);
    R* screen = Open();
    ASSERT_NE(screen, nullptr);
    GUI_ResultsGraph* graph = Graph(screen);
    // Armed: frames before the start count nothing.
    for (int32_t f = 1; f <= 3; ++f) {
      clock.Set(start + static_cast<uint64_t>(f) * 1000000000u);
      graph->AdvanceCount();
    }
    EXPECT_EQ(Counted(), 0);
    const uint64_t started = start + 3000000000u;
    R::StartCount(0);
    EXPECT_FALSE(Shown(screen->PStartButton));
    int32_t lastFrame = -1;
    int32_t finishedFrame = -1;
    for (int32_t f = 1; f <= 9 * rate && finishedFrame < 0; ++f) {
      clock.Set(started + static_cast<uint64_t>(f) * 1000000000u / static_cast<uint64_t>(rate));
      const int32_t before = Counted();
      graph->AdvanceCount();
      EXPECT_GE(Counted(), before);
      if (f == 4 * rate) {
        EXPECT_EQ(Counted(), 1000) << "at 4000 ms";
      }
      if (f < 8 * rate) {
        EXPECT_LT(Counted(), 2000);
      }
      if (lastFrame < 0 && Counted() == 2000) {
        lastFrame = f;
        EXPECT_FALSE(TabsShown(screen)) << "the end is heard a frame later";
      } else if (lastFrame >= 0 && TabsShown(screen)) {
        finishedFrame = f;
      }
    }
    EXPECT_EQ(lastFrame, 8 * rate);
    EXPECT_EQ(finishedFrame, lastFrame + 1);
    EXPECT_FALSE(graph->BCounting);
    // Once: a later frame leaves what FinishCount showed alone.
    for (GUI_ButtonText* tab : screen->PTabButtons) tab->BVisible = false;
    graph->AdvanceCount();
    EXPECT_FALSE(screen->PTabButtons[0]->BVisible);
    R::Close(0);
  }
}

TEST_F(ElectionResultsTest, ALateFirstFrameCountsEveryoneAndTheNextFrameFinishes) {
  SteppedClock clock;
  ScopedClock install(&clock);
  clock.Set(2000000000u);
  R* screen = Open();
  GUI_ResultsGraph* graph = Graph(screen);
  R::StartCount(0);
  clock.Set(2000000000u + 8500000000u);
  graph->AdvanceCount();
  EXPECT_EQ(Counted(), 2000);
  EXPECT_EQ(SIM_GetElectionResults()->GetState(), SIM_ElectionResults::STATE_COUNTED);
  EXPECT_FALSE(TabsShown(screen));
  graph->AdvanceCount();
  EXPECT_TRUE(TabsShown(screen));
  EXPECT_NE(Shown(screen->PContinueButton), Shown(screen->PMainMenuButton));
}

// --- Labels and bars ----------------------------------------------------------

TEST_F(ElectionResultsTest, ALabelIsPeopleWithItsShareExceptWhileCounting) {
  // clang-format off
  const struct { const char* what; int32_t count, voters; float population; bool counting; const char* label; } kCases[] = {
    //                                             count  voters population counting label
    {"before the start",                           0,     2000,  1200.0f,   false,   "0 (0%)"},
    {"during the count",                           500,   2000,  1200.0f,   true,    "600,000"},
    {"after the count",                            800,   2000,  1200.0f,   false,   "960,000 (40%)"},
    {"a share is rounded whole",                   1001,  2000,  1.0f,      false,   "1,001 (50%)"},
    {"past 32 bits",                               2000,  2000,  5.0e6f,    false,   "10,000,000,000 (100%)"},
    {"no voters",                                  0,     0,     1200.0f,   false,   "0 (0%)"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GUI_ResultsGraph::LabelFor(c.count, c.voters, c.population, c.counting), c.label);
  }
  // clang-format off
  const struct { int32_t count, voters; float usable, height; } kBars[] = {
    // count voters usable height
    {2000,  2000,  300.0f, 300.0f},  // everyone for one side fills the room
    {1000,  2000,  300.0f, 150.0f},
    {0,     2000,  300.0f, 0.0f},
    {5,     0,     300.0f, 0.0f},    // no voters: nothing to divide by
  };
  // clang-format on
  for (const auto& b : kBars)
    EXPECT_FLOAT_EQ(GUI_ResultsGraph::BarHeightFor(b.count, b.voters, b.usable), b.height);
}

TEST_F(ElectionResultsTest, TheColumnsCarryPercentagesBeforeAndAfterButNotDuring) {
  SteppedClock clock;
  ScopedClock install(&clock);
  clock.Set(1000000000u);
  R* screen = Open();
  GUI_ResultsGraph* graph = Graph(screen);
  graph->UpdateColumns();
  for (const GUI_ElectionColumn* column : graph->PColumns) {
    EXPECT_EQ(column->Label, "0 (0%)");
    EXPECT_FLOAT_EQ(column->BarHeight, 0.0f);
  }
  R::StartCount(0);
  clock.Set(1000000000u + 2000000000u);
  graph->AdvanceCount();
  graph->UpdateColumns();
  for (const GUI_ElectionColumn* column : graph->PColumns)
    EXPECT_EQ(column->Label.find('%'), std::string::npos) << column->Label;
  clock.Set(1000000000u + 9000000000u);
  graph->AdvanceCount();
  graph->AdvanceCount();
  graph->UpdateColumns();
  const SIM_ElectionResults* results = SIM_GetElectionResults();
  const int32_t counts[] = {results->GetPlayerVotes(), results->GetOppositionVotes(),
                            results->GetAbstentions()};
  const float population = SIM_GetMissions()->GetCurrent()->GetPopulation();
  for (int32_t k = 0; k < GUI_ResultsGraph::kColumnCount; ++k) {
    SCOPED_TRACE(k);
    const GUI_ElectionColumn* column = graph->PColumns[k];
    EXPECT_EQ(column->Label, GUI_ResultsGraph::LabelFor(counts[k], 2000, population, false));
    EXPECT_NE(column->Label.find('%'), std::string::npos);
    EXPECT_FLOAT_EQ(column->BarHeight, static_cast<float>(counts[k]) / 2000.0f *
                                           static_cast<float>(graph->UsableHeight()));
  }
}

// --- The outcome --------------------------------------------------------------

TEST_F(ElectionResultsTest, EachOutcomeHasItsCrowdMusicAndOneWayOut) {
  const char* kCheer = R::kWinSound;
  const char* kAngry = R::kLossSound;
  const char* kLast = "ELECTION_WON_LAST_TERM";
  // clang-format off
  const struct { const char* what; R::Outcome outcome; const char* sound; int32_t music; int32_t leave; const char* label; } kCases[] = {
    //                                   result player absent voters limit won   sound   music                  way out            label
    {"a win, no term limit",            {1,     1200,  300,   2000,  -1,   9},  kCheer, M::MUSIC_ELECTION_WIN, R::LEAVE_CONTINUE, nullptr},
    {"a first win with a limit of 2",   {1,     1200,  300,   2000,   2,   1},  kCheer, M::MUSIC_ELECTION_WIN, R::LEAVE_CONTINUE, nullptr},
    {"the second win at a limit of 2",  {1,     1200,  300,   2000,   2,   2},  kCheer, M::MUSIC_ELECTION_WIN, R::LEAVE_MAINMENU, kLast},
    {"a tie is a defeat",               {2,     900,   200,   2000,   2,   0},  kAngry, M::MUSIC_FAILURE,      R::LEAVE_MAINMENU, nullptr},
    {"a defeat",                        {2,     300,   200,   2000,  -1,   0},  kAngry, M::MUSIC_FAILURE,      R::LEAVE_MAINMENU, nullptr},
    {"no result: nothing more",         {0,     0,     0,     2000,  -1,   0},  nullptr, M::MUSIC_NONE,        R::LEAVE_NONE,     nullptr},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const R::Reaction reaction = R::ReactionTo(c.outcome);
    EXPECT_STREQ(reaction.sound, c.sound);
    EXPECT_EQ(reaction.music, c.music);
    EXPECT_EQ(reaction.leave, c.leave);
    EXPECT_STREQ(reaction.mainMenuLabel, c.label);
    EXPECT_EQ(reaction.fireworksMs > 0.0f, c.outcome.result == 1);

    // On the screen: the tabs, exactly the one way out, its label, the
    // music, and fireworks only after a win.
    GUI_GetFireworks()->ForceEnd();
    GUI_GetMusic()->ForceMusicMode(M::MUSIC_NORMAL);
    R* screen = Open();
    screen->ShowOutcome(c.outcome);
    EXPECT_TRUE(TabsShown(screen));
    EXPECT_EQ(Shown(screen->PContinueButton), c.leave == R::LEAVE_CONTINUE);
    EXPECT_EQ(Shown(screen->PMainMenuButton), c.leave == R::LEAVE_MAINMENU);
    EXPECT_EQ(screen->PMainMenuButton->LabelText,
              GTranslation::GetString(c.label ? c.label : "ELECTION_LOST_BUTTON"));
    EXPECT_EQ(GUI_GetMusic()->GetCurrentMode(),
              c.music == M::MUSIC_NONE ? M::MUSIC_NORMAL : c.music);
    EXPECT_EQ(screen->BFireworksOn, c.outcome.result == 1);
    EXPECT_EQ(GUI_GetFireworks()->BRunning, c.outcome.result == 1);
    R::Close(0);
    // Closing ends the fireworks at once.
    EXPECT_FALSE(GUI_GetFireworks()->BRunning);
  }
}

TEST_F(ElectionResultsTest, FireworksLastByOurShareOfAllVotersAndApathyCountsAgainstAll) {
  // clang-format off
  const struct { const char* what; int32_t player, absent, voters; float ms; bool apathy; } kCases[] = {
    //                                        player absent voters  ms       apathy
    {"60% of all voters for us",              1200,  300,   2000,  22000.0f, false},
    {"every voter for us",                    2000,  0,     2000,  34000.0f, false},
    {"half stayed at home",                   700,   1000,  2000,  14500.0f, true},
    {"one short of half stayed at home",      700,   999,   2000,  14500.0f, false},
    {"no voters at all",                      0,     0,     0,     4000.0f,  false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(R::FireworksMsFor(c.player, c.voters), c.ms);
    EXPECT_EQ(R::IsApathetic(c.absent, c.voters), c.apathy);
    const float apathy = SIM_GetStatistics()->GetStatistic(R::kApathyStatistic);
    R* screen = Open();
    screen->ShowOutcome({1, c.player, c.absent, c.voters, -1, 1});
    EXPECT_FLOAT_EQ(GUI_GetFireworks()->Duration, c.ms);
    EXPECT_FLOAT_EQ(SIM_GetStatistics()->GetStatistic(R::kApathyStatistic),
                    apathy + (c.apathy ? 1.0f : 0.0f));
    R::Close(0);
  }
}

// --- Tabs ---------------------------------------------------------------------

TEST_F(ElectionResultsTest, ATabShowsItsPanelAloneAndAnUnknownTabShowsNone) {
  R* screen = Open();
  ASSERT_NE(screen->PBreakdownPanel, nullptr);
  ASSERT_NE(screen->PPollsChangesPanel, nullptr);
  GUI_WindowBase& breakdown = *screen->PBreakdownPanel;
  GUI_WindowBase& changes = *screen->PPollsChangesPanel;
  EXPECT_FALSE(breakdown.BVisible) << "the breakdown waits for its tab";
  EXPECT_FALSE(changes.BVisible) << "so do the changes";
  // clang-format off
  const struct { uintptr_t tab; int32_t current; bool count, breakdown, changes; } kCases[] = {
    // tab current count  breakdown changes
    {0,    0,      true,  false,    false},  // already current: nothing changes
    {1,    1,      false, true,     false},
    {2,    2,      false, false,    true},
    {0,    0,      true,  false,    false},
    {7,    7,      false, false,    false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tab);
    R::SetCurrentTab(c.tab);
    EXPECT_EQ(screen->CurrentTab, c.current);
    EXPECT_EQ(screen->PCountPanel->BVisible, c.count);
    EXPECT_EQ(breakdown.BVisible, c.breakdown);
    EXPECT_EQ(changes.BVisible, c.changes);
  }
  R::Close(0);
  R::SetCurrentTab(1);  // no screen: nothing
}

TEST_F(ElectionResultsTest, OnlyTheStartButtonShowsUntilTheEnd) {
  R* screen = Open();
  EXPECT_TRUE(Shown(screen->PStartButton));
  EXPECT_FALSE(Shown(screen->PContinueButton));
  EXPECT_FALSE(Shown(screen->PMainMenuButton));
  for (const GUI_ButtonText* tab : screen->PTabButtons) EXPECT_FALSE(Shown(tab));
  EXPECT_TRUE(screen->BModal);
  EXPECT_TRUE(screen->BFullScreen);
  EXPECT_EQ(screen->PStartButton->SoundID, SOUND_HEAVYCLICK);
  EXPECT_EQ(screen->PContinueButton->SoundID, SOUND_HEAVYCLICK);
  EXPECT_EQ(screen->PMainMenuButton->SoundID, SOUND_HEAVYCLICK);
  EXPECT_EQ(screen->PTabButtons[0]->SoundID, SOUND_CLICK);
  // The classic layout's activist lines carry the parties' strengths.
  EXPECT_EQ(screen->PlayerActivistText.rfind(
                std::string(GTranslation::GetString("RESULTS_PLAYER_ACTIVIST")) + ": ", 0),
            0u);
  EXPECT_EQ(screen->PlayerActivistText.back(), '%');
  EXPECT_EQ(R::ShareLine("RESULTS_PLAYER_TURNOUT", 0.456f),
            std::string(GTranslation::GetString("RESULTS_PLAYER_TURNOUT")) + ": 46%");
}

// --- Taking the screen away inside its own calls ------------------------------

// Each button's own callback, run while the manager dispatches a click, as
// a click runs it: the screen goes late, and nothing of it is read after.
TEST_F(ElectionResultsTest, TheButtonsAndCloseTakeTheScreenAwayInsideTheirOwnCalls) {
  SteppedClock clock;
  ScopedClock install(&clock);
  clock.Set(1000000000u);
  maptest::EntryRecorder entries;
  // Close in the middle of the count, inside a dispatch and outside.
  for (const bool dispatching : {true, false}) {
    SCOPED_TRACE(dispatching);
    const uint64_t started = clock.MonotonicNanoseconds();
    R* screen = Open();
    R::StartCount(0);
    clock.Set(started + 3000000000u);
    Graph(screen)->AdvanceCount();
    ASSERT_GT(Counted(), 0);
    {
      GUI_WindowManager::Dispatch dispatch;
      if (dispatching) {
        R::Close(0);
        EXPECT_EQ(R::PTheWindow, nullptr);
      }
    }
    if (!dispatching) R::Close(0);
    EXPECT_EQ(R::PTheWindow, nullptr);
    EXPECT_EQ(GUI_ResultsGraph::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetWindowManager()->DeathList.empty());
  }
  // Continue: the screen goes, then the report's entry is asked for.
  {
    R* screen = Open();
    screen->ShowOutcome({1, 1200, 300, 2000, -1, 1});
    GUI_WindowManager::Dispatch dispatch;
    screen->PContinueButton->PCallback(screen->PContinueButton->Value);
    EXPECT_EQ(R::PTheWindow, nullptr);
  }
  EXPECT_TRUE(GUI_GetWindowManager()->DeathList.empty());
  EXPECT_FALSE(GUI_GetFireworks()->BRunning);
  ASSERT_EQ(maptest::EntryRecorder::Log().size(), 1u);
  EXPECT_EQ(maptest::EntryRecorder::Log()[0], (maptest::Opened{GUI_Host::OPENER_REPORT, 0, 0}));
}

// The main-menu button lets the game go, so it has a game of its own.
class ElectionLeavingTest : public ElectionResultsTest {};

// The button asks the host for the way back; the achievements' way waits
// while a pop-up stands, the host's own leaves at once.
TEST_F(ElectionLeavingTest, TheMainMenuWaitsForAnOpenPopUpElseLetsTheGameGo) {
  simtest::RecordingPresenter& flow = maptest::SuiteGame::game->Screens();
  const int closedBefore = flow.Count("CloseElectionResults()");
  // A pop-up stands: the screen goes, the menu waits for it.
  GUI_Host::SetQuitToMainMenu(GUI_AchievementUnlocked::QuitToMainMenu);
  GUI_AchievementUnlocked::ActiveWindows.push_back(nullptr);
  {
    R* screen = Open();
    screen->ShowOutcome({2, 900, 200, 2000, -1, 0});
    GUI_WindowManager::Dispatch dispatch;
    screen->PMainMenuButton->PCallback(screen->PMainMenuButton->Value);
    EXPECT_EQ(R::PTheWindow, nullptr);
  }
  GUI_AchievementUnlocked::ActiveWindows.clear();
  GUI_Host::SetQuitToMainMenu(nullptr);
  EXPECT_TRUE(GUI_AchievementUnlocked::BQuitToMain);
  GUI_AchievementUnlocked::BQuitToMain = false;
  EXPECT_EQ(flow.Count("SetGameMode(3)"), 0);
  EXPECT_EQ(flow.Count("CloseElectionResults()"), closedBefore);
  EXPECT_FALSE(SIM_GetVoterManager()->GetVoters().empty());

  // None stands: the menu, and the game let go.
  {
    R* screen = Open();
    screen->ShowOutcome({2, 900, 200, 2000, -1, 0});
    GUI_WindowManager::Dispatch dispatch;
    screen->PMainMenuButton->PCallback(screen->PMainMenuButton->Value);
    EXPECT_EQ(R::PTheWindow, nullptr);
  }
  EXPECT_FALSE(GUI_AchievementUnlocked::BQuitToMain);
  EXPECT_EQ(flow.GetGameMode(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_EQ(flow.Count("CloseElectionResults()"), closedBefore + 1);
  EXPECT_TRUE(GUI_GetWindowManager()->DeathList.empty());
}

}  // namespace
