// Games of the small country of tests/fixtures/game played headless with a
// saves folder of their own, and the shipped game played the same way.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../GameFlowSupport.h"
#include "ContentGame.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_SaveGame.h"
#include "SIM_SpeechManager.h"
#include "SIM_Spin.h"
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

// While it lives, the game played is the shipped one: the checkout is the
// install folder, and what was read of the fixture is read again from it
// and again from the fixture afterwards. The game is let go on the way out.
class ShippedGame {
 public:
  explicit ShippedGame(headless::HeadlessGame* game) : game_(game) {
    ResetContentCaches();
    SIM_GetMissions()->Clear();
  }
  ~ShippedGame() {
    SIM_GetGameplay()->Release();
    UseAddOn(false);
    SIM_GetMissions()->Clear();
    ResetContentCaches();
  }
  ShippedGame(const ShippedGame&) = delete;
  ShippedGame& operator=(const ShippedGame&) = delete;

  // The first mission by GUID, as a new player meets it, with the first two
  // party names.
  static headless::GameSetup Setup() {
    headless::GameSetup setup;
    SIM_GetMissions()->LoadMissions();
    const auto& missions = SIM_GetMissions()->GetMissions();
    if (!missions.empty()) {
      setup.mission =
          (*std::min_element(missions.begin(), missions.end(), [](const auto& a, const auto& b) {
            return a->GetGUID() < b->GetGUID();
          }))->GetName();
    }
    const std::vector<std::string> parties = contentgame::PartyNames();
    if (parties.size() >= 2) {
      setup.playerParty = parties[0];
      setup.oppositionParty = parties[1];
    }
    return setup;
  }

  // The bundled campaign add-on on or off from the next game or load on;
  // what the campaign reads once a program is read again, as the restart
  // after a switch in the mods screen does.
  void UseAddOn(bool on) {
    game_->Settings().mods.clear();
    game_->Settings().modFolders.clear();
    if (on) {
      game_->Settings().mods.insert("stumpora");
      game_->Settings().modFolders.push_back("data/mods/stumpora");
    }
    SIM_GetSpeechManager()->ResetOpposites();
    SIM_GetSpinManager()->Unload();
    SIM_GetSpinManager()->Initialise();
  }

 private:
  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
  headless::HeadlessGame* game_;
};

// The text without the lines that start with this element's tag.
inline std::string DropElement(const std::string& text, const std::string& tag) {
  std::string kept;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(start, tag.size() + 2, "<" + tag + ">") != 0)
      kept.append(text, start, end - start);
    start = end;
  }
  return kept;
}

}  // namespace simtest
