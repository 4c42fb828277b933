// Games of the small country of tests/fixtures/game played headless with a
// saves folder of their own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../GameFlowSupport.h"
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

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

  testsupport::TempDir user_;
};

}  // namespace simtest
