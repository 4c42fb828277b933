// The game flow played headless on a small country: a new game on the
// worker, turns through the loading screen, elections in place of the
// quarterly report, the count, autobalance, the inherited values, the
// autosave, and requests made while a job runs or when no worker starts.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "GameFlowSupport.h"
#include "SIM_Changelog.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_IssueManager.h"
#include "SIM_LoadGame.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_PollsManager.h"
#include "SIM_SaveGame.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_ThreadManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"

namespace {

using Calls = std::vector<std::string>;

// The new game's job makes the ministers' faces under the renderer lock:
// the only calls the screens get from the worker.
constexpr int kPreCacheCalls = SIM_MinisterManager::kStartingMinisters + 2;

// Those calls, in order.
Calls PreCacheCalls() {
  Calls calls{"LockRenderer()"};
  for (const auto& minister : SIM_GetMinisters()->GetMinisters())
    calls.push_back("ComposePortrait(" + minister->GetPortrait().GetCachedFilename() + ")");
  calls.push_back("UnlockRenderer()");
  return calls;
}

SIM_Gameplay* Flow() { return SIM_GetGameplay(); }
SIM_ElectionManager* Elections() { return SIM_GetElections(); }
SIM_ElectionResults* Results() { return SIM_GetElectionResults(); }

// What the screens are asked for from the request of a job to the click
// that ends it, in order.
Calls Since(const Calls& calls, size_t from) { return Calls(calls.begin() + from, calls.end()); }

// The votes of a count as the election-night screen shows them.
struct Count {
  int32_t player, opposition, abstentions, leanPlayer, leanOpposition;
  SIM_ElectionResults::RESULT result;
  bool operator==(const Count& other) const {
    return player == other.player && opposition == other.opposition &&
           abstentions == other.abstentions && leanPlayer == other.leanPlayer &&
           leanOpposition == other.leanOpposition && result == other.result;
  }
};

Count ReadCount() {
  const SIM_ElectionResults* r = Results();
  return {r->GetPlayerVotes(),         r->GetOppositionVotes(),         r->GetAbstentions(),
          r->GetAbstainersForPlayer(), r->GetAbstainersForOpposition(), r->GetResult()};
}

using GameplayTest = simtest::GameFlowTest;

// --- A new game --------------------------------------------------------------------

TEST_F(GameplayTest, ANewGameIsBuiltOnTheWorkerAndOpensTheStartScreen) {
  Flow()->SetCurrentTurn(5);
  ASSERT_TRUE(NewGame());

  // The request, the job's faces, its completion, then the player's click.
  Calls expected = {"SetGameMode(6)", "SetGameMode(8)", "InitialiseLoadingScreen()"};
  const Calls faces = PreCacheCalls();
  expected.insert(expected.end(), faces.begin(), faces.end());
  expected.insert(
      expected.end(),
      {"UpdateMusicMood()", "OpenWidget(topstrip)", "OpenWidget(votertypes)",
       "OpenWidget(policygroups)", "OpenWidget(connections)", "SetFlag(flowland_flag.dds)",
       "OpenStartScreen()", "StartTutorial(Welcome)", "InitiateTransition()", "SetGameMode(2)"});
  EXPECT_EQ(game_.Screens().Calls(), expected);
  EXPECT_EQ(game_.Screens().OffMainThread(), kPreCacheCalls);
  EXPECT_EQ(faces.size(), static_cast<size_t>(kPreCacheCalls));
  EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
  EXPECT_TRUE(SIM_GetThreadManager()->IsJobReady());

  EXPECT_EQ(Flow()->GetCurrentTurn(), 0);
  EXPECT_TRUE(SIM_GetSimulation()->IsInitialised());
  EXPECT_EQ(SIM_GetVoterManager()->GetVoters().size(), 2000u);
  // The term of the mission as the customise dialog set it.
  EXPECT_EQ(Elections()->GetTermLength(), kTermLength);
  EXPECT_EQ(Elections()->GetTermLimit(), -1);
  EXPECT_EQ(Elections()->GetTurnsUntilElection(), kTermLength);
  EXPECT_EQ(Elections()->GetCurrentTerm(), 0);
  EXPECT_TRUE(SIM_GetIssueManager()->GetIssues().empty());
  EXPECT_TRUE(SIM_GetChangelog()->GetEvents().empty());
  EXPECT_FALSE(Flow()->GetInheritedValues().empty());

  // The parties start with their activists counted and a made-up past
  // around their members.
  for (const auto& party : SIM_GetPartyManager()->GetParties()) {
    SCOPED_TRACE(party->GetName());
    const int32_t members = static_cast<int32_t>(party->GetMembers().size());
    EXPECT_EQ(party->GetHistory(0), members);
    EXPECT_EQ(party->GetHistory(SIM_Party::kHistoryTurns), party->GetActivists());
    for (int32_t k = 1; k < SIM_Party::kHistoryTurns; ++k) {
      EXPECT_GE(party->GetHistory(k), static_cast<int32_t>(0.9f * members) - 1) << k;
      EXPECT_LE(party->GetHistory(k), static_cast<int32_t>(1.1f * members)) << k;
    }
  }
  EXPECT_FALSE(SIM_GetPartyManager()->GetPlayerParty()->GetMembers().empty());
  EXPECT_GT(SIM_GetPartyManager()->GetPlayerParty()->GetHistory(1), 0) << "a past was made up";
  EXPECT_EQ(SIM_GetPartyManager()->GetPlayerParty()->GetName(), "Unity");
  EXPECT_EQ(SIM_GetPartyManager()->GetOpposition()->GetName(), "Reform");

  const std::string log = reports_.DebugLog();
  EXPECT_NE(log.find("New Game thread created OK"), std::string::npos);
  EXPECT_NE(log.find("Starting new game..."), std::string::npos);
  EXPECT_NE(log.find("New Game thread Ended OK"), std::string::npos);
}

// --- Turns and elections -----------------------------------------------------------

TEST_F(GameplayTest, SixteenTurnsHoldTwoElectionsEachInPlaceOfTheQuarterlyReport) {
  ASSERT_TRUE(NewGame());
  for (int32_t turn = 1; turn <= 2 * kTermLength; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    const int32_t countdown = Elections()->GetTurnsUntilElection();
    const size_t before = game_.Screens().Calls().size();
    ASSERT_TRUE(game_.NextTurn());
    const Calls calls = Since(game_.Screens().Calls(), before);
    const bool election = turn % kTermLength == 0;

    EXPECT_EQ(Flow()->GetCurrentTurn(), turn);
    EXPECT_EQ(Flow()->IsElectionThisTurn(), countdown <= 1);
    EXPECT_EQ(Flow()->IsElectionThisTurn(), election);
    const Calls report = {"OpenQuarterlyReport()"};
    const Calls count = {"LockRenderer()", "OpenElectionResults()", "UnlockRenderer()"};
    // The request, the completion on the main thread, then the click.
    Calls expected = {"SetGameMode(8)",         "InitialiseLoadingScreen()",
                      "UpdateMusicMood()",      "OpenWidget(topstrip)",
                      "OpenWidget(votertypes)", "OpenWidget(policygroups)",
                      "OpenWidget(connections)"};
    expected.insert(expected.end(), (election ? count : report).begin(),
                    (election ? count : report).end());
    expected.insert(expected.end(), {"InitiateTransition()", "SetGameMode(2)"});
    EXPECT_EQ(calls, expected);

    if (election) {
      // Counted, whatever the outcome, and the next term's countdown runs.
      EXPECT_EQ(Results()->GetState(), SIM_ElectionResults::STATE_COUNTED);
      EXPECT_NE(Results()->GetResult(), SIM_ElectionResults::RESULT_NONE);
      EXPECT_EQ(Elections()->GetTurnsUntilElection(), kTermLength);
      EXPECT_FALSE(SIM_Voter::BCountingVotes);
    } else {
      EXPECT_EQ(Elections()->GetTurnsUntilElection(), kTermLength - turn % kTermLength);
    }
  }
  EXPECT_EQ(game_.ElectionsCounted(), 2);
  EXPECT_EQ(game_.Screens().Count("OpenQuarterlyReport()"), 2 * kTermLength - 2);
  EXPECT_EQ(game_.Screens().OffMainThread(), kPreCacheCalls) << "no turn's";
}

TEST_F(GameplayTest, TheSameSeedReplaysSixteenTurnsAndItsCountsWhetherCountedInStepsOrAtOnce) {
  struct Played {
    std::vector<float> shares;
    std::vector<Count> counts;
  };
  auto play = [this](const std::vector<float>& steps) {
    Played played;
    game_.SetCountSteps(steps);
    EXPECT_TRUE(NewGame());
    for (int32_t turn = 1; turn <= 2 * kTermLength; ++turn) {
      EXPECT_TRUE(game_.NextTurn());
      played.shares.push_back(SIM_GetPollsManager()->GetVoteShare());
      if (turn % kTermLength == 0) played.counts.push_back(ReadCount());
    }
    return played;
  };
  const Played inSteps = play({0.25f, 0.5f, 1.0f});
  const Played atOnce = play({1.0f});

  ASSERT_EQ(inSteps.counts.size(), 2u);
  ASSERT_EQ(atOnce.counts.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("election " + std::to_string(i + 1));
    const Count& c = inSteps.counts[i];
    EXPECT_EQ(c.player + c.opposition + c.abstentions, 2000) << "every voter counted once";
    EXPECT_EQ(c.leanPlayer + c.leanOpposition, c.abstentions);
    EXPECT_GT(c.abstentions, 0) << "the country is not made to vote";
    EXPECT_TRUE(c == atOnce.counts[i]);
  }
  // A share a player would see, turn by turn, bit for bit.
  EXPECT_EQ(inSteps.shares, atOnce.shares);
  EXPECT_GT(inSteps.shares.back(), 0.0f);
}

// The voters of the election turn are split between the parties before the
// count: a party's members all vote, and for their party.
TEST_F(GameplayTest, TheCountDecidesTheOutcomeAndAWinStartsTheNextTerm) {
  struct Given {
    int32_t forPlayer, forOpposition;
  };
  struct Expect {
    SIM_ElectionResults::RESULT result;
    int32_t term, countdown;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                         player  opp     result                                term countdown
    {"a thousand each is a defeat",          {1000,  1000},  {SIM_ElectionResults::RESULT_LOST, 0,   0}},
    {"one vote more is a win",               {1001,   999},  {SIM_ElectionResults::RESULT_WON,  1,   kTermLength}},
    {"every vote for the opposition",        {   0,  2000},  {SIM_ElectionResults::RESULT_LOST, 0,   0}},
  };
  // clang-format on
  game_.SetCountSteps({});  // the screen opens; the test counts
  ASSERT_TRUE(NewGame());
  for (int32_t turn = 1; turn <= kTermLength; ++turn) ASSERT_TRUE(game_.NextTurn());
  ASSERT_EQ(game_.ElectionsCounted(), 1);
  ASSERT_EQ(Results()->GetState(), SIM_ElectionResults::STATE_COUNTING);

  SIM_PartyManager* parties = SIM_GetPartyManager();
  const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < voters.size(); ++i) {
      const bool player = static_cast<int32_t>(i) < c.given.forPlayer;
      voters[i]->SetParty(player ? parties->GetPlayerParty() : parties->GetOpposition());
    }
    // A countdown the win must restart.
    Elections()->SetTurnsUntilElection(0);
    Elections()->SetCurrentTerm(0);
    Results()->Reset();
    Results()->CountToProgress(1.0f);

