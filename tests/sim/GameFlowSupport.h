// Whole games of the small country of tests/fixtures/game (the mission
// "Flowland", a term of 8 turns, twelve voter groups, five policies, five
// statistics and a situation), played headless through the game flow.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "ShippedGame.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

namespace simtest {

class GameFlowTest : public ::testing::Test {
 protected:
  static constexpr int32_t kTermLength = 8;

  void SetUp() override { ResetCaches(); }
  void TearDown() override { ResetCaches(); }

  // What lives across games is read again from the fixture.
  static void ResetCaches() { ResetContentCaches(); }

  // A new game of Flowland, played through its loading screen.
  bool NewGame() {
    headless::GameSetup setup;
    setup.mission = "Flowland";
    return game_.NewGame(setup);
  }

  // The debug log's lines without their time stamps.
  std::vector<std::string> LogLines() const {
    return simtest::LinesWithoutStamps(reports_.DebugLog());
  }

  // The lines are in the log in this order (other lines may come between).
  ::testing::AssertionResult LoggedInOrder(const std::vector<std::string>& expected) const {
    return simtest::InOrder(LogLines(), expected);
  }
  int Logged(const std::string& line) const {
    int n = 0;
    for (const std::string& logged : LogLines()) n += logged == line;
    return n;
  }

  testsupport::ScopedWorkingDir root_{testsupport::FixturePath("game")};
  Reports reports_;
  // Declared last: the game goes first, while its folder and logs are there.
  headless::HeadlessGame game_;
};

}  // namespace simtest
