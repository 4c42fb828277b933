// The shipped game played headless from the checkout (the first mission by
// GUID, the bundled campaign add-on on or off), and what tests of its saves
// share: the caches that live across games read again, and a save's text
// without one element, as a save from before that element was written.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ContentGame.h"
#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "HeadlessGame.h"
#include "SIM_Achievements.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_PortraitManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_SpeechManager.h"
#include "SIM_Spin.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace simtest {

// What lives across games is read again from the install folder.
inline void ResetContentCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
  SIM_GetPortraitManager()->Reset();
}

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

  // A new game of it from the fixed start, played through its loading
  // screen: the add-on on or off, the saves in the user folder, political
  // capital in use or not. False when the game did not start.
  bool NewGame(bool addOn, const std::string& userFolder, bool capital) {
    UseAddOn(addOn);
    game_->Settings().userFolder = userFolder;
    game_->Settings().options["OPTIONS_RANDOMSTART"] = 0.0f;
    game_->Settings().options["OPTIONS_POLITICAL_CAPITAL"] = capital ? 1.0f : 0.0f;
    const headless::GameSetup setup = Setup();
    return !setup.mission.empty() && game_->NewGame(setup);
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