    EXPECT_EQ(Results()->GetPlayerVotes(), c.given.forPlayer);
    EXPECT_EQ(Results()->GetOppositionVotes(), c.given.forOpposition);
    EXPECT_EQ(Results()->GetAbstentions(), 0);
    EXPECT_EQ(Results()->GetResult(), c.expect.result);
    EXPECT_EQ(Results()->GetState(), SIM_ElectionResults::STATE_COUNTED);
    EXPECT_FALSE(SIM_Voter::BCountingVotes) << "counting is over";
    EXPECT_EQ(Elections()->GetCurrentTerm(), c.expect.term);
    EXPECT_EQ(Elections()->GetTurnsUntilElection(), c.expect.countdown);
  }
}

TEST_F(GameplayTest, AGameOverDuringTheTurnOpensNeitherReportNorElection) {
  ASSERT_TRUE(NewGame());
  game_.Screens().gameOverOpen = true;
  for (int32_t turn = 1; turn <= kTermLength; ++turn) ASSERT_TRUE(game_.NextTurn());
  EXPECT_EQ(game_.Screens().Count("OpenQuarterlyReport()"), 0);
  EXPECT_EQ(game_.Screens().Count("OpenElectionResults()"), 0);
  EXPECT_EQ(game_.Screens().Count("OpenWidget(topstrip)"), 1 + kTermLength)
      << "the main screen is rebuilt all the same";
  EXPECT_TRUE(Flow()->IsElectionThisTurn());
}

