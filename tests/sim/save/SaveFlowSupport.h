// Games of the small country of tests/fixtures/game played headless with a
// saves folder of their own; the shipped game is played the same way
// (ShippedGame.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../GameFlowSupport.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"
#include "ShippedGame.h"
#include "TestPaths.h"

namespace simtest {

class SaveFlowTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    game_.Settings().userFolder = user_.Path();
    SIM_SaveGame::SetFixedDate("1/2/2033 (DD-MM-YYYY) - 4:5");
  }
  void TearDown() override {
    SIM_SaveGame::SetFixedDate("");
    GameFlowTest::TearDown();
  }

  std::string Saves() const { return user_.Path() + "/savegames"; }
  std::string SavePath(const std::string& name) const { return Saves() + "/" + name + ".xml"; }
  // What the saves folder holds, by name.
  std::vector<std::string> SaveFolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Saves()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  // The fixture campaign on or off for the next game or load.
  void UseFixtureCampaign(bool on) {
    game_.Settings().mods.clear();
    game_.Settings().modFolders.clear();
    if (!on) return;
    game_.Settings().mods.insert("stumpora");
    game_.Settings().modFolders.push_back(testsupport::FixturePath("campaign/stumpora"));
  }

  // The bytes written as the save of the name and read over the running
  // game through the load's whole path; a file that cannot be written fails
  // the test.
  bool ReadOver(const std::string& name, const std::string& bytes) {
    if (!testsupport::WriteFile(SavePath(name), bytes)) {
      ADD_FAILURE() << "could not write " << SavePath(name);
      return false;
    }
    SIM_LoadGame* reader = SIM_GetLoadGame();
    reader->SetSaveName(name);
    return reader->ProcessGameLoad();
  }

  testsupport::TempDir user_;
};

}  // namespace simtest
