// The game flow closes the game's windows before anything lets the game's
// objects go: each job that replaces them asks on the main thread, after the
// loading screen became current and before the worker starts; a release asks
// first, while the game is still in memory (on the worker too, where a load
// or a turn's autosave reads a game back). A save, and a request refused
// while a job runs, close nothing. Played headless on the small country of
// tests/fixtures/game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "SIM_ThreadManager.h"
#include "save/SaveFlowSupport.h"

namespace {

using Calls = std::vector<std::string>;

class GameWindowsTest : public simtest::SaveFlowTest {
 protected:
  void SetUp() override {
    SaveFlowTest::SetUp();
    const std::thread::id main = std::this_thread::get_id();
    game_.Screens().OnCloseGameWindows = [this, main] {
      const bool onMain = std::this_thread::get_id() == main;
      const bool inMemory = SIM_GetSimulation()->IsInitialised();
      game_.Screens().Note(std::string("CloseGameWindows(") + (onMain ? "main" : "worker") +
                           (inMemory ? "|game)" : "|none)"));
    };
  }

  // The loading screen's first two calls and the closings, in order.
  Calls Watched() {
    Calls watched;
    for (const std::string& call : game_.Screens().Calls())
      if (call == "SetGameMode(8)" || call == "InitialiseLoadingScreen()" ||
          call.rfind("CloseGameWindows(", 0) == 0)
        watched.push_back(call);
    return watched;
  }
};

}  // namespace

TEST_F(GameWindowsTest, EveryJobThatReplacesTheGamesObjectsClosesItsWindowsFirst) {
  using Action = std::function<bool(headless::HeadlessGame&)>;
  const Calls kJob = {"SetGameMode(8)", "CloseGameWindows(main|game)", "InitialiseLoadingScreen()"};
  Calls readBack = kJob;
  readBack.push_back("CloseGameWindows(worker|game)");
  const Calls kSaveOnly = {"SetGameMode(8)", "InitialiseLoadingScreen()"};
  // clang-format off
  const struct { const char* what; bool autosave; Action action; Calls expect; } kCases[] = {
    {"a new game over a game",             false, [](headless::HeadlessGame& g) {
       headless::GameSetup setup;
       setup.mission = "Flowland";
       return g.NewGame(setup); },                                                  kJob},
    {"a turn",                             false, [](headless::HeadlessGame& g) { return g.NextTurn(); },       kJob},
    {"a turn read back from its autosave", true,  [](headless::HeadlessGame& g) { return g.NextTurn(); },       readBack},
    {"a load over a game",                 false, [](headless::HeadlessGame& g) { return g.LoadGame("kept"); }, readBack},
    {"a load of a save that vanished",     false, [](headless::HeadlessGame& g) { return g.LoadGame("gone"); }, kJob},
    {"a save",                             false, [](headless::HeadlessGame& g) { return g.SaveGame("kept"); }, kSaveOnly},
    {"a release",                          false, [](headless::HeadlessGame&) {
       SIM_GetGameplay()->Release();
       return true; },                                                              {"CloseGameWindows(main|game)"}},
  };
  // clang-format on
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(game_.SaveGame("kept"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (!SIM_GetSimulation()->IsInitialised()) {
      ASSERT_TRUE(NewGame());
    }
    game_.Settings().options[SIM_Gameplay::kAutoSaveOption] = c.autosave ? 1.0f : 0.0f;
    game_.Screens().ClearCalls();
    ASSERT_TRUE(c.action(game_));
    EXPECT_EQ(Watched(), c.expect);
  }
}

// A job refused because another runs changes nothing, windows included.
TEST_F(GameWindowsTest, ARefusedRequestClosesNothing) {
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(SIM_GetGameplay()->NextTurn());
  game_.Screens().ClearCalls();
  EXPECT_FALSE(SIM_GetLoadGame()->LoadGame("kept"));
  EXPECT_FALSE(SIM_GetGameplay()->NewGame());
  EXPECT_TRUE(Watched().empty());
  ASSERT_TRUE(game_.PlayLoadingScreen());
}

// The map's icons read their neurons as they go, so a new game over a
// running one, which builds the network afresh on the worker, closes the
// ring and the cluster first, on the main thread before the worker starts.
// A turn keeps its neurons, a load closes the map on the worker itself
// before it lets the game go, and a save lets nothing go.
TEST_F(GameWindowsTest, ANewGameOverAGameClosesTheMapBeforeTheWorkerStarts) {
  using Action = std::function<bool(headless::HeadlessGame&)>;
  // clang-format off
  const struct { const char* what; Action action; bool closes; } kCases[] = {
    {"a new game over a game", [](headless::HeadlessGame& g) {
       headless::GameSetup setup;
       setup.mission = "Flowland";
       return g.NewGame(setup); },                                                  true},
    {"a turn",                 [](headless::HeadlessGame& g) { return g.NextTurn(); },       false},
    {"a load over a game",     [](headless::HeadlessGame& g) { return g.LoadGame("kept"); }, false},
    {"a save",                 [](headless::HeadlessGame& g) { return g.SaveGame("kept"); }, false},
  };
  // clang-format on
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(game_.SaveGame("kept"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    game_.Settings().options[SIM_Gameplay::kAutoSaveOption] = 0.0f;
    game_.Screens().ClearCalls();
    ASSERT_TRUE(c.action(game_));
    // What happened before the worker started.
    const Calls& calls = game_.Screens().Calls();
    const auto worker = std::find(calls.begin(), calls.end(), "InitialiseLoadingScreen()");
    ASSERT_NE(worker, calls.end());
    const Calls before(calls.begin(), worker);
    for (const char* widget : {"CloseWidget(policygroups)", "CloseWidget(votertypes)"}) {
      EXPECT_EQ(std::count(before.begin(), before.end(), widget), c.closes ? 1 : 0) << widget;
    }
  }
}

// A new game the running job refuses closes nothing of the map.
TEST_F(GameWindowsTest, ARefusedNewGameKeepsTheMap) {
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(SIM_GetGameplay()->NextTurn());
  game_.Screens().ClearCalls();
  EXPECT_FALSE(SIM_GetGameplay()->NewGame());
  EXPECT_TRUE(game_.Screens().Calls().empty());
  ASSERT_TRUE(game_.PlayLoadingScreen());
}