// --- The log of a turn --------------------------------------------------------------

TEST_F(GameplayTest, ATurnLogsTheFlowsStepsAroundTheSimulationsFifteen) {
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(game_.NextTurn());
  // The main thread notes the worker's start while the worker may already
  // be writing its own lines, so that one line has no place in the order.
  EXPECT_EQ(Logged("Next Turn thread created OK"), 1);
  EXPECT_TRUE(LoggedInOrder({
      "Debug::Loading Screen Initialised",
      "Debug::MultithreadNextTurn Start",
      // The simulation's own fifteen steps.
      "Debug::IssueManager initialising",
      "Debug::Ministers next turn...",
      "Debug::eventmanager next turn...",
      "Debug::Pressure Groups next turn...",
      "Debug::policy manager next turn...",
      "Debug::global economy next turn...",
      "Debug::situations manager next turn...",
      "Debug::finance manager next turn...",
      "Debug::neural processing begins...",
      "Debug::dilemma next turn...",
      "Debug::party manager next turn...",
      "Debug::voter manager next turn...",
      "Debug::polls manager next turn...",
      "Debug::grudge manager next turn...",
      "Debug::finance manager next turn...",
      // Then the flow's.
      "Debug::simulation processed",
      "Debug::Political capital processed",
      "Debug::Elections processed",
      "Debug::Autobal processed",
      "Debug::Achievements checked",
      "Debug::Compass progress checked",
      "Debug::MultithreadNextTurn complete",
      "Next Turn thread Ended OK",
  }));
  // With the option off nothing is saved or read back.
  EXPECT_EQ(Logged("Debug::Autosave complete"), 0);
  EXPECT_EQ(Logged("Debug::Autoload complete"), 0);
  EXPECT_EQ(reports_.Count("Autosave failed"), 0);
}

