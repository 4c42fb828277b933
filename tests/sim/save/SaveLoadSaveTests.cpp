// Every save of tests/fixtures/save (each a game of the small country of
// tests/fixtures/game) read over a running game through the load job and
// saved again through the save job gives the same bytes, the header's date
// aside; the game read back then plays on. One save is of a game with the
// campaign: it is read with the fixture campaign on. Each section that learns to
// write and read its records brings its part of the fixtures with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"
#include "SaveFlowSupport.h"

namespace {

// The file without its "<date>" line, which tells when it was written.
std::string WithoutDate(const std::string& bytes) { return simtest::DropElement(bytes, "date"); }

using SaveLoadSaveTest = simtest::SaveFlowTest;

TEST_F(SaveLoadSaveTest, EveryFixtureSaveComesBackTheSameButForItsDateAndPlaysOn) {
  std::vector<std::filesystem::path> fixtures;
  for (const auto& entry : std::filesystem::directory_iterator(testsupport::FixturePath("save")))
    if (entry.path().extension() == ".xml") fixtures.push_back(entry.path());
  std::sort(fixtures.begin(), fixtures.end());
  ASSERT_FALSE(fixtures.empty());

  for (const std::filesystem::path& fixture : fixtures) {
    const std::string name = fixture.stem().string();
    SCOPED_TRACE(name);
    simtest::Reports reports;
    const std::string original = testsupport::ReadFile(fixture.string());
    // A save of the campaign is read with the fixture campaign on.
    UseFixtureCampaign(original.find("\n<fundraising>\n") != std::string::npos);
    ASSERT_TRUE(NewGame());
    ASSERT_TRUE(testsupport::WriteFile(SavePath(name), original));

    ASSERT_TRUE(game_.LoadGame(name));
    ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded()) << reports.ErrorLog();
    ASSERT_TRUE(game_.SaveGame(name + "-again"));
    const std::string again = testsupport::ReadFile(SavePath(name + "-again"));
    EXPECT_EQ(WithoutDate(original), WithoutDate(again));
    EXPECT_NE(original.find("\n<date>"), std::string::npos) << "the fixture has its date";

    for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(game_.NextTurn()) << turn;
    for (const char* fault : {"Failed to", "missing tag", "Save hash not found", "Save value"})
      EXPECT_EQ(reports.Errors(fault), 0) << fault << "\n" << reports.ErrorLog();
  }
}

}  // namespace