// Every turn writes the autosave and reads it back over the game, which
// goes on from what it read.
TEST_F(GameplayTest, TheAutosaveIsWrittenAndReadBackEveryTurn) {
  game_.Settings().options[SIM_Gameplay::kAutoSaveOption] = 1.0f;
  ASSERT_TRUE(NewGame());
  for (int32_t turn = 1; turn <= kTermLength; ++turn) ASSERT_TRUE(game_.NextTurn());

  EXPECT_EQ(reports_.Errors("Autosave failed"), 0);
  EXPECT_EQ(reports_.Errors("Failed to load save game"), 0);
  EXPECT_EQ(Logged("Debug::Autosave complete"), kTermLength) << "once a turn";
  EXPECT_EQ(Logged("Debug::Autoload complete"), kTermLength) << "once a turn";
  EXPECT_EQ(Logged("Debug::MultithreadNextTurn complete"), kTermLength);
  EXPECT_TRUE(SIM_GetSimulation()->IsInitialised());
  EXPECT_EQ(Flow()->GetCurrentTurn(), kTermLength);
  EXPECT_EQ(game_.ElectionsCounted(), 1) << "the election still opens";
}

// The report's budget line quotes the balance the quarter carried into the
// debt (the report's own test holds the words to it), not the next
// quarter's, worked out after it; a game read back from a save quotes the
// same.
TEST_F(GameplayTest, TheAppliedBalanceIsTheOneCarriedIntoTheDebtAndComesBackFromASave) {
  ASSERT_TRUE(NewGame());
  SIM_FinanceManager* finance = SIM_GetFinanceManager();
  float carried = 0.0f;
  float spent = 0.0f;
  for (int32_t turn = 1; turn <= 3; ++turn) {
    carried = finance->GetBalance();
    spent = finance->GetExpenditure();
    const float debt = finance->GetDebt();
    ASSERT_TRUE(game_.NextTurn());
    EXPECT_EQ(finance->GetAppliedBalance(), carried) << turn;
    EXPECT_EQ(finance->GetAppliedExpenditure(), spent) << turn;
    EXPECT_NEAR(debt - finance->GetDebt(), carried, 1e-5f * std::fabs(debt) + 1e-3f) << turn;
  }
  ASSERT_NE(finance->GetBalance(), carried) << "the next quarter's budget tells them apart";
  ASSERT_TRUE(game_.SaveGame("report"));
  finance->SetApplied(0.0f, 0.0f);
  ASSERT_TRUE(game_.LoadGame("report"));
  ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded());
  EXPECT_EQ(finance->GetAppliedBalance(), carried);
  EXPECT_EQ(finance->GetAppliedExpenditure(), spent);
}

// An autosave that cannot be written (the saves folder is a plain file) is
// one report a turn, naming the file and the system's reason, and the game
// goes on from memory.
TEST_F(GameplayTest, AnAutosaveThatCannotBeWrittenIsOneReportATurnWithItsReason) {
  // A user folder of its own: the file that stands in for the saves'
  // folder goes with it, and the later tests' saves find their folder.
  testsupport::TempDir user;
  game_.Settings().userFolder = user.Path();
  game_.Settings().options[SIM_Gameplay::kAutoSaveOption] = 1.0f;
  ASSERT_TRUE(NewGame());
  const std::string folder = SIM_SaveGame::SaveFolder();
  ASSERT_FALSE(folder.empty());
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(testsupport::WriteFile(folder, "not a folder"));
  ASSERT_TRUE(game_.NextTurn());
  ASSERT_TRUE(game_.NextTurn());

  EXPECT_EQ(reports_.ErrorLines("Failed").size(), 2u) << reports_.ErrorLog();
  EXPECT_EQ(
      reports_.Errors("Failed to open save game file " + folder + "/autosave.xml: Not a directory"),
      2)
      << reports_.ErrorLog();
  EXPECT_EQ(reports_.Errors("Autosave failed"), 0);
  EXPECT_EQ(Logged("Debug::Autoload complete"), 0);
  EXPECT_EQ(Flow()->GetCurrentTurn(), 2);
}

// A game put together without saved games' autosave fails each autosave as
// a failed save does: reported, nothing read back, and the game goes on.
TEST_F(GameplayTest, WithNoAutosaveInstalledEachTurnReportsItAndTheGameGoesOn) {
  game_.Settings().options[SIM_Gameplay::kAutoSaveOption] = 1.0f;
  ASSERT_TRUE(NewGame());
  SIM_Gameplay::SetAutoSave(nullptr);
  ASSERT_TRUE(game_.NextTurn());
  ASSERT_TRUE(game_.NextTurn());

  EXPECT_EQ(reports_.Errors("Autosave failed: the game goes on unsaved"), 2) << "once a turn";
  EXPECT_EQ(Logged("Debug::Autosave complete"), 0);
  EXPECT_EQ(Logged("Debug::Autoload complete"), 0);
  EXPECT_EQ(Flow()->GetCurrentTurn(), 2);
}

// --- Requests the flow refuses --------------------------------------------------------

std::atomic<bool> gReleaseBlocker{false};

// A job such as the update check: it ends with a flag of its own.
int UpdateCheck(void*) {
  while (!gReleaseBlocker.load()) std::this_thread::yield();
  SIM_GetThreadManager()->SetJobFinished();
  return 0;
}

TEST_F(GameplayTest, WhileAJobRunsANewGameOrATurnIsRefusedWhereItWasAskedFor) {
  // clang-format off
  const struct { const char* what; bool (*request)(); const char* warning; } kCases[] = {
    {"a new game", [] { return Flow()->NewGame(); },                              "New Game asked for while the job [OnlineUpdateThread] runs: refused"},
    {"a turn",     [] { return Flow()->NextTurn(); },                             "Next Turn asked for while the job [OnlineUpdateThread] runs: refused"},
    {"a save",     [] { return SIM_GetSaveGame()->MultithreadSaveGame("late"); }, "Save Game asked for while the job [OnlineUpdateThread] runs: refused"},
    {"a load",     [] { return SIM_GetLoadGame()->LoadGame("late"); },            "Load Game asked for while the job [OnlineUpdateThread] runs: refused"},
  };
  // clang-format on
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(game_.NextTurn());
  game_.Screens().ClearCalls();
  gReleaseBlocker = false;
  SIM_ThreadManager* threads = SIM_GetThreadManager();
  ASSERT_NE(threads->StartNewThread(UpdateCheck, "OnlineUpdateThread", nullptr), nullptr);

  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.request());
    EXPECT_TRUE(game_.Screens().Calls().empty()) << "the game mode stays";
    EXPECT_EQ(game_.Screens().GetGameMode(), SIM_Presenter::GAMEMODE_GAME);
    EXPECT_EQ(threads->GetName(), "OnlineUpdateThread") << "no second job";
    EXPECT_EQ(reports_.Count(c.warning), 1);
  }
  EXPECT_EQ(reports_.Count("while the job [OnlineUpdateThread] runs: refused"), 4);
  EXPECT_EQ(reports_.Errors("!BRunning"), 0);

  gReleaseBlocker = true;
  threads->AbandonThread();
  threads->ClearJobFinished();
  threads->EndThread();
  EXPECT_EQ(Flow()->GetCurrentTurn(), 1) << "nothing was played";
  EXPECT_EQ(Logged("Debug::Releasing gameplay..."), 0) << "nothing was read";
  ASSERT_TRUE(game_.NextTurn()) << "once the job is over, the turn is played";
  EXPECT_EQ(Flow()->GetCurrentTurn(), 2);
}

// A stack no system can give makes the worker fail to start for real.
TEST_F(GameplayTest, WhenNoWorkerStartsTheRequestIsReportedAndTheScreenComesBack) {
  ASSERT_TRUE(NewGame());
  testsupport::ScopedEnv stack("SDL_THREAD_STACK_SIZE");
  // A stack no address space holds, on 64 and on 32 bits: a larger number
  // would wrap round to a small one in a 32-bit size_t and the worker start.
  setenv("SDL_THREAD_STACK_SIZE", std::to_string(SIZE_MAX - 4095).c_str(), 1);
  struct Expect {
    SIM_Presenter::GAMEMODE back;
    const char* failure;
  };
  // clang-format off
  const struct { const char* what; SIM_Presenter::GAMEMODE from; bool (SIM_Gameplay::*request)(); Expect expect; } kCases[] = {
    {"a new game from the customise screen", SIM_Presenter::GAMEMODE_CUSTOMISEMISSION, &SIM_Gameplay::NewGame,  {SIM_Presenter::GAMEMODE_CUSTOMISEMISSION, "New Game thread creation failure"}},
    {"a turn from the main screen",          SIM_Presenter::GAMEMODE_GAME,             &SIM_Gameplay::NextTurn, {SIM_Presenter::GAMEMODE_GAME,             "Next Turn thread creation failure"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    game_.Screens().SetGameMode(c.from);
    game_.Screens().ClearCalls();
    EXPECT_FALSE((Flow()->*c.request)());
    EXPECT_EQ(reports_.Errors(c.expect.failure), 1);
    EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
    EXPECT_EQ(game_.Screens().GetGameMode(), c.expect.back);
    EXPECT_EQ(game_.Screens().Calls().back(), "SetGameMode(" + std::to_string(c.from) + ")");
  }
  EXPECT_EQ(Flow()->GetCurrentTurn(), 0);
  EXPECT_TRUE(SIM_GetSimulation()->IsInitialised()) << "the game in memory is untouched";
}

// --- The music ---------------------------------------------------------------------

TEST_F(GameplayTest, TheMusicMoodIsAskedForOnTheMainThreadBeforeThePlayerReturns) {
  ASSERT_TRUE(NewGame());
  for (int32_t turn = 1; turn <= 3; ++turn) ASSERT_TRUE(game_.NextTurn());
  const Calls& calls = game_.Screens().Calls();
  EXPECT_EQ(game_.Screens().Count("UpdateMusicMood()"), 4) << "once a job";
  EXPECT_EQ(game_.Screens().OffMainThread(), kPreCacheCalls) << "the faces alone";
  // Each job's mood comes between its loading screen and the click back.
  size_t job = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i] != "InitialiseLoadingScreen()") continue;
    ++job;
    size_t moods = 0;
    size_t j = i + 1;
    for (; j < calls.size() && calls[j] != "SetGameMode(2)"; ++j)
      moods += calls[j] == "UpdateMusicMood()";
    EXPECT_LT(j, calls.size()) << "job " << job;
    EXPECT_EQ(moods, 1u) << "job " << job;
  }
  EXPECT_EQ(job, 4u);
}

// --- Autobalance ---------------------------------------------------------------------

TEST_F(GameplayTest, AutobalanceTakesAHeavyDebtOffTheShareOfVoters) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Given {
    float share, debtToGDP;
  };
  struct Expect {
    float winning;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                   share  debt      winning
    {"a low share and a debt of 150 % give nothing",   {0.10f, 1.50f},  {0.00f}},
    {"a debt of 20 % costs nothing",                   {0.95f, 0.20f},  {0.95f}},
    {"a debt of exactly 40 % costs nothing",           {0.50f, 0.40f},  {0.50f}},
    {"a debt of 90 % costs half the weight",           {0.50f, 0.90f},  {0.40f}},
    {"from 140 % on the whole weight is taken",        {0.50f, 1.40f},  {0.30f}},
    {"and never more",                                 {0.50f, 3.00f},  {0.30f}},
    {"a debt with no value costs nothing",             {0.60f, kNaN},   {0.60f}},
  };
  // clang-format on
  ASSERT_TRUE(NewGame());
  SIM_Neuron* winning = SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_WINNING);
  ASSERT_NE(winning, nullptr);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetPollsManager()->SetVoteShare(c.given.share);
    SIM_GetFinanceManager()->SetDebtToGDP(c.given.debtToGDP);
    Flow()->ProcessAutobalance();
    EXPECT_NEAR(winning->GetBaseValue(), c.expect.winning, 1e-6f);
    EXPECT_NEAR(winning->GetValue(), c.expect.winning, 1e-6f);
  }
}

// --- Inherited values ------------------------------------------------------------------

TEST_F(GameplayTest, TheInheritedValuesAreTheVisibleStatisticsAsTheGameStarted) {
  struct Expect {
    bool inherited;
  };
  // clang-format off
  const struct { const char* what; const char* name; Expect expect; } kCases[] = {
    {"a statistic of a policy group",    "GDP",          {true}},
    {"another, later in the table",      "Crime",        {true}},
    {"a hidden statistic",               "Education",    {false}},
    {"an inactive statistic",            "Poverty",      {false}},
    {"names are matched exactly",        "gdp",          {false}},
    {"a name no statistic has",          "Nowhere",      {false}},
    {"a policy is no statistic",         "IncomeTax",    {false}},
  };
  // clang-format on
  ASSERT_TRUE(NewGame());
  SIM_SimValueManager* values = SIM_GetSimValueManager();
  values->GetSimValue("Poverty")->SetActive(false);
  Flow()->PopulateInheritedValues();
  std::vector<float> atStart;
  for (const auto& c : kCases) {
    const SIM_SimValue* value = values->GetSimValue(c.name);
    atStart.push_back(value ? value->GetValue() : 0.0f);
  }
  values->GetSimValue("Poverty")->SetActive(true);
  // A tax raised to the top moves the economy.
  SIM_GetPolicyManager()->GetPolicy("IncomeTax")->SetSlider(1.0f);
  for (int32_t turn = 1; turn <= 4; ++turn) ASSERT_TRUE(game_.NextTurn());
  ASSERT_NE(values->GetSimValue("GDP")->GetValue(), atStart[0]) << "the country has moved on";

  for (size_t i = 0; i < std::size(kCases); ++i) {
    const auto& c = kCases[i];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Flow()->GetInheritedValue(c.name), c.expect.inherited ? atStart[i] : 0.0f);
  }
  // In the order of the statistics' table.
  std::vector<std::string> names;
  for (const SIM_Gameplay::InheritedValue& entry : Flow()->GetInheritedValues())
    names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"GDP", "Unemployment", "Crime"}));
}

}  // namespace
